#pragma once
// Which renderer shows the picture. An accelerated renderer is only worth it on a GPU: on one
// of Mesa's CPU rasterisers a GL renderer costs the CPU many times what SDL's software
// renderer drawing into a picture of ours does (bench_window has the figures).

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
