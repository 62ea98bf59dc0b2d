/*
 * Stacks a list's rows along one axis by writing their anchors, pivots, positions and sizes.
 * FitContent sums the row lengths to size the list itself, and Arrange walks the same rows to
 * place them. Both go through ForEachRow, so measuring and placing agree on which children count
 * and how long each is.
 */
#include "engine/ui/ListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

namespace {
struct Row {
  RectTransform* rect;
  float length;
};

template <class F>
void ForEachRow(const Transform& parent, bool vertical, F&& visit) {
  for (Transform* child : parent.children()) {
    GameObject& object = *child->gameObject;
    if (!object.activeSelf()) continue;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) continue;
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    if (element && element->ignoreLayout) continue;
    float preferred =
        element ? (vertical ? element->preferredHeight : element->preferredWidth) : -1;
    // Zero is a real preferred length, so a row can collapse to nothing, though its spacing
    // remains.
    float length = preferred >= 0 ? preferred : (vertical ? rt->sizeDelta.y : rt->sizeDelta.x);
    visit(Row{rt, length});
  }
}
}  // namespace

GameObject* ListLayout::AddRow(const Template& row) {
  return Instantiate(row, transform);
}

float ListLayout::ContentLength() const {
  bool vertical = axis == Axis::Vertical;
  float total = vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight;
  int count = 0;
  ForEachRow(*transform, vertical, [&](const Row& r) {
    total += r.length;
    ++count;
  });
  // Spacing lies between rows: three rows of 40 with spacing 10 and paddings of 5 make 120 + 20 +
  // 10 = 150.
  if (count > 1) total += spacing * (count - 1);
  return total;
}

void ListLayout::FitContent(RectTransform& own) {
  if (!fitContent) return;
  bool vertical = axis == Axis::Vertical;
  float length = ContentLength();
  if (vertical) {
    // With the two anchors equal, sizeDelta is the length itself rather than a difference from the
    // parent's.
    own.anchorMax.y = own.anchorMin.y;
    own.sizeDelta.y = length;
  } else {
    own.anchorMax.x = own.anchorMin.x;
    own.sizeDelta.x = length;
  }
}

void ListLayout::Arrange(RectTransform& own) {
  bool vertical = axis == Axis::Vertical;
  float at = vertical ? paddingTop : paddingLeft;
  ForEachRow(*transform, vertical, [&](const Row& r) {
    RectTransform& rt = *r.rect;
    if (vertical) {
      rt.anchorMin.y = rt.anchorMax.y = 1;
      rt.pivot.y = 1;
      // y points up from the top edge, so rows go negative: with padding 5, length 40 and spacing
      // 10 they sit at -5, then -55.
      rt.anchoredPosition.y = -at;
      rt.sizeDelta.y = r.length;
      if (stretchAcross) {
        rt.anchorMin.x = 0;
        rt.anchorMax.x = 1;
        rt.sizeDelta.x = -(paddingLeft + paddingRight);
        // The pivot term keeps the margins right for any pivot: paddings 10 and 30 with pivot 0.5
        // give 10 - 20 = -10, which puts the left edge at 10.
        rt.anchoredPosition.x = paddingLeft - (paddingLeft + paddingRight) * rt.pivot.x;
      }
    } else {
      rt.anchorMin.x = rt.anchorMax.x = 0;
      rt.pivot.x = 0;
      rt.anchoredPosition.x = at;
      rt.sizeDelta.x = r.length;
      if (stretchAcross) {
        rt.anchorMin.y = 0;
        rt.anchorMax.y = 1;
        rt.sizeDelta.y = -(paddingTop + paddingBottom);
        // Starts from paddingBottom because y is measured upward from the lower edge.
        rt.anchoredPosition.y = paddingBottom - (paddingTop + paddingBottom) * rt.pivot.y;
      }
    }
    at += r.length + spacing;
  });
}
