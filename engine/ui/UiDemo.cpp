/*
 * Builds a demo page in code: a dialog with a title, a rich-text note, a scrolling list of
 * languages, a progress bar, a cooldown ring, an input field and two buttons. BootUiDemo calls
 * BuildUiDemo, which creates the objects from the root down and adds a list row for each entry of
 * kLines. The buttons find their handlers by name in the method table of UiDemoPage, which sits on
 * the root and changes the title label.
 */
#include "engine/ui/UiDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace {
struct Line {
  // Picks the fonts through Fonts::ForLanguage, names the row and, for "SA", mirrors it.
  const char* code;
  const char* name;
  const char* phrase;
};
constexpr Line kLines[] = {
    {"EN", "English", "Tap to play"},
    {"RU", "Русский", "Побежали! Без имени"},
    {"FR", "Français", "Appuyez pour jouer"},
    {"DE", "Deutsche", "Tippen Sie, um zu spielen"},
    {"ES", "Español", "Toque para jugar"},
    {"PT", "Português", "Toque para jogar"},
    {"SA", "عربى", "انقر للعب 300 مرة"},
    {"JP", "日本語", "タップして 再生する"},
    {"KR", "한국어", "재생하려면 탭하세요"},
    {"CN", "中文", "点击播放"},
    {"VN", "Tiếng Việt", "Chạm để chơi, Người chơi"},
};

// The page's own behaviour: buttons call it by name.
class UiDemoPage : public Component {
 public:
  // Set by BuildUiDemo once the label exists. The handlers test it first, so a click without a
  // label changes nothing.
  Ref<Label> title;
  // Raised before it is shown, so the first click gives "Applied 1". Cancel does not set it back,
  // and a later Apply counts on.
  int presses = 0;
  void ClickApply() {
    if (Label* t = title.Get()) t->text = "Applied " + std::to_string(++presses);
  }
  void ClickCancel() {
    if (Label* t = title.Get()) t->text = "Language";
  }
  const MethodTable& Methods() const override {
    // Built at the first call and shared by all pages. The names must match the strings given to
    // MakeButton.
    static const MethodTable table = [] {
      MethodTable t;
      t.Add<&UiDemoPage::ClickApply>("ClickApply").Add<&UiDemoPage::ClickCancel>("ClickCancel");
      return t;
    }();
    return table;
  }
};

void BuildRow(GameObject& root, const Line& line) {
  // Added first, because Panel and the elements below build on it.
  auto* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = {0, 52};
  UiBuild::Panel(rt, Color::FromBytes(255, 255, 255, 30));
  // Compared as a std::string, since == on two char pointers would compare addresses and not
  // letters.
  bool rtl = std::string(line.code) == "SA";
  RectTransform* name = UiBuild::Element("Name", root.transform, {0, 0}, {}, {});
  // The name takes the left third and the phrase the rest, with a gap of 2% between them; for
  // right-to-left the sides swap, so the name covers 0.66 to 0.98 and the phrase 0.02 to 0.64.
  // Their size is zero, which leaves the extent to the anchors alone.
  name->anchorMin = {rtl ? 0.66f : 0.02f, 0};
  name->anchorMax = {rtl ? 0.98f : 0.34f, 1};
  UiBuild::Text(name, line.name, Fonts::ForLanguage(line.code, FontRole::Heading), 22,
                rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft,
                Color::FromBytes(255, 230, 120));
  RectTransform* phrase = UiBuild::Element("Phrase", root.transform, {0, 0}, {}, {});
  phrase->anchorMin = {rtl ? 0.02f : 0.36f, 0};
  phrase->anchorMax = {rtl ? 0.64f : 0.98f, 1};
  UiBuild::Text(phrase, line.phrase, Fonts::ForLanguage(line.code, FontRole::Body), 20,
                rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
}
}  // namespace

