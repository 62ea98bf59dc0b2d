/*
 * Derives world placement from the local fields by recursing through the parents, and writes world
 * values by converting them back to local ones. Changes to the hierarchy go through the World,
 * which also supplies the sibling list for objects without a parent. Each world query costs a walk
 * up the tree, so keep the result when it is needed repeatedly.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  // The inverse covers the whole parent chain including scale: under an unrotated parent at x 10
  // with scale 2, world x 14 is stored as local x 2.
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent * local, so the inverse parent goes on the left. Normalizing keeps
  // rounding errors from building up over repeated calls.
  localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
  // sits under a non-uniformly scaled parent.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // TransformDirection rotates but does not scale, so delta is a distance in world units in both
  // spaces.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world
  // axes.
  if (relativeTo == Space::Self)
    localRotation = (localRotation * q).normalized();
  else
    SetRotation((q * rotation()).normalized());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    localRotation = (localRotation * q).normalized();
  else
    SetRotation((q * rotation()).normalized());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - position();
  // The limit is on the squared length, so targets closer than 1e-6 units give no usable direction
  // and leave the rotation unchanged.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle
  // Read before reparenting, because these values are derived through parent_.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  World::Current().Reparent(*gameObject, newParent ? newParent->gameObject : nullptr);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes 3.
    // An axis where the parent is 0 cannot be divided and takes the world scale as it is.
    localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->gameObject->name == name) return child;
  return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject->name == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& siblings =
      parent_ ? parent_->children_ : World::Current().RootTransforms(*gameObject);
  auto it = std::find(siblings.begin(), siblings.end(), this);
  // Falls back to 0 when the transform is not in the list.
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  World::Current().MoveSibling(*gameObject, index);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk begins at this transform, so it counts as a child of itself; a null ancestor gives
  // false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}
