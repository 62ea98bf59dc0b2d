#pragma once
// Heap allocations made on the calling thread, counted by a replaced operator new that the
// program links in (engine/core/CountingNew.cpp); without it every count reads -1. The frame
// loop's thread is the one counted: the audio device and the GL driver have threads of their own.

namespace HeapCount {
long long OnThisThread();
// Called by the counting operator new.
void Counted();
// Called after every counted allocation on any thread, for a benchmark that wants to know where
// allocations come from; nullptr stops it. It must not allocate.
using Listener = void (*)();
void SetListener(Listener listener);
}  // namespace HeapCount
