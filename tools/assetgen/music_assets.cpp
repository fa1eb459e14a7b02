/*
 * Turns each composed song into an Ogg Vorbis file in the output directory and checks it. For each
 * entry it composes the Song, renders it to a Mixdown, and encodes the samples with a fixed stream
 * serial and the song's title. It then decodes the file again, and any difference in frame count,
 * channel count, rate or stream count throws; otherwise it prints a one-line summary.
 */
#include "music_assets.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "music_mixer.h"
#include "music_ogg_check.h"
#include "music_ogg_writer.h"
#include "music_tracks.h"

namespace {

using namespace assetgen::music;

struct MusicFile {
  const char* file;
  Song (*compose)();
  uint32_t serial;  // fixed, so the same input gives the same bytes
};

}  // namespace

void WriteMusic(const std::string& dir) {
  const MusicFile files[] = {
      {"intro.ogg", ComposeTitleTrack, 0x42524901},
      {"boss battle.ogg", ComposeBattleTrack, 0x42524902},
  };
  for (const MusicFile& music : files) {
    const Song song = music.compose();
    const Mixdown mix = RenderSong(song);
    const std::string path = dir + "/" + music.file;
    WriteOggVorbis(path, mix.samples, music.serial, song.title);
    const OggFacts facts = DecodeOggFacts(path);
    if (facts.frames != song.frames || facts.channels != 2 || facts.rate != 44100 ||
        facts.logical_streams != 1)
      throw std::runtime_error(path + " decodes to " + std::to_string(facts.frames) + " frames, " +
                               std::to_string(facts.channels) + " channels at " +
                               std::to_string(facts.rate) + " Hz in " +
                               std::to_string(facts.logical_streams) + " streams; expected " +
                               std::to_string(song.frames) + " stereo frames at 44100 Hz");
    // The peak is clamped to 1e-6 before log10, so a silent file prints -120 dBFS rather than
    // minus infinity.
    std::printf("wrote %s (%zu frames, %.2f s, decoded peak %.2f dBFS, limiter %.1f dB)\n",
                path.c_str(), facts.frames, static_cast<double>(facts.frames) / 44100.0,
                20.0 * std::log10(std::max(facts.peak, 1e-6f)), mix.deepest_limiting_db);
  }
}
