#pragma once

// Keeps memory the process frees in its heap rather than handing it back to the kernel at
// once (see heap_tuning.cpp).
void KeepFreedMemoryInHeap();
