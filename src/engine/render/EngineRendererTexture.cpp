// Textures: where a picture is searched, the size rule, PNG and JPEG pictures, segment
// tables, and the placeholder that stands in for a picture that could not be loaded.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/core/EngineResourceNames.h"
#include "engine/render/EngineRenderer.h"
#include "platform/SafeFile.h"
#include "platform/Utf8Text.h"

namespace {

// A segment table cannot usefully hold more pieces than a 2048 x 2048 picture has 4 x 4
// blocks; a larger count is a broken file, not a reason to exhaust memory.
constexpr int32_t kMaxSegments = 512 * 512;

// Only a regular file counts; a folder with the same name does not.
bool FileExists(const std::string& Path) {
  struct stat Info;
  return stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

// Matches "LanguageName" followed by one or two characters, such as "LanguageName3" or
// "LanguageName12". Such pictures are found by language number, not through the candidate list.
bool IsLanguageNamePicture(const std::string& Name) {
  return (Name.size() == 13 || Name.size() == 14) && Name.compare(0, 12, "LanguageName") == 0;
}

// Strips bytes up to 32 (space and control characters) from both ends; an all-blank string gives
// an empty one.
std::string TrimControls(const std::string& S) {
  size_t Begin = 0, End = S.size();
  while (Begin < End && static_cast<unsigned char>(S[Begin]) <= 32) ++Begin;
  while (End > Begin && static_cast<unsigned char>(S[End - 1]) <= 32) --End;
  return S.substr(Begin, End - Begin);
}

// A whole decimal integer with an optional sign, leading blanks allowed.
bool ParseInt32(const std::string& S, int32_t& Value) {
  // Only spaces are skipped before the sign, and nothing may follow the digits, so "12 ", "1.5",
  // "" and a lone "-" all fail.
  size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  bool Negative = false;
  if (i < S.size() && (S[i] == '-' || S[i] == '+')) Negative = S[i++] == '-';
  if (i == S.size()) return false;
  int64_t Result = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    Result = Result * 10 + (S[i] - '0');
    // Stopping at INT32_MAX + 1 keeps the int64 from overflowing on long digit strings while still
    // letting "-2147483648" through; the range check after the loop rejects "+2147483648".
    if (Result > int64_t(INT32_MAX) + 1) return false;
  }
  Result = Negative ? -Result : Result;
  if (Result > INT32_MAX || Result < INT32_MIN) return false;
  Value = int32_t(Result);
  return true;
}

}  // namespace

// Reads comma-separated codes or ranges, so "65-67, 70" gives 65, 66, 67, 70. Codes must rise
// strictly from item to item, which keeps the list sorted for the binary search in
// SegmentOfOwnCharacter. An empty value or empty item fails, and on failure Codes keeps what was
// added so far.
bool ParseCharacterList(const std::string& Value, std::vector<char32_t>& Codes) {
  Codes.clear();
  size_t Begin = 0;
  // Begin passes Value.size() only after the last item, so a trailing comma yields one more,
  // empty, item, which fails.
  while (Begin <= Value.size()) {
    size_t End = Value.find(',', Begin);
    if (End == std::string::npos) End = Value.size();
    const std::string Item = Value.substr(Begin, End - Begin);
    // The dash is searched from the first non-blank character. A missing dash leaves npos, and
    // substr then takes the whole item as a single code.
    const size_t Dash = Item.find('-', Item.find_first_not_of(' '));
    int32_t First = 0, Last = 0;
    if (!ParseInt32(TrimControls(Item.substr(0, Dash)), First)) return false;
    Last = First;
    if (Dash != std::string::npos && !ParseInt32(TrimControls(Item.substr(Dash + 1)), Last))
      return false;
    if (First < 0 || Last < First || Last > 0x10FFFF) return false;
    if (!Codes.empty() && char32_t(First) <= Codes.back()) return false;
    // The existing codes plus the Last - First + 1 new ones must not exceed kMaxSegments, and this
    // is checked before any code is added.
    if (int64_t(Codes.size()) + (Last - First) >= kMaxSegments) return false;
    for (int32_t Code = First; Code <= Last; ++Code) Codes.push_back(char32_t(Code));
    Begin = End + 1;
  }
  return true;
}

namespace {

// Reads the one or two characters after "LanguageName"; anything that is not a number gives
// language 0.
int32_t LanguageNumber(const std::string& Name) {
  int32_t Number = 0;
  return ParseInt32(Name.substr(12), Number) ? Number : 0;
}

// Splits at \r, \n or \r\n, each counted as one break. The piece after the last break is always
// added, so "a\n" gives "a" and "", and empty content gives one empty line.
std::vector<std::string> SplitLines(const std::string& Content) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  for (size_t i = 0; i <= Content.size(); ++i) {
    if (i < Content.size() && Content[i] != '\r' && Content[i] != '\n') continue;
    Lines.push_back(Content.substr(Start, i - Start));
    if (i + 1 < Content.size() && Content[i] == '\r' && Content[i + 1] == '\n') ++i;
    Start = i + 1;
  }
  return Lines;
}