GameObject* BuildUiDemo(World& world) {
  UiSystem::Get();
  GameObject* root = GameObject::Create("UiDemo");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto* page = root->AddComponent<UiDemoPage>();

  UiBuild::Panel(UiBuild::Filling("Backdrop", root->transform), Color::FromBytes(24, 40, 72));

  // The parts of the dialog hang from its top edge (anchor y 1, negative offsets) or stand on its
  // bottom edge (anchor y 0, positive offsets), so changing its height moves the two groups apart
  // or together.
  RectTransform* dialog =
      UiBuild::Element("Dialog", root->transform, {0.5f, 0.5f}, {0, 0}, {450, 760});
  UiBuild::Panel(dialog, Color::FromBytes(40, 70, 120));

  RectTransform* titleRect =
      UiBuild::Element("Title", dialog->transform, {0.5f, 1}, {0, -40}, {420, 56});
  Label* title = UiBuild::Text(titleRect, "Language", Fonts::ForLanguage("EN", FontRole::Heading),
                               40, TextAnchor::MiddleCenter, Color::FromBytes(255, 240, 120));
  title->upperCase = true;
  title->gradient = true;
  title->gradientEndColor = Color::FromBytes(255, 140, 0);
  // Connects the handlers to the label they rewrite.
  page->title = title;

  RectTransform* note =
      UiBuild::Element("Note", dialog->transform, {0.5f, 1}, {0, -100}, {420, 60});
  UiBuild::Text(note,
                "Click the button below to get free <color=orange>KEYS</color> and "
                "<color=#66ff66>boards</color>.",
                Fonts::ForLanguage("EN", FontRole::Body), 18, TextAnchor::MiddleCenter)
      ->richText = true;

  // The list: a masked viewport with a content column laid out from a row template.
  RectTransform* view =
      UiBuild::Element("Scroll", dialog->transform, {0.5f, 1}, {0, -340}, {420, 380});
  UiBuild::Panel(view, Color::FromBytes(0, 0, 0, 60));
  view->gameObject->AddComponent<Mask>();
  auto* scroll = view->gameObject->AddComponent<ScrollView>();
  RectTransform* content = UiBuild::Element("Content", view->transform, {0.5f, 1}, {}, {420, 0});
  // With the pivot on the top edge, a change of height moves the bottom edge and leaves the first
  // row in place.
  content->pivot = {0.5f, 1};
  auto* list = content->gameObject->AddComponent<ListLayout>();
  // Eleven rows of 52, ten gaps of 4 and the padding at both ends make 620 pixels, more than the
  // 380 of the viewport, so there is something to scroll.
  list->spacing = 4;
  list->paddingTop = list->paddingBottom = 4;
  list->paddingLeft = list->paddingRight = 4;
  scroll->content = content;
  for (const Line& line : kLines) {
    // The lambda holds its own copy of line, so it does not depend on the loop variable; the
    // pointers inside the copy refer to string literals, which last for the whole program.
    Template row{std::string("Row ") + line.code, [line](GameObject& r) { BuildRow(r, line); }};
    list->AddRow(row);
  }

  // A half-filled progress bar and a cooldown ring.
  RectTransform* bar =
      UiBuild::Element("Progress", dialog->transform, {0.5f, 0}, {-40, 205}, {300, 22});
  UiBuild::Panel(bar, Color::FromBytes(0, 0, 0, 120));
  // The margin of 2 leaves a rim of the dark bar visible: the fill area is 296 by 18 inside 300 by
  // 22.
  Picture* fillPicture =
      UiBuild::Panel(UiBuild::Filling("Fill", bar->transform, 2), Color::FromBytes(90, 220, 90));
  fillPicture->fillMethod = FillMethod::Horizontal;
  fillPicture->fillAmount = 0.5f;
  RectTransform* ring =
      UiBuild::Element("Cooldown", dialog->transform, {0.5f, 0}, {160, 205}, {44, 44});
  Picture* ringPicture = UiBuild::Panel(ring, Color::FromBytes(255, 200, 60));
  // Without the disc sprite the radial fill would sweep over a plain square.
  ringPicture->sprite = Sprite::Whole(UiBuild::Disc(64), "disc");
  ringPicture->fillMethod = FillMethod::Radial360;
  ringPicture->fillAmount = 0.7f;

  // An input field for a player name.
  RectTransform* field =
      UiBuild::Element("Name field", dialog->transform, {0.5f, 0}, {0, 140}, {400, 44});
  UiBuild::Panel(field, Color::FromBytes(255, 255, 255, 220));
  auto* input = field->gameObject->AddComponent<InputField>();
  input->textLabel = UiBuild::Text(UiBuild::Filling("Text", field->transform, 8), "",
                                   Fonts::ForLanguage("EN", FontRole::Body), 20,
                                   TextAnchor::MiddleLeft, Color::black());
  // The text carries a colour tag, but richText is not switched on here as it is for the note.
  input->placeholder =
      UiBuild::Text(UiBuild::Filling("Placeholder", field->transform, 8),
                    "Name <color=red>as typed</color>", Fonts::ForLanguage("EN", FontRole::Body),
                    20, TextAnchor::MiddleLeft, Color::FromBytes(120, 120, 120));

  // The method name is a plain string, so renaming a handler means changing it here and in Methods
  // as well.
  UiBuild::MakeButton(
      UiBuild::Element("Apply", dialog->transform, {0.5f, 0}, {-100, 60}, {180, 64}), "Apply", page,
      "ClickApply", Color::FromBytes(60, 170, 80));
  UiBuild::MakeButton(
      UiBuild::Element("Cancel", dialog->transform, {0.5f, 0}, {100, 60}, {180, 64}), "Cancel",
      page, "ClickCancel", Color::FromBytes(200, 70, 60));
  (void)world;
  return root;
}

bool BootUiDemo(World& world, std::string& error) {
  // The comma operator stores the message first and then returns false; on success error is left
  // untouched.
  if (!BuildUiDemo(world)) return error = "the UI demo could not be built", false;
  return true;
}
