#include <cctype>

#include "engine/text/EngineLanguages.h"

namespace {

// Languages written in Windows-1252, by their ISO 639 code, as their folders are named.
const struct {
  const char* Code;
  const char* Folder;
} kFolderOfCode[] = {
    {"en", "English"}, {"de", "German"},    {"fr", "French"},    {"es", "Spanish"},
    {"it", "Italian"}, {"nl", "Dutch"},     {"pt", "Portuguese"}, {"sv", "Swedish"},
    {"da", "Danish"},  {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"fi", "Finnish"},
};

// "de_AT.UTF-8@euro" -> "de".
std::string LanguageCode(const std::string& Locale) {
  std::string Code;
  for (char C : Locale) {
    if (C == '_' || C == '.' || C == '@' || C == '-') break;
    Code += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  }
  return Code;
}

std::string FolderOfLocale(const std::string& Locale) {
  const std::string Code = LanguageCode(Locale);
  for (const auto& Entry : kFolderOfCode)
    if (Code == Entry.Code) return Entry.Folder;
  return "";  // C, POSIX and whatever has no folder name here
}

bool Has(const std::vector<std::string>& Installed, const std::string& Name) {
  for (const std::string& Folder : Installed)
    if (Folder == Name) return true;
  return false;
}

}  // namespace

std::string LanguageOfLocale(const std::string& LcAll, const std::string& LcMessages,
                             const std::string& Lang, const std::vector<std::string>& Installed) {
  const std::string& Locale = !LcAll.empty() ? LcAll : !LcMessages.empty() ? LcMessages : Lang;
  const std::string Wanted = FolderOfLocale(Locale);
  if (!Wanted.empty() && Has(Installed, Wanted)) return Wanted;
  if (Has(Installed, "English") || Installed.empty()) return "English";
  return Installed.front();
}
