/*
 * Tests how language tables are read and chosen. ParseLanguageText fills the global Strings table
 * from bracketed sections, FillText puts values into numbered markers, and FindStringId maps a
 * section name back to its id. TLanguages scans the language folders and picks one from the
 * register setting, the locale variables or the folders found, then loads it. The LanguageFolders
 * fixture makes an empty temporary folder for each test, points LanguagesFolder at it and sets
 * both register fields to English, so each test sees only the folders it adds. Parsing tests clear
 * Strings first because the table is global and would otherwise keep text from an earlier case.
 */
#include "engine/text/EngineLanguages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/EngineRegister.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const char* Lines) {
  return Lines;
}

class LanguageFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs in separate processes apart, and remove_all clears anything
    // left by a run that ended before TearDown.
    Root = fs::temp_directory_path() / ("plotstead-lang-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root);
    // Other code appends folder names straight onto LanguagesFolder, as in LanguagesFolder +
    // "Missing/", so it has to end in a separator.
    LanguagesFolder = Root.string() + "/";
    Register.Language = "English";
    Register.LanguageSetting = "English";
  }
  void TearDown() override { fs::remove_all(Root); }
  void AddLanguage(const std::string& Name, const std::string& Content) {
    fs::create_directories(Root / Name);
    // Binary mode writes the bytes exactly as given, so "\r\n" and lone "\r" endings reach the
    // parser unchanged.
    std::ofstream(Root / Name / "Language.txt", std::ios::binary) << Content;
  }
  fs::path Root;
};

}  // namespace

// The cases show the text rules. Text after "//" and trailing spaces are dropped, and only the
// first word inside the brackets names the id. Lines are joined with "\r", and an inner blank line
// stays as an empty line. Leading blank lines and the first line's indentation are dropped, but
// later lines keep theirs. Text that is only whitespace becomes "". A repeated section replaces
// the earlier text. A "]" before the "[" leaves the text under no id.
TEST(LanguageFile, SectionAndTextRules) {
  struct Case {
    std::string File;
    TStringId Id;
    std::string Expected;
  } Cases[] = {
      {"[sidButtonOK]\nOK // the button\n", sidButtonOK, "OK"},
      {"[sidButtonOK - the OK button]\nFine\n", sidButtonOK, "Fine"},
      {"[sidWelcome]\r\nline 1\r\n\r\nline 3\r\n", sidWelcome, "line 1\r\rline 3"},
      {"[sidWelcome]\n   first\n  second  \n", sidWelcome, "first\r  second"},
      {"[sidWelcome]\n     \n", sidWelcome, ""},
      {"[sidWelcome]\nold\n[sidWelcome]\nnew\n", sidWelcome, "new"},
      {"x]y[sidWelcome]\nkept\n", sidWelcome, ""},  // ']' before '[': no id
      {"[sidWelcome]\r\rsecond\r", sidWelcome, "second"},
  };
  for (const Case& C : Cases) {
    for (auto& S : Strings) S.clear();
    ParseLanguageText(C.File);
    EXPECT_EQ(Strings[C.Id], C.Expected) << C.File;
    // No file, however malformed, may leave text in the sidNone slot, so text with no valid id is
    // stored nowhere.
    EXPECT_EQ(Strings[sidNone], "");
  }
}

