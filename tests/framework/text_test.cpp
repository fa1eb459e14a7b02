// The built-in font: its glyphs, how text is laid out and how it scales.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/graphics/font.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

namespace {

class TextTest : public HeadlessDisplayTest {};

// Row bytes hold the leftmost pixel in the top bit, so x = 0 tests 0x80 and x = 7 tests 0x01.
bool GlyphBit(int code, int x, int y) {
  return GlyphRow(code, y) & (0x80 >> x);
}

TEST(FontTest, EveryPrintableCodeHasItsOwnGlyph) {
  // Whole glyphs are compared as their row lists, so a set insert that fails means two codes share
  // every row.
  std::set<std::vector<int>> seen;
  for (int code = kFirstGlyphCode; code < kFirstGlyphCode + kGlyphCount; ++code) {
    std::vector<int> rows;
    int set_pixels = 0;
    for (int y = 0; y < kGlyphHeight; ++y) {
      rows.push_back(GlyphRow(code, y));
      for (int x = 0; x < kGlyphWidth; ++x) set_pixels += GlyphBit(code, x, y);
    }
    // Space is the only code in the range allowed to be blank.
    if (code == ' ') {
      EXPECT_EQ(set_pixels, 0);
      continue;
    }
    EXPECT_GT(set_pixels, 0) << "code " << code;
    EXPECT_TRUE(seen.insert(rows).second) << "code " << code << " repeats another glyph";
  }
  // Codes just outside the glyph range read back as empty rows instead of failing.
  EXPECT_EQ(GlyphRow(31, 8), 0);
  EXPECT_EQ(GlyphRow(128, 8), 0);
}

TEST(FontTest, LettersAndDigitsSitOnOneBaselineWithRoomBetweenThem) {
  // Row 12 is the baseline: each listed character must reach it and leave every row below empty;
  // characters left out of the list are not held to this.
  const char* const standing = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789abcdefhiklmnorstuvwxz";
  for (const char* p = standing; *p; ++p) {
    EXPECT_NE(GlyphRow(*p, 12), 0) << *p << " should reach the baseline";
    for (int y = 13; y < kGlyphHeight; ++y) EXPECT_EQ(GlyphRow(*p, y), 0) << *p;
  }
  for (const char* p = "gjpqy"; *p; ++p) EXPECT_NE(GlyphRow(*p, 14), 0) << *p << " descends";
  // Column 7 stays blank in every glyph but the underscore, so glyphs drawn 8 pixels apart always
  // have a pixel of space between them.
  for (int code = '!'; code < 127; ++code) {
    if (code == '_') continue;  // the underscore runs on into its neighbours
    for (int y = 0; y < kGlyphHeight; ++y) EXPECT_FALSE(GlyphBit(code, 7, y)) << code;
  }
}

TEST_F(TextTest, AGlyphScaledFourTimesStaysBlocky) {
  SetDrawScale(4, 4);
  DrawTextAt("R", 100, 100);
  const std::vector<std::uint32_t> picture = ReadPicture();
  for (int gy = 0; gy < kGlyphHeight; ++gy) {
    for (int gx = 0; gx < kGlyphWidth; ++gx) {
      const std::uint32_t expected = GlyphBit('R', gx, gy) ? 0xffffffffu : 0xff000000u;
      for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
          // The picture is 1024 pixels wide and read row by row; glyph pixel (gx, gy) covers the 4
          // by 4 block from (100 + 4gx, 100 + 4gy).
          const int x = 100 + gx * 4 + dx, y = 100 + gy * 4 + dy;
          ASSERT_EQ(picture[y * 1024 + x], expected) << "glyph pixel " << gx << "," << gy;
        }
      }
    }
  }
}

TEST_F(TextTest, TextIsTintedByTheColour) {
  SetColor(255, 0, 0);
  DrawTextAt("H", 10, 10);
  const std::vector<std::uint32_t> picture = ReadPicture();
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      // Lit pixels take the colour red as opaque 0xffff0000; the rest keep the cleared black.
      const std::uint32_t expected = GlyphBit('H', x, y) ? 0xffff0000u : 0xff000000u;
      EXPECT_EQ(picture[(10 + y) * 1024 + 10 + x], expected) << x << "," << y;
    }
  }
}

// Draws text alone on a cleared picture and returns what it drew.
std::vector<std::uint32_t> Render(const String& text, float x, float y) {
  Cls();
  DrawTextAt(text, x, y);
  return ReadPicture();
}

TEST_F(TextTest, CodesWithoutAGlyphTakeNoRoom) {
  const std::vector<std::uint32_t> plain = Render("AB", 40, 40);
  // Each string mixes codes below 32 or above 127 with A and B; since those codes neither draw nor
  // move the pen, the picture matches plain AB.
  for (const String& text : {String("A\x01"
                                    "B"),
                             String("A\x80\xe9\xff"
                                    "B"),
                             String("\x1f"
                                    "AB\n")}) {
    EXPECT_TRUE(Render(text, 40, 40) == plain) << "with codes outside 32..127";
  }
  const std::vector<std::uint32_t> empty = Render("", 40, 40);
  EXPECT_FALSE(Render(String("\x7f"), 40, 40) == empty) << "127 has a glyph";
  // The length 3 is given so the leading zero byte is kept in the string rather than ending it.
  EXPECT_TRUE(Render(String("\x00\x10\xc8", 3), 40, 40) == empty);
}

TEST_F(TextTest, ThePenFollowsTheRotation) {
  SetDrawRotation(90);
  Cls();
  DrawTextAt("A", 400, 400);
  DrawTextAt("B", 400, 408);  // 8 * (ix, jx) = (0, 8) at 90 degrees
  const std::vector<std::uint32_t> apart = ReadPicture();
  EXPECT_TRUE(Render("AB", 400, 400) == apart);
}

TEST_F(TextTest, WidthIsEightPerDrawableCharacterAtAnyScale) {
  struct Case {
    String text;
    int width;
  };
  // Width ignores the scale and counts 8 for each code from 32 to 127: "Score: 120" has 10 such
  // codes, giving 80.
  const Case cases[] = {{"", 0},
                        {"Heat", 32},
                        {"Shield", 48},
                        {" ", 8},
                        {"A\x01"
                         "B",
                         16},
                        {String("\x00", 1), 0},
                        {"\x7f", 8},
                        {"\x80\xe9\xff", 0},
                        {"Score: 120", 80}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextPixelWidth(c.text), c.width) << c.text;
    SetDrawScale(3, 2);
    EXPECT_EQ(TextPixelWidth(c.text), c.width) << c.text << " scaled";
    SetDrawScale(1, 1);
  }
}

}  // namespace
