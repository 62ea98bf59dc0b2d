/*
 * Checks the services that depend on the machine: device identifier, language, back key, opening
 * web addresses and quitting. Tests steer them through environment variables, static overrides,
 * the current command line and queued input. This state belongs to the whole process, so a change
 * left behind reaches the tests that follow; the identifier overrides, data directory and PATH are
 * therefore put back at the end of their tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {
// Every character the saved-data cipher table holds: digits, both cases of Latin letters, ",-./;".
bool FromCipherTable(const std::string& text) {
  const std::string table = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;";
  // An empty text passes too, so the identifier tests check the length separately.
  return text.find_first_not_of(table) == std::string::npos;
}

// Gives the first word of the file, or "" if the file is absent or empty; the comparison with the
// derived identifier is then skipped.
std::string MachineId() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  in >> id;
  return id;
}
}  // namespace

TEST(Device, IdentifierIsStableHashedAndMadeOfTableCharacters) {
  Device::uniqueIdentifierOverride.clear();
  std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  EXPECT_GE(id.size(), 5u);
  EXPECT_TRUE(FromCipherTable(id)) << id;
  if (std::string machine = MachineId(); !machine.empty()) {
    EXPECT_EQ(id, Device::DeriveIdentifier(machine));
    EXPECT_EQ(id.find(machine.substr(0, 5)), std::string::npos)
        << "the raw machine id must not show";
  }
  // The two ids differ only in their last character, yet the first five characters of the results
  // must differ. Recoding the id character by character would leave the front equal and fail here.
  const std::string a = "0123456789abcdef0123456789abcdef", b = "0123456789abcdef0123456789abcdee";
  EXPECT_EQ(Device::DeriveIdentifier(a), Device::DeriveIdentifier(a));
  EXPECT_NE(Device::DeriveIdentifier(a).substr(0, 5), Device::DeriveIdentifier(b).substr(0, 5));
  EXPECT_TRUE(FromCipherTable(Device::DeriveIdentifier(a)));

  // The override comes back just as it was set, even though "Null" is shorter than the five
  // characters expected of a real identifier.
  Device::uniqueIdentifierOverride = "Null";
  EXPECT_EQ(Device::UniqueIdentifier(), "Null");
  Device::uniqueIdentifierOverride.clear();

  setenv("ZORVANE_DEVICE_ID", "ab;1", 1);  // too short and outside the table: ignored
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  setenv("ZORVANE_DEVICE_ID", "Tester01", 1);
  EXPECT_EQ(Device::UniqueIdentifier(), "Tester01");
  unsetenv("ZORVANE_DEVICE_ID");
}

TEST(Device, WithoutAMachineIdAnIdentifierIsKeptInTheDataDirectory) {
  TempDir one, two;
  const auto savedFiles = Device::machineIdFiles;
  // Pointing the lookup at a file that does not exist forces the fallback, an identifier stored in
  // the data directory.
  Device::machineIdFiles = {one.File("no-machine-id")};
  CommandLine options;
  options.dataDir = one.File("data");
  CommandLine::SetCurrent(options);
  std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 20u);
  EXPECT_TRUE(FromCipherTable(id));
  EXPECT_EQ(Device::UniqueIdentifier(), id)
      << "stable across calls (and launches: it is in a file)";
  std::ifstream kept(one.File("data/device-id"));
  std::string stored;
  kept >> stored;
  EXPECT_EQ(stored, id);
  // The second directory holds no stored identifier, so a new one must be made. A value cached in
  // memory or derived from the machine would equal the first.
  options.dataDir = two.File("data");
  CommandLine::SetCurrent(options);
  EXPECT_NE(Device::UniqueIdentifier(), id);
  CommandLine::SetCurrent(CommandLine{});
  Device::machineIdFiles = savedFiles;
}

TEST(Device, LanguageComesFromTheLocale) {
  // The codeset after the dot does not matter, and both "_" and "-" separate the parts. For
  // Chinese the region or script decides: zh_CN is simplified, zh-Hant-HK traditional, and plain
  // zh neither. Serbian and Croatian share one name.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"de_DE.UTF-8", "German"},
      {"en_GB", "English"},
      {"eu_ES.UTF-8", "Basque"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"zh_CN.UTF-8", "Chinese, simplified"},
      {"zh_TW.UTF-8", "Chinese, traditional"},
      {"zh-Hant-HK", "Chinese, traditional"},
      {"zh", "Chinese"},
      {"sr_RS@latin", "Serbo-Croatian"},
      {"hr_HR", "Serbo-Croatian"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"he_IL", "Hebrew"},
      {"vi_VN", "Vietnamese"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"xx_YY", "Unknown"},
      {"", "Unknown"},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(Device::LanguageFromLocale(locale), language) << locale;

  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Device::SystemLanguage(), "French") << "LC_ALL wins over LANG";
  unsetenv("LC_ALL");
  // LC_MESSAGES ranks between LC_ALL and LANG and may be set where the tests run, so it is cleared
  // before LANG is tested.
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(Device::SystemLanguage(), "German");
  // The player's further languages come through SDL; the first the tables know wins.
  setenv("LANG", "C.UTF-8", 1);
  setenv("LANGUAGE", "xx_YY:pt_BR", 1);
  EXPECT_EQ(Device::SystemLanguage(), "Portuguese");
  unsetenv("LANGUAGE");
  EXPECT_EQ(Device::SystemLanguage(), "Unknown");
}

TEST(Device, BackKeyIsEscape) {
  Input::Reset();
  Input::Queue({InputEvent::Kind::KeyDown, {}, KeyCode::Escape});
  // Queued events take effect at BeginFrame. No key-up is queued, so the second BeginFrame shows
  // that a key still held no longer counts as pressed.
  Input::BeginFrame();
  EXPECT_TRUE(Device::BackPressed());
  Input::BeginFrame();
  EXPECT_FALSE(Device::BackPressed()) << "only in the frame it was pressed";
  Input::Reset();
}

TEST(Device, OpenUrlPassesWebAddressesAsOneArgumentAndIgnoresOthers) {
  TempDir dir;
  // The platform's opener is xdg-open, found on the PATH.
  const std::string record = dir.File("record"), opener = dir.File("xdg-open");
  // The fake opener writes its argument count, then its arguments one to a line. It renames a
  // finished temporary file, so once the record exists it is complete; the wait below tests only
  // for existence.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " << record << ".tmp\nmv "
                        << record << ".tmp " << record << "\n";
  chmod(opener.c_str(), 0700);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // First on the PATH, so it is found before a real opener; the old entries stay because the
  // script needs mv.
  setenv("PATH", (dir.path + ":" + path).c_str(), 1);

  LogRecorder log;
  // Refused are other schemes, a leading dash that an opener could take for an option, and a space
  // or line break inside a web address. Each refusal logs one warning.
  for (const char* refused :
       {"market://details?id=com.zorvanestudio.zorvanerunner", "file:///etc/passwd",
        "javascript:alert(1)", "-h", "https://a.test/with space", "https://a.test/\nline"})
    EXPECT_FALSE(Device::OpenURL(refused)) << refused;
  EXPECT_EQ(log.Count(LogLevel::Warning), 6u);

  // The link is full of characters that a shell would act on. Arriving as one unchanged argument
  // shows that no shell parsed it.
  const std::string link = "https://share.test/feed?u=a;touch${IFS}x&t=$(id)|`id`'\"";
  ASSERT_TRUE(Device::OpenURL(link));
  // The opener is a process of its own and may finish later, so its record is awaited for up to
  // five seconds.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(record);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, link);
  setenv("PATH", path.c_str(), 1);
}

namespace {
class QuitOnThirdFrame : public Component {
 public:
  // Static because the component is created inside the boot hook and the count is read after the
  // application has ended.
  static inline int updates = 0;
  void Update() override {
    if (++updates == 3) Device::Quit();
  }
};
}  // namespace

TEST(Device, QuitEndsTheMainLoopAfterTheFrame) {
  QuitOnThirdFrame::updates = 0;
  AppHooks hooks;
  hooks.boot = [](World&, const CommandLine&, std::string&) {
    GameObject::Create("Quitter")->AddComponent<QuitOnThirdFrame>();
    return true;
  };
  // The limit of 100 frames ends the run even if Quit has no effect, so that failure shows as a
  // wrong count and not as a hang.
  const char* argv[] = {"zorvane", "--headless", "--frames", "100"};
  EXPECT_EQ(RunApplication(4, const_cast<char**>(argv), hooks), 0);
  EXPECT_EQ(QuitOnThirdFrame::updates, 3);
}
