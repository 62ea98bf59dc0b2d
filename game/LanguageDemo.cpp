/*
 * Lays out a screen of sample texts on a canvas of its own, without starting a run, so that
 * translations and fonts can be looked at and switched. BootLanguageDemo first loads the saved
 * state, then builds the screen, then adds two snapshot sections. The menu's texts are bound to
 * table keys through LanguageLabel instead of being written as strings. The six menu buttons all
 * call the same method of LanguageDemoPage, which opens the language list.
 */
#include "game/LanguageDemo.h"

#include "content/pages/HudPlay.h"
#include "content/pages/dialogs/MesListLanguage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBlocks.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/GameResources.h"
#include "game/SaveSeamWiring.h"
#include "game/Snapshots.h"
#include "localisation/LanguageLabel.h"
#include "localisation/MessageListLanguage.h"
#include "state/Modules.h"

namespace {
// Anchors an element to the middle of its parent's top edge, so x counts from the centre and a
// negative y goes down: -120 lies 120 units below the top.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kButton{200, 52};
constexpr float kColumn = 105;  // from the centre to a button column's centre
const Color kSky = Color::FromBytes(70, 130, 200);
const Color kPanel = Color::FromBytes(20, 30, 60, 170);
const Color kGreen = Color::FromBytes(60, 170, 80);
const Color kBlue = Color::FromBytes(50, 110, 200);

// Opens the language list as the settings dialog will.
class LanguageDemoPage : public Component {
 public:
  // Filled in by Build once the list exists. While it is empty, a click does nothing.
  Ref<GameObject> listDialog;
  void ButtonLanguageClick() {
    GameObject* dialog = listDialog.Get();
    if (!dialog) return;
    // The dialog starts closed, so it is switched on before it gets the message and the trigger.
    // Without an Animator it is still shown, just without the opening animation.
    dialog->SetActive(true);
    dialog->SendMessage("StartShowMessage");
    if (auto* animator = dialog->GetComponent<Animator>())
      animator->SetTrigger(AnimatorBlocks::TriggerOpen);
  }
  // Buttons name their handler by a string, and this table turns that string into the member
  // function. The name here must match the one given to TableButton. The table is built once, on
  // the first call.
  const MethodTable& Methods() const override {
    static const MethodTable table = [] {
      MethodTable t;
      t.Add<&LanguageDemoPage::ButtonLanguageClick>("ButtonLanguageClick");
      return t;
    }();
    return table;
  }
};

// A label for a table text, as large as the key's slot says.
Label* TableText(Transform* parent, const char* key, Vector2 position, Vector2 size,
                 TextAnchor alignment = TextAnchor::MiddleCenter) {
  // The key's slot decides the font size and the wrapping, so a text appears here under the same
  // limits as its kind of slot. The label is made empty because its text comes from the attached
  // LanguageLabel.
  TextSlot slot = SlotOf(AllLanguages::SlotOfKey(key));
  Label* label = UiBuild::Text(UiBuild::Element(key, parent, kTop, position, size), "",
                               Fonts::Default(), slot.fontSize, alignment);
  label->wrap = slot.wrap();
  LanguageLabel::Attach(*label, key);
  return label;
}

void TableButton(Transform* parent, const char* key, Vector2 position, Component* page,
                 const char* method, Color color) {
  // MakeButton creates the caption as a child called "Text", which is looked up to bind it to the
  // key. The size comes from the common Button slot, not from the key's own, and wrapping is off
  // so that the caption stays on one line.
  Button* button = UiBuild::MakeButton(UiBuild::Element(key, parent, kTop, position, kButton), "",
                                       page, method, color);
  auto* caption = button->transform->Find("Text")->gameObject->GetComponent<Label>();
  caption->fontSize = SlotOf(TextSlotKind::Button).fontSize;
  caption->wrap = false;
  LanguageLabel::Attach(*caption, key);
}

// The row is 440 wide, from -220 to 220. The name, 250 wide around -85, covers -210 to 40, and the
// value, 120 wide around 150, covers 90 to 210. That leaves a margin of 10 at both ends and a gap
// of 50 between the texts. The offset of -29 is half the row's height of 58.
void SettingRow(Transform* parent, const char* name, const char* value, float y) {
  RectTransform* row = UiBuild::Element(name, parent, kTop, {0, y}, {440, 58});
  UiBuild::Panel(row, kPanel);
  TableText(row->transform, name, {-85, -29}, {250, 58}, TextAnchor::MiddleLeft);
  TableText(row->transform, value, {150, -29}, {120, 40}, TextAnchor::MiddleRight)->color =
      Color::FromBytes(255, 230, 120);
}
}  // namespace

