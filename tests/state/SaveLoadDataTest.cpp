// The checked store: the cipher, the checked copies and the escaped form of values outside the
// character table.

#include <gtest/gtest.h>

#include "engine/io/PreferenceStore.h"
#include "state/SaveLoadData.h"

namespace {
// Checks how a saved value is guarded against change. A checked save writes the value under its
// name and a copy, sealed with the current key, under that name plus "mh"; a checked load gives
// the value back only if the two still agree, and an empty string otherwise. The cipher tests call
// the static functions directly, while the fixture tests go through the shared store, which SetUp
// opens anew in memory. The key is static state too, so SetUp fixes it before a test seals
// anything and TearDown puts the default back.
class CheckedStore : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferenceStore::OpenShared(":memory:");
    SaveLoadData::khoaBiMat = "k3Y.a";
  }
  void TearDown() override { SaveLoadData::khoaBiMat = std::string(SaveLoadData::kDefaultKey); }
  PreferenceStore& store() { return PreferenceStore::Shared(); }
};
}  // namespace

TEST(Cipher, ShiftsFollowTheKeyRepeatedOrCutAndSkipCharactersOutsideTheTable) {
  struct Case {
    const char* text;
    const char* key;
    // One shift per text character. For "abcd" under "a b" the key is repeated to "a ba"; dropping
    // the space leaves 10, 11, 10, and the unfilled last place is 0.
    std::vector<int> shifts;
  };
  // Table indices: '1' 1, 'a' 10, 'b' 11, 'k' 20.
  const std::vector<Case> cases = {
      {"abcdefg", "k1", {20, 1, 20, 1, 20, 1, 20}},  // longer than the key
      {"ab", "k1ab", {20, 1}},                       // shorter: the key's first characters
      {"abcd", "a b", {10, 11, 10, 0}},              // the space leaves no entry
      {"abc", "", {0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa(c.text, c.key), c.shifts) << c.text << " / " << c.key;
}

TEST(Cipher, EveryTableTextComesBackUnderEveryKeyAndOtherCharactersAreDropped) {
  const std::string table(SaveLoadData::banKyTu);
  ASSERT_EQ(table.size(), 67u);
  for (const char* key : {"a", "zZ9;,", "12345", "k3Y.a", "-/.;,,", "abcdefghijklmnop"}) {
    // The table followed by its reverse makes 134 characters, longer than any key here, so each
    // key has to repeat.
    std::string text = table + std::string(table.rbegin(), table.rend());
    std::string sealed = SaveLoadData::MaHoaVigenere(text, key);
    EXPECT_EQ(sealed.size(), text.size());
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere(sealed, key), text) << key;
  }
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("a b", "0"), "ab");
  // The keys differ only in their third character, which a three-character text just reaches. A
  // difference further along would not change the sealed text.
  EXPECT_NE(SaveLoadData::MaHoaVigenere("120", "abcde"),
            SaveLoadData::MaHoaVigenere("120", "abdde"));
}

TEST_F(CheckedStore, ACheckedValueReadsBackOnlyWhileItsCopyMatches) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string checked, plain;
  };
  const std::vector<Case> cases = {
      {"as saved", [] {}, "120", "120"},
      {"copy deleted", [this] { store().DeleteKey("SaveCoinmh"); }, "", "120"},
      {"value edited", [this] { store().SetString("SaveCoin", "999"); }, "", "999"},
      {"copy edited", [this] { store().SetString("SaveCoinmh", "zzz"); }, "", "120"},
      {"moved to another device", [] { SaveLoadData::khoaBiMat = "Other"; }, "", "120"},
      {"deleted", [] { SaveLoadData::DeleteVar("SaveCoin"); }, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The device case below replaces the key, so it is set again before each save.
    SaveLoadData::khoaBiMat = "k3Y.a";
    ASSERT_TRUE(SaveLoadData::SaveData("SaveCoin", "120", true));
    c.change();
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), c.checked);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", false), c.plain);
    EXPECT_EQ(SaveLoadData::CopyChecks("SaveCoin"), !c.checked.empty());
  }
  SaveLoadData::SaveData("Empty", "", true);
  EXPECT_TRUE(store().HasKey("Emptymh"));
  // The fallback "absent" tells a stored empty copy from a missing one.
  EXPECT_EQ(store().GetString("Emptymh", "absent"), "");
  // An empty value loads the same as a failed check, so this result alone cannot tell the two
  // apart.
  EXPECT_EQ(SaveLoadData::LoadData("Empty", true), "");
}

TEST_F(CheckedStore, ValuesOutsideTheTableComeBackExactlyAndTableValuesAreStoredAsTheyAre) {
  const std::vector<std::string> outside = {
      "Zoë Runner", "Läufer 名前", "لاعب سريع",
      "a:b_c",      "~",           "~abc",
      "100%/2F",    "tab\there",   std::string("nul\0byte", 8)};
  for (const std::string& value : outside) {
    ASSERT_TRUE(SaveLoadData::SaveData("NetworkNamePlay", value, true));
    std::string plain = store().GetString("NetworkNamePlay");
    // Stops here on an empty string, because front() on one is undefined.
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.front(), SaveLoadData::kEscapedMark) << value;
    // The cipher drops characters outside the table, so the text after the mark has to stay inside
    // it for the copy to cover all of it. The search starts at 1 to pass over the mark.
    EXPECT_EQ(plain.find_first_not_of(SaveLoadData::banKyTu, 1), std::string::npos) << plain;
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), value);
  }
  // An escaped value edited by hand fails its check like any other.
  store().SetString("NetworkNamePlay", std::string(1, SaveLoadData::kEscapedMark) + "Zo/C3/ABX");
  EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "");

  for (const char* value : {"001;002;005", "-2500", "Play42", "a,b-c.d/e;f", "YES"}) {
    SaveLoadData::SaveData("SaveHeroUnlock", value, true);
    EXPECT_EQ(store().GetString("SaveHeroUnlock"), value);
    EXPECT_EQ(store().GetString("SaveHeroUnlockmh"), SaveLoadData::MaHoaVigenere(value, "k3Y.a"));
    EXPECT_EQ(SaveLoadData::LoadData("SaveHeroUnlock", true), value);
  }
  // Unchecked values are stored as given.
  SaveLoadData::SaveData("Plain", "Zoë", false);
  EXPECT_EQ(store().GetString("Plain"), "Zoë");
  EXPECT_FALSE(store().HasKey("Plainmh"));
}

TEST_F(CheckedStore, DeleteAllClearsTheStoreAndTheKeyComesFromTheIdentifier) {
  SaveLoadData::SaveData("SaveCoin", "1", true);
  store().SetInt("SaveTotalUseGame", 3);
  SaveLoadData::DeleteAllVar();
  EXPECT_EQ(store().size(), 0u);
  // Nothing is left pending, so the deletion needs no separate flush.
  EXPECT_FALSE(store().pendingChanges());
  EXPECT_EQ(SaveLoadData::KeyOfDevice("aB3dE6gH9"), "aB3dE");
  EXPECT_EQ(SaveLoadData::KeyOfDevice("ab"), "abzOr");  // padded from the default key
}
