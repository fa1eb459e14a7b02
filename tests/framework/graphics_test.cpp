// The drawing state and primitives, read back from the persistent picture.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/testing.h"

#include "tests/framework/headless_display.h"

namespace {

// The fixture opens the headless display with alpha blending, and its TearDown puts rotation and
// scale back.
class GraphicsTest : public HeadlessDisplayTest {};

// w * h pixels, each set to one 0xAARRGGBB value.
ImageRef SolidImage(int w, int h, std::uint32_t argb) {
  const std::vector<std::uint32_t> pixels(w * h, argb);
  return CreateImageFromPixels(w, h, pixels.data());
}

// Alpha is ignored, so the cleared picture's 0xff000000 counts as dark.
bool IsLit(int x, int y) {
  return (PicturePixel(x, y) & 0xffffff) != 0;
}

struct Point {
  int x, y;
};

// Where a transformed shape must and must not have drawn: sample points a pixel inside
// and a pixel outside its expected edges.
struct Footprint {
  const char* what;
  double rotation, scale_x, scale_y;
  std::vector<Point> lit;
  std::vector<Point> dark;
};

// Every sample is checked, so one report can name several misplaced edges.
void ExpectFootprint(const Footprint& f) {
  for (const Point& p : f.lit)
    EXPECT_TRUE(IsLit(p.x, p.y)) << f.what << " at " << p.x << "," << p.y;
  for (const Point& p : f.dark) {
    EXPECT_FALSE(IsLit(p.x, p.y)) << f.what << " at " << p.x << "," << p.y;
  }
}

// Unturned, the rectangle covers x 200..239 and y 200..219, so (238, 218) is lit and (241, 210) is
// dark. At scale 2x1.5 it covers x 200..279 and y 200..229.
TEST_F(GraphicsTest, RectanglesGoThroughTheTransform) {
  // DrawRect(200, 200, 40, 20): local corners (0, 0) and (40, 20).
  const Footprint cases[] = {
      {"plain", 0, 1, 1, {{201, 201}, {238, 218}}, {{199, 210}, {241, 210}, {220, 221}}},
      {"scaled 2x1.5", 0, 2, 1.5, {{201, 201}, {278, 228}}, {{281, 210}, {240, 231}}},
      // 90 degrees clockwise: local +x points down the screen, local +y to the left.
      {"rotated 90", 90, 1, 1, {{199, 201}, {181, 238}}, {{201, 210}, {190, 242}, {178, 220}}},
      {"rotated 180", 180, 1, 1, {{199, 199}, {162, 182}}, {{201, 190}, {180, 201}}},
  };
  // Cls between cases keeps one footprint from lighting another's samples.
  for (const Footprint& f : cases) {
    Cls();
    SetDrawRotation(f.rotation);
    SetDrawScale(f.scale_x, f.scale_y);
    DrawRect(200, 200, 40, 20);
    ExpectFootprint(f);
  }
}

TEST_F(GraphicsTest, RectanglesOfNegativeOrZeroSize) {
  // The rectangle spans x 160..199 and y 180..199.
  DrawRect(200, 200, -40, -20);  // corners (0, 0) and (-40, -20): up and to the left
  ExpectFootprint({"negative", 0, 1, 1, {{161, 181}, {198, 198}}, {{201, 190}, {180, 201}}});
  Cls();
  DrawRect(300, 300, 0, 20);  // a bar of height 0 in the bars step draws nothing
  DrawRect(320, 300, 20, 0);
  // Samples on both sides of each zero-sized bar's edge stay dark.
  for (const Point& p : {Point{300, 310}, Point{299, 310}, Point{330, 300}, Point{330, 299}}) {
    EXPECT_FALSE(IsLit(p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(GraphicsTest, ImagesLandWithTheirHandleOnThePoint) {
  const ImageRef image = SolidImage(20, 10, 0xffff0000);
  // Centring sets the handle to (10, 5).
  CentreImageHandle(image);
  // Centred handle at (300, 300): local rectangle (-10, -5)..(10, 5).
  const Footprint cases[] = {
      {"plain",
       0,
       1,
       1,
       {{291, 296}, {308, 303}},
       {{288, 300}, {311, 300}, {300, 293}, {300, 306}}},
      {"scaled 2", 0, 2, 2, {{281, 291}, {318, 308}}, {{278, 300}, {321, 300}, {300, 288}}},
      {"rotated 90", 90, 1, 1, {{296, 291}, {303, 308}}, {{293, 300}, {306, 300}, {300, 288}}},
      {"rotated 90 scaled 2x1", 90, 2, 1, {{296, 281}, {303, 318}}, {{293, 300}, {300, 278}}},
  };
  for (const Footprint& f : cases) {
    Cls();
    SetDrawRotation(f.rotation);
    SetDrawScale(f.scale_x, f.scale_y);
    DrawImageAt(image, 300, 300);
    ExpectFootprint(f);
  }
}

TEST_F(GraphicsTest, AnUncentredImageHangsFromItsTopLeftCorner) {
  const ImageRef image = SolidImage(8, 8, 0xff00ff00);
  DrawImageAt(image, 50, 60);
  EXPECT_EQ(PicturePixel(50, 60), 0xff00ff00u);
  EXPECT_EQ(PicturePixel(57, 67), 0xff00ff00u);
  EXPECT_EQ(PicturePixel(49, 60), 0xff000000u);
  EXPECT_EQ(PicturePixel(58, 67), 0xff000000u);
}

TEST_F(GraphicsTest, ColourAndAlphaModulateEveryPixel) {
  const ImageRef white = SolidImage(4, 4, 0xffffffff);
  // White times (255, 128, 0) gives 0xffff8000, and the rectangle gets the same colour.
  SetColor(255, 128, 0);
  DrawImageAt(white, 10, 10);
  DrawRect(20, 10, 4, 4);
  EXPECT_EQ(PicturePixel(11, 11), 0xffff8000u);
  EXPECT_EQ(PicturePixel(21, 11), 0xffff8000u);

  // A half-transparent texel at drawing alpha 0.5 covers a quarter.
  const ImageRef half = SolidImage(4, 4, 0x80ffffff);
  SetColor(255, 255, 255);
  SetAlpha(0.5);
  DrawImageAt(half, 30, 10);
  SetAlpha(1);
  // Coverage is about 0.5 * 128/255, near 0.25, so red over black is about 64.
  EXPECT_NEAR(RedOf(PicturePixel(31, 11)), 255 * 0.25, 2);
}

TEST_F(GraphicsTest, ChannelsAreClampedTo255) {
  // 300 clamps to 255 and -5 to 0, giving 0xffff0080.
  SetColor(300, -5, 128);
  DrawRect(0, 0, 4, 4);
  EXPECT_EQ(PicturePixel(1, 1), 0xffff0080u);
}

// Black at the given alpha over a grey of 200. The alpha is held as trunc(a * 255), so
// 0.042 acts as 10/255 (not the 11/255 that rounding would give); the software renderer
// then truncates the blended value.
TEST_F(GraphicsTest, AlphaIsHeldWithEightBitsTruncated) {
  struct Case {
    double alpha;
    int expected;
  };
  const Case cases[] = {
      {0.042, 192},  // 200 * 245 / 255 = 192.2
      {0.01, 198},   // 200 * 253 / 255 = 198.4
      {0.7, 60},     // 200 * 77 / 255 = 60.4
      {1.0, 0},     {2.0, 0},    {std::numeric_limits<double>::infinity(), 0},
      {0.0, 200},   {-1.0, 200}, {std::numeric_limits<double>::quiet_NaN(), 200},
  };
  for (const Case& c : cases) {
    // Each case first repaints full-alpha grey, so the cases never stack.
    SetAlpha(1);
    SetColor(200, 200, 200);
    DrawRect(0, 0, 10, 10);
    SetAlpha(c.alpha);
    SetColor(0, 0, 0);
    DrawRect(0, 0, 10, 10);
    EXPECT_EQ(RedOf(PicturePixel(5, 5)), c.expected) << "alpha " << c.alpha;
  }
  SetAlpha(1);
}

TEST_F(GraphicsTest, RepeatedDarkLayersReachBlack) {
  SetColor(255, 255, 255);
  DrawRect(0, 0, 10, 10);
  SetColor(0, 0, 0);
  SetAlpha(0.042);
  // With truncation, v * 245 / 255 is below v for any v above 0, so each layer lowers a channel by
  // at least 1 (1 * 245 / 255 truncates to 0). White reaches 0 within 255 of the 400 layers.
  for (int i = 0; i < 400; ++i) DrawRect(0, 0, 10, 10);
  SetAlpha(1);
  EXPECT_EQ(PicturePixel(5, 5), 0xff000000u);
}

TEST_F(GraphicsTest, ThePictureOutlivesPresents) {
  SetColor(255, 0, 0);
  DrawRect(10, 10, 10, 10);
  // Presents keep the picture, while Cls clears it to opaque black.
  PresentFrame(-1);
  SetColor(0, 0, 255);
  DrawRect(30, 10, 10, 10);
  PresentFrame(-1);
  PresentFrame(1);
  EXPECT_EQ(PicturePixel(15, 15), 0xffff0000u);
  EXPECT_EQ(PicturePixel(35, 15), 0xff0000ffu);
  Cls();
  EXPECT_EQ(PicturePixel(15, 15), 0xff000000u);
  EXPECT_EQ(PicturePixel(35, 15), 0xff000000u);
}

TEST_F(GraphicsTest, OvalsFillTheInscribedEllipse) {
  SetColor(255, 255, 255);
  // Centre (518, 518), radius 18. Pixel (504, 504) has its centre about 19.1 from the middle,
  // which puts it outside.
  DrawOval(500, 500, 36, 36);
  EXPECT_TRUE(IsLit(518, 518));  // centre
  for (const Point& p : {Point{501, 518}, Point{534, 518}, Point{518, 501}, Point{518, 534}}) {
    EXPECT_TRUE(IsLit(p.x, p.y)) << p.x << "," << p.y;
  }
  for (const Point& p : {Point{500, 500}, Point{535, 500}, Point{500, 535}, Point{535, 535},
                         Point{504, 504}, Point{531, 531}}) {
    EXPECT_FALSE(IsLit(p.x, p.y)) << p.x << "," << p.y;
  }
  // Round, not polygonal: a point just inside the circle at 45 degrees is covered.
  const int d = static_cast<int>(518 + 16.5 * std::cos(M_PI / 4));
  EXPECT_TRUE(IsLit(d, d));

  Cls();
  // Centre (130, 110) with semi-axes 30 and 10.
  DrawOval(100, 100, 60, 20);  // wide: reaches the box's sides, not its corners
  EXPECT_TRUE(IsLit(101, 110));
  EXPECT_TRUE(IsLit(158, 110));
  EXPECT_FALSE(IsLit(130, 98));
  EXPECT_FALSE(IsLit(130, 121));
  EXPECT_FALSE(IsLit(103, 102));
}

TEST_F(GraphicsTest, SolidBlendingReplacesWhatIsBelow) {
  SetColor(200, 200, 200);
  DrawRect(0, 0, 10, 10);
  // Solid blending replaces the pixels and ignores the 0.042 alpha.
  SetBlend(kBlendSolid);
  SetColor(0, 0, 0);
  SetAlpha(0.042);
  DrawRect(0, 0, 10, 10);
  SetAlpha(1);
  EXPECT_EQ(RedOf(PicturePixel(5, 5)), 0);
}

TEST_F(GraphicsTest, AnImageLetGoRightAfterItsDrawStillShows) {
  // Each temporary image reference is dropped right after its draw call.
  DrawImageAt(SolidImage(4, 4, 0xff0000ff), 10, 10);
  DrawImageAt(SolidImage(4, 4, 0xff00ff00), 20, 10);
  EXPECT_EQ(PicturePixel(11, 11), 0xff0000ffu);
  EXPECT_EQ(PicturePixel(21, 11), 0xff00ff00u);
}

TEST_F(GraphicsTest, NullImagesAreIgnored) {
  const ImageRef none;
  EXPECT_EQ(GetImageWidth(none), 0);
  EXPECT_EQ(GetImageHeight(none), 0);
  CentreImageHandle(none);
  EXPECT_EQ(ImageHandleX(none), 0);
  DrawImageAt(none, 10, 10);
  EXPECT_EQ(PicturePixel(10, 10), 0xff000000u);
  // A zero width gives no image.
  EXPECT_EQ(CreateImageFromPixels(0, 4, nullptr), nullptr);
}

TEST_F(GraphicsTest, CentringHalvesTheSize) {
  const ImageRef streak = SolidImage(42, 17, 0xffffffff);
  EXPECT_EQ(ImageHandleX(streak), 0);
  CentreImageHandle(streak);
  EXPECT_EQ(GetImageWidth(streak), 42);
  EXPECT_EQ(GetImageHeight(streak), 17);
  // The handle keeps halves, so 17 / 2 is 8.5, not rounded.
  EXPECT_EQ(ImageHandleX(streak), 21.0f);
  EXPECT_EQ(ImageHandleY(streak), 8.5f);
}

TEST_F(GraphicsTest, WithoutDrawingNothingTouchesThePicture) {
  SetColor(255, 255, 255);
  DrawRect(0, 0, 10, 10);
  HeadlessOptions no_draw;
  // With draw off, neither drawing nor Cls nor presenting touches the picture, so only the first
  // rectangle stays lit.
  no_draw.draw = false;
  UseHeadless(no_draw);
  DrawRect(20, 0, 10, 10);
  DrawOval(40, 0, 10, 10);
  DrawImageAt(SolidImage(4, 4, 0xffffffff), 60, 0);
  DrawTextAt("X", 80, 0);
  Cls();
  PresentFrame(-1);
  UseHeadless(HeadlessOptions{});
  EXPECT_TRUE(IsLit(5, 5));
  for (int x : {25, 45, 61, 83}) EXPECT_FALSE(IsLit(x, 5)) << x;
}

TEST_F(GraphicsTest, ANewDisplayStartsWhiteOpaqueAndUntransformed) {
  SetColor(10, 20, 30);
  SetAlpha(0.5);
  SetDrawRotation(45);
  SetDrawScale(3, 3);
  // Reopening resets colour, alpha, rotation and scale.
  OpenGraphics(1024, 768, 0, 60, 0);
  EXPECT_EQ(ScreenWidth(), 1024);
  EXPECT_EQ(ScreenHeight(), 768);
  DrawRect(10, 10, 4, 4);
  EXPECT_EQ(PicturePixel(11, 11), 0xffffffffu);
  // (15, 11) stays dark, so the earlier 3x scale no longer applies.
  EXPECT_EQ(PicturePixel(15, 11), 0xff000000u);
}

}  // namespace
