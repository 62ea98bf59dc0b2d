#pragma once
// Draws the world each frame: the active cameras in order of depth (each into its target or the
// screen) with the live particles over their scene, then the 2D overlay with the models it
// shows in its rectangles. Without a GPU device (headless) it draws nothing.

#include <memory>

#include "engine/core/Image.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"

class GlDevice;
struct Lighting;
struct OverlayModel;

class Renderer : public WorldSystem {
 public:
  explicit Renderer(World& world);  // the null path
  Renderer(World& world, std::unique_ptr<GlDevice> device);
  ~Renderer() override;

  void Render() override;
  // After every system that prepares the frame's picture.
  int order() const override { return 100; }

  // The GPU device, or nullptr on the null path.
  GlDevice* device() const { return device_.get(); }
  // Frees the GL copies while the context is still current (the window closes after this).
  void ReleaseDevice();
  // The last frame's picture. Where frames go straight to the window it is drawn again, from the
  // world as it stands, into the device's offscreen copy; between frames that is the same picture.
  bool ReadFrame(Image& out);
  // Draw calls of the last frame, the overlay included.
  int drawCalls() const { return drawCalls_; }

 private:
  void CollectParticles(int cullingMask);
  void DrawOverlay(const Lighting& lighting);
  void DrawModel(const OverlayModel& model, const Lighting& lighting);

  World& world_;
  std::unique_ptr<GlDevice> device_;
  SceneContents scene_;
  DrawList list_;
  std::vector<float> particles_;
  std::vector<MeshRenderer*> modelRenderers_;
  int drawCalls_ = 0;
};
