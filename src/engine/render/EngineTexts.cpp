/*
 * Builds bitmap-font lettering out of sprites. A TTexts pool hands out TText items, and each one
 * keeps one sprite per decoded character of its UTF-8 text. SetText decodes the string, grows or
 * shrinks the sprite array, looks up each glyph's font segment and runs Layout. Layout computes
 * each character's centre offset from Position at scale 1. FinishLine then fits each line into the
 * box horizontally, and PlaceVertically fits the whole block. The position, scale, colour and
 * alpha setters adjust the existing sprites without laying the text out again.
 */
#include "engine/render/EngineTexts.h"

#include <algorithm>
#include <cstring>

#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "platform/Utf8Text.h"

TTexts* Texts = nullptr;

namespace {

// These codes get no visible sprite but still take part in layout: 13 ends a line, 8 moves the pen
// back, and 32 advances the pen by its glyph width.
bool IsInvisibleCode(char32_t Code) {
  return Code == 0 || Code == 8 || Code == 13 || Code == 32;
}

TVector2 Plus(const TVector2& A, const TVector2& B) {
  return TVector2{A.X + B.X, A.Y + B.Y};
}

TVector2 Times(float F, const TVector2& V) {
  return TVector2{F * V.X, F * V.Y};
}

}  // namespace

// Data is read as a pointer to an int32_t layer, which is what Take hands to AddNew; scale, colour
// and alpha are reset so a reused item starts white and opaque.
void TText::Added(TContainer*, void* Data) {
  Layer = *static_cast<const int32_t*>(Data);
  Scale = 1.0f;
  Color = 0xFFFFFF;
  Alpha = 1.0f;
}

void TText::Removed(TContainer*) {
  // Emptying the text returns every character sprite to the owner through ResizeCharacters.
  SetText("");
  Font = nullptr;
}

void TText::SetText(const std::string& S) {
  // An unchanged string returns at once, so changing only Font, Size or BoxSize does not lay the
  // text out again until the string changes.
  if (S == Text) return;
  Text = S;
  const std::u32string Codes = DecodeUtf8(Text);
  const size_t Old = Characters.size(), New = Codes.size();
  if (New != Old) ResizeCharacters(Old, New);
  // An empty text has freed all its sprites by now and needs no layout.
  if (New == 0) return;
  for (size_t i = 0; i < New; ++i) {
    TCharacter& C = Characters[i];
    C.Code = Codes[i];
    // With no font every segment is -1, so every character is hidden but still laid out.
    C.Sprite->Segment = Font ? Font->SegmentOfCharacter(C.Code) : -1;
    C.Sprite->Visible = !IsInvisibleCode(C.Code) && C.Sprite->Segment >= 0;
  }
  Layout();
  // Each sprite sits at Position plus the scaled offset; with Scale 2 and Offset (10, 5) it lands
  // at Position + (20, 10).
  for (TCharacter& C : Characters) C.Sprite->SetPosition(Plus(Position, Times(Scale, C.Offset)));
}

// Keeps the existing sprites and only takes or returns the difference. New sprites go to the
// front of the array and are made from the highest index down: a new sprite of equal layer is
// drawn beneath the older ones, so the array order stays the draw order and a later character
// is always drawn over an earlier one.
void TText::ResizeCharacters(size_t Old, size_t New) {
  // Sprites beyond New are freed before the resize drops their pointers; when the array grows this
  // loop does nothing.
  for (size_t i = New; i < Characters.size(); ++i) Owner->FreeSprite(Characters[i].Sprite);
  Characters.resize(New);
  if (New <= Old) return;
  const size_t Growth = New - Old;
  // Moves the old sprites up by Growth, starting from the top so none is overwritten before it
  // moves; with Old 2 and New 5, index 1 goes to 4 and 0 to 3, then slots 2, 1 and 0 get new
  // sprites.
  for (size_t i = Old; i-- > 0;) Characters[i + Growth].Sprite = Characters[i].Sprite;
  const uint32_t AlphaByte = uint32_t(LerpInt(0, 255, Alpha)) & 0xFF;
  for (size_t i = Growth; i-- > 0;) {
    TSprite* Sprite = Owner->CreateSprite(Layer);
    Sprite->SetScale(Scale);
    Sprite->Color = (AlphaByte << 24) | Color;
    Sprite->Texture = Font;
    Characters[i].Sprite = Sprite;
  }
}