LanguageDemo LanguageDemo::Build(World& world) {
  UiSystem::Get();
  // Comes before the layout, so that the icons, flags and fonts are in the registries when the
  // widgets are built.
  PublishGameResources();
  GameObject* root = GameObject::Create("LanguageDemo");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  UiBuild::Panel(UiBuild::Filling("Sky", root->transform), kSky);

  HudPlay hud = HudPlay::Build(root->transform);
  hud.textCoinPlay->text = "1250";
  hud.textScorePlay->text = "24800";

  RectTransform* menu = UiBuild::Filling("Menu", root->transform);
  auto* page = menu->gameObject->AddComponent<LanguageDemoPage>();
  Transform* m = menu->transform;
  TableText(m, "playUseHoverboard", {0, -120}, {440, 100})->color = Color::white();
  TableText(m, "menuTapToPlay", {0, -215}, {420, 56})->color = Color::FromBytes(255, 240, 120);
  // At 105 either side of the centre, buttons 200 wide leave a gap of 10 between the columns. Rows
  // 60 apart with buttons 52 high leave 8 between them.
  TableButton(m, "menuPlay", {-kColumn, -280}, page, "ButtonLanguageClick", kGreen);
  TableButton(m, "menuShop", {kColumn, -280}, page, "ButtonLanguageClick", kBlue);
  TableButton(m, "menuHero", {-kColumn, -340}, page, "ButtonLanguageClick", kBlue);
  TableButton(m, "menuTopRun", {kColumn, -340}, page, "ButtonLanguageClick", kBlue);
  TableButton(m, "menuMissions", {-kColumn, -400}, page, "ButtonLanguageClick", kBlue);
  TableButton(m, "menuLanguage", {kColumn, -400}, page, "ButtonLanguageClick", kGreen);
  SettingRow(m, "menuBGMusic", "menuOn", -465);
  SettingRow(m, "menuLevelEffect", "menuMedium", -527);
  SettingRow(m, "menuCurvedWorld", "menuOff", -589);
  RectTransform* note = UiBuild::Element("Note", m, kTop, {0, -690}, {440, 120});
  UiBuild::Panel(note, kPanel);
  TableText(note->transform, "menuNoteKeys", {0, -40}, {420, 70});
  // Attach has already run inside TableText, before compose was set, so Refresh is needed for the
  // " 3" to appear. Putting it in compose, not in the label's text, keeps it when the language
  // changes.
  auto* resume =
      TableText(note->transform, "playStartIn", {0, -95}, {420, 36})->GetComponent<LanguageLabel>();
  resume->compose = [](const std::string& text) { return text + " 3"; };  // the countdown
  resume->Refresh();

  // The page was created earlier, for the buttons to point at, so it receives the dialog only now.
  MesListLanguage list = MesListLanguage::Build(root->transform);
  page->listDialog = list.messageListLanguage;
  (void)world;
  // Returns the Menu element and not the root, because the display beside it holds plain sample
  // numbers that are no table texts.
  return {menu->gameObject, list.messageListLanguage};
}

// The load must come last: it reads the saved language from the store opened in the first line.
void LanguageDemo::LoadSavedProgress(const CommandLine& options) {
  PreferenceStore::OpenShared(PreferenceStore::DefaultPath(options.dataDir));
  WireSaveSeams();
  Modules::LoadDataSave();
}

// The progress is loaded before Build so that the labels start in the right language. This boot
// has no failure path: it returns true and leaves error untouched.
bool BootLanguageDemo(World& world, std::string& error) {
  LanguageDemo::LoadSavedProgress(CommandLine::Current());
  LanguageDemo::Build(world);
  StateSnapshot::AddSection("modules", WriteModulesSection);
  StateSnapshot::AddSection("languages", WriteLanguagesSection);
  (void)error;
  return true;
}