// "x, y, w, h": four integers separated by commas, each trimmed.
bool ParseRectangle(const std::string& Value, int32_t Numbers[4]) {
  // The first three numbers end at a comma and the fourth takes the rest of the value, so
  // "1,2,3,4,5" fails on "4,5".
  size_t Start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t Comma = i < 3 ? Value.find(',', Start) : Value.size();
    if (Comma == std::string::npos) return false;
    if (!ParseInt32(TrimControls(Value.substr(Start, Comma - Start)), Numbers[i])) return false;
    Start = Comma + 1;
  }
  return true;
}

}  // namespace

// Pictures whose name starts with "pane" in any case, followed by 1, 2 or 4, share one segment
// table; for example, "PANE2Oak" uses "Pane2". Other names use their own table.
std::string SegmentsName(const std::string& Name) {
  if (Name.size() >= 5) {
    std::string Prefix = Name.substr(0, 4);
    for (char& C : Prefix)
      if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
    if (Prefix == "pane" && (Name[4] == '1' || Name[4] == '2' || Name[4] == '4'))
      return std::string("Pane") + Name[4];
  }
  return Name;
}

// Without non-power-of-two support, returns the smallest power of two from 4 that holds Size,
// capped at 2048: 3 gives 4, 100 gives 128, and 2048 stays 2048.
int32_t DeviceTextureSize(int32_t Size, bool NonPowerOfTwo) {
  if (NonPowerOfTwo) return Size;
  int32_t Result = 4;
  while (Result < Size && Result < 2048) Result *= 2;
  return Result;
}

// Maps the unit quad's texture coordinates onto a picture rectangle by scaling by size over
// texture size, then shifting by position over texture size, with row 2 holding the 2D
// translation. For X 64 and W 32 in a 256-wide texture, u runs from 0.25 to 0.375.
TMatrix SegmentTransform(float X, float Y, float W, float H, int32_t TextureWidth,
                         int32_t TextureHeight) {
  const float Tw = float(TextureWidth), Th = float(TextureHeight);
  TMatrix Translate;
  Translate.M[2][0] = X / Tw;
  Translate.M[2][1] = Y / Th;
  return TMatrix::Scaling(W / Tw, H / Th, 1) * Translate;
}

// The picture is loaded at construction, so a failed load leaves a placeholder from the start.
TTexture::TTexture(TRenderer* Owner, const std::string& TextureName) : Owner(Owner) {
  Name = TextureName;
  Reload();
}

// The device keeps no copy of a picture read from a file: after a lost device the renderer
// reads it again.
void TTexture::Reload() {
  // Unique across textures: a texture freed and another made at its address never pass for
  // each other in the frame-to-frame comparison.
  static uint32_t Loads = 0;
  Revision = ++Loads;
  // Starting from the placeholder drops the old device texture and tables before loading. After a
  // failure the placeholder is made again, discarding whatever Load built halfway.
  MakePlaceholder();
  try {
    Load();
    if (DeviceTexture) DeviceTexture->ReleaseCopy();
  } catch (const std::exception& Error) {
    LogError("Failed to create texture \"" + Name + "\" (" + Error.what() + ")");
    MakePlaceholder();
  }
}

TTexture::~TTexture() = default;

// Sets a 4 x 4 size, no device texture, one whole segment with the identity transform, and no
// character list.
void TTexture::MakePlaceholder() {
  DeviceTexture.reset();
  Width = Height = 4;
  Segments.assign(1, TTextureSegment{4, 4, TMatrix()});
  Characters.clear();
}

namespace {

// File is the picture path, Dds selects the reader, and Table is the segment table path, empty
// when none is looked for.
struct TCandidate {
  std::string File;
  bool Dds;
  std::string Table;
};

bool IsFont(const std::string& Name) {
  const std::vector<std::string>& Fonts = ResourceNames().Fonts;
  return std::find(Fonts.begin(), Fonts.end(), Name) != Fonts.end();
}

// Where a texture's picture is looked for, in order.
std::vector<TCandidate> Candidates(const std::string& Name) {
  // Without Languages there is no language folder, and only the game and branding folders are
  // searched.
  const std::string Language = Languages ? Languages->Language.Folder : std::string();
  const std::string Segments = SegmentsName(Name);
  std::vector<TCandidate> List = {
      {TexturesFolder + Name + ".dds", true, TexturesFolder + Segments + ".tsg"}};
  if (!Language.empty()) {
    // A language whose script the common font lacks brings its own font, which then is the
    // only one loaded; its other pictures only fill in for those the game does not have.
    const auto At = IsFont(Name) ? List.begin() : List.end();
    List.insert(At, {{Language + Name + ".dds", true, Language + Segments + ".tsg"},
                     {Language + Name + ".png", false, Language + Segments + ".tsg"}});
  }
  // Branding pictures come last, in the order JPEG, PNG, DDS, and never have a segment table.
  List.push_back({BrandingFolder + Name + ".jpg", false, ""});
  List.push_back({BrandingFolder + Name + ".png", false, ""});
  List.push_back({BrandingFolder + Name + ".dds", true, ""});
  return List;
}

}  // namespace

