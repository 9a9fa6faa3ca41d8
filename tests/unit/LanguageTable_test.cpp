// The language tables as the game ships them: each complete and well formed, in step with
// the English one and with the scenario data, and every text fits the box of the control that
// shows it. The sources and the built tables the game reads are UTF-8.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckTextFit.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "game/OrmelMission.h"
#include "platform/Utf8Text.h"

namespace {

// Both folders end in a slash because language and file names are appended to them directly.
const std::string SourceFolder = PLOTSTEAD_SOURCE_DIR "/content/Languages/";
const std::string BuiltFolder = PLOTSTEAD_BIN_DIR "/Languages/";
const std::string FontTable = PLOTSTEAD_BIN_DIR "/Textures/DefaultFont.tsg";

// Binary mode keeps every byte, including carriage returns. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& Path) {
  std::ifstream File(Path, std::ios::binary);
  std::stringstream Content;
  Content << File.rdbuf();
  return Content.str();
}

// Splits on newlines and drops one trailing carriage return from each line, so files with CRLF
// endings yield the same lines as files with LF endings. A final line without a newline is still
// kept.
std::vector<std::string> Lines(const std::string& Content) {
  std::vector<std::string> Result;
  std::string Line;
  std::istringstream Stream(Content);
  while (std::getline(Stream, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Result.push_back(Line);
  }
  return Result;
}

// The language folders under Folder, English first.
std::vector<std::string> LanguageNames(const std::string& Folder) {
  std::vector<std::string> Names;
  // A folder counts as a language only if it holds Language.txt. Skipping names that start with a
  // dot drops "." and "..". A folder that cannot be opened gives an empty list.
  if (DIR* Dir = opendir(Folder.c_str())) {
    while (dirent* Entry = readdir(Dir)) {
      std::string Name = Entry->d_name;
      if (Name[0] != '.' && std::ifstream(Folder + Name + "/Language.txt")) Names.push_back(Name);
    }
    closedir(Dir);
  }
  // readdir returns entries in no fixed order, so the list is sorted to make it comparable. When
  // exactly one of A and B is English, A comes first only if it is English; otherwise the order is
  // plain string order. For example {Spanish, English, French} becomes {English, French, Spanish}.
  std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
    return (A == "English") != (B == "English") ? A == "English" : A < B;
  });
  return Names;
}

// Loads a built table the way the game does, including the separator and currency fallbacks.
bool LoadBuilt(const std::string& Language) {
  // Clears the global Strings first, so a text that this language's file lacks does not keep the
  // previous language's value as the tests loop over languages.
  for (std::string& Text : Strings) Text.clear();
  if (!LoadLanguageFile(BuiltFolder + Language + "/")) return false;
  // Runs after the load, so FormatMoney and HasNumber work with this language's number symbols.
  ApplyNumberSymbols();
  return true;
}

// Fills a table of its own, indexed by string id, instead of the global Strings, so the English
// table can be held beside the language it is compared with.
std::vector<std::string> BuiltTable(const std::string& Language) {
  std::vector<std::string> Table(sidCount);
  LoadLanguageFile(BuiltFolder + Language + "/", Table.data());
  return Table;
}

// Cyrillic capitals in lower case, the rest as it is.
std::string LowerCyrillic(const std::string& Text) {
  // Decodes to code points first, because a Cyrillic letter takes two bytes in UTF-8 and byte-wise
  // tolower cannot change it.
  std::u32string Codes = DecodeUtf8(Text);
  for (char32_t& C : Codes) {
    // А to Я (U+0410 to U+042F) move up by 0x20 to а to я, so U+0416 becomes U+0436. Ѐ to Џ
    // (U+0400 to U+040F), which include Ё, move up by 0x50 to U+0450 to U+045F.
    if (C >= 0x410 && C <= 0x42F) C += 0x20;
    else if (C >= 0x400 && C <= 0x40F) C += 0x50;
  }
  return EncodeUtf8(Codes);
}

std::string Flat(std::string Text) {
  // Line breaks become blanks so that a name split across two lines still matches as one phrase.
  Text = LowerCyrillic(Text);
  std::replace(Text.begin(), Text.end(), '\r', ' ');
  // tolower works byte by byte and, in the default C locale, changes ASCII letters only, so the
  // UTF-8 bytes of other letters are left intact.
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Text;
}

