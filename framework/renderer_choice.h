#pragma once
// Which renderer shows the picture. An accelerated renderer is only worth it on a GPU: on
// Mesa's CPU rasterisers every texel goes through the CPU several times over, and SDL's own
// software renderer drawing into a picture of ours costs a fraction of that.

#include <string>

struct SDL_Renderer;

// True for the names that CPU rasterisers give as GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256
// bits)", "softpipe", "Software Rasterizer"). A driver that names nothing is taken to be
// the GPU it says it is.
bool IsCpuRasteriser(const std::string& gl_renderer);

// What one of SDL's GL renderers runs on, as its driver names it ("" for other renderers
// and where the driver cannot be asked). Right after the renderer is made, or after it
// last drew: its context must be the current one.
std::string GlRendererName(SDL_Renderer* renderer);
