/*
 * Builds the language dialog as a tree of UI objects and returns its root with the
 * MessageListLanguage component that runs it. Build gives that component the title label, the
 * column that holds the rows and the row recipe from ItemTemplate. The first row made here uses
 * the same recipe. The open and close animations find the box by its name, "Box", so the two
 * strings must agree.
 */
#include "content/pages/dialogs/MesListLanguage.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuild.h"
#include "localisation/MessageListLanguage.h"

namespace {
constexpr Vector2 kBoxSize{440, 720};
constexpr Vector2 kListSize{400, 600};
constexpr float kRowHeight = 50;
constexpr float kFlag = 40;
const Color kShade = Color::FromBytes(0, 0, 0, 150);
const Color kBox = Color::FromBytes(40, 70, 120);
const Color kRow = Color::FromBytes(255, 255, 255, 36);
const Color kTitle = Color::FromBytes(255, 230, 120);
const Color kClose = Color::FromBytes(200, 70, 60);

// One row: the flag at the left, the name beside it; the whole row is the button.
void BuildItem(GameObject& row) {
  auto* rect = row.AddComponent<RectTransform>();
  rect->sizeDelta = {0, kRowHeight};
  UiBuild::Panel(rect, kRow);
  auto* choice = row.AddComponent<ButtonLanguage>();
  // The method is given as a string, so a rename of ClickButton in ButtonLanguage has to be
  // repeated here.
  row.AddComponent<Button>()->AddListener(choice, "ClickButton");
  UiBuild::Element("Avatar", row.transform, {0, 0.5f}, {12 + kFlag / 2, 0}, {kFlag, kFlag})
      ->gameObject->AddComponent<Picture>()
      ->raycastTarget = false;
  // The flag spans 12 to 52 from the row's left edge; 40 + 28 = 68 starts the name 16 after it.
  constexpr float kNameStart = kFlag + 28;
  RectTransform* name = UiBuild::Filling("Name", row.transform);
  // Narrowing the name by 68 and moving it right by half of that, 34, puts the whole gap on the
  // left and keeps the right edge at the row's.
  name->sizeDelta.x = -kNameStart;
  name->anchoredPosition.x = kNameStart / 2;
  Label* label = UiBuild::Text(name, "", Fonts::Default(), 24, TextAnchor::MiddleLeft);
  label->wrap = false;
}

// Registers the recipe on the first call and returns the same one afterwards. Build stores its
// address, so it must stay a lasting object.
const Template& ItemTemplate() {
  static const Template& recipe = Templates::Register({"ItemLanguage", BuildItem});
  return recipe;
}
}  // namespace

MesListLanguage MesListLanguage::Build(Transform* parent) {
  RectTransform* root = UiBuild::Filling("MessageListLanguage", parent);
  root->gameObject->AddComponent<Canvas>();
  // A canvas draws its children, not itself: the shade is a child. It darkens the page and takes
  // the presses meant for what lies under the dialog.
  UiBuild::Panel(UiBuild::Filling("Shade", root->transform), kShade);
  auto* message = root->gameObject->AddComponent<MessageListLanguage>();
  message->itemTemplate = &ItemTemplate();
  root->gameObject->AddComponent<Animator>()->controller = AnimatorBlocks::OpenClose(
      AnimatorBlocks::PopIn(0.25f, "Box"), AnimatorBlocks::PopOut(0.2f, "Box"));

  RectTransform* box = UiBuild::Element("Box", root->transform, {0.5f, 0.5f}, {}, kBoxSize);
  UiBuild::Panel(box, kBox);
  Label* title =
      UiBuild::Text(UiBuild::Element("TextTitle", box->transform, {0.5f, 1}, {0, -40}, {320, 56}),
                    "", Fonts::Default(), 34, TextAnchor::MiddleCenter, kTitle);
  title->wrap = false;
  message->textTitle = title;
  UiBuild::MakeButton(UiBuild::Element("ButtonClose", box->transform, {1, 1}, {-40, -40}, {52, 52}),
                      "X", message, "CloseListLanguage", kClose);

  // The centre at 20 + 300 = 320 makes the list span 20 to 620 above the box's bottom, which
  // leaves 100 for the title and close button.
  RectTransform* view =
      UiBuild::Element("Scroll", box->transform, {0.5f, 0}, {0, 20 + kListSize.y / 2}, kListSize);
  view->gameObject->AddComponent<Mask>();
  auto* scroll = view->gameObject->AddComponent<ScrollView>();
  RectTransform* content =
      UiBuild::Element("ContentList", view->transform, {0.5f, 1}, {}, {kListSize.x, 0});
  // With the pivot on the top edge, a change of height extends the column downward and the first
  // row stays at the top of the view.
  content->pivot = {0.5f, 1};
  auto* list = content->gameObject->AddComponent<ListLayout>();
  list->spacing = 4;
  scroll->content = content;
  scroll->viewport = view;
  message->contentList = content;
  list->AddRow(ItemTemplate())->name = "Item";

  root->gameObject->SetActive(false);
  return {root->gameObject, message};
}
