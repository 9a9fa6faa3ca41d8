/*
 * A small INI reader and writer that keeps the file as a list of raw lines. A rewrite therefore
 * changes only the keys written and leaves every other line, comment and blank line as it was.
 * Lookups scan those lines on each call. Section and key names match ignoring ASCII case, and a
 * section runs until the next section line. Load treats a missing file as an empty one and fails
 * only when an existing file cannot be read. Parse records, by 1-based number, the lines that are
 * none of section, comment, blank or key=value.
 */
#include "engine/core/EngineRegisterIni.h"

#include <cstdlib>

#include "platform/SafeFile.h"

namespace {

// Trims spaces, tabs and carriage returns only. An all-blank line gives an empty string.
std::string Trim(const std::string& Text) {
  size_t Begin = Text.find_first_not_of(" \t\r");
  if (Begin == std::string::npos) return "";
  size_t End = Text.find_last_not_of(" \t\r");
  return Text.substr(Begin, End - Begin + 1);
}

bool SameName(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    // Lowers only ASCII A to Z, so names with any other letters must match exactly.
    auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; };
    if (Lower(A[i]) != Lower(B[i])) return false;
  }
  return true;
}

bool IsSectionLine(const std::string& Line, std::string* Name = nullptr) {
  std::string T = Trim(Line);
  // A line such as " [AUDIO] \r" names "AUDIO"; "[]" names an empty section.
  if (T.size() < 2 || T.front() != '[' || T.back() != ']') return false;
  if (Name) *Name = Trim(T.substr(1, T.size() - 2));
  return true;
}

bool IsCommentOrBlank(const std::string& Line) {
  std::string T = Trim(Line);
  return T.empty() || T[0] == ';' || T[0] == '#';
}

}  // namespace

bool TIniFile::Load(const std::string& Path) {
  std::string Content;
  bool Missing = false;
  if (!ReadWholeFile(Path, Content, &Missing)) {
    Lines.clear();
    return Missing;
  }
  Parse(Content);
  return true;
}

void TIniFile::Parse(const std::string& Content) {
  Lines.clear();
  MalformedLines.clear();
  size_t Start = 0;
  while (Start < Content.size()) {
    size_t End = Content.find('\n', Start);
    if (End == std::string::npos) End = Content.size();
    // A line keeps its carriage return, so that a rewrite gives the player's lines back
    // byte for byte; every reader trims it.
    Lines.push_back(Content.substr(Start, End - Start));
    Start = End + 1;
  }
  for (size_t i = 0; i < Lines.size(); ++i)
    if (!IsSectionLine(Lines[i]) && !IsCommentOrBlank(Lines[i]) &&
        Lines[i].find('=') == std::string::npos)
      MalformedLines.push_back(static_cast<int>(i) + 1);
}

int TIniFile::FindSection(const std::string& Section) const {
  std::string Name;
  for (size_t i = 0; i < Lines.size(); ++i)
    if (IsSectionLine(Lines[i], &Name) && SameName(Name, Section)) return static_cast<int>(i);
  return -1;
}

int TIniFile::SectionEnd(int SectionLine) const {
  int i = SectionLine + 1;
  while (i < static_cast<int>(Lines.size()) && !IsSectionLine(Lines[i])) ++i;
  return i;
}

int TIniFile::FindKey(int SectionLine, const std::string& Key) const {
  int End = SectionEnd(SectionLine);
  for (int i = SectionLine + 1; i < End; ++i) {
    size_t Equals = Lines[i].find('=');
    // Comment lines that hold '=' are skipped, and the first matching key in the section wins.
    if (Equals != std::string::npos && !IsCommentOrBlank(Lines[i]) &&
        SameName(Trim(Lines[i].substr(0, Equals)), Key))
      return i;
  }
  return -1;
}

bool TIniFile::ReadString(const std::string& Section, const std::string& Key,
                          std::string& Value) const {
  int SectionLine = FindSection(Section);
  if (SectionLine < 0) return false;
  int KeyLine = FindKey(SectionLine, Key);
  if (KeyLine < 0) return false;
  // Everything after the first '=' is the value, trimmed, so "a = b=c" reads "b=c".
  Value = Trim(Lines[KeyLine].substr(Lines[KeyLine].find('=') + 1));
  return true;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const {
  std::string Value;
  if (!ReadString(Section, Key, Value)) return Default;
  // Only a value starting with '1' is true; "true" or "yes" read as false.
  return !Value.empty() && Value[0] == '1';
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Key, int Default) const {
  std::string Value;
  if (!ReadString(Section, Key, Value) || Value.empty()) return Default;
  char* End = nullptr;
  long Number = std::strtol(Value.c_str(), &End, 10);
  // Any trailing character, as in "12px", gives Default. So does a value outside the bounds,
  // -2147483648 included.
  if (*End != '\0' || Number < -2147483647L || Number > 2147483647L) return Default;
  return static_cast<int>(Number);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
  int SectionLine = FindSection(Section);
  if (SectionLine < 0) {
    // A new section goes at the end, after one blank line unless the file already ends with one.
    if (!Lines.empty() && !Trim(Lines.back()).empty()) Lines.push_back("");
    Lines.push_back("[" + Section + "]");
    Lines.push_back(Key + "=" + Value);
    return;
  }
  int KeyLine = FindKey(SectionLine, Key);
  if (KeyLine >= 0) {
    // A replaced line keeps its carriage return, so a file with CRLF line ends keeps them on that
    // line.
    const bool CarriageReturn = !Lines[KeyLine].empty() && Lines[KeyLine].back() == '\r';
    Lines[KeyLine] = Key + "=" + Value + (CarriageReturn ? "\r" : "");
    return;
  }
  int Insert = SectionEnd(SectionLine);
  while (Insert > SectionLine + 1 && Trim(Lines[Insert - 1]).empty()) --Insert;
  Lines.insert(Lines.begin() + Insert, Key + "=" + Value);
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
  WriteString(Section, Key, Value ? "1" : "0");
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Key, int Value) {
  WriteString(Section, Key, std::to_string(Value));
}

std::string TIniFile::Text() const {
  std::string Content;
  // Each line gains '\n', so a file without a final newline gets one. CRLF lines keep the '\r'
  // that Parse left.
  for (const std::string& Line : Lines) Content += Line + "\n";
  return Content;
}
