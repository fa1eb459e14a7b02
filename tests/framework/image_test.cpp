// PNG decoding and image loading.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/graphics/images.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"
#include "tests/framework/png_writer.h"

namespace {

using Rgba = std::vector<std::uint8_t>;

// One table row for the decode test: the PNG that EncodePng should write, and the exact RGBA bytes
// DecodePng must turn it into. The `what` text labels any failure.
struct DecodeCase {
  const char* what;
  PngSpec spec;
  Rgba expected;  // 2 pixels, RGBA
};

// Every decode case is two pixels wide. Height is left at PngSpec's default, and the decode test
// checks that it comes back as 1.
PngSpec Spec(int colour_type, int bit_depth, std::vector<std::uint8_t> data) {
  PngSpec spec;
  spec.width = 2;
  spec.colour_type = colour_type;
  spec.bit_depth = bit_depth;
  spec.data = std::move(data);
  return spec;
}

std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  cases.push_back({"RGBA 8",
                   Spec(PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4, 250, 251, 252, 0}),
                   {1, 2, 3, 4, 250, 251, 252, 0}});
  // An RGB source has no alpha, so each pixel gets alpha 255 appended after its three channels.
  cases.push_back({"RGB 8 gains opaque alpha",
                   Spec(PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}),
                   {10, 20, 30, 255, 40, 50, 60, 255}});
  cases.push_back(
      {"grey 8", Spec(PNG_COLOR_TYPE_GRAY, 8, {7, 200}), {7, 7, 7, 255, 200, 200, 200, 255}});
  cases.push_back({"grey and alpha 8",
                   Spec(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 128, 255, 1}),
                   {90, 90, 90, 128, 255, 255, 255, 1}});
  // At 1 bit per pixel, 0x40 is 0100 0000. The first bit (0) becomes black and the second bit (1)
  // becomes white, scaled up to 255. The remaining padding bits of the byte are ignored.
  cases.push_back(
      {"grey 1 bit", Spec(PNG_COLOR_TYPE_GRAY, 1, {0x40}), {0, 0, 0, 255, 255, 255, 255, 255}});
  // Each 16-bit channel is stored big-endian, and only its high byte survives. For example 0x12ff
  // becomes 0x12, 0x3400 becomes 0x34, alpha 0xffff becomes 0xff, 0x0001 becomes 0x00 and 0x8000
  // becomes 0x80.
  cases.push_back({"RGBA 16 keeps the high bytes",
                   Spec(PNG_COLOR_TYPE_RGB_ALPHA, 16,
                        {0x12, 0xff, 0x34, 0x00, 0x56, 0x80, 0xff, 0xff,  //
                         0x00, 0x01, 0xab, 0xcd, 0xfe, 0xff, 0x80, 0x00}),
                   {0x12, 0x34, 0x56, 0xff, 0x00, 0xab, 0xfe, 0x80}});
  // The data holds indices 1 then 0. Entry 1 is (40, 50, 60) with per-entry alpha 77. Entry 0 is
  // (1, 2, 3) with alpha 255.
  DecodeCase palette{"palette with alpha",
                     Spec(PNG_COLOR_TYPE_PALETTE, 8, {1, 0}),
                     {40, 50, 60, 77, 1, 2, 3, 255}};
  palette.spec.palette = {{1, 2, 3}, {40, 50, 60}};
  palette.spec.palette_alpha = {255, 77};
  cases.push_back(palette);
  // The key colour (5, 6, 7) matches only the second pixel, so that pixel's alpha becomes 0. The
  // first pixel stays opaque.
  DecodeCase keyed{"RGB with a transparent colour",
                   Spec(PNG_COLOR_TYPE_RGB, 8, {9, 9, 9, 5, 6, 7}),
                   {9, 9, 9, 255, 5, 6, 7, 0}};
  keyed.spec.has_key_colour = true;
  keyed.spec.key_colour.red = 5;
  keyed.spec.key_colour.green = 6;
  keyed.spec.key_colour.blue = 7;
  cases.push_back(keyed);
  return cases;
}

// Each case goes through EncodePng and then DecodePng. The ASSERT stops the whole test at the
// first case that fails to decode, so the later cases are not reported.
TEST(PngDecodeTest, EveryStoredFormatBecomesEightBitRgba) {
  for (const DecodeCase& c : DecodeCases()) {
    const std::vector<unsigned char> png = EncodePng(c.spec);
    DecodedImage image;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), image)) << c.what;
    EXPECT_EQ(image.width, 2) << c.what;
    EXPECT_EQ(image.height, 1) << c.what;
    EXPECT_EQ(image.rgba, c.expected) << c.what;
  }
}

