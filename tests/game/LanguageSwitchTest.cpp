// Choosing a language in the list while the menu is open: every visible label switches at once
// to the new language's text and font, the choice is saved and comes back at the next launch,
// and text from outside stays literal through the switch.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Device.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "game/LanguageDemo.h"
#include "game/Snapshots.h"
#include "localisation/LanguageLabel.h"
#include "localisation/MessageListLanguage.h"
#include "state/Modules.h"
#include "state/SaveLoadData.h"
#include "tests/support/TempDir.h"

namespace {
// An index into the lists of AllLanguages; the first test ties it to the name "日本語" and the code
// "JP".
constexpr int kJapanese = 7;

// Runs the language demo as one or more launches over the same data directory. The directory lasts
// for the whole test while the world and the static modules start afresh, so a later launch knows
// only what an earlier one saved.
class LanguageSwitch : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<World> world;
  LanguageDemo demo;

  void SetUp() override {
    Modules::ResetAll();
    Screen::width = 480;
    Screen::height = 800;
    Input::Reset();
    // Fixed so that every launch in a test runs as the same device; saved values are checked with
    // a key derived from this identifier.
    Device::uniqueIdentifierOverride = "Tester01";
    setenv("LC_ALL", "C", 1);  // a desktop language the game does not pick
    Launch();
  }
  void TearDown() override {
    world.reset();
    Input::Reset();
    unsetenv("LC_ALL");
    Device::uniqueIdentifierOverride.clear();
    // Moves the shared store away from the files in dir before dir itself is destroyed.
    PreferenceStore::OpenShared(":memory:");
    Modules::ResetAll();
  }
  void Launch() {
    // The old world goes first, so none of its objects live on into the new launch. The saved
    // progress is then loaded before the demo is built, so that the labels start in the saved
    // language.
    world.reset();
    Modules::ResetAll();
    world = std::make_unique<World>();
    CommandLine options;
    options.dataDir = dir.path;
    LanguageDemo::LoadSavedProgress(options);
    demo = LanguageDemo::Build(*world);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      world->Frame(1.0f / 60);
    }
  }
  void Tap(Vector2 at) {
    Input::Queue({InputEvent::Kind::PointerDown, at});
    Frames(1);
    Input::Queue({InputEvent::Kind::PointerUp, at});
    Frames(1);
  }
  static Vector2 CentreOf(GameObject& object) {
    OverlayRect r = object.GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Searches anew on each call, because opening the list rebuilds its rows. Gives null when no row
  // has the index, so callers assert before using it.
  GameObject* RowOf(int language) {
    std::vector<ButtonLanguage*> rows;
    demo.listDialog->GetComponentsInChildren(rows);
    for (ButtonLanguage* row : rows)
      if (row->indexLang == language) return row->gameObject;
    return nullptr;
  }
  std::vector<Label*> VisibleLabels() {
    std::vector<Label*> labels;
    demo.menu->GetComponentsInChildren(labels);
    return labels;
  }
};
}  // namespace

