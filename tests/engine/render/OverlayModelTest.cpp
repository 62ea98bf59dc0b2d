// Models shown inside overlay rectangles: drawn into their rectangle from in front of their face,
// cut by the clip, in their place among the overlay's batches, and not bent by the curved world.

#include "GpuFixture.h"
#include "engine/render/CurvedWorld.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
const Color kBackground{0, 0, 1, 1};

GameObject* Box(const char* name, Transform* parent, Vector3 position, float size, Color color) {
  GameObject* g = GameObject::Create(name);
  if (parent) g->transform->SetParent(parent, false);
  g->transform->localPosition = position;
  g->transform->localScale = {size, size, size};
  auto material = std::make_shared<Material>(name, color);
  material->lit = false;
  g->AddComponent<MeshRenderer>(Mesh::Box(), material);
  return g;
}

void Quad(Overlay& o, float x0, float y0, float x1, float y1, Color c) {
  o.Batch(nullptr, false, {});
  OverlayVertex v[4] = {
      {{x0, y0}, {0, 0}, c}, {{x1, y0}, {1, 0}, c}, {{x1, y1}, {1, 1}, c}, {{x0, y1}, {0, 1}, c}};
  o.Quad(v);
}
}  // namespace

class OverlayModelTest : public GpuTest {
 protected:
  // A red cube with a green nose on its front (+z), kept out of the world's camera by an
  // inactive holder.
  GameObject* Thumbnail(float yaw) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* model = Box("Hero", holder->transform, {0, 0, 0}, 1, {1, 0, 0, 1});
    Box("Nose", model->transform, {0, 0, 0.6f}, 0.3f, {0, 1, 0, 1});
    model->transform->localRotation = Quaternion::AngleAxis(yaw, Vector3::up());
    holder->SetActive(false);
    return model;
  }
};

TEST_F(OverlayModelTest, ModelFacesTheViewerInsideItsRectAndIsCutByItsClip) {
  Open(200, 200);
  PixelCamera(200, 200, kBackground);
  // A strong bend would move the nose off the centre if the model took it.
  GameObject* bend = GameObject::Create("Curve");
  CurvedWorld* curve = bend->AddComponent<CurvedWorld>();
  curve->bendX = 300;
  curve->bendY = 300;
  for (float yaw : {0.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(yaw);
    GameObject* model = Thumbnail(yaw);
    Overlay& o = Overlay::Main();
    o.Clear();
    Quad(o, 100, 100, 160, 160, {1, 1, 1, 1});  // under the unclipped model
    o.batches.push_back({nullptr, false, {}, static_cast<uint32_t>(o.indices.size()), 0});
    Quad(o, 100, 140, 160, 146, {1, 1, 0, 1});  // over it
    OverlayModel clipped;
    clipped.model = model;
    clipped.rect = {20, 20, 60, 60};
    clipped.clipped = true;
    clipped.clip = {0, 0, 50, 200};
    OverlayModel open = clipped;
    open.clipped = false;
    open.rect = {100, 100, 60, 60};
    open.afterBatch = 1;
    o.models = {clipped, open};
    Image frame = Draw();
    // The cube spans about 62% of the rectangle: pixels 31..69 of the clipped one.
    EXPECT_TRUE(PixelIs(frame, 49, 50, 0, 255, 0, 8)) << "the nose, seen from the front";
    EXPECT_TRUE(PixelIs(frame, 35, 50, 255, 0, 0, 8)) << "the cube around it";
    EXPECT_TRUE(PixelIs(frame, 25, 50, 0, 0, 255)) << "the rectangle shows what is under it";
    EXPECT_TRUE(PixelIs(frame, 60, 50, 0, 0, 255)) << "cut by the clip";
    EXPECT_TRUE(PixelIs(frame, 50, 85, 0, 0, 255)) << "outside the rectangle";
    EXPECT_TRUE(PixelIs(frame, 130, 130, 0, 255, 0, 8));
    EXPECT_TRUE(PixelIs(frame, 115, 130, 255, 0, 0, 8));
    EXPECT_TRUE(PixelIs(frame, 103, 130, 255, 255, 255)) << "the batch drawn before the model";
    EXPECT_TRUE(PixelIs(frame, 130, 143, 255, 255, 0)) << "the batch drawn after the model";
    EXPECT_TRUE(PixelIs(frame, 165, 130, 0, 0, 255));
    Destroy(model->transform->parent()->gameObject);
  }
}

TEST_F(OverlayModelTest, NothingIsDrawnForAModelWithoutActiveRenderers) {
  Open(100, 100);
  PixelCamera(100, 100, kBackground);
  GameObject* model = Thumbnail(0);
  model->SetActive(false);
  OverlayModel shown;
  shown.model = model;
  shown.rect = {0, 0, 100, 100};
  Overlay::Main().models = {shown};
  Image frame = Draw();
  EXPECT_TRUE(PixelIs(frame, 50, 50, 0, 0, 255));
  EXPECT_EQ(window->renderer().drawCalls(), 0);
}

TEST_F(OverlayModelTest, ThumbnailInAListIsCutByTheListsMask) {
  Open(480, 800);
  PixelCamera(480, 800, kBackground);
  UiSystem::Get();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto element = [](const char* name, Transform* parent, Vector2 at, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rect = g->AddComponent<RectTransform>();
    rect->Place({0.5f, 0.5f}, at, size);
    return g;
  };
  // The list spans x 190..290, y 350..450 (white); the row hangs out of its top edge.
  GameObject* list = element("List", canvas->transform, {0, 0}, {100, 100});
  list->AddComponent<Mask>();
  list->AddComponent<Picture>();
  GameObject* row = element("Row", list->transform, {0, 40}, {60, 60});
  row->AddComponent<ModelView>()->model = Thumbnail(0);
  Image frame = Draw();
  EXPECT_TRUE(PixelIs(frame, 240, 440, 0, 255, 0, 8)) << "the nose";
  EXPECT_TRUE(PixelIs(frame, 226, 440, 255, 0, 0, 8)) << "the cube";
  EXPECT_TRUE(PixelIs(frame, 214, 440, 255, 255, 255)) << "the list under the row";
  EXPECT_TRUE(PixelIs(frame, 226, 455, 0, 0, 255)) << "cut by the list's mask";
}
