#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::audio {

// Mono sample counts of the four effects at 44,100 Hz.
inline constexpr size_t kPlayerShotSamples = 5191;  // 0.118 s
inline constexpr size_t kEnemyShotSamples = 7052;   // 0.160 s
inline constexpr size_t kExplosionSamples = 26174;  // 0.594 s
inline constexpr size_t kMetalHitSamples = 31939;   // 0.724 s

// Each returns the raw, unnormalised effect of exactly its sample count.
std::vector<float> RenderPlayerShot();  // crisp falling laser
std::vector<float> RenderEnemyShot();   // lower, buzzier zap
std::vector<float> RenderExplosion();   // noise blast with a rumbling tail
std::vector<float> RenderMetalHit();    // struck metal: FM clang and ringing partials

}  // namespace assetgen::audio
