#include "framework/renderer_choice.h"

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
