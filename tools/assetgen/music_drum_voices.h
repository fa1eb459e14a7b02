#pragma once

#include <cstdint>

#include "music_clip.h"

namespace assetgen::music {

// The drum kit. Each returns one hit at full strength; the mixer scales it by velocity.
Clip RenderKick();
Clip RenderSnare(uint64_t seed);
Clip RenderClosedHat(uint64_t seed);
Clip RenderOpenHat(uint64_t seed);
Clip RenderCrash(uint64_t seed);
Clip RenderTom(int pitch);  // tuned to the key `pitch`
// Filtered noise swelling and rising in pitch over `seconds`, ending on the next downbeat.
Clip RenderRiser(double seconds, uint64_t seed);
// A deep sub drop that marks the start of a section.
Clip RenderBoom();

}  // namespace assetgen::music
