/*
 * Turns the state of the world into GPU calls once a frame. Render collects the scene, settles one
 * Lighting for the frame, then for each camera builds the draw list and submits opaque batches,
 * sky, transparent batches and particles in that order. The overlay follows, with its models
 * slotted between its batches. The scene, draw list, particle and model buffers are members
 * refilled as the frame goes, so a list must be submitted before the next Build replaces it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"

Renderer::Renderer(World& world) : world_(world) {}

Renderer::Renderer(World& world, std::unique_ptr<GlDevice> device)
    : world_(world), device_(std::move(device)) {}

Renderer::~Renderer() = default;

void Renderer::ReleaseDevice() {
  device_.reset();
}

bool Renderer::ReadFrame(Image& out) {
  if (!device_) return false;
  if (device_->BeginCapture()) {
    Render();
    device_->EndCapture();
  }
  return device_->ReadFrame(out);
}

void Renderer::Render() {
  if (!device_) return;
  PhaseTimer timer(FramePhase::RenderSubmit);
  GlDevice& gpu = *device_;
  gpu.BeginFrame();
  scene_.Collect(world_);
  CurvedWorld* curve = CurvedWorld::Active();
  // A disabled curve counts as none, for the view, the draw list and the shading alike.
  if (curve && !curve->isActiveAndEnabled()) curve = nullptr;

  Lighting lighting;
  lighting.ambient = RenderSettings::ambientLight;
  if (Light* light = scene_.light) {
    lighting.direction = light->transform->forward();
    lighting.light = light->color * light->intensity;
  }
  lighting.fog = RenderSettings::fog;
  lighting.fogColor = RenderSettings::fogColor;
  lighting.fogStart = RenderSettings::fogStartDistance;
  lighting.fogEnd = RenderSettings::fogEndDistance;
  lighting.curve = curve;

  bool frameDrawn = false;
  for (Camera* camera : scene_.cameras) {
    int w = 0, h = 0;
    gpu.BindTarget(camera->targetTexture, w, h);
    // A camera with a target texture leaves the screen untouched, so it does not count here.
    if (!camera->targetTexture) frameDrawn = true;
    using F = Camera::ClearFlags;
    bool sky = camera->clearFlags == F::Skybox && RenderSettings::skybox;
    // The sky is drawn over every pixel the geometry leaves, so its colour needs no clearing.
    bool clearColor =
        (camera->clearFlags == F::Skybox && !sky) || camera->clearFlags == F::SolidColor;
    gpu.Clear(clearColor, camera->clearFlags != F::Nothing, camera->backgroundColor);
    RenderView view = RenderView::Of(*camera, w, h, curve);
    list_.Build(view, scene_.renderers, curve, RenderSettings::fog, RenderSettings::fogEndDistance);
    gpu.DrawBatches(view, list_, list_.opaque, lighting);
    if (sky) gpu.DrawSky(view, *camera, *RenderSettings::skybox, RenderSettings::fogColor);
    // Blended surfaces come after the sky, which would otherwise be missing behind them.
    gpu.DrawBatches(view, list_, list_.transparent, lighting);
    CollectParticles(view.cullingMask);
    gpu.DrawParticles(view, particles_, lighting);
  }
  // With every camera drawing into a texture, or no camera at all, the screen is cleared so the
  // overlay has a fresh background.
  if (!frameDrawn) {
    int w = 0, h = 0;
    gpu.BindTarget(nullptr, w, h);
    gpu.Clear(true, true, Color::black());
  }
  DrawOverlay(lighting);
  drawCalls_ = gpu.drawCalls();
  FrameStats::SetDrawn(drawCalls_, gpu.triangles());
}

// Refills particles_ with eight floats a particle, position, size and colour, for the systems
// whose layer the camera sees.
void Renderer::CollectParticles(int cullingMask) {
  particles_.clear();
  auto* animation = world_.GetSystem<AnimationSystem>();
  if (!animation) return;
  for (const ParticleSystem* system : animation->particleSystems()) {
    if (!system || system->particleCount() == 0) continue;
    // Layer 5 tests the mask against 32; the & 31 keeps the shift within an int's width.
    if (!(cullingMask & (1 << (system->gameObject->layer & 31)))) continue;
    for (const Particle& p : system->particles())
      particles_.insert(particles_.end(), {p.position.x, p.position.y, p.position.z, p.size,
                                           p.color.r, p.color.g, p.color.b, p.color.a});
  }
}

// Keeps the painter's order: a model appears above the batches before its afterBatch and below the
// rest. With 5 batches and models at 2 and 9, batches 0 to 1 are drawn, the first model, batches 2
// to 4, then the second model. This relies on the models being sorted by afterBatch.
void Renderer::DrawOverlay(const Lighting& lighting) {
  const Overlay& overlay = Overlay::Main();
  GlDevice& gpu = *device_;
  gpu.UploadOverlay(overlay);
  size_t drawn = 0;
  for (const OverlayModel& model : overlay.models) {
    size_t before = std::min<size_t>(model.afterBatch, overlay.batches.size());
    if (before > drawn) {
      gpu.DrawOverlayBatches(overlay, drawn, before);
      drawn = before;
    }
    DrawModel(model, lighting);
  }
  gpu.DrawOverlayBatches(overlay, drawn, overlay.batches.size());
}

namespace {
// The model's renderers: the object and its descendants that are active below it. The model
// itself may sit under an inactive holder, which keeps it out of the world's cameras.
void CollectModel(const GameObject& g, std::vector<MeshRenderer*>& out) {
  if (!g.activeSelf() || g.IsDestroyed()) return;
  for (const auto& c : g.components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->enabled() && r->mesh && r->material)
      out.push_back(r);
  for (const Transform* child : g.transform->children()) CollectModel(*child->gameObject, out);
}
}  // namespace

void Renderer::DrawModel(const OverlayModel& m, const Lighting& lighting) {
  modelRenderers_.clear();
  if (m.model) CollectModel(*m.model, modelRenderers_);
  if (modelRenderers_.empty()) return;
  // The box around every renderer in world space; the view looks at its centre.
  Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (const MeshRenderer* r : modelRenderers_) {
    Vector3 a, b;
    r->mesh->CachedBounds(a, b);
    Matrix4x4 toWorld = r->transform->localToWorldMatrix();
    // The three bits of corner pick a or b on each axis: corner 5 is b.x, a.y, b.z. All eight are
    // needed because a rotated box's extremes can lie at any of them.
    for (int corner = 0; corner < 8; ++corner) {
      Vector3 p = toWorld.MultiplyPoint(
          {corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z});
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  Vector3 center = (lo + hi) * 0.5f;
  float radius = (hi - lo).magnitude() * 0.5f;
  // From in front of the model, turned round to look back at its face.
  const Transform& t = *m.model->transform;
  Quaternion facing = t.rotation() * Quaternion::AngleAxis(180, Vector3::up());
  float distance = std::max(m.cameraDistance, 1e-3f);
  // Radius 2 at distance 5 gives planes at 3 and 8. Radius 3 at distance 2 would put the near
  // plane behind the eye at -1, so it is held at 0.02.
  float nearPlane = std::max(distance - radius, distance * 0.01f);
  RenderView view = RenderView::Looking(center + t.forward() * distance, facing, m.fieldOfView,
                                        m.rect.height > 0 ? m.rect.width / m.rect.height : 1,
                                        nearPlane, distance + radius + 1);
  GlDevice& gpu = *device_;
  if (!gpu.BeginInset(m.rect, m.clipped, m.clip)) return;
  // Lit like the world, but neither fogged nor bent.
  Lighting flat = lighting;
  flat.fog = false;
  flat.curve = nullptr;
  // Reuses the cameras' draw list, which is free by now since their batches have been submitted.
  list_.Build(view, modelRenderers_, nullptr, false);
  gpu.DrawBatches(view, list_, list_.opaque, flat);
  gpu.DrawBatches(view, list_, list_.transparent, flat);
  gpu.EndInset();
}