// Pixel (x, y) is (x, y, x ^ y, 255) as bytes, stored row by row. The same data therefore serves
// as both the encoder's input and the decoder's expected output. Any coordinate above 255 would
// wrap around.
PngSpec Gradient(int w, int h, bool interlaced) {
  PngSpec spec;
  spec.width = w;
  spec.height = h;
  spec.interlaced = interlaced;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      spec.data.insert(spec.data.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                         static_cast<std::uint8_t>(x ^ y), 255});
    }
  }
  return spec;
}

// The sizes 13 and 9 are not multiples of 8, so the interlace passes cover partial blocks. The
// decoder must still rebuild the plain row order exactly.
TEST(PngDecodeTest, InterlacedImagesComeOutInRowOrder) {
  const PngSpec spec = Gradient(13, 9, true);
  const std::vector<unsigned char> png = EncodePng(spec);
  DecodedImage image;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), image));
  EXPECT_EQ(image.rgba, spec.data);
}

TEST(PngDecodeTest, AnythingButAWholeValidPngIsRefused) {
  const std::vector<unsigned char> good = EncodePng(Gradient(16, 16, false));
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing", {}});
  cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}});
  // The first 8 bytes of a PNG are its signature.
  cases.push_back({"the signature alone", {good.begin(), good.begin() + 8}});
  // 33 bytes is the 8-byte signature plus the IHDR chunk: 4 bytes of length, 4 of type, 13 of data
  // and 4 of CRC.
  cases.push_back({"the header alone", {good.begin(), good.begin() + 33}});
  // Dropping 30 bytes removes the 12-byte IEND chunk and the last 18 bytes of the image data.
  cases.push_back({"cut in the image data", {good.begin(), good.end() - 30}});
  std::vector<unsigned char> corrupt = good;
  corrupt[40] ^= 0x55;  // inside the first chunk after the header: its CRC no longer holds
  cases.push_back({"a corrupt chunk", corrupt});
  std::vector<unsigned char> wrong_signature = good;
  wrong_signature[1] = 'Q';
  cases.push_back({"a wrong signature", wrong_signature});
  for (const Case& c : cases) {
    DecodedImage image;
    // The width is preset to 99 so the next check proves that a refusal resets the output, rather
    // than merely leaving it untouched.
    image.width = 99;
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), image)) << c.what;
    EXPECT_EQ(image.width, 0) << c.what;
    EXPECT_TRUE(image.rgba.empty()) << c.what;
  }
}

// Registered content must outlive the registry, which keeps only a pointer.
const std::vector<unsigned char>& Keep(std::vector<unsigned char> bytes) {
  // A deque never moves its existing elements on emplace_back, so pointers from earlier
  // registrations stay valid. The static storage lives until the program exits.
  static std::deque<std::vector<unsigned char>> kept;
  return kept.emplace_back(std::move(bytes));
}

// SetUp gives each test a headless display with alpha blending. TearDown puts the default image
// flags back to 0, because one test changes them.
class ImageLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenHeadlessDisplay();
    SetBlend(kBlendAlpha);
  }
  void TearDown() override { SetDefaultImageFlags(0); }
};

