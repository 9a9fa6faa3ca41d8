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

}  // namespace FrontEndPictures

using FrontEndPictures::ExpectLooksAsExpected;
