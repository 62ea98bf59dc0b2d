#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlDevice.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace {
constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);

bool InitVideo(std::string& error) {
  // SDL counts these; each window takes one reference and gives it back when it closes.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  // No display: fall back to drawing off screen, which needs none.
  std::string first = SDL_GetError();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    Log::Warning("no display (" + first + "); drawing off screen");
    return true;
  }
  error = "SDL video: " + first;
  return false;
}

// Asks for ES 3.0 first, then desktop 3.3 core.
bool CreateContext(const WindowOptions& o, SDL_Window*& window, SDL_GLContext& context,
                   std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.resizable ? SDL_WINDOW_RESIZABLE : 0) | (o.hidden ? SDL_WINDOW_HIDDEN : 0);
  const int profiles[2][3] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
                              {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}};
  for (const auto& p : profiles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame has its own depth buffer
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              o.width, o.height, flags);
    if (!window) {
      error = std::string("window: ") + SDL_GetError();
      continue;
    }
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    error = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  return false;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(World& world, const WindowOptions& options,
                                           std::string& error) {
  if (!InitVideo(error)) return nullptr;
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  SDL_GLContext context = nullptr;
  if (!CreateContext(options, w->window_, context, error)) return nullptr;
  w->context_ = context;
  SDL_GL_MakeCurrent(w->window_, context);
  SDL_GL_SetSwapInterval(0);
  auto device = GlDevice::Create(error);
  if (!device) return nullptr;
  w->paced_ = options.paced;
  w->renderer_ = &world.AddSystem<Renderer>(world, std::move(device));
  w->RefreshSize();
  return w;
}

SdlWindow::~SdlWindow() {
  if (renderer_) renderer_->ReleaseDevice();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::RefreshSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = std::max(ww, 1);
    drawableHeight_ = std::max(wh, 1);
  }
  Screen::width = drawableWidth_;
  Screen::height = drawableHeight_;
  input_.SetSizes({static_cast<float>(ww), static_cast<float>(wh)},
                  {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)});
  if (renderer_ && renderer_->device())
    renderer_->device()->SetFrameSize(drawableWidth_, drawableHeight_);
}

bool SdlWindow::PumpEvents() {
  SdlInput::FollowTextInput(Input::textInputWanted());
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
    if (auto event = input_.Translate(e)) Input::Queue(*event);
  }
  return open;
}

float SdlWindow::NextFrameSeconds() {
  using Clock = std::chrono::steady_clock;
  if (!started_) {
    started_ = true;
    lastFrame_ = Clock::now();
    nextFrame_ = lastFrame_ + kFramePeriod;
    return 1.0f / 60.0f;
  }
  if (paced_) {
    std::this_thread::sleep_until(nextFrame_);
    // Keeps the beat through small delays; after a long stall it restarts rather than rushing.
    if (Clock::now() - nextFrame_ > kFramePeriod) nextFrame_ = Clock::now();
    nextFrame_ += kFramePeriod;
  }
  auto now = Clock::now();
  float seconds = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  return seconds;
}

void SdlWindow::Present() {
  if (!renderer_->device()) return;
  renderer_->device()->ShowFrame(drawableWidth_, drawableHeight_);
  SDL_GL_SwapWindow(window_);
}

bool SdlWindow::ReadFrame(Image& out) {
  return renderer_->device() && renderer_->device()->ReadFrame(out);
}

bool SdlWindow::Screenshot(const std::string& path, std::string& error) {
  Image frame;
  if (!ReadFrame(frame)) {
    error = "the frame cannot be read";
    return false;
  }
  return PngFile::Write(path, frame, error);
}

Vector2 SdlWindow::ScreenSize() const {
  return {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
}

std::unique_ptr<Backend> MakeWindow(World& world, const CommandLine& options, std::string& error) {
  WindowOptions o;
  o.width = options.windowWidth;
  o.height = options.windowHeight;
  return SdlWindow::Open(world, o, error);
}