void TText::Layout() {
  // Every line is as tall as segment 0 whatever glyphs it holds, and 0 without a font; PenY starts
  // half a line down because offsets are glyph centres.
  const float LineHeight = Size * (Font ? Font->GetSegmentSize(0).Y : 0.0f);
  float PenX = 0, PenY = 0.5f * LineHeight;
  int32_t Lines = 0;
  size_t InLine = 0;
  for (size_t i = 0; i < Characters.size(); ++i) {
    ++InLine;
    TCharacter& C = Characters[i];
    const char32_t Code = C.Code;
    const TVector2 Glyph = Font ? Font->GetSegmentSize(C.Sprite->Segment) : TVector2{0, 0};
    const float W = Size * Glyph.X, H = Size * Glyph.Y;
    C.Sprite->SetSize(TVector2{W, H});
    // Each glyph advances the pen by its width minus Size * Spacing, so neighbours overlap; with
    // Size 1, Spacing 4 and two glyphs 20 wide, the centres are 10 and 26 and the pen ends at 32.
    // A code 8 keeps its old Offset.
    if (Code != 8) {
      C.Offset = TVector2{PenX + 0.5f * W, PenY};
      if (W > 0) PenX = PenX + W - Size * Spacing;
    } else if (W > 0) {
      PenX = PenX - W + Size * Spacing;  // the back-step glyph moves the pen back
    }
    // The 13 itself belongs to the line it ends, and its width counts in that line.
    if (Code == 13 || i + 1 == Characters.size()) {
      FinishLine(i, InLine, PenX);
      ++Lines;
      InLine = 0;
      PenX = 0;
      PenY = PenY + LineHeight;
    }
  }
  PlaceVertically(Lines, LineHeight);
}

void TText::FinishLine(size_t Last, size_t InLine, float PenX) {
  // Adding one spacing back undoes the last glyph's subtraction: the example's pen of 32 gives 36,
  // that is 20 + 20 - 4.
  const float LineWidth = PenX + Size * Spacing;
  const float Box = BoxSize.X;
  const size_t First = Last + 1 - InLine;
  if (Box >= LineWidth) {
    float Shift;
    if (Alignment == 0 || Alignment == 3 || Alignment == 6)
      Shift = -0.5f * Box;
    else if (Alignment == 1 || Alignment == 4 || Alignment == 7)
      Shift = (Box - LineWidth) * 0.5f - 0.5f * Box;
    else
      Shift = (Box - LineWidth) - 0.5f * Box;
    for (size_t i = First; i <= Last; ++i) Characters[i].Offset.X += Shift;
    return;
  }
  const float Ratio = Box / LineWidth;
  for (size_t i = First; i <= Last; ++i) {
    TCharacter& C = Characters[i];
    C.Offset.X = Ratio * C.Offset.X - 0.5f * Box;
    C.Sprite->SetSize(TVector2{Ratio * C.Sprite->Size.X, C.Sprite->Size.Y});
  }
}

void TText::PlaceVertically(int32_t Lines, float LineHeight) {
  const float TotalHeight = float(Lines) * LineHeight;
  const float Box = BoxSize.Y;
  // Rows follow the alignment grid: 0 to 2 top, 3 to 5 middle, 6 to 8 bottom. A block that is too
  // tall has its offsets and glyph heights squeezed by the same ratio.
  if (Box >= TotalHeight) {
    float Shift;
    if (Alignment <= 2)
      Shift = -0.5f * Box;
    else if (Alignment <= 5)
      Shift = (Box - TotalHeight) * 0.5f - 0.5f * Box;
    else
      Shift = (Box - TotalHeight) - 0.5f * Box;
    for (TCharacter& C : Characters) C.Offset.Y += Shift;
    return;
  }
  const float Ratio = Box / TotalHeight;
  for (TCharacter& C : Characters) {
    C.Offset.Y = Ratio * C.Offset.Y - 0.5f * Box;
    C.Sprite->SetSize(TVector2{C.Sprite->Size.X, Ratio * C.Sprite->Size.Y});
  }
}

