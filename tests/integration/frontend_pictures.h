// Screenshots of the real program compared, at half size, with the committed pictures
// tests/integration/expected/frontend_*.png. A control that moves, a text that is missing or
// spills out of its box changes enough pixels to fail. PLOTSTEAD_UPDATE_EXPECTED=1 rewrites the
// expected pictures from the screenshots instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "picture_compare.h"

namespace FrontEndPictures {

using namespace PictureCompare;

const std::string ExpectedFolder = PLOTSTEAD_SOURCE_DIR "/tests/integration/expected/";

// More than this share of different pixels fails the comparison.
constexpr double kDifferentShare = 0.003;

// Compares Folder + Name + ".png" with its expected picture; a picture of the differences is
// left beside the screenshot when they are too many.
inline void ExpectLooksAsExpected(const std::string& Folder, const std::string& Name) {
  const TImagePixels Got = Halve(ReadImageFile(Folder + Name + ".png"));
  const std::string Expected = ExpectedFolder + "frontend_" + Name + ".png";
  if (std::getenv("PLOTSTEAD_UPDATE_EXPECTED")) ASSERT_TRUE(WritePng(Expected, Got));
  const TImagePixels Want = ReadImageFile(Expected);
  ASSERT_EQ(Got.Width, Want.Width);
  ASSERT_EQ(Got.Height, Want.Height);
  TImagePixels Marks;
  const double Share = DifferentShare(Got, Want, Marks);
  if (Share > kDifferentShare) WritePng(Folder + Name + "_differences.png", Marks);
  EXPECT_LE(Share, kDifferentShare) << "see " << Folder << Name << "_differences.png";
}

// A part of the full-size screenshot, at X, Y of Width x Height pixels.
struct TPictureRegion {
  int X, Y, Width, Height;
};

// Compares only Region of Folder + Name + ".png" with the same part of its expected picture,
// for a difference that tells but is too small to count in the whole, such as the glyph of a
// button prompt.
inline void ExpectRegionLooksAsExpected(const std::string& Folder, const std::string& Name,
                                        const TPictureRegion& Region) {
  const TImagePixels Shot = Halve(ReadImageFile(Folder + Name + ".png"));
  const TImagePixels Expected = ReadImageFile(ExpectedFolder + "frontend_" + Name + ".png");
  for (const TImagePixels* Picture : {&Shot, &Expected}) {
    ASSERT_GE(Picture->Width, (Region.X + Region.Width) / 2);
    ASSERT_GE(Picture->Height, (Region.Y + Region.Height) / 2);
  }
  const int X = Region.X / 2, Y = Region.Y / 2, Width = Region.Width / 2,
            Height = Region.Height / 2;
  const TImagePixels Got = Crop(Shot, X, Y, Width, Height);
  const TImagePixels Want = Crop(Expected, X, Y, Width, Height);
  TImagePixels Marks;
  const double Share = DifferentShare(Got, Want, Marks);
  if (Share > kDifferentShare) WritePng(Folder + Name + "_region_differences.png", Marks);
  EXPECT_LE(Share, kDifferentShare) << "see " << Folder << Name << "_region_differences.png";
}

}  // namespace FrontEndPictures

using FrontEndPictures::ExpectLooksAsExpected;
using FrontEndPictures::ExpectRegionLooksAsExpected;
using FrontEndPictures::TPictureRegion;
