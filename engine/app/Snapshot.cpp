/*
 * Builds a JSON picture of the game: the clock, the object trees of the active and the persistent
 * scene, then one object for each registered section. The sections live in one table for the whole
 * process, not in a World, so a writer stays registered until it is removed or replaced.
 */
#include "engine/app/Snapshot.h"

#include <map>

#include "engine/app/OutputFile.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
// Built on first use, so AddSection works even during static initialisation. std::less<> lets find
// take a string_view without making a string.
std::map<std::string, StateSnapshot::Writer, std::less<>>& Sections() {
  static std::map<std::string, StateSnapshot::Writer, std::less<>> sections;
  return sections;
}

// Recurses through the children without filtering out inactive objects; the two flags tell them
// apart. A leaf has no "children" key.
nlohmann::json Tree(const Transform& t) {
  const GameObject& g = *t.gameObject;
  nlohmann::json node = {{"name", g.name},
                         {"activeSelf", g.activeSelf()},
                         {"activeInHierarchy", g.activeInHierarchy()}};
  if (t.childCount() > 0) {
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* c : t.children()) children.push_back(Tree(*c));
    node["children"] = std::move(children);
  }
  return node;
}
}  // namespace

void StateSnapshot::AddSection(std::string_view name, Writer writer) {
  Sections()[std::string(name)] = std::move(writer);
}

void StateSnapshot::RemoveSection(std::string_view name) {
  auto it = Sections().find(name);
  if (it != Sections().end()) Sections().erase(it);
}

nlohmann::json StateSnapshot::Take(const World& world) {
  nlohmann::json root;
  root["time"] = {{"time", Time::time},
                  {"unscaledTime", Time::unscaledTime},
                  {"timeScale", Time::timeScale},
                  {"frameCount", Time::frameCount}};
  auto& w = const_cast<World&>(world);
  nlohmann::json scenes = nlohmann::json::array();
  for (Scene* scene : {&w.activeScene(), &w.persistentScene()}) {
    nlohmann::json objects = nlohmann::json::array();
    for (const Transform* r : scene->roots) objects.push_back(Tree(*r));
    scenes.push_back({{"name", scene->name}, {"objects", std::move(objects)}});
  }
  root["scenes"] = std::move(scenes);
  for (auto& [name, writer] : Sections()) {
    // Each writer gets a fresh object. Sections go in last, so one named "time" or "scenes" would
    // replace the built-in entry.
    nlohmann::json section = nlohmann::json::object();
    writer(section);
    root[name] = std::move(section);
  }
  return root;
}

bool StateSnapshot::WriteFile(const World& world, const std::string& path, std::string& error) {
  // Names from the server or the opponent may hold broken UTF-8: replace it, never throw.
  std::string text = Take(world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  // A reader never sees a half-written snapshot.
  return OutputFile::Write(path, text, error);
}
