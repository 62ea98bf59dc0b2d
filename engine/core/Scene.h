#pragma once
// Scenes are built by code: a scene is registered by name with a function that creates its
// objects. Loading one replaces the active scene at the end of the frame; objects moved to the
// persistent scene (DontDestroyOnLoad) survive.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Transform;

struct Scene {
  std::string name;
  std::vector<Transform*> roots;
};

// The progress of a scene load requested this frame.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

struct SceneManager {
  using Builder = std::function<void()>;
  static void Register(std::string_view name, Builder build);
  static bool Has(std::string_view name);
  static const Builder* Find(std::string_view name);
  // Starts loading; the scene is built and activated at the end of the current frame.
  static AsyncOperation* LoadSceneAsync(std::string_view name);
  static const std::string& activeSceneName();
};
