/*
 * Draws frames through OpenGL 3.3 or ES 3.0, with the context current for every call. Create
 * builds the shared objects once; a frame then runs from BeginFrame through BindTarget and the
 * draw calls to ShowFrame. Meshes, textures and render targets are uploaded on first use into slot
 * tables, and each asset remembers its slot in gpuHandle. The frame is drawn straight on the
 * window when direct_ is set; otherwise it ends up in frame_, by way of multisample_ when
 * anti-aliasing is on. Draw methods set the GL state they need and put back what later clears and
 * draws depend on.
 */
#include "engine/render/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace {
// The bits that select a world program, giving keys 0 to 15. Transparent and mirrored batches
// differ only in GL state, so they share the programs of the others.
constexpr uint32_t kShaderBits = kDrawLit | kDrawFog | kDrawCurved | kDrawTextured;
constexpr GLsizei kInstanceStride = DrawList::kInstanceFloats * sizeof(float);

// Soft clouds for the default sky: value noise that wraps around the horizon, in the upper half.
Image CloudPanorama() {
  const int w = 256, h = 128;
  // A repeatable pseudo-random value from 0 to 1 for a grid point. The double modulo wraps x even
  // when it is negative (-1 with period 8 becomes 7), so column 8 equals column 0 and the noise
  // has no seam.
  auto lattice = [](int x, int y, int period) {
    unsigned n = static_cast<unsigned>(((x % period) + period) % period) * 73856093u ^
                 static_cast<unsigned>(y) * 19349663u;
    n = (n << 13) ^ n;
    return ((n * (n * n * 15731u + 789221u) + 1376312589u) & 0xffffff) / float(0xffffff);
  };
  // Blends the four surrounding grid values. The weights are eased as 3t^2 - 2t^3, so a fraction
  // of 0.25 becomes about 0.156 and no creases show along the cell borders.
  auto noise = [&](float x, float y, int period) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
    float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
  };
  Image image = Image::Filled(w, h, 255, 255, 255, 0);
  for (int y = h / 2; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Four octaves, each with twice the detail and half the strength of the one before. The
      // strengths add up to 0.9375, so v stays below 1, and x runs over a whole number of periods
      // in each octave, which keeps the wrap intact.
      float v = 0, amp = 0.5f;
      for (int octave = 0, period = 8; octave < 4; ++octave, period *= 2, amp *= 0.5f)
        v += amp * noise(x * period / float(w), y * period / float(w) * 2.5f, period);
      float height = (y - h / 2) / float(h / 2);  // 0 at the horizon, 1 at the zenith
      // Noise below 0.42 is clear sky and cover thins to about half towards the zenith. For
      // example v = 0.62 at height 0.5 gives 0.6 * 0.75 = 0.45, an alpha of about 105.
      float cover = std::clamp((v - 0.42f) * 3.0f, 0.0f, 1.0f) * (1 - height * 0.5f);
      image.Pixel(x, y)[3] = static_cast<uint8_t>(cover * 235);
    }
  return image;
}

// The sky's dome: rings of directions at these elevations, close together where the gradient
// and the clouds' fade change fastest, just above the horizon.
constexpr float kSkyRings[] = {-90, -60, -30, -12, -6, -3, 0,  3,  6,  9, 12,
                               16,  20,  25,  30,  36, 44, 54, 66, 78, 90};
// With 33 vertices in each of the 21 rings the dome has 693 vertices, well within the 16-bit
// indices that BuildSkyDome writes.
constexpr int kSkyColumns = 32;
constexpr int kSkyVertexFloats = 5;  // direction, azimuth in turns, elevation / pi + 0.5

void BuildSkyDome(std::vector<float>& vertices, std::vector<uint16_t>& indices) {
  const int rings = static_cast<int>(std::size(kSkyRings));
  // Each ring has its first column twice, at azimuth 0 and 1 turn, so the panorama wraps whole.
  for (int r = 0; r < rings; ++r) {
    float elevation = kSkyRings[r] * Mathf::Deg2Rad;
    for (int c = 0; c <= kSkyColumns; ++c) {
      float turn = static_cast<float>(c) / kSkyColumns;
      float azimuth = turn * 2 * Mathf::PI;
      // Azimuth 0 points along +z and a quarter turn along +x. The last value runs from 0 straight
      // down to 1 straight up with the horizon at 0.5, where the clouds of CloudPanorama begin.
      vertices.insert(vertices.end(), {std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                                       std::cos(elevation) * std::cos(azimuth), turn,
                                       elevation / Mathf::PI + 0.5f});
    }
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int c = 0; c < kSkyColumns; ++c) {
      auto at = [&](int ring, int column) {
        return static_cast<uint16_t>(ring * (kSkyColumns + 1) + column);
      };
      // Two triangles for each cell between neighbouring rings. Their winding does not matter, as
      // DrawSky turns face culling off.
      indices.insert(indices.end(), {at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c),
                                     at(r + 1, c + 1), at(r, c + 1)});
    }
}

