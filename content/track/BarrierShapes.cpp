/*
 * Gives each barrier kind its box and works out how far a barrier reaches along z: the body first,
 * then the ramp on top of it.
 */
#include "content/track/BarrierShapes.h"

const BarrierShape& ShapeOf(BarrierDesign::Kind kind) {
  using K = BarrierDesign::Kind;
  // Runner: 2 high running, 1 high rolling, feet up to 5 in a jump.
  static const BarrierShape hurdle{3.2f, 0, 1.2f, 0.6f};
  // A roll 1 high fits under 1.4, and a top of 8 is beyond a jump's reach.
  static const BarrierShape bar{3.2f, 1.4f, 8, 0.6f};
  static const BarrierShape train{3.2f, 0, 4.6f, 20};
  static const BarrierShape wall{3.0f, 0, 6, 12};
  static const BarrierShape block{3.2f, 0, 3.6f, 2.4f};
  static const BarrierShape slow{3.0f, 0, 0.9f, 1.6f};
  switch (kind) {
    case K::Hurdle:
      return hurdle;
    case K::Bar:
      return bar;
    case K::Train:
      return train;
    case K::WallPanel:
      return wall;
    case K::Block:
      return block;
    case K::Slow:
      return slow;
  }
  return hurdle;
}

float BodyLength(const BarrierDesign& barrier) {
  bool ownLength =
      barrier.kind == BarrierDesign::Kind::Train || barrier.kind == BarrierDesign::Kind::WallPanel;
  // A train of length 30 with a ramp has body 30 and total 40; with length 0 the shape's 20
  // counts, total 30.
  return ownLength && barrier.length > 0 ? barrier.length : ShapeOf(barrier.kind).length;
}

float TotalLength(const BarrierDesign& barrier) {
  return BodyLength(barrier) + (barrier.ramp ? kRampLength : 0);
}
