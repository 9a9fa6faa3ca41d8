/*
 * Runs a table of byte strings through the UTF-8 helpers, checking decoding, validity, length,
 * repair and re-encoding together, then checks Windows-1252 conversion and the removal of the last
 * character. Each row is checked by every helper, so one new row tests them all.
 */
#include "platform/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

// Each row: bytes, the characters they read as, and whether they are well-formed. A malformed
// subsequence reads as one U+FFFD, and nothing is read past the string's end.
TEST(Utf8Text, DecodesValidAndReplacesEachMalformedSequenceOnce) {
  // Each malformed subsequence in the expected codes is written as R.
  const char32_t R = kReplacementCharacter;
  const struct {
    const char* Name;
    std::string Bytes;
    std::u32string Codes;
    bool Valid;
  } Cases[] = {
      {"ascii", "Anna 42!", U"Anna 42!", true},
      {"two bytes", "Zo\xC3\xAB", U"Zo\u00EB", true},
      {"three bytes", "\xE2\x82\xAC\xE5\xB0\x8F", U"\u20AC\u5C0F", true},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600", true},
      {"edges", std::string("\x00\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", 11),
       std::u32string(U"\0\u007F\u0080\uFFFF\U0010FFFF", 5), true},
      {"replacement itself", "\xEF\xBF\xBD", U"\uFFFD", true},
      {"overlong slash", "\xC0\xAFok", {R, R, U'o', U'k'}, false},
      {"overlong three", "\xE0\x80\xAF", {R, R, R}, false},
      {"overlong four", "\xF0\x8F\xBF\xBF", {R, R, R, R}, false},
      {"surrogate half", "\xED\xA0\x80z", {R, R, R, U'z'}, false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
      {"lead F5", "\xF5\x80", {R, R}, false},
      {"stray continuations", "\x80\xBFq", {R, R, U'q'}, false},
      {"truncated at end", "ab\xE2\x82", {U'a', U'b', R}, false},
      {"truncated by a letter", "\xE2\x82x\xC3", {R, U'x', R}, false},
      {"truncated four", "\xF0\x9F\x98", {R}, false},
      {"lone lead bytes", "\xC3\xC3\xA9", {R, U'\u00E9'}, false},
      {"windows-1252 name", "Zo\xEB M\xFCller", {U'Z', U'o', R, U' ', U'M', R, U'l', U'l', U'e', U'r'}, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(DecodeUtf8(C.Bytes), C.Codes);
    EXPECT_EQ(IsValidUtf8(C.Bytes), C.Valid);
    EXPECT_EQ(Utf8Length(C.Bytes), C.Codes.size());
    // Repair is expected to equal re-encoding the decoded codes, so each malformed subsequence
    // becomes the three bytes of U+FFFD.
    EXPECT_EQ(RepairUtf8(C.Bytes), EncodeUtf8(C.Codes));
    // Only well-formed rows round-trip, since an R in the codes encodes as EF BF BD rather than
    // the bad bytes it replaced.
    if (C.Valid) EXPECT_EQ(EncodeUtf8(C.Codes), C.Bytes);
    // Every prefix decodes without reading past its end.
    for (size_t Cut = 0; Cut < C.Bytes.size(); ++Cut)
      EXPECT_LE(DecodeUtf8(C.Bytes.substr(0, Cut)).size(), Cut);
  }
  // The offset of the first bad byte: "ok " takes bytes 0 to 2, the three-byte character 3 to 5
  // and the space 6, so the lone C3 lead at the end is at 7.
  EXPECT_EQ(FindInvalidUtf8("ok \xE6\x97\xA5 \xC3"), 7u);
}

TEST(Utf8Text, Windows1252TextReadsAsTheSameCharacters) {
  EXPECT_EQ(Windows1252ToUtf8("Gr\xFC\xDF \x80\x84\x93\x9F\xA0\xFF"),
            "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\xE2\x80\x9E\xE2\x80\x9C\xC5\xB8\xC2\xA0\xC3\xBF");
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xEF\xBF\xBD") << "an unassigned code";
  // The first text is not valid UTF-8, so it is read as Windows-1252; the second is valid and
  // comes back unchanged.
  EXPECT_EQ(Utf8OrWindows1252("Zo\xEB"), "Zo\xC3\xAB");
  EXPECT_EQ(Utf8OrWindows1252("Zo\xC3\xAB"), "Zo\xC3\xAB");
}

TEST(Utf8Text, PopRemovesOneWholeCharacter) {
  std::string Text = "a\xC3\xAB\xE5\xB0\x8F\xF0\x9F\x98\x80";
  for (const char* Left : {"a\xC3\xAB\xE5\xB0\x8F", "a\xC3\xAB", "a", ""}) {
    PopUtf8(Text);
    EXPECT_EQ(Text, Left);
  }
  // Popping from an empty string leaves it empty.
  PopUtf8(Text);
  EXPECT_EQ(Text, "");
}
