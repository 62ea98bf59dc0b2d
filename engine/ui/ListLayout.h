#pragma once
// Places the active children one after another, top to bottom (vertical) or left to right
// (horizontal), each as long as its preferred size along the list, stretched across it. It
// runs in every UI pass, so a row whose preferred height is animated moves the rows after it.
// With fitContent the list's own length becomes the total (a scroll view's content).

#include "engine/core/Component.h"

class GameObject;
class RectTransform;
struct Template;

// A row's preferred size; negative means "use the rectangle's own size".
class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

class ListLayout : public Component {
 public:
  enum class Axis { Vertical, Horizontal };
  Axis axis = Axis::Vertical;
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool fitContent = true;
  bool stretchAcross = true;

  // A new row built by the template, appended at the end.
  GameObject* AddRow(const Template& row);
  // Total length along the list of the active rows with padding and spacing.
  float ContentLength() const;

  // Called by the UI pass: before the list's rectangle is computed, then after.
  void FitContent(RectTransform& own);
  void Arrange(RectTransform& own);
};
