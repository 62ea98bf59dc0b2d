#pragma once
// What the game asks of the device: an identifier, the system language, the screen, the back
// key, opening a link and quitting.

#include <string>
#include <string_view>
#include <vector>

struct Device {
  // Settings. A non-empty override replaces the identifier as it is (tests; also taken from the
  // ZORVANE_DEVICE_ID environment variable). The opener is the program that shows links.
  static inline std::string uniqueIdentifierOverride;
  static inline std::string linkOpener = "xdg-open";
  // Where the machine id is read from, first readable wins.
  static inline std::vector<std::string> machineIdFiles = {"/etc/machine-id",
                                                           "/var/lib/dbus/machine-id"};

  // Stable on one machine: an application-specific hash of the machine id, never the id itself,
  // 20 letters and digits. Without a machine id, a random one kept in the data directory.
  static std::string UniqueIdentifier();
  static std::string DeriveIdentifier(std::string_view machineId);

  // A language name as the country and language tables know it ("German", "Chinese,
  // simplified", "Serbo-Croatian", ...), "Unknown" when the locale names none.
  static std::string SystemLanguage();
  static std::string LanguageFromLocale(std::string_view locale);

  static int ScreenWidth();
  static int ScreenHeight();
  static bool BackPressed();

  // Hands an http or https address to the desktop's opener as one argument (no shell); any other
  // address is logged and ignored. False when nothing was started.
  static bool OpenURL(std::string_view url);
  static void Quit();
};
