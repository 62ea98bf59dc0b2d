/*
 * Works out collision shapes in world units and answers geometric questions about them. Each
 * collider type reduces its fields and the object's scale to a ColliderShape; the Bullet shape,
 * the world box and the sphere test all start from that value and so share one reading of size,
 * axis and offset. Scale is already contained in it, so the later steps take position and rotation
 * alone. The minimum thickness applies to the Bullet shape, not to the box or the sphere test.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/SphereCollider.h"

namespace {
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(Vector3 v) {
  return std::max(v.x, std::max(v.y, v.z));
}

Vector3 CapsuleAxis(int axis) {
  return axis == 0 ? Vector3::right() : axis == 2 ? Vector3::forward() : Vector3::up();
}

// Closest point to p on the segment a-b.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float length2 = ab.sqrMagnitude();
  // A segment of no length, as in a capsule no taller than it is wide, yields a instead of
  // dividing by zero.
  float t = length2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / length2) : 0.0f;
  return a + ab * t;
}
}  // namespace

ColliderShape BoxCollider::Shape(Vector3 lossyScale) const {
  Vector3 scale = Abs(lossyScale);
  // The size uses the absolute scale but the offset keeps its sign, so mirroring moves the box to
  // the other side: on x, size 2, center 1 and scale -3 give half extent 3 and offset -3.
  return {ColliderShape::Kind::Box, Vector3::Scale(Abs(size), scale) * 0.5f, 1,
          Vector3::Scale(lossyScale, center)};
}

ColliderShape SphereCollider::Shape(Vector3 lossyScale) const {
  // A sphere cannot stretch, so the largest scale counts: radius 0.5 at scale (1, 2, 3) gives 1.5.
  float r = std::fabs(radius) * MaxOf(Abs(lossyScale));
  return {ColliderShape::Kind::Sphere, {r, 0, 0}, 1, Vector3::Scale(lossyScale, center)};
}

ColliderShape CapsuleCollider::Shape(Vector3 lossyScale) const {
  Vector3 scale = Abs(lossyScale);
  int axis = std::clamp(direction, 0, 2);
  // The two axes across the capsule set its radius, the larger scale winning; for axis 1 the
  // indexes are 2 and 0.
  float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::fabs(radius) * radial;
  // At least two radii, so the half cylinder below cannot go negative. At scale 1, radius 0.5 and
  // height 2 give a half cylinder of 0.5, while height 0.6 is raised to 1 and leaves a sphere.
  float total = std::max(std::fabs(height) * scale[axis], 2 * r);
  return {ColliderShape::Kind::Capsule,
          {r, total * 0.5f - r, 0},
          axis,
          Vector3::Scale(lossyScale, center)};
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape) {
  // Bullet needs a little thickness; a flat or zero shape still collides as a thin one.
  constexpr float thinnest = 0.001f;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.size.x, thinnest));
    case ColliderShape::Kind::Capsule: {
      // Bullet measures a capsule between the centres of its caps, so the height is twice the half
      // cylinder, without the radii.
      float r = std::max(shape.size.x, thinnest), h = 2 * shape.size.y;
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Kind::Box:
    default: {
      Vector3 half{std::max(shape.size.x, thinnest), std::max(shape.size.y, thinnest),
                   std::max(shape.size.z, thinnest)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin sits inside the box; keep it small next to the box so corners stay sharp.
      box->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
      return box;
    }
  }
}

Bounds ShapeBounds(const ColliderShape& shape, Vector3 position, Quaternion rotation) {
  Vector3 center = position + rotation * shape.offset;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return {center, {shape.size.x, shape.size.x, shape.size.x}};
    case ColliderShape::Kind::Capsule: {
      // The cap centres lie at plus and minus tip from the middle; the caps then add the radius on
      // each world axis, whatever the rotation.
      Vector3 tip = Abs(rotation * CapsuleAxis(shape.axis)) * shape.size.y;
      float r = shape.size.x;
      return {center, tip + Vector3{r, r, r}};
    }
    case ColliderShape::Kind::Box:
    default: {
      // Each rotated half axis adds its absolute share to every world axis, which gives the
      // tightest box. Half extents (1, 1, 1) turned 45 degrees about y become about (1.41, 1,
      // 1.41).
      Vector3 ax = Abs(rotation * Vector3::right()), ay = Abs(rotation * Vector3::up()),
              az = Abs(rotation * Vector3::forward());
      return {center, ax * shape.size.x + ay * shape.size.y + az * shape.size.z};
    }
  }
}

bool ShapeTouchesSphere(const ColliderShape& shape, Vector3 position, Quaternion rotation,
                        Vector3 center, float radius) {
  Vector3 c = position + rotation * shape.offset;
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere:
      return (center - c).sqrMagnitude() <= (radius + shape.size.x) * (radius + shape.size.x);
    case ColliderShape::Kind::Capsule: {
      Vector3 tip = rotation * CapsuleAxis(shape.axis) * shape.size.y;
      // A capsule is the set of points within its radius of the segment between the cap centres,
      // so the test reduces to sphere against point.
      Vector3 nearest = ClosestOnSegment(c - tip, c + tip, center);
      float reach = radius + shape.size.x;
      return (center - nearest).sqrMagnitude() <= reach * reach;
    }
    case ColliderShape::Kind::Box:
    default: {
      // In the box's own frame clamping finds its nearest point. With half extent 1, a centre at x
      // = 3 clamps to 1, so radius 2 just touches (4 <= 4). A centre inside clamps to itself and
      // touches even with radius 0.
      Vector3 local = Quaternion::Inverse(rotation) * (center - c);
      Vector3 nearest{Mathf::Clamp(local.x, -shape.size.x, shape.size.x),
                      Mathf::Clamp(local.y, -shape.size.y, shape.size.y),
                      Mathf::Clamp(local.z, -shape.size.z, shape.size.z)};
      return (local - nearest).sqrMagnitude() <= radius * radius;
    }
  }
}
