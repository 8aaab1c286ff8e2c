/*
 * Registers embedded pictures under names, looks them up as cairo surfaces and checks size and
 * pixels. Registered images outlive a test's body, so the fixture releases them after each test.
 * The lookup of a name not yet registered counts on that empty start.
 */
#include "imagereg/image_registry.h"

#include <gtest/gtest.h>

#include "pixels.h"

namespace {

class ImageRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseResourceImages(); }
};

constexpr const char* kButtonImages[] = {"velimg.rotate", "velimg.swap", "velimg.arrowL",
                                         "velimg.arrowR"};

}  // namespace

TEST_F(ImageRegistryTest, ButtonImagesAreSixteenPixelsScaled) {
  // At 120 dpi the side is 16 * 120 / 96 = 20. Each pass registers the same names again at the new
  // size.
  for (const auto& [dpi, size] : {std::pair{96.0, 16}, {120.0, 20}, {144.0, 24}}) {
    SCOPED_TRACE(dpi);
    RegisterButtonImages(ScalingForDpi(dpi));
    for (const char* name : kButtonImages) {
      SCOPED_TRACE(name);
      cairo_surface_t* image = ResourceImage(name);
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(Width(image), size);
      EXPECT_EQ(Height(image), size);
      EXPECT_EQ(PixelAt(image, 0, 0).a, 0);
      int opaque = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) opaque += PixelAt(image, x, y).a > 200;
      // More solid pixels than one row holds, over 16 of 256 at 96 dpi, rule out a blank picture.
      EXPECT_GT(opaque, size);
    }
  }
}

TEST_F(ImageRegistryTest, UnknownNamesRegisterAndFindNothing) {
  EXPECT_EQ(ResourceImage("velimg.rotate"), nullptr);
  RegisterResourceImage("FPG_NOTHING", "velimg.nothing", 16);
  EXPECT_EQ(ResourceImage("velimg.nothing"), nullptr);
  RegisterResourceImage("FPG_SWAP", "velimg.tiny", 0);
  EXPECT_EQ(ResourceImage("velimg.tiny"), nullptr);
}

TEST_F(ImageRegistryTest, ColourOfTheFirstPixelBecomesTransparent) {
  // The wooden board has no alpha and a light square at (0, 0): every light pixel is masked.
  RegisterResourceImage("PNG_BOARD", "test.board", 320);
  cairo_surface_t* image = ResourceImage("test.board");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(image), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(PixelAt(image, 10, 10).a, 0);
  // Eight squares across 320 pixels are 40 each: (90, 250) is column 2, row 6, light like (0, 0);
  // (50, 10) is column 1, row 0, dark.
  EXPECT_EQ(PixelAt(image, 90, 250).a, 0);
  EXPECT_EQ(PixelAt(image, 50, 10), (Argb{255, 181, 136, 99}));
}

TEST_F(ImageRegistryTest, RegisteringANameAgainReplacesTheImage) {
  RegisterResourceImage("FPG_LEFT", "velimg.arrowL", 16);
  RegisterResourceImage("FPG_RIGHT", "velimg.arrowL", 32);
  EXPECT_EQ(Width(ResourceImage("velimg.arrowL")), 32);
  ReleaseResourceImages();
  EXPECT_EQ(ResourceImage("velimg.arrowL"), nullptr);
}
