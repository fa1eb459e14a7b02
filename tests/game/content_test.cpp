// The 35 embedded files, opened by name as the game opens them, checked for what the game's
// rules and drawing rest on.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "game/content_table.h"
#include "tests/game/fixture.h"

namespace {

std::vector<unsigned char> Bytes(const std::string& name) {
  std::vector<unsigned char> out;
  EXPECT_TRUE(ReadWholeFile("incbin::" + name, out)) << name;
  return out;
}

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

std::uint32_t LittleEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// RGBA rows of a colour-type-6 PNG.
std::vector<std::vector<unsigned char>> DecodeRgba(const std::vector<unsigned char>& png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  std::vector<std::vector<unsigned char>> rows;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return rows;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return rows;
  for (png_uint_32 y = 0; y < image.height; ++y) {
    rows.emplace_back(pixels.begin() + y * image.width * 4,
                      pixels.begin() + (y + 1) * image.width * 4);
  }
  return rows;
}

}  // namespace

TEST(ContentTest, AllThirtyFiveAreRegisteredUnderTheirNamesInOrder) {
  BootGame();
  const char* expected[] = {"intro.ogg",  "shot.wav",        "shot2.wav",   "explode.wav",
                            "hit.wav",    "boss battle.ogg", "stars.png",   "pshot.png",
                            "eshot1.png", "eshot2.png",      "eshot3.png",  "eshot6.png",
                            "eshot7.png", "eshot11.png",     "eshot14.png", "bmask.png",
                            "bang.png",   "pship.png",       "streak.png"};
  for (std::size_t i = 0; i < sizeof expected / sizeof *expected; ++i) {
    EXPECT_STREQ(kContentFiles[i].name, expected[i]);
  }
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(kContentFiles[18 + k].name, "eship" + std::to_string(k) + ".png");
  }
  EXPECT_STREQ(kContentFiles[34].name, "shield.png");
  for (const ContentFile& f : kContentFiles) {
    EXPECT_GT(f.end - f.begin, 0) << f.name;
    EXPECT_NE(OpenFileRead(std::string("incbin::") + f.name), nullptr) << f.name;
  }
}

TEST(ContentTest, ImagesAreRgbaAtTheirSizes) {
  BootGame();
  struct Size {
    const char* name;
    std::uint32_t w, h;
  };
  const Size sizes[] = {
      {"stars.png", 512, 1024},  {"pshot.png", 60, 30},   {"eshot1.png", 60, 30},
      {"eshot2.png", 100, 60},   {"eshot3.png", 30, 30},  {"eshot6.png", 40, 40},
      {"eshot7.png", 36, 20},    {"eshot11.png", 44, 16}, {"eshot14.png", 26, 14},
      {"bmask.png", 40, 40},     {"bang.png", 150, 150},  {"pship.png", 48, 48},
      {"streak.png", 42, 17},    {"eship1.png", 64, 64},  {"eship2.png", 100, 100},
      {"eship3.png", 48, 48},    {"eship4.png", 78, 78},  {"eship5.png", 68, 68},
      {"eship6.png", 150, 150},  {"eship7.png", 34, 34},  {"eship8.png", 84, 84},
      {"eship9.png", 64, 64},    {"eship10.png", 58, 58}, {"eship11.png", 72, 72},
      {"eship12.png", 66, 66},   {"eship13.png", 70, 70}, {"eship14.png", 50, 50},
      {"eship15.png", 180, 180}, {"shield.png", 60, 60}};
  for (const Size& s : sizes) {
    const std::vector<unsigned char> png = Bytes(s.name);
    ASSERT_GT(png.size(), 33u) << s.name;
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0) << s.name;
    EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0) << s.name;
    EXPECT_EQ(BigEndian(png.data() + 16), s.w) << s.name;
    EXPECT_EQ(BigEndian(png.data() + 20), s.h) << s.name;
    EXPECT_EQ(png[24], 8) << s.name << ": 8 bits a channel";
    EXPECT_EQ(png[25], 6) << s.name << ": RGBA";
    EXPECT_EQ(png[28], 0) << s.name << ": not interlaced";
  }
}

