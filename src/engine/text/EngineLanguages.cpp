/*
 * Finds the installed languages, picks one and loads its Language.txt into the global Strings
 * table. The TLanguages constructor lists the language folders that hold a Language.txt, Choose
 * settles on one from the register or the desktop locale, and SetLanguage loads it and refreshes
 * the number symbols and the window title. Loading converts the raw bytes through
 * Utf8OrWindows1252, drops a byte order mark and passes the text to ParseLanguageText, which
 * splits it into sections named by bracketed ids. The same parser can fill a private table, so one
 * text of another language can be read without touching Strings.
 */
#include "engine/text/EngineLanguages.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/EngineRegister.h"
#include "platform/Platform.h"
#include "platform/Utf8Text.h"

std::string Strings[sidCount];
// These are the defaults until ApplyNumberSymbols takes the symbols from a loaded language.
std::string ThousandsSeparator = " ";
std::string CurrencySymbol = "$";
TLanguages* Languages = nullptr;
std::vector<std::string> CreditTexts;

namespace {

bool IsDirectory(const std::string& Path) {
  struct stat Info;
  return stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool IsFile(const std::string& Path) {
  struct stat Info;
  return stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

// Folder names in a stable order, so the choice of a fallback language never depends on the
// order the file system happens to list them in.
std::vector<std::string> SubfolderNames(const std::string& Folder) {
  std::vector<std::string> Names;
  if (DIR* Dir = opendir(Folder.c_str())) {
    while (dirent* Entry = readdir(Dir)) {
      std::string Name = Entry->d_name;
      // Names are appended to Folder directly, so Folder must end in a separator. A missing folder
      // gives an empty list, and the constructor then throws.
      if (Name != "." && Name != ".." && IsDirectory(Folder + Name)) Names.push_back(Name);
    }
    closedir(Dir);
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::string EnvironmentValue(const char* Name) {
  const char* Value = std::getenv(Name);
  // An unset variable and an empty one both give "", which LanguageOfLocale treats as not set.
  return Value ? Value : "";
}

bool EqualsIgnoringAsciiCase(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    // Only ASCII letters are folded; other bytes must match exactly.
    auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; };
    if (Lower(A[i]) != Lower(B[i])) return false;
  }
  return true;
}

// Splits at CR, LF or CR LF.
std::vector<std::string> SplitLines(const std::string& Content) {
  std::vector<std::string> Lines;
  std::string Line;
  for (size_t i = 0; i < Content.size(); ++i) {
    char C = Content[i];
    if (C == '\r' || C == '\n') {
      Lines.push_back(Line);
      Line.clear();
      // CR LF counts as one break, so "a\r\nb\n\nc" gives "a", "b", "" and "c"; a trailing break
      // adds no empty last line.
      if (C == '\r' && i + 1 < Content.size() && Content[i + 1] == '\n') ++i;
    } else {
      Line += C;
    }
  }
  if (!Line.empty()) Lines.push_back(Line);
  return Lines;
}

std::string TrimControl(const std::string& Text) {
  // Every byte below 33 counts as blank, tabs and line breaks included; UTF-8 bytes are never
  // trimmed because the comparison is unsigned.
  auto IsBlank = [](char C) { return static_cast<unsigned char>(C) < 33; };
  size_t Begin = 0, End = Text.size();
  while (Begin < End && IsBlank(Text[Begin])) ++Begin;
  while (End > Begin && IsBlank(Text[End - 1])) --End;
  return Text.substr(Begin, End - Begin);
}

// The id name of a section line: between the first '[' and the first ']', cut at a '-'.
std::string SectionName(const std::string& Line) {
  size_t Open = Line.find('['), Close = Line.find(']');
  // Callers only pass lines holding both brackets. A ']' before the first '[' gives an empty name,
  // which means sidNone. "[Name - note]" gives "Name".
  if (Close < Open) return "";
  std::string Name = Line.substr(Open + 1, Close - Open - 1);
  size_t Dash = Name.find('-');
  if (Dash == std::string::npos) return Name;
  Name.resize(Dash);
  while (!Name.empty() && Name.back() == ' ') Name.pop_back();
  return Name;
}

}  // namespace

TStringId FindStringId(const std::string& Name) {
  // The search starts at id 1, so no section can name sidNone, and names must match case for case.
  if (Name.empty()) return sidNone;
  for (int Id = 1; Id < sidCount; ++Id)
    if (Name == StringIdNames[Id]) return TStringId(Id);
  return sidNone;
}

void ParseLanguageText(const std::string& Content, std::string* Table) {
  TStringId Current = sidNone;
  // Lines before the first section, or under a name that is no id, collect in the sidNone slot and
  // are cleared at the end. A text the file does not name keeps whatever Table already held.
  Table[sidNone].clear();
  for (std::string Line : SplitLines(Content)) {
    size_t Comment = Line.find("//");
    // "//" starts a comment anywhere, even inside a text.
    if (Comment != std::string::npos) Line.resize(Comment);
    // Any line holding both brackets is a header. The previous section is trimmed before the
    // switch, and a repeated section replaces the earlier text.
    if (Line.find('[') != std::string::npos && Line.find(']') != std::string::npos) {
      Table[Current] = TrimControl(Table[Current]);
      Current = FindStringId(SectionName(Line));
      Table[Current].clear();
      continue;
    }
    // Lines are joined with character 13, the break TText lays out.
    if (!Table[Current].empty()) Table[Current] += '\r';
    Table[Current] += Line;
  }
  Table[Current] = TrimControl(Table[Current]);
  Table[sidNone].clear();
}

void ParseLanguageText(const std::string& Content) {
  ParseLanguageText(Content, Strings);
}

std::string FillText(const std::string& Template, const std::vector<std::string>& Values) {
  std::string Text;
  Text.reserve(Template.size());
  for (size_t i = 0; i < Template.size(); ++i) {
    const char Next = i + 1 < Template.size() ? Template[i + 1] : 0;
    // Index is used only once Next is '1' to '9'. "%2 of %1" with {"3", "5"} gives "5 of 3", and
    // "%3" with two values stays "%3".
    const size_t Index = static_cast<size_t>(Next - '1');
    if (Template[i] == '%' && Next >= '1' && Next <= '9' && Index < Values.size()) {
      Text += Values[Index];
      ++i;
    } else {
      Text += Template[i];
    }
  }
  return Text;
}

void ApplyNumberSymbols() {
  // Utf8Length counts characters, so a multi-byte symbol such as "€" passes. A rejected text is
  // replaced in Strings as well.
  if (Utf8Length(Strings[sidThousandsSeparator]) != 1) Strings[sidThousandsSeparator] = " ";
  ThousandsSeparator = Strings[sidThousandsSeparator];
  if (Utf8Length(Strings[sidCurrencySymbol]) != 1) Strings[sidCurrencySymbol] = "$";
  CurrencySymbol = Strings[sidCurrencySymbol];
}

bool LoadLanguageFile(const std::string& Folder, std::string* Table) {
  // Binary mode passes CR and LF unchanged to SplitLines.
  std::ifstream File(Folder + "Language.txt", std::ios::binary);
  if (!File) return false;
  std::stringstream Content;
  Content << File.rdbuf();
  // An empty file succeeds and leaves every text as it was.
  if (File.bad()) return false;
  std::string Text = Utf8OrWindows1252(Content.str());
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Text.erase(0, 3);  // a byte order mark
  ParseLanguageText(Text, Table);
  return true;
}

bool LoadLanguageFile(const std::string& Folder) {
  return LoadLanguageFile(Folder, Strings);
}

std::string ReadLanguageText(const std::string& Folder, TStringId Id) {
  std::vector<std::string> Table(sidCount);
  // An id outside the table returns "" without reading the file.
  if (Id <= sidNone || Id >= sidCount || !LoadLanguageFile(Folder, Table.data())) return "";
  return Table[Id];
}

TLanguages::TLanguages() {
  for (const std::string& Name : SubfolderNames(LanguagesFolder)) {
    std::string Folder = LanguagesFolder + Name + "/";
    if (!IsFile(Folder + "Language.txt")) continue;
    // Index equals the position in List, which IndexOf relies on.
    List.push_back({static_cast<int>(List.size()), Name, Folder});
  }
  if (List.empty()) throw std::runtime_error("No language found");
  // -1 keeps SetLanguage's same-index check from skipping the first load.
  Current = -1;
  SetLanguage(Choose());
}

// The first start takes the desktop's language and keeps it as the setting; a named folder
// that is not installed falls back to English, then to the first folder.
int TLanguages::Choose() {
  // The locale is consulted only while the setting is empty, so only on the first start.
  if (Register.LanguageSetting.empty()) {
    std::vector<std::string> Names;
    for (const TLanguage& Entry : List) Names.push_back(Entry.Name);
    Register.LanguageSetting =
        LanguageOfLocale(EnvironmentValue("LC_ALL"), EnvironmentValue("LC_MESSAGES"),
                         EnvironmentValue("LANG"), Names);
  }
  if (Register.Language.empty()) Register.Language = Register.LanguageSetting;
  int Choice = IndexOf(Register.Language);
  if (Choice >= 0) return Choice;
  // The fallback is English by a case-insensitive match, else the first folder; SetLanguage then
  // stores that name in Register.Language.
  Choice = IndexOf("English");
  if (Choice < 0) Choice = 0;
  LogError("Language \"" + Register.Language + "\" is not installed; using " + List[Choice].Name);
  return Choice;
}

// Returns Entry.Index, which the constructor made equal to the list position.
int TLanguages::IndexOf(const std::string& Name) const {
  for (const TLanguage& Entry : List)
    if (EqualsIgnoringAsciiCase(Entry.Name, Name)) return Entry.Index;
  return -1;
}

void TLanguages::SetLanguage(int Index) {
  // An invalid or current index is ignored. Current and Register.Language are set before the load,
  // so they already name the new language if it throws.
  if (Index == Current || Index < 0 || Index >= static_cast<int>(List.size())) return;
  Current = Index;
  Language = List[Index];
  Register.Language = Language.Name;
  if (!LoadLanguageFile(Language.Folder)) throw std::runtime_error("No language found");
  ApplyNumberSymbols();
  // The symbols are applied after the load because they read the new Strings; with no Platform the
  // title is not set.
  if (Platform) Platform->SetWindowTitle(Strings[sidGameTitle]);
}

std::string TLanguages::GetFolder(int Index) const {
  // An invalid index gives the languages root folder.
  if (Index < 0 || Index >= static_cast<int>(List.size())) return LanguagesFolder;
  return List[Index].Folder;
}

void BuildCreditTexts() {
  // Replaces the list on each call, so repeated calls never add lines.
  CreditTexts = {"Plotstead was made by the Hollowmere team"};
}
