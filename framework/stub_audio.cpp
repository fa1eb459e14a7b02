// Temporary stand-ins so that everything links while the sound facilities are written;
// delete this file when they land.
#include "framework/app.h"
#include "framework/sound.h"

struct TSound {};
struct TChannel {};
SoundRef LoadSound(const std::string&, int) { return std::make_shared<TSound>(); }
ChannelRef Play(const SoundRef&) { return std::make_shared<TChannel>(); }
ChannelRef Cue(const SoundRef&) { return std::make_shared<TChannel>(); }
void SetPaused(const ChannelRef&, int) {}
void Stop(const ChannelRef&) {}
int Playing(const ChannelRef&) { return 0; }
long SoundFrames(const SoundRef&) { return 0; }
int SoundSourceChannels(const SoundRef&) { return 0; }
int SoundSourceRate(const SoundRef&) { return 0; }
void StartAudioCapture() {}
std::vector<std::int16_t> TakeAudioCapture() { return {}; }
