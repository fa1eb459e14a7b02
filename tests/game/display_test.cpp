#include "game/display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/testing.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"
#include "tests/game/fixture.h"
#include "tests/game/screen_probe.h"

namespace {

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BootGame();
    ResetGameState();
    frame = 1;
    // Keep the aiming disc out of the way unless a case puts the pointer somewhere.
    PushMouseMotion(700, 700);
    MousePosX();
    FreshPicture();
  }
};

// A star image whose first four rows are white and last four green, the rest clear: where
// the two copies land shows in which rows are white and which green.
ImageRef MarkedStars() {
  std::vector<std::uint32_t> pixels(512 * 1024, 0);
  for (int y = 0; y < 1024; ++y) {
    const std::uint32_t colour = y < 4 ? 0xFFFFFFFF : (y >= 1020 ? 0xFF00FF00 : 0);
    for (int x = 0; x < 512; ++x) pixels[y * 512 + x] = colour;
  }
  return CreateImageFromPixels(512, 1024, pixels.data(), -1);  // handle stays top-left
}

// 0 clear, 1 white band, 2 green band.
int BandOfImageRow(int row) {
  row = ((row % 1024) + 1024) % 1024;
  return row < 4 ? 1 : (row >= 1020 ? 2 : 0);
}

struct ScrollCase {
  int frame;
  int offset;  // where the lower copy's top row lands
};
void PrintTo(const ScrollCase& c, std::ostream* out) {
  *out << "frame " << c.frame << ", offset " << c.offset;
}

