/*
 * Decodes UTF-8 one character at a time through NextUtf8, which checks each lead byte against the
 * allowed second-byte range from LeadOf and stops at the first byte that does not fit, so a bad
 * sequence yields one U+FFFD and leaves Pos on the offending byte. Every reader here (decoding,
 * length, popping, validity) walks the string with NextUtf8, and AppendUtf8 is the one encoder, so
 * a string that re-encodes to its own bytes is well-formed. Windows-1252 input goes through a
 * table only for bytes 0x80..0x9F.
 */
#include "platform/Utf8Text.h"

namespace {

// Codes 0x80..0x9F of Windows-1252; 0 marks the five the code page leaves unassigned.
const char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct TLeadByte {
  int Continuations;                // bytes that follow
  unsigned char SecondLow, SecondHigh;  // the range the second byte must be in
};

// What a first byte announces; Continuations = -1 for a byte that cannot start a character.
// The narrowed second-byte ranges exclude overlong forms, surrogates and values past U+10FFFF.
TLeadByte LeadOf(unsigned char First) {
  if (First < 0x80) return {0, 0, 0};
  // 0xC0 and 0xC1 are left out because they can only give overlong forms: C1 81 would decode to
  // 0x41.
  if (First >= 0xC2 && First <= 0xDF) return {1, 0x80, 0xBF};
  // Below A0 the result would be under U+0800, an overlong form.
  if (First == 0xE0) return {2, 0xA0, 0xBF};
  // A second byte of A0..BF here would give the surrogates U+D800..U+DFFF.
  if (First == 0xED) return {2, 0x80, 0x9F};
  if (First >= 0xE1 && First <= 0xEF) return {2, 0x80, 0xBF};
  // Below 90 the result would be under U+10000, an overlong form.
  if (First == 0xF0) return {3, 0x90, 0xBF};
  if (First >= 0xF1 && First <= 0xF3) return {3, 0x80, 0xBF};
  // Above 8F the result would pass U+10FFFF.
  if (First == 0xF4) return {3, 0x80, 0x8F};
  // Lone continuation bytes 80..BF, C0, C1 and F5..FF.
  return {-1, 0, 0};
}

bool IsContinuation(unsigned char Byte) {
  return (Byte & 0xC0) == 0x80;
}

}  // namespace

char32_t NextUtf8(const std::string& Text, size_t& Pos) {
  const unsigned char First = static_cast<unsigned char>(Text[Pos++]);
  const TLeadByte Lead = LeadOf(First);
  if (Lead.Continuations <= 0) return Lead.Continuations == 0 ? First : kReplacementCharacter;
  // The mask keeps the lead byte's payload bits: 0x1F for one continuation, 0x0F for two, 0x07 for
  // three. For C3 A9 this gives 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t Code = First & (0x3F >> Lead.Continuations);
  for (int i = 0; i < Lead.Continuations; ++i) {
    // A sequence cut off by the end of the string reads as U+FFFD, with Pos at the end.
    if (Pos >= Text.size()) return kReplacementCharacter;
    const unsigned char Byte = static_cast<unsigned char>(Text[Pos]);
    // Only the first continuation has a narrowed range; the later ones just need the 10xxxxxx
    // form.
    const bool Fits = i == 0 ? Byte >= Lead.SecondLow && Byte <= Lead.SecondHigh
                             : IsContinuation(Byte);
    // Pos is not moved past the bad byte, so it starts the next character: E2 82 41 reads as
    // U+FFFD then 'A'.
    if (!Fits) return kReplacementCharacter;
    Code = (Code << 6) | (Byte & 0x3F);
    ++Pos;
  }
  return Code;
}

std::u32string DecodeUtf8(const std::string& Text) {
  std::u32string Codes;
  // Each character takes at least one byte, so the byte count bounds the number of codes.
  Codes.reserve(Text.size());
  for (size_t Pos = 0; Pos < Text.size();) Codes += NextUtf8(Text, Pos);
  return Codes;
}

void AppendUtf8(std::string& Out, char32_t Code) {
  // Out-of-range values and surrogates are replaced, so the output is always well-formed.
  if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) Code = kReplacementCharacter;
  if (Code < 0x80) {
    Out += static_cast<char>(Code);
  } else if (Code < 0x800) {
    // For 0xE9: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    Out += static_cast<char>(0xC0 | (Code >> 6));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Out += static_cast<char>(0xE0 | (Code >> 12));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (Code >> 18));
    Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

std::string EncodeUtf8(const std::u32string& Codes) {
  std::string Out;
  for (char32_t Code : Codes) AppendUtf8(Out, Code);
  return Out;
}

// A U+FFFD that stands in the text itself decodes exactly like a malformed byte, so validity
// is judged by re-encoding: only a well-formed sequence reproduces its own bytes.
size_t FindInvalidUtf8(const std::string& Text) {
  std::string Again;
  for (size_t Pos = 0; Pos < Text.size();) {
    const size_t Start = Pos;
    Again.clear();
    AppendUtf8(Again, NextUtf8(Text, Pos));
    // A lone 0x80 consumes one byte but re-encodes as three, so the comparison fails and Start is
    // returned.
    if (Text.compare(Start, Pos - Start, Again) != 0) return Start;
  }
  return std::string::npos;
}

bool IsValidUtf8(const std::string& Text) {
  return FindInvalidUtf8(Text) == std::string::npos;
}

std::string RepairUtf8(const std::string& Text) {
  // Well-formed text comes back byte for byte, since it decodes and re-encodes to itself.
  return EncodeUtf8(DecodeUtf8(Text));
}

size_t Utf8Length(const std::string& Text) {
  size_t Count = 0;
  for (size_t Pos = 0; Pos < Text.size(); ++Count) NextUtf8(Text, Pos);
  return Count;
}

void PopUtf8(std::string& Text) {
  // Walking forward removes exactly what NextUtf8 reads as the last character: a trailing
  // truncated E2 82 goes as a whole. On an empty string Last stays 0 and nothing changes.
  size_t Pos = 0, Last = 0;
  while (Pos < Text.size()) {
    Last = Pos;
    NextUtf8(Text, Pos);
  }
  Text.resize(Last);
}

std::string Windows1252ToUtf8(const std::string& Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (char C : Text) {
    const unsigned char Byte = static_cast<unsigned char>(C);
    // Bytes outside 0x80..0x9F equal their code points.
    char32_t Code = Byte >= 0x80 && Byte < 0xA0 ? kWindows1252High[Byte - 0x80] : Byte;
    // A zero from the table marks an unassigned byte; a real zero byte stays U+0000.
    AppendUtf8(Out, Code == 0 && Byte != 0 ? kReplacementCharacter : Code);
  }
  return Out;
}

std::string Utf8OrWindows1252(const std::string& Text) {
  // Valid text is returned unchanged and is not converted again.
  return IsValidUtf8(Text) ? Text : Windows1252ToUtf8(Text);
}
