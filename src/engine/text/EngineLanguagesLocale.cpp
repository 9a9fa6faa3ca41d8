#include <cctype>

#include "engine/text/EngineLanguages.h"

namespace {

// The folder of each language by its ISO 639 code and, where the region decides, its ISO 3166
// region; the first entry that matches wins, and an empty folder means no table. Chinese as
// written in Taiwan, Hong Kong and Macao is Traditional, which has no table yet.
const struct {
  const char* Code;
  const char* Region;  // "" for every region
  const char* Folder;
} kFolderOfLocale[] = {
    {"en", "", "English"},   {"de", "", "German"},    {"fr", "", "French"},
    {"es", "", "Spanish"},   {"it", "", "Italian"},   {"pt", "", "Portuguese"},
    {"ru", "", "Russian"},   {"pl", "", "Polish"},    {"tr", "", "Turkish"},
    {"ja", "", "Japanese"},  {"ko", "", "Korean"},    {"zh", "tw", ""},
    {"zh", "hk", ""},        {"zh", "mo", ""},        {"zh", "", "Chinese"},
    {"nl", "", "Dutch"},     {"sv", "", "Swedish"},   {"da", "", "Danish"},
    {"nb", "", "Norwegian"}, {"nn", "", "Norwegian"}, {"no", "", "Norwegian"},
    {"fi", "", "Finnish"},
};

bool EndsPart(char C) {
  return C == '_' || C == '.' || C == '@' || C == '-';
}

// "de_AT.UTF-8@euro" -> "de" and "at".
void SplitLocale(const std::string& Locale, std::string& Code, std::string& Region) {
  size_t At = 0;
  auto Lower = [](char C) { return static_cast<char>(std::tolower(static_cast<unsigned char>(C))); };
  while (At < Locale.size() && !EndsPart(Locale[At])) Code += Lower(Locale[At++]);
  if (At >= Locale.size() || (Locale[At] != '_' && Locale[At] != '-')) return;
  for (++At; At < Locale.size() && !EndsPart(Locale[At]);) Region += Lower(Locale[At++]);
}

std::string FolderOfLocale(const std::string& Locale) {
  std::string Code, Region;
  SplitLocale(Locale, Code, Region);
  for (const auto& Entry : kFolderOfLocale)
    if (Code == Entry.Code && (!*Entry.Region || Region == Entry.Region)) return Entry.Folder;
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
