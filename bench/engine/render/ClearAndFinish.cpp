// The reference for the game's frame rate: a 480 x 800 window whose frames only clear and finish,
// drawn by whatever SDL video driver the environment picks, unpaced. What the software renderer
// and the window system cost with nothing drawn; the game's frames per second are read beside
// it (bench/game/figures). Prints the median and the 99th percentile frame.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "clear-and-finish: %s\n", SDL_GetError());
    return 1;
  }
  // The game's own context: ES 3.0 first, then desktop 3.3 core.
  const int profiles[2][3] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
                              {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}};
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  for (const auto& p : profiles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("clear and finish", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              480, 800, SDL_WINDOW_OPENGL);
    if (window && (context = SDL_GL_CreateContext(window))) break;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
  }
  if (!context) {
    std::fprintf(stderr, "clear-and-finish: no GL context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  std::vector<double> spent;
  spent.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    auto start = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.3f, 0.55f, 0.93f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    SDL_GL_SwapWindow(window);
    spent.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(spent.begin(), spent.end());
  double p50 = spent[spent.size() / 2], p99 = spent[spent.size() * 99 / 100];
  std::printf(
      "{\"frames\": %d, \"p50Microseconds\": %.1f, \"p99Microseconds\": %.1f, "
      "\"fpsMedian\": %.1f, \"renderer\": \"%s\"}\n",
      frames, p50, p99, 1e6 / p50, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