// Walks the same candidate order as Load and stops at the first existing file, so only the PNG or
// JPEG that Load will choose is decoded ahead. A first match that is DDS prefetches nothing, and
// language-name pictures are skipped.
void PrefetchTexture(const std::string& Name) {
  if (IsLanguageNamePicture(Name)) return;
  for (const TCandidate& Candidate : Candidates(Name)) {
    if (!FileExists(Candidate.File)) continue;
    if (!Candidate.Dds) PrefetchImageFile(Candidate.File);
    return;
  }
}

void TTexture::Load() {
  // Language-name pictures come from the folder of the numbered language, or from LanguagesFolder
  // when Languages is missing, and they must be DDS.
  if (IsLanguageNamePicture(Name)) {
    const int32_t Number = LanguageNumber(Name);
    const std::string Base =
        (Languages ? Languages->GetFolder(Number) : LanguagesFolder) + "LanguageName";
    if (!FileExists(Base + ".dds")) throw std::runtime_error("Missing file");
    LoadDds(Base + ".dds");
    if (FileExists(Base + ".tsg")) LoadSegments(Base + ".tsg");
    return;
  }
  // The first existing candidate wins, even if reading it throws, and its table is applied when
  // present. The throw at the end is caught by Reload.
  for (const TCandidate& Candidate : Candidates(Name)) {
    if (!FileExists(Candidate.File)) continue;
    if (Candidate.Dds)
      LoadDds(Candidate.File);
    else
      LoadImage(Candidate.File);
    if (!Candidate.Table.empty() && FileExists(Candidate.Table)) LoadSegments(Candidate.Table);
    return;
  }
  throw std::runtime_error("Missing file");
}

namespace {

// The segment of a character the font holds itself, -1 otherwise.
int32_t SegmentOfOwnCharacter(const TTexture& Font, char32_t Code) {
  // With no character list, the code itself is the segment index. With a list, the index is the
  // code's position in it, so the list 65, 66, 67, 70 maps 70 to segment 3. Either index must
  // exist in Segments.
  size_t Segment = Code;
  if (!Font.Characters.empty()) {
    const auto At = std::lower_bound(Font.Characters.begin(), Font.Characters.end(), Code);
    if (At == Font.Characters.end() || *At != Code) return -1;
    Segment = size_t(At - Font.Characters.begin());
  }
  return Segment < Font.Segments.size() ? int32_t(Segment) : -1;
}

}  // namespace

int32_t TTexture::SegmentOfCharacter(char32_t Code) const {
  // Tries the code, then the replacement character, then '?', so text shows a fallback glyph when
  // the font has one.
  for (char32_t Candidate : {Code, kReplacementCharacter, char32_t('?')}) {
    const int32_t Segment = SegmentOfOwnCharacter(*this, Candidate);
    if (Segment >= 0) return Segment;
  }
  return -1;
}

bool TTexture::HasCharacter(char32_t Code) const {
  return SegmentOfOwnCharacter(*this, Code) >= 0;
}

TVector2 TTexture::GetSegmentSize(int32_t Index) const {
  // Out-of-range indices give a zero size rather than failing.
  if (Index < 0 || Index >= int32_t(Segments.size())) return TVector2{0, 0};
  return TVector2{Segments[Index].Width, Segments[Index].Height};
}

void TTexture::PrepareDeviceTexture(int PictureWidth, int PictureHeight, TDeviceFormat Format) {
  // Width and Height become the device texture's size, which may be larger than the picture.
  Width = DeviceTextureSize(PictureWidth, Owner->NonPowerOfTwo);
  Height = DeviceTextureSize(PictureHeight, Owner->NonPowerOfTwo);
  TTextureSegment Whole{float(PictureWidth), float(PictureHeight), TMatrix()};
  // When the texture is padded, the whole-picture segment scales texture coordinates so only the
  // picture shows; 100 texels in a 128-texel texture give 0.78125.
  if (Width != PictureWidth || Height != PictureHeight)
    Whole.Transform = TMatrix::Scaling(float(PictureWidth) / float(Width),
                                       float(PictureHeight) / float(Height), 0);
  Segments.assign(1, Whole);
  // The old device texture is released before the new one is created.
  DeviceTexture.reset();
  DeviceTexture = Owner->Device->CreateTexture(Width, Height, Format);
  if (!DeviceTexture)
    throw std::runtime_error(WithReason("Failed to create texture", Owner->Device->LastError));
}

