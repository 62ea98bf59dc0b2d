#pragma once
// The GPU half of drawing: the GL copies of meshes, textures and render targets, the programs,
// and the draw calls. Needs a current GL context (ES 3.0 or desktop 3.3 core) for its whole life.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramesInFlight.h"
#include "engine/render/GpuRelease.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StreamBuffers.h"

class Camera;
class CurvedWorld;
class Material;
class Mesh;

class RenderTexture;
class Texture;

// What lights the world program: the light shines along direction (from the light).
struct Lighting {
  Vector3 direction{0, -1, 0};
  Color light = Color::black();
  Color ambient = Color::black();
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 1;
  const CurvedWorld* curve = nullptr;
};

class GlDevice : public GpuReadback {
 public:
  // Null with a message when the context cannot run the programs.
  static std::unique_ptr<GlDevice> Create(std::string& error);
  ~GlDevice() override;

  void BeginFrame();  // frees released copies; counts draw calls from here
  int drawCalls() const { return drawCalls_; }
  long long triangles() const { return triangles_; }

  // The size of the picture the screen shows. Without anti-aliasing it is drawn straight on the
  // window's framebuffer (which has its own depth buffer); else into a copy that is shown.
  void SetFrameSize(int width, int height);
  // Multisample anti-aliasing of the frame: 0 is off; more than the driver offers is cut down.
  void SetSamples(int samples);
  int samples() const { return samples_; }
  // What GL_RENDERER names, and whether that is a renderer without graphics hardware (where
  // anti-aliasing costs more than the frame rate can spare).
  std::string rendererName() const;
  static bool IsSoftwareRenderer(const std::string& name);
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }

  // Binds the target (nullptr: the frame) and returns its size.
  void BindTarget(const RenderTexture* target, int& width, int& height);
  void Clear(bool color, bool depth, Color background);
  void DrawBatches(const RenderView& view, const DrawList& list,
                   const std::vector<DrawBatch>& batches, const Lighting& lighting);
  void DrawSky(const RenderView& view, const Camera& camera, const Material& sky, Color horizon);
  // The overlay is uploaded once and drawn in pieces, batches [from, to), with insets between.
  void UploadOverlay(const Overlay& overlay);
  void DrawOverlayBatches(const Overlay& overlay, size_t from, size_t to);
  // Narrows drawing on the frame to rect, cut to clip, with a fresh depth buffer there, for a
  // view drawn inside the overlay (a model in a list). False when nothing of it is visible.
  bool BeginInset(const OverlayRect& rect, bool clipped, const OverlayRect& clip);
  void EndInset();
  // Particles as camera-facing sprites in one draw call: kParticleFloats floats per particle
  // (world position, size, colour), blended over what is drawn, without writing depth.
  static constexpr int kParticleFloats = 8;
  void DrawParticles(const RenderView& view, const std::vector<float>& particles,
                     const Lighting& lighting);

  // Copies the frame to the window's framebuffer (drawable size), unless it is drawn there, and
  // hands it over; returns once the frame FramesInFlight::kFrames back is drawn.
  void ShowFrame(int windowWidth, int windowHeight);
  // True when frames go straight to the window: a shown window cannot be read back, so a frame
  // that is wanted as a picture is drawn again into the offscreen copy between BeginCapture and
  // EndCapture. BeginCapture is false when there is no need (the frame is drawn into the copy).
  bool direct() const { return direct_; }
  bool BeginCapture();
  void EndCapture();
  // Fills the window's framebuffer with the background and the picture in its middle (scaled
  // to a quarter of the shorter side), before the first frame is ready. Needs only a current
  // context, so it can come before the programs are built.
  static void ShowSplash(const Image& picture, Color background, int windowWidth, int windowHeight);
  // The offscreen copy of the frame: the last one drawn, or captured when frames are direct.
  bool ReadFrame(Image& out);
  bool ReadTarget(const RenderTexture& target, int w, int h, Image& out) override;

  bool es() const { return es_; }
  // Waits until the GPU has drawn everything (benchmarks time whole frames this way).
  void Finish();

 private:
  struct GpuMesh {
    const void* owner = nullptr;
    uint64_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct GpuTexture {
    const void* owner = nullptr;
    uint64_t version = 0;
    unsigned texture = 0;
  };
  struct GpuTarget {
    const void* owner = nullptr;
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  struct Program {
    unsigned id = 0;
    uint64_t pass = 0;  // the DrawBatches call whose view and lighting it holds
    int viewProjection, cameraPosition, cameraForward, curve, lightDirection, lightColor, ambient,
        fog, fogColor, texture;
  };

  GlDevice() = default;
  bool Init(std::string& error);
  const GpuMesh* MeshFor(const Mesh& mesh);
  unsigned TextureFor(const Texture* texture);
  GpuTarget* TargetFor(const RenderTexture& target);
  Program* WorldProgram(uint32_t flags);
  void FreeReleased();
  void FreeMesh(GpuMesh& m);
  void FreeTarget(GpuTarget& t);
  bool ReadBound(int w, int h, Image& out);
  void MakeFrameCopy();
  // The sky's dome of directions, in a vertex array of its own.
  void MakeSkyDome();
  void ChooseDirect();
  // The framebuffer that drawing on the frame goes to: the multisampled one when there is one,
  // the window's own (0) when frames are direct and none is being captured.
  unsigned FrameDrawTarget() const {
    if (samples_) return multisample_.fbo;
    return direct_ && !capturing_ ? 0 : frame_.fbo;
  }
  // Resolves the multisampled frame into frame_, which is shown and read.
  void ResolveFrame();

  bool es_ = true;
  uint64_t pass_ = 0;
  int drawCalls_ = 0;
  long long triangles_ = 0;
  std::vector<GpuMesh> meshes_;
  std::vector<GpuTexture> textures_;
  std::vector<GpuTarget> targets_;
  std::array<Program, 16> world_{};
  std::array<bool, 16> worldFailed_{};
  unsigned skyProgram_[2] = {0, 0}, overlayProgram_ = 0, particleProgram_ = 0;
  unsigned particleVao_ = 0;
  int particleView_ = -1, particleProjection_ = -1, particleCamera_ = -1, particleCurve_ = -1,
      particleFog_ = -1, particleFogColor_ = -1;
  unsigned overlayVao_ = 0;
  unsigned skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  int skyIndexCount_ = 0;
  unsigned whiteTexture_ = 0, cloudTexture_ = 0;
  unsigned clampLinear_ = 0, clampNearest_ = 0;  // samplers for the overlay
  GpuTarget frame_;        // the offscreen copy; made only when frames are not direct or captured
  GpuTarget multisample_;  // colour and depth renderbuffers; only while samples_ > 0
  int samples_ = 0;
  int windowDepthBits_ = 0;
  bool direct_ = false, capturing_ = false;
  int frameWidth_ = 0, frameHeight_ = 0;
  FramesInFlight inFlight_;
  StreamBuffers stream_;
};
