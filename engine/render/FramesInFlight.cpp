/*
 * Keeps a ring of fence syncs, so each EndFrame waits on the one set kFrames calls earlier.
 */
#include "engine/render/FramesInFlight.h"

#include <epoxy/gl.h>

FramesInFlight::~FramesInFlight() {
  for (GLsync& end : ends_)
    if (end) glDeleteSync(end);
}

void FramesInFlight::EndFrame() {
  GLsync& oldest = ends_[next_];
  if (oldest) {
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNanoseconds);
    glDeleteSync(oldest);
  }
  oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  next_ = (next_ + 1) % kFrames;
}
