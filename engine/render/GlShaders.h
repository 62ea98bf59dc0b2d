#pragma once
// The renderer's GLSL programs. One source serves OpenGL ES 3.0 and desktop GL 3.3 core; the
// world program comes in variants chosen by #defines (LIT, FOG, CURVED, TEXTURED).

#include <string>

struct GlShaders {
  static const char* WorldVertex();
  static const char* WorldFragment();
  static const char* SkyVertex();
  static const char* SkyFragment();
  static const char* OverlayVertex();
  static const char* OverlayFragment();
  static const char* ParticleVertex();
  static const char* ParticleFragment();

  // Compiles and links; 0 with the driver's message in error on failure.
  static unsigned Build(bool es, const std::string& defines, const char* vertex,
                        const char* fragment, std::string& error);
};