// False, logged when the bytes do not fit the size, when the picture has nothing to upload.
bool HasPixels(const Texture& texture) {
  if (!texture.alphaOnly() && texture.image().empty()) return false;
  size_t bytes = texture.alphaOnly() ? texture.coverage().size() : texture.image().rgba.size();
  // Widened before the multiplication so that large sizes do not overflow int. A 100 x 50 picture
  // needs 5000 bytes as coverage and 20000 as RGBA.
  size_t pixels = static_cast<size_t>(texture.width()) * texture.height();
  if (bytes == pixels * (texture.alphaOnly() ? 1 : 4)) return true;
  Log::Error("renderer: texture '" + texture.name + "' has the wrong number of bytes; drawn white");
  return false;
}

// Into the bound texture.
void UploadRgba(const Image& image) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
}

// Into the bound texture; a coverage picture as one channel that samples as white with that
// alpha.
void UploadPixels(const Texture& texture) {
  if (!texture.alphaOnly()) return UploadRgba(texture.image());
  // Rows of single bytes need not be multiples of four long, so this depends on the unpack
  // alignment of 1 that NewTexture sets.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, texture.coverage().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

// A new bound texture with its filter and wrap.
unsigned NewTexture(bool linear, bool repeat) {
  // The caller owns the returned name. The texture stays bound to the active unit, which the
  // upload functions count on.
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  // Must be set: the default minifying filter expects mipmaps, and without them the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return t;
}

// For the device's own pictures, which have no slot; whoever calls this deletes the texture.
unsigned MakeTexture(const Image& image, bool linear, bool repeat) {
  unsigned t = NewTexture(linear, repeat);
  UploadRgba(image);
  return t;
}

// Makes a framebuffer with a colour texture, which can be sampled later, and a depth renderbuffer.
// The names are written even when the result is false, so the caller can still free them. The new
// framebuffer stays bound and the viewport is changed, so callers have to bind their own target
// afterwards.
bool MakeTarget(int w, int h, unsigned& fbo, unsigned& color, unsigned& depth) {
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glViewport(0, 0, w, h);
  // New storage has undefined contents; clearing it makes a target that is read before it is drawn
  // come out black.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return complete;
}

// Like MakeTarget, but colour is a renderbuffer too, which FreeTarget has to know. Both
// attachments use the same sample count, as a complete framebuffer requires. The result cannot be
// sampled or shown directly; ResolveFrame copies it into frame_.
bool MakeMultisampleTarget(int w, int h, int samples, unsigned& fbo, unsigned& color,
                           unsigned& depth) {
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return complete;
}

// Handles are 1-based slots; a slot is ours only when it names the same owner.
template <class T>
T* Slot(std::vector<T>& table, unsigned handle, const void* owner) {
  // Handle 0 means the asset has no slot yet. The owner check rejects a handle whose slot has
  // since gone to another asset. The returned pointer is valid only until the table grows.
  if (handle == 0 || handle > table.size()) return nullptr;
  T& entry = table[handle - 1];
  return entry.owner == owner ? &entry : nullptr;
}

// Reuses the first slot without an owner or appends one, and returns index + 1. The slot counts as
// free until the caller sets its owner, so that has to happen before the next call. Appending may
// move the entries, so earlier pointers into the table must not be used afterwards.
template <class T>
unsigned FreeSlot(std::vector<T>& table) {
  for (size_t i = 0; i < table.size(); ++i)
    if (!table[i].owner) return static_cast<unsigned>(i + 1);
  table.emplace_back();
  return static_cast<unsigned>(table.size());
}
}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create(std::string& error) {
  // When Init fails, the destructor releases whatever had been built up to then.
  std::unique_ptr<GlDevice> device(new GlDevice());
  if (!device->Init(error)) return nullptr;
  return device;
}