// True when Number occurs in Text as a whole number, not as part of a longer one; a separator
// followed by a blank, or ending the text, ends a sentence rather than grouping digits.
bool HasNumber(const std::string& Text, const std::string& Number) {
  // Tells whether the text up to position End ends with Part. The size check keeps the unsigned
  // subtraction from wrapping.
  auto EndsWith = [&](size_t End, const std::string& Part) {
    return End >= Part.size() && Text.compare(End - Part.size(), Part.size(), Part) == 0;
  };
  auto IsDigit = [](char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; };
  // The next search starts one past the last hit, so every occurrence is tried, overlapping ones
  // included.
  for (size_t At = Text.find(Number); At != std::string::npos; At = Text.find(Number, At + 1)) {
    // A hit starts cleanly at the start of the text, or after a character that is neither a digit,
    // the thousands separator nor the currency symbol. With "," as separator, "2,000" inside
    // "12,000" follows the digit "1" and is rejected.
    bool StartsClean = At == 0 || (!IsDigit(Text[At - 1]) && !EndsWith(At, ThousandsSeparator) &&
                                   !EndsWith(At, CurrencySymbol));
    size_t End = At + Number.size();
    const size_t AfterSeparator = End + ThousandsSeparator.size();
    // compare is valid at End equal to the text's size; there it finds no separator.
    const bool Separator = Text.compare(End, ThousandsSeparator.size(), ThousandsSeparator) == 0;
    // Example: "10" in "a happiness of 10." with "." as separator ends at 17. Text[17] is the
    // separator and AfterSeparator, 18, is the text's end, so the dot ends a sentence and the hit
    // counts.
    bool EndsClean = End == Text.size() || (!IsDigit(Text[End]) && !Separator) ||
                     (Separator && (AfterSeparator >= Text.size() || Text[AfterSeparator] == ' ' ||
                                    Text[AfterSeparator] == '\r'));
    if (StartsClean && EndsClean) return true;
  }
  return false;
}

// What a translation must carry over unchanged: printf-style and braced placeholders.
std::multiset<std::string> Placeholders(const std::string& Text) {
  // The alternatives are a percent sign with digits (%1), a percent sign with optional flags,
  // width or precision and then a letter or a percent sign (%d, %.2f, %%), and a braced name
  // ({Name}). The result is a multiset, so "%s %s" differs from "%s" but the order of placeholders
  // does not matter. The pattern is static and is compiled only once.
  static const std::regex Pattern(R"(%[0-9]+|%[-+.0-9]*[a-zA-Z%]|\{[A-Za-z0-9_]*\})");
  std::multiset<std::string> Found;
  for (std::sregex_iterator It(Text.begin(), Text.end(), Pattern), End; It != End; ++It)
    Found.insert(It->str());
  return Found;
}

}  // namespace

TEST(LanguageTable, EveryLanguageIsInstalled) {
  const std::vector<std::string> Sources = LanguageNames(SourceFolder);
  // The expected list is in LanguageNames order: English first, the rest alphabetical.
  EXPECT_EQ(Sources,
            (std::vector<std::string>{"English", "French", "German", "Russian", "Spanish"}));
  EXPECT_EQ(LanguageNames(BuiltFolder), Sources) << "the build converts every source table";
}

// ---- The files themselves -----------------------------------------------------------------------

TEST(LanguageTable, EachSourceHasEveryIdAtMostOnceAndNothingElse) {
  for (const std::string& Language : LanguageNames(SourceFolder)) {
    std::map<std::string, int> Sections;
    for (const std::string& Line : Lines(ReadFile(SourceFolder + Language + "/Language.txt"))) {
      // The comment is cut off first, so a bracket inside a comment is not taken for a section.
      std::string Code = Line.substr(0, Line.find("//"));
      size_t Open = Code.find('['), Close = Code.find(']');
      // Lines without both brackets are text lines and are skipped.
      if (Open == std::string::npos || Close == std::string::npos) continue;
      ASSERT_LT(Open, Close) << Language << ": " << Line;
      std::string Name = Code.substr(Open + 1, Close - Open - 1);
      // FindStringId returns sidNone for a name that is no string id.
      EXPECT_NE(FindStringId(Name), sidNone) << Language << ", unknown section: " << Line;
      ++Sections[Name];
    }
    for (const auto& [Name, Count] : Sections)
      EXPECT_EQ(Count, 1) << Language << " has " << Name << " " << Count << " times";
    // Only English must contain every id; gaps in other languages are reported by the next test.
    // Sections[] inserts a count of 0 for an absent id, so an absent id fails as "0 times".
    if (Language == "English")
      for (int Id = 1; Id < sidCount; ++Id)
        EXPECT_EQ(Sections[StringIdNames[Id]], 1) << "English lacks " << StringIdNames[Id];
  }
}

