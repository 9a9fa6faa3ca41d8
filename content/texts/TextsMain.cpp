// plotstead-texts SOURCE DEST: the language tables are written in UTF-8 and read by the game
// as Windows-1252, the character set of its fonts. Converts SOURCE into DEST, or stops with
// the line and column of the first character the fonts cannot show.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Platform.h"

namespace {

bool ReadWhole(const std::string& Path, std::string& Content) {
  std::ifstream File(Path, std::ios::binary);
  std::stringstream Buffer;
  Buffer << File.rdbuf();
  Content = Buffer.str();
  return File.good() || File.eof();
}

// Written beside DEST and renamed over it, so a failed run never leaves half a table.
bool WriteWhole(const std::string& Path, const std::string& Content) {
  const std::string Temporary = Path + ".part";
  {
    std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
    File << Content;
    if (!File.flush()) return false;
  }
  return std::rename(Temporary.c_str(), Path.c_str()) == 0;
}

void ReportPosition(const std::string& Source, const std::string& Text, size_t Offset) {
  size_t Line = 1, LineStart = 0;
  for (size_t i = 0; i < Offset; ++i)
    if (Text[i] == '\n') ++Line, LineStart = i + 1;
  std::cerr << Source << ':' << Line << ':' << (Offset - LineStart + 1)
            << ": malformed UTF-8, or a character that Windows-1252 does not have\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: plotstead-texts SOURCE DEST\n";
    return 2;
  }
  std::string Text, Converted;
  if (!ReadWhole(argv[1], Text)) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Text.erase(0, 3);  // a byte order mark
  size_t Offset = 0;
  if (!ConvertUtf8ToWindows1252(Text, Converted, Offset)) {
    ReportPosition(argv[1], Text, Offset);
    return 1;
  }
  if (!WriteWhole(argv[2], Converted)) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
