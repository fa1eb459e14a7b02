// The sounds and images that start-up loads, decoded ahead on background threads while the
// window opens, hold exactly what decoding their files straight through on one thread gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/image.h"
#include "framework/mixer.h"
#include "framework/sound_decoder.h"
#include "game/content.h"
#include "tests/game/fixture.h"

namespace {

ByteView Content(const std::string& name) {
  ByteView view;
  std::vector<unsigned char> storage;
  EXPECT_TRUE(LoadContentBytes("incbin::" + name, view, storage)) << name;
  return view;
}

SampleBuffer StraightDecode(const std::string& name) {
  const ByteView bytes = Content(name);
  DecodedSound sound;
  EXPECT_TRUE(DecodeOggVorbisInPieces(bytes.data, bytes.size, 1, sound)) << name;
  return ResampleToMixRate(std::move(sound.samples), sound.channels, sound.rate);
}

}  // namespace

TEST(DecodedContentTest, MusicLoadedAtStartUpIsTheStraightDecode) {
  BootGame();
  struct Track {
    const char* name;
    const SoundRef& sound;
  };
  for (const Track& t : {Track{"intro.ogg", introsound}, Track{"boss battle.ogg", musicsound}}) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(t.sound);
    const SampleBuffer straight = StraightDecode(t.name);
    ASSERT_EQ(t.sound->samples.size(), straight.size());
    EXPECT_TRUE(t.sound->samples == straight);
  }
}

TEST(DecodedContentTest, ImagesLoadedAtStartUpAreTheirPngs) {
  BootGame();
  struct Picture {
    const char* name;
    const ImageRef& image;
  };
  for (const Picture& p : {Picture{"stars.png", stars}, Picture{"bmask.png", bmask},
                           Picture{"bang.png", bang}, Picture{"shield.png", shieldimg}}) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.image);
    const ByteView bytes = Content(p.name);
    DecodedImage straight;
    ASSERT_TRUE(DecodePng(bytes.data, bytes.size, straight));
    EXPECT_EQ(p.image->width, straight.width);
    EXPECT_EQ(p.image->height, straight.height);
    EXPECT_TRUE(p.image->rgba == straight.rgba);
  }
}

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
