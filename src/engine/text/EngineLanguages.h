// Language tables: the installed languages (one folder each under the languages folder), and
// the text table Strings of the chosen one, indexed by the sid text ids.
#pragma once

#include <string>
#include <vector>

#include "engine/text/EngineLanguageIds.h"

// Texts in UTF-8; character 13 breaks a line inside a text.
extern std::string Strings[sidCount];
extern const char* const StringIdNames[sidCount];
// One character each, in UTF-8.
extern std::string ThousandsSeparator;
extern std::string CurrencySymbol;

struct TLanguage {
  int Index = 0;
  std::string Name;
  std::string Folder;
};

class TLanguages {
 public:
  // Discovers the languages, chooses one and loads it; fails with "No language found".
  TLanguages();
  ~TLanguages() = default;

  int IndexOf(const std::string& Name) const;
  void SetLanguage(int Index);
  std::string GetFolder(int Index) const;

  std::vector<TLanguage> List;
  int Current = -1;
  TLanguage Language;

 private:
  int Choose();
};

extern TLanguages* Languages;

// Reads Folder + "Language.txt" into Strings; false when the file cannot be read. A file that
// is not well-formed UTF-8 was written for older versions of the game in Windows-1252 and is
// read as such.
bool LoadLanguageFile(const std::string& Folder);
// The same into Table (sidCount texts), leaving Strings alone.
bool LoadLanguageFile(const std::string& Folder, std::string* Table);
// One text of the table in Folder, empty when it cannot be read: the Options dialog speaks
// in the language the player picks before that language is loaded.
std::string ReadLanguageText(const std::string& Folder, TStringId Id);
// Applies the file rules to text already in memory (exposed for tests and tools).
void ParseLanguageText(const std::string& Content);
void ParseLanguageText(const std::string& Content, std::string* Table);
// The installed folder for the desktop's locale: the first of LC_ALL, LC_MESSAGES and LANG
// that is set decides ("de_DE.UTF-8", "de_AT" and "de" mean German; "zh_CN" and "zh" mean
// Simplified Chinese, while "zh_TW" and "zh_HK" have no table); "C", "POSIX" and languages
// without a folder mean English, or the first folder when English is missing.
std::string LanguageOfLocale(const std::string& LcAll, const std::string& LcMessages,
                             const std::string& Lang, const std::vector<std::string>& Installed);
// Takes ThousandsSeparator and CurrencySymbol from the loaded texts; a text that is not one
// character long is replaced by the default (a blank, "$").
void ApplyNumberSymbols();
// The id of a section name, sidNone when it names no id.
TStringId FindStringId(const std::string& Name);
// Template with its markers %1 .. %9 replaced by Values in order, so that each language puts
// the numbers and names where its sentence wants them; a marker without a value stays as it is.
std::string FillText(const std::string& Template, const std::vector<std::string>& Values);

// The credit line shown at the head of the About dialog's credits.
extern std::vector<std::string> CreditTexts;
void BuildCreditTexts();
