#pragma once
// The windowed backend: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3 core where
// ES is not offered). Works on a desktop, under Xvfb and with SDL_VIDEODRIVER=offscreen (EGL, no
// display at all). It adds the Renderer to the world, feeds SDL's input to Input and the
// platform's comings and goings to Lifecycle.
//
// Frames are paced by the display where it can (adaptive vertical sync, else plain vertical
// sync), else by sleeping to 60 frames per second. The frame is anti-aliased with 4 samples on
// graphics hardware and not on a software renderer, unless told otherwise. F11 and Alt+Enter
// switch between the window and the whole screen.

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/render/SdlInput.h"

struct SDL_Window;
class Renderer;

// What the game shows of itself before its first frame is drawn.
struct WindowLook {
  std::string title = "Zorvane";
  Image icon;  // the window's icon, and the picture of the splash
  Color splash = Color::black();
};

struct WindowOptions {
  int width = 480;
  int height = 800;
  // Scales the size down, keeping its shape, until it fits the display's usable area.
  bool fitToDisplay = false;
  bool fullscreen = false;
  bool resizable = true;
  bool hidden = false;
  bool paced = true;  // benchmarks run unpaced
  // Multisample anti-aliasing samples; below 0: 4 on graphics hardware, 0 on a software renderer.
  int samples = -1;
  WindowLook look;
};

class SdlWindow : public Backend {
 public:
  // How the frames are paced.
  enum class Pacing { AdaptiveSync, Sync, Sleep, None };

  static std::unique_ptr<SdlWindow> Open(World& world, const WindowOptions& options,
                                         std::string& error);
  ~SdlWindow() override;

  bool PumpEvents() override;
  float NextFrameSeconds() override;
  void Present() override;
  void Idle() override;
  bool Screenshot(const std::string& path, std::string& error) override;
  Vector2 ScreenSize() const override;

  Renderer& renderer() { return *renderer_; }
  // The last frame as shown.
  bool ReadFrame(Image& out);
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;
  Pacing pacing() const { return pacing_; }
  // The SDL window event or app event the window acts on (lifecycle, size, fullscreen keys);
  // true when the game's input must not see it.
  bool Handle(const SDL_Event& event);

 private:
  SdlWindow() = default;
  void RefreshSize();
  void ChoosePacing(bool paced);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Renderer* renderer_ = nullptr;
  SdlInput input_;
  Pacing pacing_ = Pacing::Sleep;
  std::chrono::nanoseconds period_{1'000'000'000 / 60};
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::chrono::steady_clock::time_point lastFrame_{}, nextFrame_{};
  bool started_ = false;
};

// The AppHooks.makeWindow of a game with this look.
std::function<std::unique_ptr<Backend>(World&, const CommandLine&, std::string&)> WindowMaker(
    WindowLook look);
// The same with the engine's plain look.
std::unique_ptr<Backend> MakeWindow(World& world, const CommandLine& options, std::string& error);
