#pragma once
// Which renderer shows the picture. An accelerated renderer is only worth it on a GPU: on
// Mesa's CPU rasterisers every texel goes through the CPU several times over, and SDL's own
// software renderer drawing into a picture of ours costs a fraction of that.

#include <string>

// True for the names that CPU rasterisers give as GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256
// bits)", "softpipe", "Software Rasterizer"). A driver that names nothing is taken to be
// the GPU it says it is.
bool IsCpuRasteriser(const std::string& gl_renderer);
