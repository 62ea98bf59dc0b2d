#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Overlay.h"

Renderer::Renderer(World& world) : world_(world) {}

Renderer::Renderer(World& world, std::unique_ptr<GlDevice> device)
    : world_(world), device_(std::move(device)) {}

Renderer::~Renderer() = default;

void Renderer::ReleaseDevice() {
  device_.reset();
}

void Renderer::Render() {
  if (!device_) return;
  GlDevice& gpu = *device_;
  gpu.BeginFrame();
  scene_.Collect(world_);
  CurvedWorld* curve = CurvedWorld::Active();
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
    if (!camera->targetTexture) frameDrawn = true;
    using F = Camera::ClearFlags;
    bool sky = camera->clearFlags == F::Skybox && RenderSettings::skybox;
    bool clearColor = camera->clearFlags == F::Skybox || camera->clearFlags == F::SolidColor;
    gpu.Clear(clearColor, camera->clearFlags != F::Nothing, camera->backgroundColor);
    RenderView view = RenderView::Of(*camera, w, h, curve);
    list_.Build(view, scene_.renderers, curve, RenderSettings::fog);
    gpu.DrawBatches(view, list_, list_.opaque, lighting);
    if (sky) gpu.DrawSky(view, *camera, *RenderSettings::skybox, RenderSettings::fogColor);
    gpu.DrawBatches(view, list_, list_.transparent, lighting);
  }
  if (!frameDrawn) {
    int w = 0, h = 0;
    gpu.BindTarget(nullptr, w, h);
    gpu.Clear(true, true, Color::black());
  }
  gpu.DrawOverlay(Overlay::Main());
  drawCalls_ = gpu.drawCalls();
}
