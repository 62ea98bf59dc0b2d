#pragma once
// The windowed backend: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3 core where
// ES is not offered), paced at 60 frames per second with vertical sync off. Works on a desktop,
// under Xvfb and with SDL_VIDEODRIVER=offscreen (EGL, no display at all). It adds the Renderer
// to the world and feeds SDL's input to Input.

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Image.h"
#include "engine/render/SdlInput.h"

struct SDL_Window;
class Renderer;

struct WindowOptions {
  int width = 480;
  int height = 800;
  bool resizable = true;
  bool hidden = false;
  bool paced = true;  // benchmarks run unpaced
  std::string title = "Zorvane";
};

class SdlWindow : public Backend {
 public:
  static std::unique_ptr<SdlWindow> Open(World& world, const WindowOptions& options,
                                         std::string& error);
  ~SdlWindow() override;

  bool PumpEvents() override;
  float NextFrameSeconds() override;
  void Present() override;
  bool Screenshot(const std::string& path, std::string& error) override;
  Vector2 ScreenSize() const override;

  Renderer& renderer() { return *renderer_; }
  // The last frame as shown.
  bool ReadFrame(Image& out);

 private:
  SdlWindow() = default;
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Renderer* renderer_ = nullptr;
  SdlInput input_;
  bool paced_ = true;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::chrono::steady_clock::time_point lastFrame_{}, nextFrame_{};
  bool started_ = false;
};

// The AppHooks.makeWindow of the game.
std::unique_ptr<Backend> MakeWindow(World& world, const CommandLine& options, std::string& error);