class StarScrollTest : public DisplayTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(StarScrollTest, TwoCopiesCoverTheFieldAtTheScrollOffset) {
  ImageSwap swap(stars, MarkedStars());
  frame = GetParam().frame;
  drawbackground();
  const Rgb tinted[] = {{0, 0, 0}, {200, 200, 200}, {0, 200, 0}};
  int bandrows = 0;
  for (int y = 0; y < ScreenHeight(); ++y) {
    const int row = y - GetParam().offset;
    const int band = BandOfImageRow(row);
    // Rows next to a band edge may pick up some of the neighbour through filtering.
    if (BandOfImageRow(row - 1) != band || BandOfImageRow(row + 1) != band) continue;
    if (band != 0) ++bandrows;
    for (int x : {fieldleft, 400, fieldright - 1}) {
      ASSERT_EQ(PixelAt(x, y), tinted[band]) << "x " << x << " y " << y;
    }
    // The image is exactly as wide as the field.
    ASSERT_EQ(PixelAt(fieldleft - 1, y), Rgb{}) << "y " << y;
    ASSERT_EQ(PixelAt(fieldright, y), Rgb{}) << "y " << y;
  }
  EXPECT_GT(bandrows, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, StarScrollTest,
                         ::testing::Values(ScrollCase{1, 6},      // copies at 6 and -1018
                                           ScrollCase{100, 600},  //
                                           ScrollCase{127, 762},  // both bands near the bottom
                                           ScrollCase{171, 2},    // the first wrap
                                           ScrollCase{512, 0}));  // copies at 0 and -1024

// How much of the previous picture shows through one frame's background and closing
// darkening: drawn once over white and once over black, the difference is the share.
std::vector<double> ShareThatShowsThrough() {
  auto frameover = [](int grey) {
    FillPicture(grey, grey, grey);
    SetColor(255, 255, 255);
    drawbackground();
    drawclosing();
    return ReadPicture();
  };
  const std::vector<std::uint32_t> overwhite = frameover(255);
  const std::vector<std::uint32_t> overblack = frameover(0);
  std::vector<double> share(overwhite.size());
  for (std::size_t i = 0; i < share.size(); ++i) {
    share[i] = (RgbOf(overwhite[i]).g - RgbOf(overblack[i]).g) / 255.0;
  }
  return share;
}

bool NearTheDisc(int x, int y) {
  return std::abs(x - 700) < 24 && std::abs(y - 700) < 24;
}

// 10/255 of black, then 2/255: 243 of a white 255 is left.
TEST_F(DisplayTest, SidePanelsKeepAbout95PercentPerFrame) {
  ImageSwap swap(stars, MarkedStars());
  const std::vector<double> share = ShareThatShowsThrough();
  const double panels = 245.0 / 255 * 253.0 / 255;
  for (int y = 0; y < ScreenHeight(); y += 3) {
    for (int x : {0, 1, 100, 255, 768, 769, 900, 1023}) {
      ASSERT_NEAR(share[y * ScreenWidth() + x], panels, 1.5 / 255) << x << ", " << y;
    }
  }
}

// The star image lets at most 144 of 255 through (its clear ground, alpha 111).
TEST_F(DisplayTest, FieldKeepsAtMost56PercentUnderTheStars) {
  ASSERT_TRUE(stars) << "stars.png is missing from the content";
  const std::vector<double> share = ShareThatShowsThrough();
  const double field = 144.0 / 255 * 253.0 / 255;
  for (int y = 0; y < ScreenHeight(); y += 3) {
    for (int x = fieldleft; x < fieldright; x += 3) {
      if (NearTheDisc(x, y)) continue;
      ASSERT_LE(share[y * ScreenWidth() + x], field + 1.5 / 255) << x << ", " << y;
    }
  }
}

TEST_F(DisplayTest, BackgroundLeavesWhiteAtFullAlpha) {
  SetColor(10, 20, 30);
  SetAlpha(0.5);
  drawbackground();
  const Probe probe = ProbeDrawingState();
  EXPECT_EQ(probe.inside, (Rgb{255, 255, 255}));
  EXPECT_TRUE(probe.square);
}

// ---- Bars ----

struct BarCase {
  const char* name;
  int heat;
  int shield;
  int x;        // a column of the bar
  int filltop;  // first pixel row of the fill; 600 when empty
  Rgb fill;
};
void PrintTo(const BarCase& c, std::ostream* out) {
  *out << c.name;
}

class BarTest : public DisplayTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, FillStandsOnTheColumnBottomInItsColour) {
  const BarCase& c = GetParam();
  playerheat = c.heat;
  shield = c.shield;
  drawbars();
  const Rgb grey{80, 80, 80};
  EXPECT_EQ(PixelAt(c.x, 99), Rgb{}) << "above the column";
  EXPECT_EQ(PixelAt(c.x, 600), Rgb{}) << "below the column";
  for (int y = 100; y < 600; ++y) {
    if (y == c.filltop - 1) continue;  // the fill's top may end mid-pixel
    ASSERT_EQ(PixelAt(c.x, y), y >= c.filltop ? c.fill : grey) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Fills, BarTest,
                         ::testing::Values(BarCase{"EmptyHeat", 0, 2000, 54, 600, {0, 255, 50}},
                                           BarCase{"HalfHeat", 700, 2000, 41, 350, {127, 127, 50}},
                                           BarCase{"FullHeat", 1400, 2000, 67, 100, {255, 0, 50}},
                                           BarCase{"FullShield", 0, 2000, 970, 100, {0, 255, 255}},
                                           BarCase{"HalfShield", 0, 1000, 957, 350, {0, 127, 255}},
                                           BarCase{"EmptyShield", 0, 0, 983, 600, {0, 0, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, BarsAreTwentyEightWideFortyFromTheEdges) {
  drawbars();  // heat 0, full shield
  EXPECT_EQ(PixelAt(39, 300), Rgb{});
  EXPECT_EQ(PixelAt(40, 300), (Rgb{80, 80, 80}));
  EXPECT_EQ(PixelAt(67, 300), (Rgb{80, 80, 80}));
  EXPECT_EQ(PixelAt(68, 300), Rgb{});
  EXPECT_EQ(PixelAt(955, 300), Rgb{});
  EXPECT_EQ(PixelAt(956, 300), (Rgb{0, 255, 255}));
  EXPECT_EQ(PixelAt(983, 300), (Rgb{0, 255, 255}));
  EXPECT_EQ(PixelAt(984, 300), Rgb{});
}

TEST_F(DisplayTest, LabelsSitJustAboveTheColumns) {
  SetColor(255, 255, 255);
  DrawTextAt("Heat", 39, 80);
  DrawTextAt("Shield", 945, 80);
  const std::vector<std::uint32_t> expected = ReadPicture();
  Cls();
  drawbars();
  const std::vector<std::uint32_t> drawn = ReadPicture();
  int lit = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < ScreenWidth(); ++x) {
      const std::size_t i = y * ScreenWidth() + x;
      ASSERT_EQ(RgbOf(drawn[i]), RgbOf(expected[i])) << x << ", " << y;
      lit += RgbOf(drawn[i]).r > 0;
    }
  }
  EXPECT_GT(lit, 0);
}

TEST_F(DisplayTest, BarsLeaveTheShieldColourCurrent) {
  shield = 1000;
  drawbars();
  const Probe probe = ProbeDrawingState();
  EXPECT_EQ(probe.inside, (Rgb{0, 127, 255}));
  EXPECT_TRUE(probe.square);
}

// ---- Glows ----

TEST_F(DisplayTest, GlowIsFiveTimesTheMaskCentredOnEveryShot) {
  ImageSwap swap(bmask, SolidImage(40, 40, 0xFFFFFFFF));
  for (auto [x, y] : {std::pair{500.0f, 300.0f}, {-50.0f, 600.0f}}) {
    Ref<shot> s = NewObject<shot>();
    s->x = x;
    s->y = y;
    AddLast(shots, s);
  }
  SetColor(0, 255, 255);  // what the bars step leaves
  drawglows();
  const Rgb white{255, 255, 255};
  EXPECT_EQ(PixelAt(500, 300), white);
  for (auto [x, y] : {std::pair{402, 300}, {597, 300}, {500, 202}, {500, 397}}) {
    EXPECT_EQ(PixelAt(x, y), white) << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{398, 300}, {601, 300}, {500, 198}, {500, 401}}) {
    EXPECT_EQ(PixelAt(x, y), Rgb{}) << x << ", " << y;
  }
  // A shot outside the window still throws its glow in.
  EXPECT_EQ(PixelAt(0, 600), white);
  EXPECT_EQ(PixelAt(47, 600), white);
  EXPECT_EQ(PixelAt(52, 600), Rgb{});

  const Probe probe = ProbeDrawingState();
  EXPECT_EQ(probe.inside, white);
  EXPECT_TRUE(probe.square) << "scale back to 1";
}

TEST_F(DisplayTest, NoShotsNoGlowAndScaleStaysOne) {
  ImageSwap swap(bmask, SolidImage(40, 40, 0xFFFFFFFF));
  drawglows();
  for (std::uint32_t p : ReadPicture()) ASSERT_EQ(RgbOf(p), Rgb{});
  EXPECT_TRUE(ProbeDrawingState().square);
}

// ---- Score ----

std::vector<std::uint32_t> PictureOfText(const std::string& text) {
  Cls();
  SetColor(255, 255, 255);
  DrawTextAt(text, 8, 8);
  std::vector<std::uint32_t> picture = ReadPicture();
  Cls();
  return picture;
}

struct ScoreCase {
  int before;
  int after;
  const char* text;
};
void PrintTo(const ScoreCase& c, std::ostream* out) {
  *out << c.before << " shows \"" << c.text << "\"";
}

class ScoreTest : public DisplayTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, ScoreLineShowsTheFlooredScore) {
  const std::vector<std::uint32_t> expected = PictureOfText(GetParam().text);
  playerscore = GetParam().before;
  SetColor(0, 255, 255);
  drawscore();
  EXPECT_EQ(playerscore, GetParam().after);
  EXPECT_EQ(ReadPicture(), expected);
  EXPECT_EQ(ProbeDrawingState().inside, (Rgb{255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreTest,
                         ::testing::Values(ScoreCase{3 - 5, 0, "Score: 0"},  // a hit at 3
                                           ScoreCase{0, 0, "Score: 0"},
                                           ScoreCase{-2147483647, 0, "Score: 0"},
                                           ScoreCase{1230, 1230, "Score: 1230"}));

// ---- Closing ----

TEST_F(DisplayTest, AimingDiscIsCentredOnThePointerAtAlpha178) {
  PushMouseMotion(600, 400);
  drawclosing();
  const int disc = WhiteOverBlack(0.7f);
  ASSERT_EQ(disc, 178);
  EXPECT_TRUE(Near(PixelAt(600, 400), {disc, disc, disc}));
  // Well inside and well outside the 36-pixel disc; its rim is the renderer's business.
  for (auto [x, y] : {std::pair{584, 400}, {615, 400}, {600, 384}, {600, 415}, {589, 389}}) {
    EXPECT_TRUE(Near(PixelAt(x, y), {disc, disc, disc})) << x << ", " << y << PixelAt(x, y);
  }
  for (auto [x, y] : {std::pair{580, 400}, {620, 400}, {600, 380}, {600, 420}, {585, 385}}) {
    EXPECT_EQ(PixelAt(x, y), Rgb{}) << x << ", " << y;
  }
  // Exactly the disc of the 36 by 36 box centred on the pointer, to the pixel.
  const std::vector<std::uint32_t> drawn = ReadPicture();
  Cls();
  SetAlpha(0.7f);
  DrawOval(582, 382, 36, 36);
  SetAlpha(1);
  EXPECT_EQ(drawn, ReadPicture());
}

TEST_F(DisplayTest, ClosingDarkensEverythingByTwoOf255AndEndsInWhite) {
  FillPicture(255, 255, 255);
  SetColor(140, 114, 50);
  SetAlpha(0.3);
  drawclosing();
  for (auto [x, y] : {std::pair{0, 0}, {100, 500}, {512, 100}, {1023, 767}}) {
    EXPECT_TRUE(Near(PixelAt(x, y), {253, 253, 253})) << x << ", " << y << PixelAt(x, y);
  }
  const Probe probe = ProbeDrawingState();
  EXPECT_EQ(probe.inside, (Rgb{255, 255, 255}));
  EXPECT_TRUE(probe.square);
}

}  // namespace
