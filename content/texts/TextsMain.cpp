// plotstead-texts SOURCE DEST: the language tables are written and shipped in UTF-8. Copies
// SOURCE to DEST without a byte order mark, or stops with the line and column of the first
// malformed byte (the game would read such a file as Windows-1252, the older tables'
// encoding). Whether the fonts hold every character is for --check-data to tell.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Utf8Text.h"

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
            << ": malformed UTF-8\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: plotstead-texts SOURCE DEST\n";
    return 2;
  }
  std::string Text;
  if (!ReadWhole(argv[1], Text)) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Text.erase(0, 3);  // a byte order mark
  const size_t Offset = FindInvalidUtf8(Text);
  if (Offset != std::string::npos) {
    ReportPosition(argv[1], Text, Offset);
    return 1;
  }
  if (!WriteWhole(argv[2], Text)) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
