#pragma once

#include "music_score.h"

namespace assetgen::music {

// The instruments of both tracks.
TonePatch DrivingBass();  // saw with a square sub, snappy filter: the battle bass
TonePatch RoundBass();    // triangle with a sine-like sub, soft attack: the title bass
TonePatch WidePad();      // five detuned saws spread across the stereo field
TonePatch WarmPad();      // slower and darker pad for the calm passages
TonePatch SawLead();      // bright two-saw lead with delayed vibrato
TonePatch SoftLead();     // hollow pulse lead, gentle attack, singing vibrato
TonePatch PluckArp();     // short filtered square pluck for sixteenth-note arpeggios
TonePatch GlassBell();    // FM bell

}  // namespace assetgen::music