bool GlDevice::Init(std::string& error) {
  es_ = !epoxy_is_desktop_gl();
  // The version is reported as major * 10 + minor, so 33 stands for 3.3.
  if (epoxy_gl_version() < (es_ ? 30 : 33)) {
    error = std::string("OpenGL ") + (es_ ? "ES 3.0" : "3.3") + " is needed, the context offers " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return false;
  }
  // Index 0 draws the generated clouds and index 1 a sky material's own texture; DrawSky picks
  // between them.
  for (int textured = 0; textured < 2; ++textured) {
    skyProgram_[textured] =
        GlShaders::Build(es_, textured ? "#define TEXTURED\n" : "", GlShaders::SkyVertex(),
                         GlShaders::SkyFragment(), error);
    if (!skyProgram_[textured]) return false;
  }
  overlayProgram_ =
      GlShaders::Build(es_, "", GlShaders::OverlayVertex(), GlShaders::OverlayFragment(), error);
  particleProgram_ =
      GlShaders::Build(es_, "", GlShaders::ParticleVertex(), GlShaders::ParticleFragment(), error);
  // Building one world variant now makes a broken world shader fail at startup instead of at the
  // first draw; the other variants wait until a batch needs them. WorldProgram logs its own error
  // and does not pass it on, hence the general message.
  if (!overlayProgram_ || !particleProgram_ || !WorldProgram(kDrawLit)) {
    if (error.empty()) error = "the world program does not build";
    return false;
  }
  MakeSkyDome();
  // The overlay's and the particles' buffers change every frame: their attributes are pointed
  // at each new one as it is uploaded.
  glGenVertexArrays(1, &overlayVao_);
  glBindVertexArray(overlayVao_);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  // Both attributes advance once per particle, so the four corners of a particle's quad read the
  // same values.
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  auto particleAt = [&](const char* name) { return glGetUniformLocation(particleProgram_, name); };
  particleView_ = particleAt("uView");
  particleProjection_ = particleAt("uProjection");
  particleCamera_ = particleAt("uCameraPosition");
  particleCurve_ = particleAt("uCurve");
  particleFog_ = particleAt("uFog");
  particleFogColor_ = particleAt("uFogColor");
  // TextureFor returns this single white texel whenever there is no usable picture.
  whiteTexture_ = MakeTexture(Image::Filled(1, 1, 255, 255, 255), false, false);
  // Repeats, because the panorama has to join up with itself around the horizon.
  cloudTexture_ = MakeTexture(CloudPanorama(), true, true);
  // World textures tile; overlay pictures (atlases, glyphs) must not bleed in from the far edge.
  for (auto [sampler, filter] :
       {std::pair{&clampLinear_, GL_LINEAR}, std::pair{&clampNearest_, GL_NEAREST}}) {
    glGenSamplers(1, sampler);
    glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // The window's framebuffer can take frames straight when it has a depth buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &windowDepthBits_);
  // Any error here counts as a window without depth, which makes ChooseDirect fall back to the
  // frame copy.
  if (glGetError() != GL_NO_ERROR) windowDepthBits_ = 0;
  ChooseDirect();
  // Meshes without vertex colours read this constant instead.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  // Entries queued before this device existed refer to slots that are not in its tables.
  GpuRelease::meshes.clear();
  GpuRelease::textures.clear();
  GpuRelease::targets.clear();
  GpuReadback::current = this;
  return true;
}

// The vertex array is bound before the index buffer because it records that binding; DrawSky then
// needs to bind only skyVao_.
void GlDevice::MakeSkyDome() {
  std::vector<float> skyVertices;
  std::vector<uint16_t> skyIndices;
  BuildSkyDome(skyVertices, skyIndices);
  skyIndexCount_ = static_cast<int>(skyIndices.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyVertices.size() * sizeof(float)),
               skyVertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(skyIndices.size() * sizeof(uint16_t)), skyIndices.data(),
               GL_STATIC_DRAW);
  const GLsizei skyStride = kSkyVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, skyStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, skyStride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
}

// Needs the context still current. Deleting the name 0 is ignored by GL, so a device whose Init
// stopped halfway can be destroyed as well.
GlDevice::~GlDevice() {
  // A newer device may have registered itself in the meantime, and its registration must stay.
  if (GpuReadback::current == this) GpuReadback::current = nullptr;
  for (GpuMesh& m : meshes_) FreeMesh(m);
  for (GpuTexture& t : textures_)
    if (t.texture) glDeleteTextures(1, &t.texture);
  for (GpuTarget& t : targets_) FreeTarget(t);
  FreeTarget(frame_);
  FreeTarget(multisample_);
  for (Program& p : world_)
    if (p.id) glDeleteProgram(p.id);
  for (unsigned p : {skyProgram_[0], skyProgram_[1], overlayProgram_, particleProgram_})
    if (p) glDeleteProgram(p);
  unsigned buffers[] = {skyVbo_, skyIbo_};
  glDeleteBuffers(2, buffers);
  unsigned vaos[] = {skyVao_, overlayVao_, particleVao_};
  glDeleteVertexArrays(3, vaos);
  unsigned textures[] = {whiteTexture_, cloudTexture_};
  glDeleteTextures(2, textures);
  unsigned samplers[] = {clampLinear_, clampNearest_};
  glDeleteSamplers(2, samplers);
}

// Clearing the whole entry also clears its owner, which hands the slot back to FreeSlot. MeshFor,
// which frees before a new upload, therefore sets the owner again.
void GlDevice::FreeMesh(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  m = {};
}

void GlDevice::FreeTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  // The multisampled frame's colour is a renderbuffer, every other target's a texture.
  if (t.color && &t == &multisample_)
    glDeleteRenderbuffers(1, &t.color);
  else if (t.color)
    glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

// Frees the GPU objects of assets that were queued for release. The owner pointer is only
// compared, not followed, so the asset itself may already be gone. An entry whose slot now has
// another owner, or none, is skipped.
void GlDevice::FreeReleased() {
  for (const auto& e : GpuRelease::meshes)
    if (GpuMesh* m = Slot(meshes_, e.handle, e.owner)) FreeMesh(*m);
  for (const auto& e : GpuRelease::textures)
    if (GpuTexture* t = Slot(textures_, e.handle, e.owner)) {
      glDeleteTextures(1, &t->texture);
      *t = {};
    }
  for (const auto& e : GpuRelease::targets)
    if (GpuTarget* t = Slot(targets_, e.handle, e.owner)) FreeTarget(*t);
  GpuRelease::meshes.clear();
  GpuRelease::textures.clear();
  GpuRelease::targets.clear();
}

// Starts the frame's counters at zero after freeing released objects, so their slots can be reused
// by this frame's uploads.
void GlDevice::BeginFrame() {
  FreeReleased();
  drawCalls_ = 0;
  triangles_ = 0;
}