// A marker "%N" takes Values[N-1], and it may appear more than once. A marker with no matching
// value stays as written. So does a "%" that is not followed by a digit from 1 up, which covers
// "%0" and a bare "%".
TEST(LanguageFile, FillTextPutsEachValueWhereItsMarkerStands) {
  const struct {
    const char* Template;
    std::vector<std::string> Values;
    const char* Filled;
  } Cases[] = {
      {"Map %1 of %2", {"7", "24"}, "Map 7 of 24"},
      {"%2: %1", {"Pinewood", "7"}, "7: Pinewood"},
      {"%1 and %1", {"x"}, "x and x"},
      {"%1 of %3", {"7", "24"}, "7 of %3"},  // no third value: the marker stays
      {"10% more, 100%", {"7"}, "10% more, 100%"},
      {"%0 %", {"7"}, "%0 %"},
      {"", {"7"}, ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(FillText(C.Template, C.Values), C.Filled) << C.Template;
}

// Section names match only with exact case, so "lost" goes nowhere and "OK" survives. An empty
// name is not an id either.
TEST(LanguageFile, WrongCaseSectionFallsIntoNothing) {
  for (auto& S : Strings) S.clear();
  ParseLanguageText("[sidButtonOK]\nOK\n[sidbuttonok]\nlost\n");
  EXPECT_EQ(Strings[sidButtonOK], "OK");
  EXPECT_EQ(FindStringId("sidbuttonok"), sidNone);
  EXPECT_EQ(FindStringId("sidCredits"), sidCredits);
  EXPECT_EQ(FindStringId(""), sidNone);
  // Every id from 1 up to sidCount - 1 must map back from its own entry in StringIdNames.
  for (int Id = 1; Id < sidCount; ++Id) EXPECT_EQ(FindStringId(StringIdNames[Id]), Id);
}

// "english" counts as English even though the case differs. "Empty" has no Language.txt, so it is
// not listed, which leaves two folders.
TEST_F(LanguageFolders, ChoosesEnglishIgnoringCaseOtherwiseTheFirstFolder) {
  AddLanguage("German", "[sidGameTitle]\nSpiel\n");
  AddLanguage("english", "[sidGameTitle]\nPlotstead\n[sidThousandsSeparator]\n,,\n");
  AddLanguage("Empty", "");
  fs::remove(Root / "Empty" / "Language.txt");
  TLanguages L;
  EXPECT_EQ(L.List.size(), 2u);
  EXPECT_EQ(L.Language.Name, "english");
  EXPECT_EQ(Strings[sidGameTitle], "Plotstead");
  // ",," is two characters, so the separator falls back to a space. No currency section was given,
  // so the symbol stays "$".
  EXPECT_EQ(ThousandsSeparator, " ");  // two characters fall back to a space
  EXPECT_EQ(CurrencySymbol, "$");
  // An index past the end of the list gives the base folder itself.
  EXPECT_EQ(L.GetFolder(99), LanguagesFolder);

  // Once the English folder is gone, French is expected even though German was added first.
  fs::remove_all(Root / "english");
  AddLanguage("French", "[sidGameTitle]\nJeu\n");
  TLanguages Other;
  EXPECT_EQ(Other.Language.Name, "French");  // no English: the first folder listed
}

// Tables are UTF-8; one written for older versions in Windows-1252 still reads the same, and
// the number symbols of either are one character however many bytes it takes.
TEST_F(LanguageFolders, ATableIsReadAsUtf8OrElseAsWindows1252) {
  const std::string Expected = "Gr\xC3\xBC\xC3\x9F dich, \xE2\x80\x9EZo\xC3\xAB\xE2\x80\x9C";
  const struct {
    const char* Name;
    std::string Content;
  } Cases[] = {
      {"Utf8", "\xEF\xBB\xBF[sidWelcome]\n" + Expected + "\n[sidCurrencySymbol]\n\xE2\x82\xAC\n"
               "[sidThousandsSeparator]\n\xC2\xA0\n"},
      {"Old", "[sidWelcome]\nGr\xFC\xDF dich, \x84Zo\xEB\x93\n[sidCurrencySymbol]\n\x80\n"
              "[sidThousandsSeparator]\n\xA0\n"},
  };
  for (const auto& C : Cases) {
    AddLanguage(C.Name, C.Content);
    std::vector<std::string> Table(sidCount);
    // When a table pointer is passed, LoadLanguageFile fills that table instead of the global one.
    // Both encodings must give the same UTF-8 bytes, and in the first case the byte order mark
    // must not reach the text.
    ASSERT_TRUE(LoadLanguageFile(LanguagesFolder + C.Name + "/", Table.data())) << C.Name;
    EXPECT_EQ(Table[sidWelcome], Expected) << C.Name;
    // This call fills the global table, and ApplyNumberSymbols sets CurrencySymbol and
    // ThousandsSeparator from it. The multi-byte symbol and separator are each accepted as one
    // character, unlike ",," in the earlier test.
    ASSERT_TRUE(LoadLanguageFile(LanguagesFolder + C.Name + "/")) << C.Name;
    ApplyNumberSymbols();
    EXPECT_EQ(CurrencySymbol, "\xE2\x82\xAC") << C.Name;
    EXPECT_EQ(ThousandsSeparator, "\xC2\xA0") << C.Name;
  }
}

// A folder without Language.txt does not count as a language. With none found, the TLanguages
// constructor throws instead of returning an object.
TEST_F(LanguageFolders, NoLanguageFails) {
  fs::create_directories(Root / "Nothing");
  try {
    TLanguages L;
    FAIL() << "expected a failure";
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "No language found");
  }
}

// The languages to come map to their folders once those are installed; Chinese as written in
// Taiwan and Hong Kong is Traditional and has no table, so it stays English.
TEST(LanguageLocale, EachLanguageAndRegionFindsItsFolder) {
  const std::vector<std::string> All = {"Chinese", "English",  "Italian", "Japanese",
                                        "Korean",  "Polish",   "Portuguese", "Russian",
                                        "Turkish"};
  const struct {
    const char* Lang;
    const char* Chosen;
  } Cases[] = {
      {"zh_CN.UTF-8", "Chinese"}, {"zh_SG", "Chinese"},       {"zh", "Chinese"},
      {"zh_TW.UTF-8", "English"}, {"zh_HK.UTF-8", "English"}, {"pt_BR.UTF-8", "Portuguese"},
      {"pt", "Portuguese"},       {"ja_JP.UTF-8", "Japanese"}, {"ko_KR.UTF-8", "Korean"},
      {"ru_RU.UTF-8", "Russian"}, {"pl_PL", "Polish"},        {"tr_TR.UTF-8", "Turkish"},
      {"it_IT@euro", "Italian"},  {"zh-Hans", "Chinese"},
  };
  // Only the language code decides, and the region or script matters only for Chinese. "zh" with
  // CN or SG, no region or the Hans script gives Chinese, while TW and HK give English. The
  // separator may be "_" or "-".
  for (const auto& C : Cases) EXPECT_EQ(LanguageOfLocale("", "", C.Lang, All), C.Chosen) << C.Lang;
  EXPECT_EQ(LanguageOfLocale("", "", "ru_RU.UTF-8", {"English", "German"}), "English")
      << "a language without its table yet";
}

// The first non-empty value of LC_ALL, LC_MESSAGES and LANG decides, even when it is "C". Its
// language code, cut at "_", "." or "@", is matched without regard to case, so "ES_es" gives
// Spanish. "C", "POSIX", "C.UTF-8", an empty value and an unknown or uninstalled language all give
// English. When English is not installed either, the first folder in the list is used.
TEST(LanguageLocale, TheFirstLocaleVariableSetNamesTheFolder) {
  const std::vector<std::string> All = {"English", "French", "German", "Spanish"};
  const struct {
    const char *LcAll, *LcMessages, *Lang;
    std::vector<std::string> Installed;
    const char* Chosen;
  } Cases[] = {
      {"", "", "de_DE.UTF-8", All, "German"},
      {"", "", "de_AT", All, "German"},
      {"", "", "de", All, "German"},
      {"", "", "fr_CA.utf8@latin", All, "French"},
      {"", "", "ES_es", All, "Spanish"},
      {"", "", "en_GB.UTF-8", All, "English"},
      {"", "", "C", All, "English"},
      {"", "", "POSIX", All, "English"},
      {"", "", "C.UTF-8", All, "English"},
      {"", "", "ja_JP.UTF-8", All, "English"},
      {"", "", "", All, "English"},
      {"fr_FR", "de_DE", "es_ES", All, "French"},  // LC_ALL first
      {"", "de_DE", "es_ES", All, "German"},       // then LC_MESSAGES
      {"C", "de_DE", "es_ES", All, "English"},     // C in LC_ALL still decides
      {"", "", "it_IT", All, "English"},           // a language without a folder
      {"", "", "de_DE", {"English", "French"}, "English"},
      {"", "", "de_DE", {"French", "Spanish"}, "French"},  // no English: the first folder
  };
  for (const auto& C : Cases)
    EXPECT_EQ(LanguageOfLocale(C.LcAll, C.LcMessages, C.Lang, C.Installed), C.Chosen)
        << C.LcAll << " / " << C.LcMessages << " / " << C.Lang;
}

// When both register fields are empty, TLanguages reads the environment. LC_ALL is unset, so
// LC_MESSAGES "de_AT" chooses German, and that choice is stored as the setting.
TEST_F(LanguageFolders, FirstStartTakesTheLocaleAndKeepsItAsTheSetting) {
  AddLanguage("English", "[sidGameTitle]\nPlotstead\n");
  AddLanguage("German", "[sidGameTitle]\nPlotstead auf Deutsch\n");
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "de_AT.UTF-8", 1);
  Register.Language.clear();
  Register.LanguageSetting.clear();
  TLanguages L;
  EXPECT_EQ(L.Language.Name, "German");
  EXPECT_EQ(Register.LanguageSetting, "German");
  EXPECT_EQ(Strings[sidGameTitle], "Plotstead auf Deutsch");
  unsetenv("LC_MESSAGES");
}

