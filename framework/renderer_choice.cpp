/*
 * Tells from its GL_RENDERER string whether an SDL renderer draws on a CPU rasteriser.
 * GlRendererName asks for that string only when SDL's renderer name starts with "opengl", looking
 * glGetString up at run time and calling it only with a current context. IsCpuRasteriser then
 * searches the string for the known rasteriser names, ignoring case.
 */
#include "framework/renderer_choice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>

namespace {

bool ContainsIgnoringCase(const std::string& text, const std::string& word) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

}  // namespace

bool IsCpuRasteriser(const std::string& gl_renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer"}) {
    if (ContainsIgnoringCase(gl_renderer, name)) return true;
  }
  return false;
}

std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name =
      get_string && SDL_GL_GetCurrentContext() ? get_string(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
