/*
 * Each call only appends a handle and its owner to a shared list; a zero handle is skipped.
 */
#include "engine/render/GpuRelease.h"

void GpuRelease::Mesh(unsigned handle, const void* owner) {
  if (handle) meshes.push_back({handle, owner});
}
void GpuRelease::Texture(unsigned handle, const void* owner) {
  if (handle) textures.push_back({handle, owner});
}
void GpuRelease::Target(unsigned handle, const void* owner) {
  if (handle) targets.push_back({handle, owner});
}