TEST_F(ImageLoadTest, EmbeddedPngsLoadWithTheirSizeAndAHandleAtTheCorner) {
  PngSpec spec = Gradient(42, 17, false);
  const auto& bytes = Keep(EncodePng(spec));
  RegisterEmbeddedFile("image-test-streak.png", bytes.data(), bytes.size());
  // The `incbin::` prefix selects a registered embedded file. Flags of -1 mean "use the default
  // image flags", as TheDefaultFlagsChooseFiltering shows.
  const ImageRef image = LoadImageResource("incbin::image-test-streak.png", -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(GetImageWidth(image), 42);
  EXPECT_EQ(GetImageHeight(image), 17);
  EXPECT_EQ(ImageHandleX(image), 0);
  EXPECT_EQ(ImageHandleY(image), 0);
  DrawImageAt(image, 100, 200);
  // Pixels read back as 0xAARRGGBB. Image pixel (5, 3) is (5, 3, 5^3 = 6), giving 0xff050306. The
  // corner (41, 16) is (0x29, 0x10, 41^16 = 57 = 0x39).
  EXPECT_EQ(PicturePixel(100 + 5, 200 + 3), 0xff050306u);  // (x, y, x ^ y)
  EXPECT_EQ(PicturePixel(100 + 41, 200 + 16), 0xff291039u);
}

TEST_F(ImageLoadTest, FilesOnDiskLoadToo) {
  const std::vector<unsigned char> bytes = EncodePng(Gradient(3, 5, false));
  const std::string path = ::testing::TempDir() + "image-test.png";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  const ImageRef image = LoadImageResource(path, -1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(GetImageWidth(image), 3);
  EXPECT_EQ(GetImageHeight(image), 5);
  std::remove(path.c_str());
}

TEST_F(ImageLoadTest, UnreadableContentGivesNull) {
  const auto& text = Keep({'n', 'o', 't', ' ', 'p', 'n', 'g'});
  RegisterEmbeddedFile("image-test-text.png", text.data(), text.size());
  const auto& empty = Keep({});
  RegisterEmbeddedFile("image-test-empty.png", empty.data(), empty.size());
  // The URLs cover non-PNG content, empty content, a name that differs only in the capital I (so
  // lookup is case-sensitive), an unregistered name and a missing disk path. Each one must give
  // null.
  for (const char* url :
       {"incbin::image-test-text.png", "incbin::image-test-empty.png",
        "incbin::Image-test-text.png", "incbin::no-such-image.png", "/no/such/file.png"}) {
    EXPECT_EQ(LoadImageResource(url, -1), nullptr) << url;
  }
}

// A 2x1 image of black and white pixels, drawn 8 times as wide: filtered images blend
// between the texels, unfiltered ones keep hard blocks.
int MiddleRedWhenStretched(int flags) {
  // Packed as 0xAARRGGBB: opaque black, then opaque white.
  const std::uint32_t pixels[2] = {0xff000000, 0xffffffff};
  const ImageRef image = CreateImageFromPixels(2, 1, pixels, flags);
  Cls();
  // At scale 8 the image covers 16x8 pixels, with the texel boundary at x = 8. Pixel (6, 4) lies
  // in the black texel, so an unfiltered draw reads red 0. A filtered draw blends toward white
  // there and reads a red between 0 and 255.
  SetDrawScale(8, 8);
  DrawImageAt(image, 0, 0);
  // The scale is restored so that later draws in the same test are at 1:1.
  SetDrawScale(1, 1);
  return RedOf(PicturePixel(6, 4));
}

// Flags 0 and -1 both draw hard blocks while the default is 0. After the default changes, -1
// follows it, but an explicit 0 does not.
TEST_F(ImageLoadTest, TheDefaultFlagsChooseFiltering) {
  EXPECT_EQ(MiddleRedWhenStretched(0), 0);
  EXPECT_EQ(MiddleRedWhenStretched(-1), 0);
  EXPECT_GT(MiddleRedWhenStretched(kImageFlagFiltered), 0);
  EXPECT_LT(MiddleRedWhenStretched(kImageFlagFiltered), 255);
  SetDefaultImageFlags(kImageFlagFiltered);
  EXPECT_GT(MiddleRedWhenStretched(-1), 0);
  EXPECT_EQ(MiddleRedWhenStretched(0), 0) << "explicit flags win";
}

TEST_F(ImageLoadTest, TransparentTexelsLeaveThePictureAlone) {
  SetColor(0, 0, 200);
  DrawRect(0, 0, 10, 10);
  SetColor(255, 255, 255);
  // The four texels are red with alpha 0, opaque red, red with alpha 0x80, and fully transparent
  // black.
  const std::uint32_t pixels[4] = {0x00ff0000, 0xffff0000, 0x80ff0000, 0x00000000};
  DrawImageAt(CreateImageFromPixels(4, 1, pixels), 0, 0);
  // 0xff0000c8 is the untouched blue-200 rectangle.
  EXPECT_EQ(PicturePixel(0, 0), 0xff0000c8u);
  EXPECT_EQ(PicturePixel(1, 0), 0xffff0000u);
  // Alpha 0x80 is about 0.502, so red comes out near 255 * 0.502 ≈ 128 and blue near 200 * 0.498 ≈
  // 100.
  EXPECT_NEAR(RedOf(PicturePixel(2, 0)), 128, 2);
  EXPECT_NEAR(BlueOf(PicturePixel(2, 0)), 100, 2);
  EXPECT_EQ(PicturePixel(3, 0), 0xff0000c8u);
}

}  // namespace