// ErrorLog is created for this test so the fallback line can be checked, and reset at the end.
// Because the setting is not changed, the same line would come back on the next start.
TEST_F(LanguageFolders, AFolderThatIsNotInstalledFallsBackWithOneLogLine) {
  AddLanguage("English", "[sidGameTitle]\nPlotstead\n");
  AddLanguage("French", "[sidGameTitle]\nJeu\n");
  ErrorLog = std::make_unique<TErrorLog>();
  Register.Language = Register.LanguageSetting = "Klingon";
  TLanguages L;
  EXPECT_EQ(L.Language.Name, "English");
  EXPECT_EQ(ErrorLog->Lines,
            std::vector<std::string>{"Language \"Klingon\" is not installed; using English"});
  EXPECT_EQ(Register.LanguageSetting, "Klingon") << "the player's setting is left alone";
  ErrorLog.reset();
}

// ReadLanguageText reads one id from another language's folder while the global Strings table
// keeps the loaded language. A folder that does not exist gives "".
TEST_F(LanguageFolders, AnotherLanguagesTextIsReadWithoutLoadingIt) {
  AddLanguage("English", "[sidLabelLanguageNextStart]\nEnglish next time\n");
  AddLanguage("German", "[sidLabelLanguageNextStart]\nBeim n\xC3\xA4" "chsten Start\n");
  TLanguages L;
  EXPECT_EQ(ReadLanguageText(L.GetFolder(L.IndexOf("German")), sidLabelLanguageNextStart),
            "Beim n\xC3\xA4" "chsten Start");
  EXPECT_EQ(Strings[sidLabelLanguageNextStart], "English next time");
  EXPECT_EQ(ReadLanguageText(LanguagesFolder + "Missing/", sidLabelLanguageNextStart), "");
}
