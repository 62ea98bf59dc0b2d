/*
 * Checks where UI elements land on screen and which pixels they paint, through canvas scaling,
 * partial fills, masks, lists, scrolling, model views and nested canvases. Tests build elements,
 * call Frame() to lay them out and fill the overlay, then read screen rectangles, hit tests or the
 * overlay itself; pixel checks go through the CPU rasterizer. A change to an element shows up
 * after the next Frame(), so that call comes before the expectations. The numbers assume a 480x800
 * reference screen with y pointing up, whose centre is (240, 400).
 */
#include <gtest/gtest.h>

#include "OverlayRasterizer.h"
#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"

class LayoutTest : public UiFixture {
 protected:
  // Paints the overlay left by the last Frame() over black, so a test that changes an element must
  // call Frame() before this. Row 0 of the picture is the bottom of the screen.
  Image Draw() {
    Image picture = Image::Filled(Screen::width, Screen::height, 0, 0, 0);
    OverlayRasterizer::Draw(overlay, picture);
    return picture;
  }
  // Green channel at a screen pixel.
  static int Green(const Image& image, int x, int y) { return image.Pixel(x, y)[1]; }
};

// A 960x1600 screen is twice the reference, so the offset of -50 becomes -100 and the size 200.
// The centre lies at x = 860 and the left edge at 760.
TEST_F(LayoutTest, CanvasScalesTheReferenceScreen) {
  Screen::width = 960;
  Screen::height = 1600;
  RectTransform* corner = Element("Corner", nullptr, {-50, -50}, {100, 100}, {1, 1});
  Frame();
  OverlayRect r = corner->screenRect();
  EXPECT_FLOAT_EQ(r.x, 960 - 200);
  EXPECT_FLOAT_EQ(r.y, 1600 - 200);
  EXPECT_FLOAT_EQ(r.width, 200);
  // Scaled about the pivot by the object's scale.
  corner->transform->localScale = {0.5f, 0.5f, 1};
  // Half scale shrinks the width from 200 to 100 around the unmoved centre at 860, which puts the
  // left edge at 810.
  Frame();
  EXPECT_FLOAT_EQ(corner->screenRect().x, 960 - 150);
  EXPECT_FLOAT_EQ(corner->screenRect().width, 100);
}

// The scale is the smaller of width / 480 and height / 800. For 1080x2400 these are 2.25 and 3, so
// 2.25 is taken; for 800x480 they are 1.67 and 0.6, so height decides.
TEST_F(LayoutTest, AFittingCanvasKeepsTheWholeReferenceOnAnyScreen) {
  Canvas& canvas = *GameObject::Create("Fitting")->AddComponent<Canvas>();
  canvas.fitInside = true;
  struct Case {
    float w, h, scale;
  };
  for (Case c : {Case{480, 800, 1}, Case{1080, 2400, 2.25f}, Case{800, 480, 0.6f},
                 Case{1536, 2048, 2.56f}, Case{200, 356, 200.0f / 480}}) {
    float s = canvas.ScaleFor(c.w, c.h);
    EXPECT_FLOAT_EQ(s, c.scale) << c.w << "x" << c.h;
    // Dividing the screen by the scale gives its size in reference units, which may exceed 480x800
    // on one axis but must not fall short on either. The small allowance covers float rounding.
    EXPECT_GE(c.w / s, 480 - 1e-3f);
    EXPECT_GE(c.h / s, 800 - 1e-3f);
  }
}

TEST_F(LayoutTest, FillAmountDrawsPartOfTheBar) {
  RectTransform* bar = Element("Bar", nullptr, {0, 0}, {200, 20});
  auto* fill = bar->gameObject->AddComponent<Picture>();
  fill->color = Color::green();
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.5f;
  Frame();
  Image image = Draw();
  // The bar spans x 140..340 and y 390..410.
  EXPECT_EQ(Green(image, 145, 400), 255);
  // Half of 200 pixels ends the fill at x = 240, so samples 5 pixels to either side pin the edge
  // down.
  EXPECT_EQ(Green(image, 235, 400), 255);
  EXPECT_EQ(Green(image, 245, 400), 0);
  EXPECT_EQ(Green(image, 335, 400), 0);
  fill->fillMethod = FillMethod::Vertical;
  fill->fillReversed = true;  // from the top
  Frame();
  image = Draw();
  // Reversed vertical fill keeps the upper half, y 400..410, so 408 is painted and 392 is not.
  EXPECT_EQ(Green(image, 300, 408), 255);
  EXPECT_EQ(Green(image, 300, 392), 0);
  fill->fillMethod = FillMethod::Radial360;
  fill->fillAmount = 0.25f;  // the quarter clockwise from the top: upper right
  fill->fillReversed = false;
  Frame();
  image = Draw();
  EXPECT_EQ(Green(image, 245, 405), 255);
  EXPECT_EQ(Green(image, 235, 405), 0);
  EXPECT_EQ(Green(image, 245, 395), 0);
}

