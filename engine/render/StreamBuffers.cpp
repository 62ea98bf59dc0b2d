/*
 * Hands out GL buffers for per-frame uploads, growing each set on demand and deleting them with
 * the object, which needs the context still current.
 */
#include "engine/render/StreamBuffers.h"

#include <epoxy/gl.h>

StreamBuffers::~StreamBuffers() {
  for (std::vector<unsigned>& set : sets_)
    if (!set.empty()) glDeleteBuffers(static_cast<GLsizei>(set.size()), set.data());
}

unsigned StreamBuffers::Upload(unsigned target, const void* data, size_t bytes) {
  std::vector<unsigned>& set = sets_[set_];
  // The 65th upload of a frame takes buffer 0 again.
  if (used_ == kMostPerFrame) used_ = 0;
  if (used_ == set.size()) {
    unsigned buffer = 0;
    glGenBuffers(1, &buffer);
    set.push_back(buffer);
  }
  unsigned buffer = set[used_++];
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  return buffer;
}

void StreamBuffers::NextFrame() {
  set_ = (set_ + 1) % kSets;
  used_ = 0;
}
