/*
 * Opens a window with a GL context and runs it as the game's backend. Open works in a fixed order:
 * video, window and context, splash, device, pacing, then the Renderer, which joins the world as a
 * system while the window keeps a pointer to it. After that PumpEvents feeds the input queue and
 * the lifecycle, NextFrameSeconds paces and times the frame, and Present shows what the Renderer
 * drew. RefreshSize is the one place that passes a new size to the screen, the input and the
 * device. The destructor takes things down in reverse.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/app/Lifecycle.h"
#include "engine/app/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlDevice.h"
#include "engine/render/GlDriver.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace {
constexpr auto kSleepPeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// Anti-aliasing samples on graphics hardware.
constexpr int kHardwareSamples = 4;
// Of the display's usable area a default window takes at most this much, leaving room for the
// title bar and the frame.
constexpr float kDisplayShare = 0.9f;

bool Offscreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") == 0;
}

bool InitVideo(std::string& error) {
  // SDL counts these; each window takes one reference and gives it back when it closes.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // No display driver at all: fall back to drawing off screen, which needs none.
    std::string first = SDL_GetError();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      // The error kept is that of the first attempt, as the second one overwrites SDL's own
      // message.
      error = "SDL video: " + first;
      return false;
    }
  }
  // SDL falls back to drawing off screen by itself; a player who did not ask for that would
  // otherwise wait for a window that never comes.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Static, so opening another window does not repeat the warning.
  static bool told = false;
  if (Offscreen() && !(asked && std::strcmp(asked, "offscreen") == 0) && !told) {
    told = true;
    Log::Warning(
        "no display found: the game runs but nothing can be seen (set DISPLAY or "
        "WAYLAND_DISPLAY, or use --headless for a run without a window)");
  }
  return true;
}

// The size scaled down, keeping its shape, to fit the usable area of the main display.
void FitToDisplay(int& w, int& h) {
  SDL_Rect usable{};
  if (Offscreen() || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // The smallest factor wins and 1 forbids enlarging. A 480x800 window on a usable area of
  // 1920x720 gets 0.9 * 720 / 800 = 0.81, about 388x648.
  float scale = std::min({1.0f, kDisplayShare * usable.w / w, kDisplayShare * usable.h / h});
  w = std::max(1, static_cast<int>(w * scale));
  h = std::max(1, static_cast<int>(h * scale));
}

// Asks for ES 3.0 first, then desktop 3.3 core.
bool CreateContext(const WindowOptions& o, int w, int h, SDL_Window*& window,
                   SDL_GLContext& context, std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.resizable ? SDL_WINDOW_RESIZABLE : 0) | (o.hidden ? SDL_WINDOW_HIDDEN : 0) |
                 (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const int profiles[2][3] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
                              {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}};
  // The attributes must be set before the window is made, as SDL picks its pixel format from them,
  // so each profile gets a window of its own. When both fail, error holds the last failure.
  for (const auto& p : profiles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn straight on the window's framebuffer, depth test and all.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(o.look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, flags);
    if (!window) {
      error = std::string("window: ") + SDL_GetError();
      continue;
    }
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    error = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    // Cleared so that the owner's destructor does not destroy it again.
    window = nullptr;
  }
  return false;
}

void SetIcon(SDL_Window* window, const Image& icon) {
  if (icon.empty()) return;
  // SDL wants the top row first.
  std::vector<uint8_t> rows(icon.rgba.size());
  const size_t stride = static_cast<size_t>(icon.width) * 4;
  for (int y = 0; y < icon.height; ++y)
    std::memcpy(&rows[(icon.height - 1 - y) * stride], &icon.rgba[y * stride], stride);
  // The surface borrows rows without copying, so rows has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      rows.data(), icon.width, icon.height, 32, static_cast<int>(stride), SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

const char* PacingName(SdlWindow::Pacing pacing) {
  switch (pacing) {
    case SdlWindow::Pacing::AdaptiveSync:
      return "adaptive vsync";
    case SdlWindow::Pacing::Sync:
      return "vsync";
    case SdlWindow::Pacing::Sleep:
      return "sleep";
    case SdlWindow::Pacing::None:
      return "none";
  }
  return "?";
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(World& world, const WindowOptions& options,
                                           std::string& error) {
  if (!InitVideo(error)) return nullptr;
  // Made as soon as video is up, so that each failure below runs the destructor, which gives back
  // the video reference and whatever was created.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  int width = options.width, height = options.height;
  if (options.fitToDisplay) FitToDisplay(width, height);
  SDL_GLContext context = nullptr;
  if (!CreateContext(options, width, height, w->window_, context, error)) return nullptr;
  w->context_ = context;
  SDL_GL_MakeCurrent(w->window_, context);
  KeepGlDriverLoaded();
  SetIcon(w->window_, options.look.icon);
  // Something to look at at once, while the programs build and the game loads its first scene.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w->window_, &dw, &dh);
  GlDevice::ShowSplash(options.look.icon, options.look.splash, dw, dh);
  SDL_GL_SwapWindow(w->window_);
  auto device = GlDevice::Create(error);
  if (!device) return nullptr;
  std::string rendererName = device->rendererName();
  // An explicit count wins, 0 included. A negative one means automatic: none on a software
  // renderer, where samples cost CPU time, and 4 otherwise.
  int samples = options.samples >= 0                         ? options.samples
                : GlDevice::IsSoftwareRenderer(rendererName) ? 0
                                                             : kHardwareSamples;
  device->SetSamples(samples);
  w->ChoosePacing(options.paced);
  // The world keeps the Renderer; renderer_ is a borrowed pointer that the destructor still uses,
  // so the world's system must outlive the window.
  w->renderer_ = &world.AddSystem<Renderer>(world, std::move(device));
  // Needs renderer_ set, or the device would not learn its frame size.
  w->RefreshSize();
  Log::Info("display: " + std::string(SDL_GetCurrentVideoDriver()) + ", " + rendererName + ", " +
            PacingName(w->pacing_) + ", " + std::to_string(w->renderer_->device()->samples()) +
            "x anti-aliasing, " +
            (w->renderer_->device()->direct() ? "drawn on the window" : "drawn through a copy"));
  SdlWindow* self = w.get();
  // The callback holds a bare pointer to the window, so the destructor removes the section before
  // anything it reads goes away.
  StateSnapshot::AddSection("display", [self, rendererName](nlohmann::json& s) {
    s["driver"] = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    s["renderer"] = rendererName;
    s["pacing"] = PacingName(self->pacing_);
    s["samples"] = self->renderer_->device() ? self->renderer_->device()->samples() : 0;
    s["direct"] = self->renderer_->device() && self->renderer_->device()->direct();
    s["fullscreen"] = self->fullscreen();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(self->window_, &ww, &wh);
    s["window"] = {ww, wh};
    s["drawable"] = {self->drawableWidth_, self->drawableHeight_};
  });
  return w;
}

SdlWindow::~SdlWindow() {
  StateSnapshot::RemoveSection("display");
  // GL objects can be freed only while their context lives, so this comes before the context is
  // deleted.
  if (renderer_) renderer_->ReleaseDevice();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Tries adaptive sync, then plain vsync, then sleeping; SDL returns 0 when the interval is
// accepted. Unpaced runs take no wait at all, and NextFrameSeconds then only measures.
void SdlWindow::ChoosePacing(bool paced) {
  if (!paced) {
    SDL_GL_SetSwapInterval(0);
    pacing_ = Pacing::None;
    return;
  }
  // Off screen there is no display to wait for, and a swap that says it waits does not.
  if (!Offscreen() && SDL_GL_SetSwapInterval(-1) == 0)
    pacing_ = Pacing::AdaptiveSync;
  else if (!Offscreen() && SDL_GL_SetSwapInterval(1) == 0)
    pacing_ = Pacing::Sync;
  else {
    SDL_GL_SetSwapInterval(0);
    pacing_ = Pacing::Sleep;
  }
  // A display reporting 144 Hz gives 6,944,444 ns; an unknown rate, or sleeping, keeps 60 a
  // second.
  period_ = kSleepPeriod;
  SDL_DisplayMode mode{};
  if (pacing_ != Pacing::Sleep && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    period_ = std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
}

void SdlWindow::RefreshSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Falls back to the window size, at least 1x1, so that Screen and the device get a positive
  // size.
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

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("fullscreen: ") + SDL_GetError());
  // Runs even after a failed switch, so the sizes match whatever the window is now.
  RefreshSize();
}

// Returns true for events that belong to the window, which PumpEvents then keeps from the game's
// input.
bool SdlWindow::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RefreshSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Lifecycle::Report(LifecycleEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Lifecycle::Report(LifecycleEvent::FocusGained);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Lifecycle::Report(LifecycleEvent::Hidden);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Lifecycle::Report(LifecycleEvent::Shown);
          break;
        default:
          break;
      }
      return true;
    // A phone sends the app away and back; SDL maps these from the activity's life.
    case SDL_APP_WILLENTERBACKGROUND:
      Lifecycle::Report(LifecycleEvent::Hidden);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      Lifecycle::Report(LifecycleEvent::Shown);
      return true;
    case SDL_KEYDOWN: {
      SDL_Scancode key = e.key.keysym.scancode;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDL_SCANCODE_F11 || (alt && key == SDL_SCANCODE_RETURN)) {
        // Repeats are swallowed, or holding the key would flip the mode back and forth.
        if (!e.key.repeat) SetFullscreen(!fullscreen());
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// Returns false once a quit arrives, but still drains the queue so the events after it are
// handled.
bool SdlWindow::PumpEvents() {
  SdlInput::FollowTextInput(Input::textInputWanted());
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) open = false;
    if (Handle(e)) continue;
    if (auto event = input_.Translate(e)) Input::Queue(*event);
  }
  return open;
}

void SdlWindow::Idle() {
  // With a null event SDL leaves what it finds in the queue, so the next PumpEvents still gets it.
  // The wait ends after about 100 ms at the latest.
  SDL_WaitEventTimeout(nullptr, 100);
  // The time away is no frame's time: the clock starts again when frames do.
  started_ = false;
}

float SdlWindow::NextFrameSeconds() {
  using Clock = std::chrono::steady_clock;
  // The first frame, or the first after Idle, has nothing to measure from and reports one nominal
  // period.
  if (!started_) {
    started_ = true;
    lastFrame_ = Clock::now();
    nextFrame_ = lastFrame_ + period_;
    return std::chrono::duration<float>(period_).count();
  }
  // Sleep paces the frames itself; with vertical sync it only keeps a swap that does not wait
  // (a virtual display) from running at twice the display's rate and more.
  if (pacing_ != Pacing::None) {
    // At 60 Hz the step is 16.7 ms when sleeping and 8.3 ms with vsync, short enough that the swap
    // itself sets the pace.
    auto period = pacing_ == Pacing::Sleep ? period_ : period_ / 2;
    std::this_thread::sleep_until(nextFrame_);
    // Keeps the beat through small delays; after a long stall it restarts rather than rushing.
    if (Clock::now() - nextFrame_ > period) nextFrame_ = Clock::now();
    // Sleeping at 60 Hz, a frame 5 ms late keeps its old schedule, so the next wait is shorter;
    // one 40 ms late counts on from now.
    nextFrame_ += period;
  }
  // Taken after the sleep, so the result covers the whole of the last frame, waiting included.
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
  return renderer_->ReadFrame(out);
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

std::function<std::unique_ptr<Backend>(World&, const CommandLine&, std::string&)> WindowMaker(
    WindowLook look) {
  // look is captured by value, so the maker can be kept and called after the caller's copy is
  // gone.
  return [look](World& world, const CommandLine& options, std::string& error) {
    WindowOptions o;
    o.width = options.windowWidth;
    o.height = options.windowHeight;
    // A size given on the command line is taken as it is, even if it exceeds the display.
    o.fitToDisplay = !options.windowGiven;
    o.fullscreen = options.fullscreen;
    // -1 leaves the choice to Open.
    o.samples = options.msaa.value_or(-1);
    o.look = look;
    o.paced = !options.unpaced;
    return std::unique_ptr<Backend>(SdlWindow::Open(world, o, error));
  };
}

std::unique_ptr<Backend> MakeWindow(World& world, const CommandLine& options, std::string& error) {
  return WindowMaker(WindowLook{})(world, options, error);
}
