// The GL driver builds every frame's scene in blocks it allocates and frees again when the
// frame is drawn. With the C library's default settings the heap shrinks back after each
// frame and grows again in the next, and the main thread pays for fresh zeroed pages every
// time (a third of its time per frame under Mesa's llvmpipe). A high trim threshold keeps
// up to that much freed memory at the top of the heap for the next frame to reuse; it does
// not raise the peak, which the busiest frame sets either way.

#include "framework/heap_tuning.h"

#include <malloc.h>

namespace {

constexpr int kTrimThreshold = 256 * 1024 * 1024;

}  // namespace

void KeepFreedMemoryInHeap() {
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