void TTexture::LoadImage(const std::string& FileName) {
  TImagePixels Image = ReadImageFile(FileName);
  // The decoder leaves Pixels empty for files that are neither PNG nor JPEG and for pictures
  // outside the size range, and both cases end here.
  if (Image.Pixels.empty() || Image.Width < 4 || Image.Width > 2048 || Image.Height < 4 ||
      Image.Height > 2048)
    throw std::runtime_error("Unsupported width or height of image file");
  PrepareDeviceTexture(Image.Width, Image.Height, dfA8R8G8B8);
  // Handing the pixel vector to the device needs an exact fit, since that path writes no edges;
  // otherwise the pixels are copied into the locked surface.
  if (Width == Image.Width && Height == Image.Height && DeviceTexture->TakePixels(Image.Pixels))
    return;
  uint8_t* Bits = nullptr;
  int Pitch = 0;
  if (!DeviceTexture->LockRect(Bits, Pitch))
    throw std::runtime_error("Failed to lock texture surface");
  const size_t RowSize = size_t(Image.Width) * 4;
  // There is no guard here, so every exit after a successful lock unlocks by hand.
  if (size_t(Pitch) < RowSize) {
    DeviceTexture->UnlockRect();
    throw std::runtime_error("Failed to lock texture surface");
  }
  if (size_t(Pitch) == RowSize) {
    std::memcpy(Bits, Image.Pixels.data(), RowSize * Image.Height);
  } else {
    for (int32_t y = 0; y < Image.Height; ++y)
      std::memcpy(Bits + size_t(y) * Pitch, Image.Pixels.data() + size_t(y) * Image.Width, RowSize);
  }
  FillEdges(Bits, Pitch, dfA8R8G8B8, Image.Width, Image.Height);
  DeviceTexture->UnlockRect();
}

// An unreadable table is logged, and the texture keeps its single whole-picture segment.
void TTexture::LoadSegments(const std::string& FileName) {
  std::string Content;
  if (!ReadWholeFile(FileName, Content)) {
    LogError("Failed to load texture segments \"" + Name + ".tsg\"");
    return;
  }
  ApplySegments(Content);
}

// Lines take the form "key = value"; lines without '=' or starting with it are skipped, as are
// unknown keys. SEGMENTS fills the table with copies of segment 0, so it must come before the
// SEGMENTn lines: indices outside the current table are ignored, and a later SEGMENTS line resets
// them all. A count of zero or less still leaves one segment.
void TTexture::ApplySegments(const std::string& Content) {
  Characters.clear();
  for (const std::string& Line : SplitLines(Content)) {
    const size_t Equals = Line.find('=');
    if (Equals == std::string::npos || Equals == 0) continue;
    const std::string Key = TrimControls(Line.substr(0, Equals));
    const std::string Value = TrimControls(Line.substr(Equals + 1));
    bool Valid = true;
    if (Key == "SEGMENTS") {
      int32_t Count = 0;
      Valid = ParseInt32(Value, Count) && Count <= kMaxSegments;
      if (Valid) {
        // Copied first, since assign replaces the very element a reference would point to.
        const TTextureSegment Whole = Segments[0];
        Segments.assign(size_t(std::max(Count, 1)), Whole);
      }
    } else if (Key == "CHARACTERS") {
      Valid = ParseCharacterList(Value, Characters);
    } else if (Key.compare(0, 7, "SEGMENT") == 0) {
      int32_t Index = 0, Rect[4];
      // SEGMENTS was matched first, so here the text after "SEGMENT" must be the index. Rectangles
      // are in picture texels and are divided by the device texture size.
      Valid = ParseInt32(Key.substr(7), Index) && ParseRectangle(Value, Rect);
      if (Valid && Index >= 0 && Index < int32_t(Segments.size()))
        Segments[Index] =
            TTextureSegment{float(Rect[2]), float(Rect[3]),
                            SegmentTransform(float(Rect[0]), float(Rect[1]), float(Rect[2]),
                                             float(Rect[3]), Width, Height)};
    }
    // Parsing stops at the first bad line. Segments set so far stay, but the character list is
    // dropped, so characters then map straight to segment indices.
    if (!Valid) {
      LogError("Failed to load texture segments \"" + Name + ".tsg\"");
      Characters.clear();
      return;
    }
  }
}
