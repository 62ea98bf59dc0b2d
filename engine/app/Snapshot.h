#pragma once
// The JSON snapshot of the game state written by `dump` script lines and --state-out.
// Subsystems add their own section once at start-up; a section writer only reads state.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class World;

struct StateSnapshot {
  using Writer = std::function<void(nlohmann::json& section)>;
  // Replaces any section of the same name.
  static void AddSection(std::string_view name, Writer writer);
  static void RemoveSection(std::string_view name);
  static nlohmann::json Take(const World& world);
  static bool WriteFile(const World& world, const std::string& path, std::string& error);
};