// Builds each shader variant when it is first asked for and caches it by key. Returns nullptr for
// a variant that does not build.
GlDevice::Program* GlDevice::WorldProgram(uint32_t flags) {
  uint32_t key = flags & kShaderBits;
  Program& p = world_[key];
  // A failed variant is remembered, so it is neither compiled nor logged again for every batch.
  if (p.id || worldFailed_[key]) return p.id ? &p : nullptr;
  std::string defines;
  if (key & kDrawLit) defines += "#define LIT\n";
  if (key & kDrawFog) defines += "#define FOG\n";
  if (key & kDrawCurved) defines += "#define CURVED\n";
  if (key & kDrawTextured) defines += "#define TEXTURED\n";
  std::string error;
  p.id =
      GlShaders::Build(es_, defines, GlShaders::WorldVertex(), GlShaders::WorldFragment(), error);
  if (!p.id) {
    Log::Error("renderer: world program " + std::to_string(key) + ": " + error);
    worldFailed_[key] = true;
    return nullptr;
  }
  // A uniform that this variant does not use gets location -1, which GL ignores on writing.
  // DrawBatches can therefore set them all without looking at the flags.
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProjection = at("uViewProjection");
  p.cameraPosition = at("uCameraPosition");
  p.cameraForward = at("uCameraForward");
  p.curve = at("uCurve");
  p.lightDirection = at("uLightDirection");
  p.lightColor = at("uLightColor");
  p.ambient = at("uAmbient");
  p.fog = at("uFog");
  p.fogColor = at("uFogColor");
  p.texture = at("uTexture");
  return &p;
}

