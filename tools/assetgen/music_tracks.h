#pragma once

#include "music_score.h"

namespace assetgen::music {

// The title-screen music: 100 BPM in A minor, a gentle intro, the theme, a rising answer and a
// resolving last chord that has died away by the end (1,069,056 frames, 24.24 s).
Song ComposeTitleTrack();

// The in-game music: 150 BPM in D minor; intro, build, main theme, variation, breakdown,
// rebuild, finale and a closing chord that rings to the last frame (6,374,016 frames,
// 144.54 s), so that when the game starts it again the music runs on without a hole.
Song ComposeBattleTrack();

}  // namespace assetgen::music