// The mask spans y 350..450 and the child y 410..510, so they overlap in 410..450. The same two
// points are tried for drawing and for hits, because a child cut from view must not take presses
// there either.
TEST_F(LayoutTest, MaskClipsChildrenAndTheirHits) {
  RectTransform* view = Element("View", nullptr, {0, 0}, {100, 100});
  view->gameObject->AddComponent<Mask>();
  RectTransform* inner = Element("Inner", view->transform, {0, 60}, {100, 100});
  inner->gameObject->AddComponent<Picture>()->color = Color::green();
  inner->gameObject->AddComponent<Button>();
  Frame();
  Image image = Draw();
  EXPECT_EQ(Green(image, 240, 440), 255);  // inside both
  EXPECT_EQ(Green(image, 240, 480), 0);    // in the child, outside the mask
  EXPECT_EQ(ui->HitTest({240, 440}), inner);
  EXPECT_EQ(ui->HitTest({240, 480}), nullptr);
}

// The content hangs from the top of the screen, with its anchor and pivot both at the top edge, so
// added height grows downwards from y = 800. Rows are stacked from there: top padding, then row
// heights with spacing between them.
TEST_F(LayoutTest, ListRelaysWhenARowHeightChanges) {
  RectTransform* content = Element("Content", nullptr, {0, 0}, {200, 0}, {0.5f, 1});
  content->pivot = {0.5f, 1};
  auto* list = content->gameObject->AddComponent<ListLayout>();
  list->spacing = 10;
  list->paddingTop = 5;
  Template row{"Row", [](GameObject& r) {
                 r.AddComponent<RectTransform>()->sizeDelta = {0, 40};
                 r.AddComponent<LayoutElement>();
               }};
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(list->AddRow(row)->GetComponent<RectTransform>());
  Frame();
  Frame();
  float top = 800;
  // Screen rectangles are measured from their bottom edge: the first row's is 800 - 5 - 40 = 755,
  // the third's 800 - 5 - 120 - 20 = 655. The content height, 145, has spacing between rows but
  // none after the last.
  EXPECT_FLOAT_EQ(rows[0]->screenRect().y, top - 5 - 40);
  EXPECT_FLOAT_EQ(rows[2]->screenRect().y, top - 5 - 3 * 40 - 2 * 10);
  EXPECT_FLOAT_EQ(content->size().y, 5 + 3 * 40 + 2 * 10);
  // Raising the middle row from 40 to 100 must leave the row above alone and push the one below
  // down by 60, from 655 to 595, within a single frame.
  rows[1]->GetComponent<LayoutElement>()->preferredHeight = 100;
  Frame();
  EXPECT_FLOAT_EQ(rows[0]->screenRect().y, top - 5 - 40);
  EXPECT_FLOAT_EQ(rows[1]->screenRect().height, 100);
  EXPECT_FLOAT_EQ(rows[2]->screenRect().y, top - 5 - 40 - 100 - 40 - 2 * 10);
  EXPECT_FLOAT_EQ(content->size().y, 5 + 180 + 20);
  // The rows were made with a width of 0, so the 200 comes from the list.
  EXPECT_FLOAT_EQ(rows[2]->screenRect().width, 200);
}

// Sets up a 200-pixel window, y 300..500, onto 600-pixel content hung from its top edge. Content y
// = 0 shows the top, and larger values move the content up to reveal what is below, as far as 600
// - 200 = 400. The row fills the top 100 pixels, y 400..500, so drags that begin there start on
// its button.
class ScrollTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    RectTransform* view = Element("View", nullptr, {0, 0}, {200, 200});
    view->gameObject->AddComponent<Picture>();
    view->gameObject->AddComponent<Mask>();
    scroll = view->gameObject->AddComponent<ScrollView>();
    content = Element("Content", view->transform, {0, 0}, {200, 600}, {0.5f, 1});
    content->pivot = {0.5f, 1};
    RectTransform* row = Element("Row", content->transform, {0, -50}, {200, 100}, {0.5f, 1});
    row->gameObject->AddComponent<Picture>();
    rowButton = row->gameObject->AddComponent<Button>();
    scroll->content = content;
    Frame();
  }
  // Splits the way into four equal moves, so the scroll view sees a drag in progress and not one
  // jump; the last move already reaches the release point.
  void Drag(Vector2 from, Vector2 to) {
    Pointer(InputEvent::Kind::PointerDown, from);
    for (int i = 1; i <= 4; ++i)
      Pointer(InputEvent::Kind::PointerMove, from + (to - from) * (i / 4.0f));
    Pointer(InputEvent::Kind::PointerUp, to);
  }
  // Runs 60 frames for each second and rounds a part frame up: 3 gives 180 frames, 0.05 gives 3.
  void Run(float seconds) {
    for (int i = 0; i < seconds * 60; ++i) Frame();
  }
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* rowButton = nullptr;
};