// The one report the lead needs when new English texts arrive: which ids each language lacks.
TEST(LanguageTable, EveryLanguageHasEveryEnglishTextWithItsPlaceholders) {
  const std::vector<std::string> English = BuiltTable("English");
  for (const std::string& Language : LanguageNames(BuiltFolder)) {
    const std::vector<std::string> Table = BuiltTable(Language);
    std::string Missing, Mismatched;
    for (int Id = 1; Id < sidCount; ++Id) {
      // A text that English leaves empty is not demanded of the translations.
      if (!English[Id].empty() && Table[Id].empty()) Missing += std::string(" ") + StringIdNames[Id];
      // This comparison also runs when the translation is empty, so an empty translation of a text
      // with placeholders is reported both as missing and as mismatched.
      if (Placeholders(English[Id]) != Placeholders(Table[Id]))
        Mismatched += std::string(" ") + StringIdNames[Id];
    }
    // Collecting the ids into one string gives one failure per language, listing all its ids,
    // instead of one failure per id.
    EXPECT_EQ(Missing, "") << Language << " lacks these texts:" << Missing;
    EXPECT_EQ(Mismatched, "") << Language << " changes the placeholders of:" << Mismatched;
  }
}

TEST(LanguageTable, PlaceholdersAreFoundWhereverTheyStand) {
  EXPECT_EQ(Placeholders("%d of %s, 100%%, {Name}, %1 of %2"),
            (std::multiset<std::string>{"%d", "%s", "%%", "{Name}", "%1", "%2"}));
  // A percent sign followed by a blank matches none of the alternatives.
  EXPECT_TRUE(Placeholders("25 % more, (1 - 5)").empty()) << "a percent sign with a blank";
}

// Every text is there, in well-formed UTF-8, of line breaks and printable characters only
// (no icon codes, no controls); whether the font has each is --check-data's part.
TEST(LanguageTable, EveryTextIsPresentAndPrintable) {
  for (const std::string& Language : LanguageNames(BuiltFolder)) {
    // The raw file bytes are checked, before loading can change them.
    EXPECT_TRUE(IsValidUtf8(ReadFile(BuiltFolder + Language + "/Language.txt"))) << Language;
    // A failed load ends the whole test, so later languages are not checked.
    ASSERT_TRUE(LoadBuilt(Language)) << Language;
    for (int Id = 1; Id < sidCount; ++Id) {
      const std::string& Text = Strings[Id];
      EXPECT_FALSE(Text.empty()) << Language << ": " << StringIdNames[Id];
      for (char32_t C : DecodeUtf8(Text)) {
        // 13 is the line break. Below 32 are control characters, 127 is DEL and 0x80 to 0x9F are
        // the C1 controls. The replacement character is rejected as well.
        const bool Printable = C == 13 || (C >= 32 && C != 127 && !(C >= 0x80 && C < 0xA0) &&
                                           C != kReplacementCharacter);
        EXPECT_TRUE(Printable) << Language << ": " << StringIdNames[Id] << " has character "
                               << uint32_t(C);
      }
    }
  }
}

// A "//" after text would silently cut that text short, so comments stand on lines of their own.
TEST(LanguageTable, CommentsNeverCutATextShort) {
  for (const std::string& Language : LanguageNames(SourceFolder))
    for (const std::string& Line : Lines(ReadFile(SourceFolder + Language + "/Language.txt"))) {
      size_t Comment = Line.find("//");
      if (Comment == std::string::npos) continue;
      // The first "//" may stand only after blanks or tabs. "  // note" passes; "Hello // note"
      // fails.
      EXPECT_EQ(Line.find_first_not_of(" \t"), Comment) << Language << ": " << Line;
    }
}

