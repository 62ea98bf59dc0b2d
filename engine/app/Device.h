#pragma once
// What the game asks of the device: an identifier, the system language, the screen, the back
// key, opening a link and quitting.

#include <string>
#include <string_view>
#include <vector>

struct Device {
  // Settings. A non-empty override replaces the identifier as it is (tests; also taken from the
  // ZORVANE_DEVICE_ID environment variable).
  static inline std::string uniqueIdentifierOverride;
  // Where the machine id is read from, first readable wins.
  static inline std::vector<std::string> machineIdFiles = {"/etc/machine-id",
                                                           "/var/lib/dbus/machine-id"};

  // Stable on one machine: an application-specific hash of the machine id, never the id itself,
  // 20 letters and digits. Without a machine id, a random one kept in the data directory.
  static std::string UniqueIdentifier();
  static std::string DeriveIdentifier(std::string_view machineId);

  // A language name as the country and language tables know it ("German", "Chinese,
  // simplified", "Serbo-Croatian", ...), "Unknown" when the locale names none. The system's is
  // LC_ALL or LC_MESSAGES when set, else the first of the player's preferred languages known.
  static std::string SystemLanguage();
  static std::string LanguageFromLocale(std::string_view locale);

  static int ScreenWidth();
  static int ScreenHeight();
  static bool BackPressed();

  // Hands an http or https address to the platform's opener through SDL; any other address is
  // logged and ignored. False when nothing was started.
  static bool OpenURL(std::string_view url);
  static void Quit();
};