TEST_F(ScrollTest, DragMovesContentAndTheRowButtonLetsGo) {
  Drag({240, 460}, {240, 560});  // up by 100, starting on the row's button
  // The press began on the button, but once the drag scrolls the content the button must give it
  // up, or the release could count as a click.
  EXPECT_FALSE(rowButton->isPressed());
  EXPECT_GT(content->anchoredPosition.y, 90);
  Run(3);
  // Inertia carried it further, then the top edge stopped it: range is 0..400.
  EXPECT_GT(content->anchoredPosition.y, 100);
  EXPECT_LE(content->anchoredPosition.y, 400.5f);
  EXPECT_EQ(scroll->velocity, Vector2());
}

// Inertia is off so that after the release the elastic pull alone moves the content. Dragging down
// from the top edge makes y negative.
TEST_F(ScrollTest, ElasticPullSpringsBackToTheEdge) {
  scroll->inertia = false;
  Pointer(InputEvent::Kind::PointerDown, {240, 450});
  for (int i = 1; i <= 4; ++i) Pointer(InputEvent::Kind::PointerMove, {240, 450.0f - 40 * i});
  // Pulled 160 past the top: the rubber band gives less than that.
  float pulled = content->anchoredPosition.y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -160);
  Pointer(InputEvent::Kind::PointerUp, {240, 290});
  // Three frames later the content is still past the edge, so the return is gradual and not a
  // snap; a further second is enough to finish it.
  Run(0.05f);
  EXPECT_LT(content->anchoredPosition.y, 0);
  Run(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

// Clamped movement allows no overshoot: pulling down at the top leaves y at 0, and a position of
// 1000 set by code is brought back to 400 on the next frame.
TEST_F(ScrollTest, ClampedStopsAtTheEdgeAndCodeMayPlaceContent) {
  scroll->movementType = ScrollView::Movement::Clamped;
  Drag({240, 450}, {240, 290});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  content->anchoredPosition.y = 1000;  // past the bottom end
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
  scroll->movementType = ScrollView::Movement::Elastic;
  scroll->decelerationRate = 0.5f;
  // 250 lies inside 0..400, so no edge pulls on it. Speed left over from the earlier drag or jumps
  // would carry the content away from it, so the exact match also rules that out.
  content->anchoredPosition.y = 250;
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 250);
}

// The thumbnail spans y 410..470 and the mask ends at y = 450, so the model's rectangle stays
// whole while its clip carries the mask's top edge.
TEST_F(LayoutTest, ModelViewRecordsItsModelRectAndClip) {
  GameObject* hero = GameObject::Create("Hero");
  RectTransform* view = Element("List", nullptr, {0, 0}, {100, 100});
  view->gameObject->AddComponent<Mask>();
  view->gameObject->AddComponent<Picture>();
  RectTransform* thumb = Element("Thumb", view->transform, {0, 40}, {60, 60});
  auto* model = thumb->gameObject->AddComponent<ModelView>();
  model->model = hero;
  Element("Over", view->transform, {0, 0}, {10, 10})->gameObject->AddComponent<Picture>();
  Frame();
  ASSERT_EQ(overlay.models.size(), 1u);
  const OverlayModel& m = overlay.models[0];
  EXPECT_EQ(m.model, hero);
  EXPECT_FLOAT_EQ(m.rect.y, 400 + 40 - 30);
  EXPECT_TRUE(m.clipped);
  EXPECT_FLOAT_EQ(m.clip.y + m.clip.height, 450);
  // The picture drawn after the model sits in a later batch, so it lands over the model.
  ASSERT_EQ(m.afterBatch, 1u);
  ASSERT_EQ(overlay.batches.size(), 2u);
  // Six indices are the two triangles of one picture: the view's own before the model, the one
  // called Over after it.
  EXPECT_EQ(overlay.batches[0].indexCount, 6u);
  EXPECT_EQ(overlay.batches[1].indexCount, 6u);
  // The ModelView outlives its model here, so the next frame must leave the entry out and not hand
  // on a pointer to a destroyed object.
  Destroy(hero);
  Frame();
  EXPECT_TRUE(overlay.models.empty());
}

// One quad is 6 indices; a canvas drawn both by its parent and as a root of its own would give 12.
// Its left edge is 240 - 25 = 215, so the parent's layout still places it.
TEST_F(LayoutTest, NestedCanvasDrawsOnceInsideItsParent) {
  RectTransform* inner = Element("Inner canvas", nullptr, {0, 0}, {50, 50});
  inner->gameObject->AddComponent<Canvas>();
  inner->gameObject->AddComponent<Picture>();
  Frame();
  EXPECT_EQ(overlay.indices.size(), 6u);
  EXPECT_FLOAT_EQ(inner->screenRect().x, 215);
}
