// The game's own music: it decodes in stretches side by side to exactly what decoding it
// straight through on one thread gives, and the in-game track plays on without a hole.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/sound.h"
#include "framework/sound/decoders.h"
#include "framework/testing.h"
#include "game/content.h"
#include "tests/game/fixture.h"

namespace {

ByteView Content(const std::string& name) {
  ByteView view;
  std::vector<unsigned char> storage;
  EXPECT_TRUE(LoadContentBytes("incbin::" + name, view, storage)) << name;
  return view;
}

}  // namespace

// The game's long track, split in any number of stretches, decodes to the same samples.
TEST(DecodedContentTest, TheLongTrackSplitsAnywhereWithoutChange) {
  BootGame();
  const ByteView bytes = Content("boss battle.ogg");
  DecodedSound straight;
  ASSERT_TRUE(DecodeOggVorbisInPieces(bytes.data, bytes.size, 1, straight));
  for (int pieces : {2, 5, 16}) {
    SCOPED_TRACE(pieces);
    DecodedSound split;
    ASSERT_TRUE(DecodeOggVorbisInPieces(bytes.data, bytes.size, pieces, split));
    EXPECT_TRUE(split.samples == straight.samples);
  }
}

// The game starts the in-game track again in the first frame after it has ended, so its end
// runs straight into its start with at most a frame of silence between. Played so, from its
// start through its end, that frame and its start again, the music never falls below
// -50 dBFS for 100 ms (10 ms blocks, by RMS): its last chord rings to the end.
TEST(DecodedContentTest, TheBattleTrackHasNoHoleWhereTheGameStartsItAgain) {
  BootGame();
  const std::vector<std::int16_t> track =
      SoundSamplesForTest(LoadSound("incbin::boss battle.ogg", 0));
  ASSERT_EQ(track.size(), 2u * 6374016);
  std::vector<std::int16_t> loop = track;
  loop.resize(loop.size() + 2 * 44100 / 60, 0);
  loop.insert(loop.end(), track.begin(), track.begin() + 2 * 44100);

  constexpr int kBlock = 441;
  const double quiet = 32768.0 * 32768.0 * 1e-5;  // -50 dBFS, as a mean square
  int run = 0, longest = 0;
  std::size_t longest_end = 0;
  for (std::size_t at = 0; at + 2 * kBlock <= loop.size(); at += 2 * kBlock) {
    double power = 0;
    for (int i = 0; i < 2 * kBlock; ++i) power += static_cast<double>(loop[at + i]) * loop[at + i];
    run = power / (2 * kBlock) < quiet ? run + 1 : 0;
    if (run > longest) longest = run, longest_end = at / 2 + kBlock;
  }
  EXPECT_LT(longest * 10, 100) << "ms, ending at frame " << longest_end;
}
