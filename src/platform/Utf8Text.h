// UTF-8, the encoding of every text of the game: the language tables, the texts on the screen,
// typed text and the profile names. Malformed input is never an error here: each maximal
// invalid subsequence (a stray byte, a truncated or overlong sequence, a surrogate, a value
// beyond U+10FFFF) reads as one U+FFFD, and decoding never reads past the string.
#pragma once

#include <cstddef>
#include <string>

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at Text[Pos], moving Pos past it; Pos must be below Text.size().
char32_t NextUtf8(const std::string& Text, size_t& Pos);
// Every character of Text.
std::u32string DecodeUtf8(const std::string& Text);
void AppendUtf8(std::string& Out, char32_t Code);
std::string EncodeUtf8(const std::u32string& Codes);
// The offset of the first malformed byte, or npos when Text is well-formed UTF-8.
size_t FindInvalidUtf8(const std::string& Text);
bool IsValidUtf8(const std::string& Text);
// Text with each malformed subsequence replaced by U+FFFD.
std::string RepairUtf8(const std::string& Text);
// The number of characters, a malformed subsequence counting as one.
size_t Utf8Length(const std::string& Text);
// Removes the last character; nothing when Text is empty.
void PopUtf8(std::string& Text);
// Windows-1252 text in UTF-8; the five codes the code page leaves unassigned become U+FFFD.
std::string Windows1252ToUtf8(const std::string& Text);
// Text as it is when it is well-formed UTF-8, otherwise read as Windows-1252: texts written
// by older versions of the game were Windows-1252, and a real name or sentence in that code
// page is practically never also well-formed UTF-8 beyond plain ASCII.
std::string Utf8OrWindows1252(const std::string& Text);