// Returns the uploaded form of a mesh, uploading it when it is new or its version has changed, or
// nullptr when it cannot be drawn. Don't hold on to the pointer: a later upload may grow the table
// and move the entry.
const GlDevice::GpuMesh* GlDevice::MeshFor(const Mesh& mesh) {
  GpuMesh* m = Slot(meshes_, mesh.gpuHandle, &mesh);
  // A current version without a vertex array marks a mesh that was rejected below. It is skipped
  // quietly until its version changes.
  if (m && m->version == mesh.version()) return m->vao ? m : nullptr;
  if (!m) {
    mesh.gpuHandle = FreeSlot(meshes_);
    m = &meshes_[mesh.gpuHandle - 1];
  } else {
    FreeMesh(*m);
  }
  m->owner = &mesh;
  // Recorded before the index check, so that a rejected mesh is remembered as well.
  m->version = mesh.version();
  size_t count = mesh.vertices.size();
  // An index past the end would make the GPU read outside the vertex buffer, so one bad index
  // rejects the whole mesh.
  for (uint32_t i : mesh.indices)
    if (i >= count) {
      Log::Error("renderer: mesh '" + mesh.name + "' has index " + std::to_string(i) +
                 " past its " + std::to_string(count) + " vertices; not drawn");
      return nullptr;
    }
  // Colours count only when there is exactly one per vertex. A vertex then takes 12 floats instead
  // of 8; otherwise attribute 3 stays disabled and reads the constant white set in Init.
  bool hasColors = mesh.colors.size() == count;
  const int floats = hasColors ? 12 : 8;
  std::vector<float> data;
  data.reserve(count * floats);
  for (size_t i = 0; i < count; ++i) {
    Vector3 p = mesh.vertices[i];
    // Missing normals point up and missing texture coordinates are zero, so short arrays are
    // filled in and not read past their end.
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    if (hasColors)
      data.insert(data.end(),
                  {mesh.colors[i].r, mesh.colors[i].g, mesh.colors[i].b, mesh.colors[i].a});
  }
  glGenVertexArrays(1, &m->vao);
  glBindVertexArray(m->vao);
  glGenBuffers(1, &m->vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = floats * sizeof(float);
  auto attribute = [&](GLuint index, int size, int offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
  };
  attribute(0, 3, 0);
  attribute(1, 3, 3);
  attribute(2, 2, 6);
  if (hasColors) attribute(3, 4, 8);
  // Attributes 4 to 8 carry the 20 instance floats as five groups of four and advance once per
  // instance. Their pointers are set for each batch in DrawBatches, because the buffer and the
  // starting offset change.
  for (GLuint a = 4; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glGenBuffers(1, &m->ibo);
  // This binding is stored in the vertex array, so the array must be bound here and is unbound
  // before other index buffers come into play.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  m->indexCount = static_cast<int>(mesh.indices.size());
  return m;
}

// Returns the GL texture to bind, with white for no texture or unusable pixels. A new upload also
// changes what is bound to the active unit, so callers bind the result themselves.
unsigned GlDevice::TextureFor(const Texture* texture) {
  if (!texture) return whiteTexture_;
  GpuTexture* t = Slot(textures_, texture->gpuHandle, texture);
  if (t && t->version == texture->version()) return t->texture;
  if (!HasPixels(*texture)) return whiteTexture_;
  if (!t) {
    texture->gpuHandle = FreeSlot(textures_);
    t = &textures_[texture->gpuHandle - 1];
  } else {
    glDeleteTextures(1, &t->texture);
  }
  t->owner = texture;
  t->version = texture->version();
  // Asset textures repeat here; the overlay overrides that with its clamping samplers.
  t->texture = NewTexture(texture->filterLinear, true);
  UploadPixels(*texture);
  // GL has its own copy by now. A new upload happens only when the version changes or the slot is
  // lost, and it needs pixels again.
  texture->ReleasePixels();
  return t->texture;
}

// Creates the GPU side of a render target on first use; its size is the one it has at that moment.
// The slot is kept even when the framebuffer is incomplete, so the error is logged once. Creation
// leaves the new framebuffer bound, which is why BindTarget and ReadTarget bind theirs after this
// call.
GlDevice::GpuTarget* GlDevice::TargetFor(const RenderTexture& target) {
  GpuTarget* t = Slot(targets_, target.gpuHandle, &target);
  if (t) return t;
  target.gpuHandle = FreeSlot(targets_);
  t = &targets_[target.gpuHandle - 1];
  t->owner = &target;
  t->width = target.width();
  t->height = target.height();
  if (!MakeTarget(t->width, t->height, t->fbo, t->color, t->depth))
    Log::Error("renderer: render target '" + target.name + "' is incomplete");
  return t;
}

// Gives the frame its size and rebuilds its buffers only if something has changed. Sizes below 1
// become 1, because a minimised window can report 0 and GL cannot attach empty images.
void GlDevice::SetFrameSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const bool multisampled = samples_ > 0;
  // Nothing to do when the size matches, the multisampled target exists exactly if it is wanted,
  // and there is a copy unless the window is drawn on directly.
  if (frameWidth_ == width && frameHeight_ == height && multisampled == (multisample_.fbo != 0) &&
      (direct_ || frame_.fbo))
    return;
  FreeTarget(frame_);
  FreeTarget(multisample_);
  frameWidth_ = width;
  frameHeight_ = height;
  // Drawn straight on the window, the frame needs its copy only when it is read back.
  if (!direct_) MakeFrameCopy();
  if (!multisampled) return;
  multisample_.owner = this;
  multisample_.width = width;
  multisample_.height = height;
  if (MakeMultisampleTarget(width, height, samples_, multisample_.fbo, multisample_.color,
                            multisample_.depth))
    return;
  Log::Warning("renderer: no " + std::to_string(samples_) +
               "x anti-aliased frame; drawing without");
  // Falling back to 0 samples may allow drawing straight on the window, so that choice is made
  // again.
  FreeTarget(multisample_);
  samples_ = 0;
  ChooseDirect();
}

// Does nothing when the copy exists, so callers can ask for it freely. The size must have been set
// by SetFrameSize first.
void GlDevice::MakeFrameCopy() {
  if (frame_.fbo) return;
  frame_.owner = this;
  frame_.width = frameWidth_;
  frame_.height = frameHeight_;
  if (!MakeTarget(frameWidth_, frameHeight_, frame_.fbo, frame_.color, frame_.depth))
    Log::Error("renderer: the frame buffer is incomplete");
}

void GlDevice::ChooseDirect() {
  // The window itself has no multisampling under our control and may lack depth, so direct drawing
  // takes 0 samples and at least 16 depth bits.
  direct_ = samples_ == 0 && windowDepthBits_ >= 16;
  if (!direct_ && frameWidth_ > 0) MakeFrameCopy();
}

// Clamps the request to what the context offers: asking for 16 where the limit is 8 gives 8.
// Before the first SetFrameSize only the number is stored.
void GlDevice::SetSamples(int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::clamp(samples, 0, static_cast<int>(most));
  if (samples == samples_) return;
  samples_ = samples;
  ChooseDirect();
  if (frameWidth_ > 0) {
    int w = frameWidth_, h = frameHeight_;
    FreeTarget(multisample_);
    // A size of 0 cannot match in SetFrameSize, which forces it past its early return to rebuild
    // the targets.
    frameWidth_ = frameHeight_ = 0;
    SetFrameSize(w, h);
  }
}

// Makes the copy that ReadFrame reads, for frames that otherwise go straight to the window. False
// means that no switch took place: either the frame already goes through a copy, or it has no size
// yet. Call it before drawing the frame to be read.
bool GlDevice::BeginCapture() {
  if (!direct_ || frameWidth_ <= 0) return false;
  MakeFrameCopy();
  capturing_ = true;
  return true;
}

void GlDevice::EndCapture() {
  capturing_ = false;
}

std::string GlDevice::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool GlDevice::IsSoftwareRenderer(const std::string& name) {
  // Matches part of the name, since drivers append details such as versions; upper and lower case
  // must agree.
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

// Merges the samples of each pixel into frame_. A multisampled source cannot be scaled while it is
// copied, so both rectangles have the same size and fitting to the window is left to ShowFrame.
// Without multisampling it returns at once and leaves the bindings alone.
void GlDevice::ResolveFrame() {
  if (!samples_ || !multisample_.fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
  glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, frame_.width, frame_.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Binds the target, or the frame for nullptr, and reports its size, which is what RenderView::Of
// needs for the aspect ratio.
void GlDevice::BindTarget(const RenderTexture* target, int& width, int& height) {
  if (!target) {
    glBindFramebuffer(GL_FRAMEBUFFER, FrameDrawTarget());
    glViewport(0, 0, frameWidth_, frameHeight_);
    width = frameWidth_;
    height = frameHeight_;
    return;
  }
  const GpuTarget& t = *TargetFor(*target);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, t.width, t.height);
  width = t.width;
  height = t.height;
}

void GlDevice::Clear(bool color, bool depth, Color background) {
  if (!color && !depth) return;
  // glClear obeys the write masks, so with depth writes left off the depth buffer would keep its
  // old contents.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(background.r, background.g, background.b, 1);
  glClearDepthf(1);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void GlDevice::DrawBatches(const RenderView& view, const DrawList& list,
                           const std::vector<DrawBatch>& batches, const Lighting& lighting) {
  if (batches.empty()) return;
  // The whole instance list goes up, not just the part for these batches, because firstInstance
  // counts from the start of the list for opaque and transparent batches alike.
  unsigned instances =
      stream_.Upload(GL_ARRAY_BUFFER, list.instances.data(), list.instances.size() * sizeof(float));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Near-to-far order mixes the programs: each one's view and lighting are set once per call.
  ++pass_;
  // These remember the state set last so that repeated changes are skipped. The starting values
  // match no real state, so the first batch sets everything.
  const Program* bound = nullptr;
  unsigned boundTexture = ~0u;
  int blended = -1, winding = -1;
  glActiveTexture(GL_TEXTURE0);
  for (const DrawBatch& b : batches) {
    Program* p = WorldProgram(b.flags);
    const GpuMesh* m = MeshFor(*b.mesh);
    // A batch whose program or mesh is unusable is left out, and the others still draw.
    if (!p || !m) continue;
    if (p != bound) {
      bound = p;
      glUseProgram(p->id);
    }
    // Uniform values stay with their program while others are in use, so a program that comes back
    // later in the same call needs no second upload.
    if (p->pass != pass_) {
      p->pass = pass_;
      glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, view.viewProjection.m);
      glUniform3f(p->cameraPosition, view.position.x, view.position.y, view.position.z);
      // The third row of the view matrix holds the negated forward direction, so negating it gives
      // forward back.
      glUniform3f(p->cameraForward, -view.view.At(2, 0), -view.view.At(2, 1), -view.view.At(2, 2));
      const CurvedWorld* c = lighting.curve;
      glUniform4f(p->curve, c ? c->bendX : 0, c ? c->bendY : 0, c ? c->biasX : 0, c ? c->biasY : 0);
      // The light's direction is the way it shines; the shader gets the opposite, from the surface
      // to the light.
      Vector3 toLight = -lighting.direction.normalized();
      glUniform3f(p->lightDirection, toLight.x, toLight.y, toLight.z);
      glUniform3f(p->lightColor, lighting.light.r, lighting.light.g, lighting.light.b);
      glUniform3f(p->ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
      glUniform2f(p->fog, lighting.fogStart, lighting.fogEnd);
      glUniform3f(p->fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
      glUniform1i(p->texture, 0);
    }
    int transparent = (b.flags & kDrawTransparent) ? 1 : 0;
    if (transparent != blended) {
      blended = transparent;
      if (transparent) {
        glEnable(GL_BLEND);
        // Colour blends by alpha, while the target keeps its own alpha. Transparent surfaces are
        // tested against depth but do not write it, so they don't hide transparent ones drawn
        // after them.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    // Outward faces wind counter-clockwise in the right-handed world, which the view (looking
    // along +z with +x to the right) mirrors into clockwise on screen.
    int mirrored = (b.flags & kDrawMirrored) ? 1 : 0;
    if (mirrored != winding) {
      winding = mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    unsigned texture = TextureFor(b.texture);
    if (texture != boundTexture) {
      boundTexture = texture;
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    glBindVertexArray(m->vao);
    // The attribute pointers below capture the buffer bound here, and an upload in MeshFor may
    // have bound another one.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint a = 0; a < 5; ++a) {
      // GL 3.3 and ES 3.0 cannot start a draw at a given instance, so the start goes into the
      // pointers: instance 3, group 2 begins at (3 * 20 + 8) * 4 = 272 bytes.
      size_t offset = (static_cast<size_t>(b.firstInstance) * DrawList::kInstanceFloats + a * 4) *
                      sizeof(float);
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            reinterpret_cast<void*>(offset));
    }
    glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++drawCalls_;
    triangles_ += static_cast<long long>(m->indexCount / 3) * b.instanceCount;
  }
  glBindVertexArray(0);
  // Left off, this would stop the next depth clear or opaque draw from writing depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlDevice::DrawSky(const RenderView& view, const Camera& camera, const Material& sky,
                       Color horizon) {
  unsigned program = skyProgram_[sky.mainTexture ? 1 : 0];
  glUseProgram(program);
  // The dome sits around the camera in a view of its own: the camera's turn, field of view and
  // shape, with near and far planes either side of the unit sphere (the near one well inside
  // its flat faces, even at the corners of a wide view). An orthographic camera sees the sky
  // straight ahead, as through a very narrow view.
  constexpr float kNarrowFieldOfView = 1;
  // The ratio of the two scales gives back width / height for perspective and orthographic
  // projections alike.
  float aspect =
      view.projection.At(0, 0) != 0 ? view.projection.At(1, 1) / view.projection.At(0, 0) : 1.0f;
  RenderView dome = RenderView::Looking(
      {}, camera.transform->rotation(),
      camera.orthographic ? kNarrowFieldOfView : camera.fieldOfView, aspect, 0.1f, 2);
  const Matrix4x4& skyViewProjection = dome.viewProjection;
  auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
  glUniformMatrix4fv(at("uSkyViewProjection"), 1, GL_FALSE, skyViewProjection.m);
  glUniform3f(at("uZenith"), sky.color.r, sky.color.g, sky.color.b);
  glUniform3f(at("uHorizon"), horizon.r, horizon.g, horizon.b);
  // Degrees become turns, the unit of the dome's azimuth: 90 gives 0.25.
  glUniform1f(at("uTurn"), sky.GetFloat("_Rotation") / 360);
  glUniform1i(at("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sky.mainTexture ? TextureFor(sky.mainTexture.get()) : cloudTexture_);
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared value of 1, so it passes only because equality is allowed.
  // Where something nearer has been drawn it fails the test.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Every part of the dome lies at the far plane, behind whatever the frame holds.
  glDepthRangef(1, 1);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  // The depth range is not set anywhere else, so it must be put back or later geometry would land
  // on the far plane too.
  glDepthRangef(0, 1);
  glDepthMask(GL_TRUE);
  ++drawCalls_;
  triangles_ += skyIndexCount_ / 3;
}

// Sends the whole overlay to the GPU once. DrawOverlayBatches then draws ranges of it, so this has
// to come first in each frame, and the overlay must not change in between.
void GlDevice::UploadOverlay(const Overlay& overlay) {
  if (overlay.vertices.empty()) return;
  glBindVertexArray(overlayVao_);
  stream_.Upload(GL_ARRAY_BUFFER, overlay.vertices.data(),
                 overlay.vertices.size() * sizeof(OverlayVertex));
  const GLsizei stride = sizeof(OverlayVertex);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  // The element buffer belongs to the vertex array bound now.
  stream_.Upload(GL_ELEMENT_ARRAY_BUFFER, overlay.indices.data(),
                 overlay.indices.size() * sizeof(uint32_t));
  glBindVertexArray(0);
}

// Draws batches from up to, but not including, to; an end past the last batch is cut back. Drawing
// in ranges lets other content, such as an inset, go between two parts of the overlay.
void GlDevice::DrawOverlayBatches(const Overlay& overlay, size_t from, size_t to) {
  to = std::min(to, overlay.batches.size());
  if (from >= to || overlay.vertices.empty()) return;
  // Set again on each call, because whatever was drawn between two ranges may have changed the
  // target and viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, FrameDrawTarget());
  glViewport(0, 0, frameWidth_, frameHeight_);
  glUseProgram(overlayProgram_);
  glUniform2f(glGetUniformLocation(overlayProgram_, "uScreen"), static_cast<float>(frameWidth_),
              static_cast<float>(frameHeight_));
  glUniform1i(glGetUniformLocation(overlayProgram_, "uTexture"), 0);
  glBindVertexArray(overlayVao_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by alpha; the frame's own alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glActiveTexture(GL_TEXTURE0);
  const size_t indexCount = overlay.indices.size();
  for (size_t i = from; i < to; ++i) {
    const OverlayBatch& b = overlay.batches[i];
    // The sum is taken in size_t so that it cannot wrap on 64-bit builds; a range that reaches
    // past the uploaded indices is skipped.
    if (b.indexCount == 0 || b.firstIndex + static_cast<size_t>(b.indexCount) > indexCount)
      continue;
    if (b.clipped) {
      if (b.clip.width <= 0 || b.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so that partly covered pixels are kept: x 10.4 with width 5.2 runs from 10
      // to 16, a width of 6.
      int x = static_cast<int>(std::floor(b.clip.x)), y = static_cast<int>(std::floor(b.clip.y));
      int x2 = static_cast<int>(std::ceil(b.clip.x + b.clip.width));
      int y2 = static_cast<int>(std::ceil(b.clip.y + b.clip.height));
      glScissor(x, y, std::max(x2 - x, 0), std::max(y2 - y, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    // The sampler takes precedence over the texture's own filter and repeat wrap, so one texture
    // can tile in the world and clamp in the overlay.
    glBindSampler(0, b.texture && !b.texture->filterLinear ? clampNearest_ : clampLinear_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
    triangles_ += b.indexCount / 3;
  }
  // A sampler left bound would make world textures clamp instead of tile.
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Opens a rectangle of the frame for a 3D view of its own, with cleared depth and the colour
// behind it kept. Coordinates are frame pixels counted from the bottom left, as GL does. False
// means nothing is visible; no GL state has changed then, and no EndInset is needed.
bool GlDevice::BeginInset(const OverlayRect& rect, bool clipped, const OverlayRect& clip) {
  // Whole pixels: the viewport keeps the rectangle's size, the scissor also takes the clip.
  int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
  int w = static_cast<int>(std::lround(rect.width)), h = static_cast<int>(std::lround(rect.height));
  if (w <= 0 || h <= 0) return false;
  // Only the scissor is cut down. With x = -20 and width 100 the viewport still spans -20 to 80
  // and the scissor 0 to 80, so the picture is cropped and not squeezed.
  int x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  if (clipped) {
    x0 = std::max(x0, static_cast<int>(std::floor(clip.x)));
    y0 = std::max(y0, static_cast<int>(std::floor(clip.y)));
    x1 = std::min(x1, static_cast<int>(std::ceil(clip.x + clip.width)));
    y1 = std::min(y1, static_cast<int>(std::ceil(clip.y + clip.height)));
  }
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, frameWidth_);
  y1 = std::min(y1, frameHeight_);
  if (x1 <= x0 || y1 <= y0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, FrameDrawTarget());
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glDepthMask(GL_TRUE);
  glClearDepthf(1);
  glClear(GL_DEPTH_BUFFER_BIT);  // inside the scissor only
  return true;
}

// Closes a successful BeginInset; without it the scissor would go on cropping clears and draws.
void GlDevice::EndInset() {
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, frameWidth_, frameHeight_);
}

// Draws each particle as an instanced quad, in the order given, since nothing is sorted here. The
// flat array must hold kParticleFloats values per particle, the first eight of which feed the two
// attributes.
void GlDevice::DrawParticles(const RenderView& view, const std::vector<float>& particles,
                             const Lighting& lighting) {
  if (particles.empty()) return;
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(particleView_, 1, GL_FALSE, view.view.m);
  glUniformMatrix4fv(particleProjection_, 1, GL_FALSE, view.projection.m);
  glUniform3f(particleCamera_, view.position.x, view.position.y, view.position.z);
  const CurvedWorld* c = lighting.curve;
  glUniform4f(particleCurve_, c ? c->bendX : 0, c ? c->bendY : 0, c ? c->biasX : 0,
              c ? c->biasY : 0);
  // The third value switches fog on or off, as there is a single particle program where world
  // programs have variants.
  glUniform3f(particleFog_, lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f);
  glUniform3f(particleFogColor_, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
  glBindVertexArray(particleVao_);
  stream_.Upload(GL_ARRAY_BUFFER, particles.data(), particles.size() * sizeof(float));
  const GLsizei stride = kParticleFloats * sizeof(float);
  for (GLuint a = 0; a < 2; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(a * 4 * sizeof(float)));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are hidden by solid objects but leave no depth, so they don't cut holes into each
  // other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4,
                        static_cast<GLsizei>(particles.size() / kParticleFloats));
  ++drawCalls_;
  triangles_ += static_cast<long long>(particles.size() / kParticleFloats) * 2;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlDevice::ShowFrame(int windowWidth, int windowHeight) {
  // Already there; the flush hands the frame to the rasteriser, which a swap of an offscreen
  // buffer does not do (commands would pile up frame after frame).
  if (direct_) {
    glFlush();
  } else {
    ResolveFrame();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The copy is stretched to the window when the two sizes differ.
    glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Comes after the frame's last commands, so that the fence covers all of them.
  inFlight_.EndFrame();
  stream_.NextFrame();
}

// Reads the lower left w x h pixels of the bound framebuffer, bottom row first. Alpha is forced to
// 255 so that blending leftovers don't make the picture see-through.
bool GlDevice::ReadBound(int w, int h, Image& out) {
  out = Image::Filled(w, h, 0, 0, 0, 255);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

// Returns false when there is no copy to read; a frame drawn straight on the window needs
// BeginCapture beforehand. The multisampled frame is resolved first, so the picture is up to date.
bool GlDevice::ReadFrame(Image& out) {
  if (!frame_.fbo) return false;
  ResolveFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  return ReadBound(frame_.width, frame_.height, out);
}

// The result may be smaller than asked for, as the size is cut to the target's. A target that has
// not been drawn yet is created here and reads as black.
bool GlDevice::ReadTarget(const RenderTexture& target, int w, int h, Image& out) {
  GpuTarget* t = TargetFor(target);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  return ReadBound(std::min(w, t->width), std::min(h, t->height), out);
}

// Shows the picture centred on a plain background, outside the normal frame path: it draws
// straight on the window and needs no SetFrameSize.
void GlDevice::ShowSplash(const Image& picture, Color background, int windowWidth,
                          int windowHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (picture.empty()) return;
  // A copy blit does not blend: lay the picture on the background here.
  Image laid = picture;
  for (size_t i = 0; i < laid.rgba.size(); i += 4) {
    float a = laid.rgba[i + 3] / 255.0f;
    const float back[3] = {background.r, background.g, background.b};
    // A channel of 200 with alpha 51 over a background of 0.5 becomes 200 * 0.2 + 127.5 * 0.8 =
    // 142.
    for (int c = 0; c < 3; ++c)
      laid.rgba[i + c] =
          static_cast<uint8_t>(std::lround(laid.rgba[i + c] * a + back[c] * 255 * (1 - a)));
    laid.rgba[i + 3] = 255;
  }
  unsigned fbo = 0, texture = MakeTexture(laid, true, false);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // The picture becomes a quarter of the window's shorter side wide and keeps its shape. In a 1280
  // x 720 window a 200 x 100 picture is drawn 180 x 90 at (550, 315).
  int side = std::min(windowWidth, windowHeight) / 4;
  int w = side, h = side * picture.height / std::max(picture.width, 1);
  int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  glBlitFramebuffer(0, 0, laid.width, laid.height, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The texture and framebuffer serve this one picture only and are not kept in any slot.
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &texture);
}

// Blocks until the GPU has completed everything issued so far, unlike the flush in ShowFrame,
// which only hands the commands over.
void GlDevice::Finish() {
  glFinish();
}