TEST_F(LanguageSwitch, ChoosingJapaneseSwitchesEveryVisibleLabelAtOnceAndIsSaved) {
  ASSERT_EQ(Modules::indexLanguage, 0);
  std::vector<Label*> labels = VisibleLabels();
  ASSERT_GE(labels.size(), 15u);
  // Keyed by label, so each one can be compared with its own earlier text after the switch.
  std::map<Label*, std::string> english;
  for (Label* label : labels) english[label] = label->text;

  Tap(CentreOf(*demo.menu->transform->FindDeep("menuLanguage")->gameObject));
  // A third of a second for the list to open before a row is tapped.
  Frames(20);
  ASSERT_TRUE(demo.listDialog->activeSelf());
  GameObject* japanese = RowOf(kJapanese);
  ASSERT_NE(japanese, nullptr) << "one row per language";
  EXPECT_EQ(japanese->transform->Find("Name")->gameObject->GetComponent<Label>()->text, "日本語");
  Tap(CentreOf(*japanese));

  // No frame runs between the tap and these checks, so the frame that takes the release must have
  // switched everything.
  EXPECT_EQ(Modules::indexLanguage, kJapanese);
  for (Label* label : labels) {
    auto* language = label->GetComponent<LanguageLabel>();
    ASSERT_NE(language, nullptr) << "a menu label with a fixed text: " << label->text;
    const LocalText* text = AllLanguages::Find(language->key);
    ASSERT_NE(text, nullptr) << language->key;
    // rfind from position 0 tests for a prefix: a label may show more after its table text, but
    // must begin with it.
    EXPECT_EQ(label->text.rfind(AllLanguages::Text(*text, kJapanese), 0), 0u) << language->key;
    EXPECT_NE(label->text, english[label]) << language->key;
    EXPECT_EQ(label->font, AllLanguages::FontOf(language->role, kJapanese)) << language->key;
  }
  Frames(30);
  EXPECT_FALSE(demo.listDialog->activeSelf()) << "the list closes after the choice";
  // The save holds the language's code, not its index 7.
  EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "JP");
  nlohmann::json section;
  WriteLanguagesSection(section);
  EXPECT_EQ(section["code"], "JP");
  EXPECT_EQ(section["fontA"], "JP heading");
  EXPECT_TRUE(section["tableProblems"].empty());

  // The next launch comes back in Japanese, though the desktop's language is still not one.
  Launch();
  EXPECT_EQ(Modules::indexLanguage, kJapanese);
  // The labels are fetched again because Launch() destroyed the earlier world, which leaves the
  // pointers in `labels` and `english` dangling.
  for (Label* label : VisibleLabels())
    EXPECT_EQ(label->font,
              AllLanguages::FontOf(label->GetComponent<LanguageLabel>()->role, kJapanese));
}

TEST_F(LanguageSwitch, EachRowNamesItsLanguageInItsOwnFontAndTheBackKeyCloses) {
  // Opens the list by message instead of through the menu button, then gives it a frame.
  demo.listDialog->SetActive(true);
  demo.listDialog->SendMessage("StartShowMessage");
  Frames(1);
  for (int i = 0; i < AllLanguages::count; ++i) {
    GameObject* row = RowOf(i);
    ASSERT_NE(row, nullptr) << i;
    auto* name = row->transform->Find("Name")->gameObject->GetComponent<Label>();
    EXPECT_EQ(name->text, AllLanguages::listLanguage[static_cast<size_t>(i)]);
    EXPECT_EQ(name->font, AllLanguages::FontA(i));
    EXPECT_EQ(row->transform->Find("Avatar")->gameObject->GetComponent<Picture>()->sprite,
              AllLanguages::listIconLang[static_cast<size_t>(i)]);
  }
  // Opening again builds the rows anew rather than adding to them.
  demo.listDialog->SendMessage("StartShowMessage");
  Frames(1);
  std::vector<ButtonLanguage*> rows;
  demo.listDialog->GetComponentsInChildren(rows);
  // Had the old rows stayed, there would be twice as many.
  EXPECT_EQ(rows.size(), static_cast<size_t>(AllLanguages::count));

  Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::Escape});
  Frames(1);
  Input::Queue({InputEvent::Kind::KeyUp, {}, KeyCode::Escape});
  Frames(30);
  EXPECT_FALSE(demo.listDialog->activeSelf());
  // Leaving with the back key chooses nothing, so the language is still the first.
  EXPECT_EQ(Modules::indexLanguage, 0);
}

TEST_F(LanguageSwitch, OutsideTextStaysLiteralThroughTheSwitch) {
  // A label that showed a table text, reused for a player's name with markup in it.
  Label* label = demo.menu->transform->FindDeep("menuTapToPlay")->gameObject->GetComponent<Label>();
  // The label still has a table key from its earlier use. If it stayed tied to that key, the
  // switch below would replace the name with the Japanese menu text.
  ShowOutsideText(*label, "<color=red>Zed</color>");
  // Sent straight to the dialog with the index, as no row needs to be tapped for this check.
  demo.listDialog->SendMessage("ChangeLanguage", kJapanese);
  EXPECT_EQ(Modules::indexLanguage, kJapanese);
  // With markup on, the name would appear as a red "Zed" instead of with its tags.
  EXPECT_FALSE(label->richText);
  EXPECT_EQ(label->shownText(), "<color=red>Zed</color>");
}
