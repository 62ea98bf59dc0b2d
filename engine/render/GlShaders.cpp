#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

namespace {
// Lighting and fog are worked out per vertex: llvmpipe pays for every fragment instruction,
// and the track's flat boxes look the same either way.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uCurve;           // bend x, bend y, bias x, bias y
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFog;             // start, end
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 world = (model * vec4(aPosition, 1.0)).xyz;
#ifdef CURVED
  vec2 past = max(vec2(world.z - uCameraPosition.z) - uCurve.zw, vec2(0.0));
  world.xy += uCurve.xy * past * past * 0.001;
#endif
  gl_Position = uViewProjection * vec4(world, 1.0);
  vec4 color = aColor * aTint;
#ifdef LIT
  // Dividing by the squared axis scales turns the placement into the normal matrix.
  vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                     dot(aModel2.xyz, aModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-12))));
  color.rgb *= uAmbient + uLightColor * max(dot(n, uLightDirection), 0.0);
#endif
  vColor = color;
  vUv = aUv;
#ifdef FOG
  // Depth along the view, not the distance: it is linear across a face, so per-vertex fog is exact.
  float d = dot(world - uCameraPosition, uCameraForward);
  vFog = clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
#else
  vFog = 1.0;
#endif
}
)";

const char* kWorldFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
#ifdef FOG
  c.rgb = mix(uFogColor, c.rgb, vFog);
#endif
  fragColor = c;
}
)";

// A dome of directions around the camera, drawn behind everything. The gradient, the cloud
// weight and the panorama coordinates are worked out per vertex: per pixel, the direction's
// angles would cost the software renderer an arc tangent and an arc sine for every pixel of sky.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;  // unit length, y up
layout(location = 1) in vec2 aAngles;     // azimuth in turns, elevation / pi + 0.5
uniform mat4 uSkyViewProjection;  // the camera's turn and field of view, no position
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uTurn;  // the panorama's rotation, in turns
out vec2 vUv;
out vec3 vColor;
out float vCloud;
void main() {
  float up = aDirection.y;
  vUv = vec2(aAngles.x + uTurn, aAngles.y);
  vColor = mix(uHorizon, uZenith, smoothstep(-0.05, 0.7, up));
  vCloud = clamp(up * 6.0, 0.0, 1.0);
  gl_Position = uSkyViewProjection * vec4(aDirection, 1.0);
}
)";

// A gradient from the horizon to the zenith with clouds over it, or a picture panorama tinted by
// the sky's colour.
const char* kSkyFragment = R"(
in vec2 vUv;
in vec3 vColor;
in float vCloud;
uniform vec3 uZenith;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
#ifdef TEXTURED
  fragColor = vec4(t.rgb * uZenith, 1.0);
#else
  fragColor = vec4(mix(vColor, vec3(1.0), t.a * vCloud), 1.0);
#endif
}
)";

const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Particles: one instance per particle (centre and size, colour), a square turned to face the
// camera in view space; the centre is bent like the world and the square fogged by its depth.
const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCenter;  // world position, size
layout(location = 1) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraPosition;
uniform vec4 uCurve;  // bend x, bend y, bias x, bias y
uniform vec3 uFog;    // start, end, on
out vec4 vColor;
out vec2 vCorner;
out float vFog;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0,
                     gl_VertexID >= 2 ? 1.0 : -1.0);
  vec3 world = aCenter.xyz;
  vec2 past = max(vec2(world.z - uCameraPosition.z) - uCurve.zw, vec2(0.0));
  world.xy += uCurve.xy * past * past * 0.001;
  vec4 view = uView * vec4(world, 1.0);
  view.xy += corner * (aCenter.w * 0.5);
  gl_Position = uProjection * view;
  vColor = aColor;
  vCorner = corner;
  vFog = uFog.z > 0.5 ? clamp((uFog.y + view.z) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0) : 1.0;
}
)";

// A soft round sprite: opaque in the middle, fading out towards the edge of the square.
const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float a = vColor.a * clamp((1.0 - dot(vCorner, vCorner)) * 2.5, 0.0, 1.0);
  if (a < 0.004) discard;
  fragColor = vec4(mix(uFogColor, vColor.rgb, vFog), a);
}
)";

unsigned Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

const char* GlShaders::WorldVertex() {
  return kWorldVertex;
}
const char* GlShaders::WorldFragment() {
  return kWorldFragment;
}
const char* GlShaders::SkyVertex() {
  return kSkyVertex;
}
const char* GlShaders::SkyFragment() {
  return kSkyFragment;
}
const char* GlShaders::OverlayVertex() {
  return kOverlayVertex;
}
const char* GlShaders::OverlayFragment() {
  return kOverlayFragment;
}

const char* GlShaders::ParticleVertex() {
  return kParticleVertex;
}
const char* GlShaders::ParticleFragment() {
  return kParticleFragment;
}

unsigned GlShaders::Build(bool es, const std::string& defines, const char* vertex,
                          const char* fragment, std::string& error) {
  std::string header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  header += defines;
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}
