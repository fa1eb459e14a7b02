// The game's own music decodes in stretches side by side to exactly what decoding it straight
// through on one thread gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/sound/decoders.h"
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