TEST(LanguageTable, NumbersFollowEachLanguagesCustom) {
  const struct {
    const char* Language;
    const char* Separator;
    const char* Currency;
    const char* Money;
  } Cases[] = {
      {"English", ",", "$", "$1,234,567"},
      {"German", ".", "\u20AC", "\u20AC" "1.234.567"},
      {"French", "\u00A0", "\u20AC", "\u20AC" "1\u00A0" "234\u00A0" "567"},  // no-break spaces
      {"Spanish", ".", "\u20AC", "\u20AC" "1.234.567"},
      {"Russian", "\u00A0", "$", "$1\u00A0" "234\u00A0" "567"},
  };
  for (const auto& C : Cases) {
    ASSERT_TRUE(LoadBuilt(C.Language)) << C.Language;
    EXPECT_EQ(Strings[sidThousandsSeparator], C.Separator) << C.Language;
    EXPECT_EQ(Strings[sidCurrencySymbol], C.Currency) << C.Language;
    // Each LoadBuilt sets the symbols that FormatMoney uses, so 1234567 comes out grouped in
    // threes with that language's separator, the currency symbol first in all five cases.
    EXPECT_EQ(FormatMoney(1234567), C.Money) << C.Language;
  }
}

TEST(LanguageTable, HelpPagesStartWithACaptionLine) {
  for (const std::string& Language : LanguageNames(BuiltFolder)) {
    ASSERT_TRUE(LoadBuilt(Language)) << Language;
    // This loop assumes the help page ids run contiguously from sidHelpRules1 to sidHelpSandbox4.
    for (int Id = sidHelpRules1; Id <= sidHelpSandbox4; ++Id) {
      const std::string& Text = Strings[Id];
      // The first line break ends the caption. Break > 0 means the caption is not empty, and the
      // next check requires something other than breaks and blanks to follow it.
      size_t Break = Text.find('\r');
      ASSERT_NE(Break, std::string::npos) << Language << ": " << StringIdNames[Id];
      EXPECT_GT(Break, 0u) << Language << ": " << StringIdNames[Id];
      EXPECT_NE(Text.find_first_not_of("\r ", Break), std::string::npos)
          << Language << ": " << StringIdNames[Id];
    }
  }
}

// Each start text states its scenario's goals: the number of every goal that has one, and the
// name of every goal that has none.
TEST(LanguageTable, StartTextsStateTheScenarioGoals) {
  for (const std::string& Language : LanguageNames(BuiltFolder)) {
    ASSERT_TRUE(LoadBuilt(Language)) << Language;
    for (int N = 1; N <= CampaignScenarioCount; ++N) {
      const TScenarioInfo& Info = ScenarioInfos[N];
      // Start texts sit at every second id from sidScenarioStart1: scenario 3's start text is
      // sidScenarioStart1 + 4.
      const std::string Text = Strings[sidScenarioStart1 + 2 * (N - 1)];
      std::vector<TGoalSetting> Goals(std::begin(Info.Goals), std::end(Info.Goals));
      // The trophy is checked as one more goal. Unused slots of kind gkNone are skipped below.
      Goals.push_back(Info.Trophy);
      for (const TGoalSetting& Goal : Goals) {
        if (Goal.Kind == gkNone) continue;
        const TGoalInfo& Kind = GoalInfos[Goal.Kind];
        if (Kind.Ranged) {
          // The target is formatted the way the game prints it, FormatMoney for measures of 2 or
          // less and FormatGrouped otherwise, so it is searched for exactly as the text should
          // show it.
          std::string Number =
              Kind.Measure <= 2 ? FormatMoney(Goal.Target) : FormatGrouped(Goal.Target);
          EXPECT_TRUE(HasNumber(Text, Number))
              << Language << ", scenario " << N << " lacks " << Number;
        } else {
          // Both sides are flattened, so neither case nor line breaks hinder the match.
          EXPECT_NE(Flat(Text).find(Flat(Strings[Kind.NameId])), std::string::npos)
              << Language << ", scenario " << N << " lacks " << Strings[Kind.NameId];
        }
      }
    }
  }
}