void TText::SetPosition(const TVector2& P) {
  // The sprites move by the difference between the old and new positions, so the layout is not
  // redone.
  if (std::memcmp(&P, &Position, sizeof(P)) == 0) return;
  const TVector2 Delta{P.X - Position.X, P.Y - Position.Y};
  Position = P;
  for (TCharacter& C : Characters) C.Sprite->SetPosition(Plus(C.Sprite->Position, Delta));
}

void TText::SetScale(float F) {
  // Positions are recomputed from the offsets, so F 0.5 halves every glyph's distance from
  // Position.
  if (F == Scale) return;
  Scale = F;
  for (TCharacter& C : Characters) {
    C.Sprite->SetPosition(Plus(Position, Times(F, C.Offset)));
    C.Sprite->SetScale(F);
  }
}

void TText::SetColor(uint32_t RGB) {
  // Only 24 colour bits are kept; opacity goes through SetAlpha.
  RGB &= 0xFFFFFF;
  if (RGB == Color) return;
  Color = RGB;
  for (TCharacter& C : Characters) C.Sprite->SetColorRGB(RGB);
}

void TText::SetAlpha(float A) {
  if (A == Alpha) return;
  // ResizeCharacters gives new sprites these stored values, so characters added later match the
  // rest.
  Alpha = A;
  for (TCharacter& C : Characters) C.Sprite->SetAlpha(A);
}

bool TText::DrawnExtent(TVector2& Min, TVector2& Max) const {
  bool Any = false;
  for (const TCharacter& C : Characters) {
    const TSprite* S = C.Sprite;
    // Hidden and missing sprites are skipped, so a text made only of spaces returns false.
    if (!S || !S->Visible) continue;
    const float HalfW = 0.5f * S->Size.X * S->Scale, HalfH = 0.5f * S->Size.Y * S->Scale;
    const TVector2 Low{S->Position.X - HalfW, S->Position.Y - HalfH};
    const TVector2 High{S->Position.X + HalfW, S->Position.Y + HalfH};
    if (!Any) {
      Min = Low;
      Max = High;
      Any = true;
      continue;
    }
    Min = {std::min(Min.X, Low.X), std::min(Min.Y, Low.Y)};
    Max = {std::max(Max.X, High.X), std::max(Max.Y, High.Y)};
  }
  return Any;
}

TTexts::TTexts(TRenderer* Owner) : Owner(Owner) {
  // The pool's factory binds every text to this Owner.
  Items = std::make_unique<TContainer>([Owner] { return new TText(Owner); }, Register.TextPoolSize);
}

// The Renderer singleton must already exist.
TTexts::TTexts() : TTexts(Renderer) {}

TTexts::~TTexts() {
  Items.reset();
}

void TTexts::Take(TText*& Text, int32_t Layer, const TVector2& BoxSize, float Size,
                  uint8_t Alignment, const std::string& FontName) {
  // An assigned text keeps its layer, box, size and font.
  if (Text) return;
  Text = static_cast<TText*>(Items->AddNew("", &Layer, ipFirst));
  Text->BoxSize = BoxSize;
  Text->Size = Size;
  Text->Alignment = Alignment;
  // Every text starts with a spacing of 4; a caller can change it afterwards.
  Text->Spacing = 4.0f;
  Text->Font = Owner->GetTexture(FontName);
}

void TTexts::CreateText(TText*& Text, int32_t Layer, const TVector2& BoxSize, float Size,
                        uint8_t Alignment) {
  Take(Text, Layer, BoxSize, Size, Alignment, "DefaultFont");
}

void TTexts::CreateIconText(TText*& Text, int32_t Layer, const TVector2& BoxSize, float Size,
                            uint8_t Alignment) {
  Take(Text, Layer, BoxSize, Size, Alignment, "IconsFont");
}

void TTexts::FreeText(TText*& Text) {
  if (!Text) return;
  Items->Remove(Text);
  // Nulling the caller's pointer makes a second FreeText do nothing.
  Text = nullptr;
}