// The play field is never cleared: the star layer's alpha is what fades old frames, so no
// pixel may be clear or opaque, and it must wrap from its bottom row to its top without a seam.
TEST(ContentTest, StarFieldIsSemiTransparentEverywhereAndWrapsWithoutASeam) {
  BootGame();
  const auto rows = DecodeRgba(Bytes("stars.png"));
  ASSERT_EQ(rows.size(), 1024u);
  int lowest = 255, highest = 0, stars = 0;
  bool star_near_edges = false;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < 512; ++x) {
      const int a = rows[y][x * 4 + 3];
      lowest = std::min(lowest, a);
      highest = std::max(highest, a);
      if (a >= 117) {
        ++stars;
        if (y < 31 || y >= 1024 - 9) star_near_edges = true;
      }
    }
  }
  EXPECT_GE(lowest, 111);
  EXPECT_LE(highest, 229);
  EXPECT_NEAR(stars, 12700, 1500);
  EXPECT_FALSE(star_near_edges);
}

TEST(ContentTest, SoundEffectsAreMonoPcmWithThePlainHeader) {
  BootGame();
  for (const char* name : {"shot.wav", "shot2.wav", "explode.wav", "hit.wav"}) {
    const std::vector<unsigned char> wav = Bytes(name);
    ASSERT_GT(wav.size(), 44u) << name;
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0) << name;
    EXPECT_EQ(LittleEndian(wav.data() + 4, 4), wav.size() - 8) << name;
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0) << name;
    EXPECT_EQ(LittleEndian(wav.data() + 16, 4), 16u) << name;
    EXPECT_EQ(LittleEndian(wav.data() + 20, 2), 1u) << name << ": PCM";
    EXPECT_EQ(LittleEndian(wav.data() + 22, 2), 1u) << name << ": mono";
    EXPECT_EQ(LittleEndian(wav.data() + 24, 4), 44100u) << name;
    EXPECT_EQ(LittleEndian(wav.data() + 34, 2), 16u) << name;
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0) << name;
    EXPECT_EQ(LittleEndian(wav.data() + 40, 4), wav.size() - 44) << name;
    SoundRef sound = LoadSound(std::string("incbin::") + name, 0);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_EQ(SoundFrames(sound), static_cast<long>((wav.size() - 44) / 2)) << name;
  }
}

// Enemies of one kind fire together, so a dozen copies of "shot2.wav" can start on the same
// sample and add in phase; any edge in a sound is multiplied. Each effect rises from exact
// zero within no less than a millisecond's raised cosine, falls back to exact zero the same
// way, and between samples never swings by more than the given share of its peak. (A tone at
// its peak swings by 2 sin(pi f / 44100) of it: a third is a full-level tone at 2.3 kHz, a
// half one at 3.5 kHz; a raw saw's wrap or a noise click swings by nearly all of it.)
TEST(ContentTest, SoundEffectsStartAndEndWithoutAClick) {
  BootGame();
  struct Case {
    const char* name;
    double steepest;  // largest step between adjacent samples, as a share of the peak
  };
  const Case cases[] = {
      {"shot.wav", 0.5}, {"shot2.wav", 0.33}, {"explode.wav", 0.33}, {"hit.wav", 0.33}};
  constexpr int kMillisecond = 44;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<unsigned char> wav = Bytes(c.name);
    std::vector<int> s((wav.size() - 44) / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
      s[i] = static_cast<std::int16_t>(LittleEndian(wav.data() + 44 + 2 * i, 2));
    }
    int peak = 0, steepest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    }
    // The first sample of the onset (or of the end, counted back from the last) that stands
    // above the rising edge; -1 when none does.
    auto outside_edge = [&](bool from_end) {
      for (int i = 0; i < kMillisecond; ++i) {
        const double edge = peak * (0.5 - 0.5 * std::cos(std::numbers::pi * i / kMillisecond));
        if (std::abs(s[from_end ? s.size() - 1 - i : i]) > edge + 1) return i;
      }
      return -1;
    };
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    EXPECT_EQ(outside_edge(false), -1) << "onset";
    EXPECT_EQ(outside_edge(true), -1) << "end";
    EXPECT_LE(steepest, c.steepest * peak) << "peak " << peak;
  }
}

// The lengths set how long the title has music and how often the battle music restarts.
TEST(ContentTest, MusicTracksDecodeToTheirExactLengths) {
  BootGame();
  struct Track {
    const char* name;
    long frames;
  };
  for (const Track& t : {Track{"intro.ogg", 1069056}, Track{"boss battle.ogg", 6374016}}) {
    SoundRef sound = LoadSound(std::string("incbin::") + t.name, 0);
    ASSERT_NE(sound, nullptr) << t.name;
    EXPECT_EQ(SoundFrames(sound), t.frames) << t.name;
    EXPECT_EQ(SoundSourceChannels(sound), 2) << t.name;
    EXPECT_EQ(SoundSourceRate(sound), 44100) << t.name;
  }
  EXPECT_EQ(LoadSound("incbin::Boss battle.ogg", 0), nullptr);  // names match with case
}