TEST(LanguageTable, NumberMatchingSeesWholeNumbersOnly) {
  // No table is loaded here; the symbols are set directly. The value "." is left behind at the
  // end, and the other tests load a table before they rely on the symbols.
  ThousandsSeparator = ',';
  CurrencySymbol = '$';
  struct Case {
    const char* Text;
    const char* Number;
    bool Found;
  } Cases[] = {
      {"a happiness of 10.", "10", true},      {"100 residents", "10", false},
      {"build 3 small houses", "3", true},     {"$6,500 per payout", "$6,500", true},
      {"$16,500 per payout", "$6,500", false}, {"2,000 material", "2,000", true},
      {"12,000 material", "2,000", false},     {"4 houses, 5 blocks", "4", true},
  };
  // For example, "10" in "100 residents" is followed by the digit "0", so it is no whole number.
  // "4" in "4 houses" is followed by a blank, so it counts.
  for (const Case& C : Cases) EXPECT_EQ(HasNumber(C.Text, C.Number), C.Found) << C.Text;
  ThousandsSeparator = '.';
  EXPECT_TRUE(HasNumber("Ziele: 10 Häuser.", "10"));
  // The dot after "1" is followed by "0", so it groups digits and "1" is only the start of 1.000.
  EXPECT_FALSE(HasNumber("Pokal: 1.000 Material", "1"));
}

// Each language calls the game's things by one name: wherever an English text names one, the
// translation uses the word its file's header gives for it (patterns on the UTF-8 sources).
// The few texts that must say it otherwise, a narrow caption or a hint shortened to fit, and
// one figure of speech, are listed with the term they leave out.
TEST(LanguageTable, EachLanguageCallsTheGamesThingsByOneName) {
  struct TTerm {
    const char *English, *German, *French, *Spanish, *Russian;
  };
  // The translated patterns are written in lower case because the texts are lowered before
  // matching. Accented letters are given as UTF-8 byte escapes. Where a letter that is also a hex
  // digit follows an escape, the literal is split, as in "\xC3\xA9" "e", so the escape cannot
  // swallow that letter.
  const TTerm Terms[] = {
      {"\\bworkers?\\b", "arbeiter", "ouvri", "obrer", "рабоч"},
      {"\\blicen[cs]e", "lizenz", "licence", "licencia", "лиценз"},
      {"\\bblueprint", "bauplan|baupl\xC3\xA4ne", "\\bplans?\\b", "\\bplanos?\\b", "чертёж|чертеж"},
      {"\\bmedal", "medaille|gold|silber", "m\xC3\xA9" "daille|\\bor\\b|argent", "medalla|oro|plata", "медал|золот|серебр"},
      {"\\btroph", "pokal", "troph\xC3\xA9" "e", "trofeo", "кубк|кубок"},
      {"\\bgoals?\\b", "ziel", "objectif", "objetivo", "цел"},
      {"\\bdeadline", "frist", "d\xC3\xA9lai", "plazo", "срок"},
      {"\\bincome\\b", "einnahmen", "revenu", "ingreso", "доход"},
      {"\\brents?\\b", "miete", "loyer", "alquiler", "аренд"},
      {"\\bresidents?\\b", "einwohner", "habitant", "habitante", "жител"},
      {"\\bhappiness|\\bhappier|\\bhappy\\b", "zufrieden", "heureu|bonheur", "feli", "настроен|доволь|радост|счастлив|весел"},
      {"\\bpayout", "auszahlung", "versement", "cobro", "выплат"},
      {"\\bupgrade", "ausbau|ausgebaut", "am\xC3\xA9lior", "mejora", "улучш"},
      {"\\bbuilding plot", "bauplatz", "terrain \xC3\xA0 b\xC3\xA2tir", "\\bsolar", "стройплощадк"},
      {"\\bplots?\\b", "grundst\xC3\xBC" "ck|bauplatz", "parcelle|terrain", "parcela|solar", "участ|стройплощадк"},
      {"\\bmaterial\\b", "material", "mat\xC3\xA9riaux", "material", "материал"},
      {"\\bapartment blocks?|\\bblocks?\\b", "wohnbl", "immeuble", "bloque", "многоэтаж"},
      {"\\bsandbox", "sandkasten", "bac \xC3\xA0 sable", "modo libre", "песочниц"},
      {"\\bscenario", "szenari", "sc\xC3\xA9nario", "escenario", "сценари"},
      {"\\bdamage", "besch\xC3\xA4" "dig|sch\xC3\xA4" "den|schaden", "endommag|d\xC3\xA9g\xC3\xA2t", "da\xC3\xB1", "лом"},
      {"\\binspect", "inspi|inspektion", "inspect", "inspecci", "провер"},
      {"\\bdebris", "tr\xC3\xBCmmer", "d\xC3\xA9" "combres", "escombros", "обломк"},
      {"\\bservices?\\b", "einrichtung", "service", "servicio", "служб"},
      {"\\bneighbo", "nachbar|nebenan", "voisin", "vecino|al lado", "сосед"},
      {"\\bpost office", "postamt|post\xC3\xA4mter", "poste", "correos", "почт"},
      {"\\bplaygrounds?\\b", "spielpl", "aires? de jeux", "parques? infantil", "детск"},
      {"\\bcampaign", "kampagne", "campagne", "campa\xC3\xB1" "a", "кампани"},
  };
  // Each pair holds an id name and a fragment of an English pattern. The pair exempts that text
  // from every term whose English pattern contains the fragment, so "goal" covers "\\bgoals?\\b"
  // and "happ" covers the happiness term.
  const std::set<std::pair<std::string, std::string>> Exceptions = {
      {"sidLabelGoal", "goal"},          {"sidLabelGoals", "goal"},
      {"sidPaneHintResidential", "payout"}, {"sidPaneHintResidential", "resident"},
      {"sidActionHintRepair", "damage"}, {"sidButtonNewScenario", "sandbox"},
      {"sidScenarioEnd17", "happ"},
  };
  auto Table = [](const std::string& Language) {
    std::vector<std::string> Texts(sidCount);
    // Parses the UTF-8 source, not the built table.
    ParseLanguageText(ReadFile(SourceFolder + Language + "/Language.txt"), Texts.data());
    for (std::string& Text : Texts) {
      // With breaks turned into blanks, "building\rplot" still matches "\\bbuilding plot".
      std::replace(Text.begin(), Text.end(), '\r', ' ');
      Text = LowerCyrillic(Text);  // the regular expressions ignore the case of ASCII only
    }
    return Texts;
  };
  const auto Flags = std::regex::ECMAScript | std::regex::icase;
  const std::vector<std::string> English = Table("English");
  // Pointers to members pick each language's column, so one loop serves all four translations;
  // English is left out because it is the reference.
  const std::vector<std::pair<std::string, const char* TTerm::*>> Languages = {
      {"German", &TTerm::German},
      {"French", &TTerm::French},
      {"Spanish", &TTerm::Spanish},
      {"Russian", &TTerm::Russian}};
  for (const auto& [Language, Column] : Languages) {
    const std::vector<std::string> Texts = Table(Language);
    for (const TTerm& Term : Terms) {
      const std::regex Named(Term.English, Flags), Used(Term.*Column, Flags);
      for (int Id = 1; Id < sidCount; ++Id) {
        const bool Listed = std::any_of(Exceptions.begin(), Exceptions.end(), [&](const auto& E) {
          return E.first == StringIdNames[Id] && std::string(Term.English).find(E.second) !=
                                                     std::string::npos;
        });
        // A text is skipped when it is exempted, when the English text does not name the term, or
        // when the translation is empty, since empty texts are reported by the placeholder test.
        if (Listed || !std::regex_search(English[Id], Named) || Texts[Id].empty()) continue;
        EXPECT_TRUE(std::regex_search(Texts[Id], Used))
            << Language << " " << StringIdNames[Id] << " names \"" << Term.English
            << "\" without \"" << Term.*Column << "\": " << Texts[Id];
      }
    }
  }
}

// ---- Every text fits where it is shown ----------------------------------------------------------

namespace {

// Reads the font's segment table: SEGMENTS = n, CHARACTERS = the code point of each segment,
// then SEGMENT<index> = x, y, w, h.
bool LoadFont(const std::string& Path, TFontMetrics& Font) {
  std::ifstream File(Path);
  if (!File) return false;
  // Characters maps segment index to code point. Without a CHARACTERS line, the index itself is
  // taken as the code point.
  std::vector<char32_t> Characters;
  std::map<int, float> Widths;
  std::string Line;
  while (std::getline(File, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    size_t Equals = Line.find('=');
    if (Equals == std::string::npos) continue;
    // CHARACTERS is handled before the SEGMENT check.
    if (Line.compare(0, 10, "CHARACTERS") == 0) {
      if (!ParseCharacterList(Line.substr(Equals + 1), Characters)) return false;
      continue;
    }
    if (Line.compare(0, 7, "SEGMENT") != 0) continue;
    std::string Key = Line.substr(7, Equals - 7);
    // "SEGMENTS = n" leaves the key "S" after the seven letters of "SEGMENT" and is skipped here,
    // as is an empty key.
    if (Key.empty() || Key[0] == 'S') continue;
    int Index = std::stoi(Key);
    int X, Y, W, H;
    // The blanks in the format allow blanks around the commas. A line that yields fewer than four
    // numbers is ignored.
    if (std::sscanf(Line.c_str() + Equals + 1, " %d , %d , %d , %d", &X, &Y, &W, &H) != 4)
      continue;
    Widths[Index] = float(W);
    // Only the width of each segment is used; the height of segment 0 gives the line height.
    if (Index == 0) Font.LineHeight = float(H);
  }
  // An index past the end of the character list is dropped. With CHARACTERS listing 'A' and 'B',
  // "SEGMENT1 = 10, 0, 14, 30" sets Width['B'] to 14.
  for (const auto& [Index, Width] : Widths)
    if (Characters.empty() || size_t(Index) < Characters.size())
      Font.Width[Characters.empty() ? char32_t(Index) : Characters[size_t(Index)]] = Width;
  // A font without segment 0, or with a height of zero, counts as not loaded, so the fit test is
  // skipped.
  return Font.LineHeight > 0;
}

}  // namespace

TEST(LanguageTable, EveryTextFitsTheBoxThatShowsItInEveryLanguage) {
  TFontMetrics Font;
  if (!LoadFont(FontTable, Font))
    GTEST_SKIP() << "the font is made by the content build: " << FontTable;
  for (const std::string& Language : LanguageNames(BuiltFolder)) {
    ASSERT_TRUE(LoadBuilt(Language)) << Language;
    // FindTextMisfits measures the texts now held in the global Strings, so each language is
    // loaded first. Each misfit becomes its own failure; placements without an id print no id
    // name.
    for (const TTextMisfit& M : FindTextMisfits(Font))
      ADD_FAILURE() << Language << ", " << M.Placement.Where << " "
                    << (M.Placement.Id > 0 ? StringIdNames[M.Placement.Id] : "")
                    << " squeezed to " << M.Squeeze << ": " << M.Placement.Text;
  }
}

TEST(LanguageTable, TheSqueezeIsThatOfTheWidestLineOrOfTheBlock) {
  TFontMetrics Font;
  Font.Width['a'] = 14;  // an advance of 10 at size 1
  Font.LineHeight = 30;
  const struct {
    const char* Text;
    float W, H, Squeeze;
  } Cases[] = {
      {"aaaa", 44, 30, 1.0f},        {"aaaa", 22, 30, 0.5f},
      {"aa\raaaa", 44, 30, 0.5f},    {"aaaa\raa\raa", 88, 45, 0.5f},
  };
  // "aa\raaaa" needs two lines, 60 in height, in a box of 30, so it is squeezed to 0.5, although
  // its widest line of 40 would fit in 44. In "aaaa\raa\raa" three lines need 90 in height within
  // 45, again 0.5.
  for (const auto& C : Cases)
    EXPECT_FLOAT_EQ(TextSqueeze(Font, {"box", C.Text, C.W, C.H, 1.0f}), C.Squeeze) << C.Text;
}

// Every text is checked in at least one box (the separator, the currency symbol and the system
// messages shown outside the game's own screens need none).
TEST(LanguageTable, EveryTextIsCheckedInSomeBox) {
  // English is loaded so that Strings holds the texts to look for inside the placements.
  ASSERT_TRUE(LoadBuilt("English"));
  const std::vector<TTextPlacement> All = TextPlacements();
  std::set<int> Unplaced = {sidThousandsSeparator, sidCurrencySymbol, sidMsgUnsupportedVideo,
                            sidMsgUnusableSaveFolder};
  for (int Id = 1; Id < sidCount; ++Id) {
    if (Unplaced.count(Id)) continue;
    // A text counts as placed if a placement carries its id, or if the text appears inside a
    // placement's composed text.
    bool Placed = std::any_of(All.begin(), All.end(), [&](const TTextPlacement& P) {
      return P.Id == Id || P.Text.find(Strings[Id]) != std::string::npos;
    });
    EXPECT_TRUE(Placed) << StringIdNames[Id] << " is checked in no box";
  }
}
