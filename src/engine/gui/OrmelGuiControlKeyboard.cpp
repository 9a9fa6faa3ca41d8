/*
 * Lays out the on-screen keyboard as a fixed grid of key buttons and sends their presses, and the
 * pad's shortcut buttons, into the same Press. Build adds the panel and every key to the form
 * hidden, and registers Delete, Shift and Done with the form's prompt pictures. SetVisible shows
 * them, Update polls the pad each frame, and Step walks the focus along the grid. The Upper flag,
 * shared by Press and ShowCase, decides which character a letter key types and shows.
 */
#include "engine/gui/OrmelGuiControlKeyboard.h"

#include <cctype>

#include "engine/input/EngineInput.h"
#include "engine/input/EngineInputPad.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlPictures.h"

namespace {

constexpr float kKeyFontSize = 0.9375f;
// Segments of "Keys": a disabled and an enabled cap for keys of one, three and four columns,
// then the lit three-column cap.
constexpr int32_t kSingleFrame = 1, kTripleFrame = 3, kQuadrupleFrame = 5, kLitFrame = 7;

std::vector<TScreenKey> MakeLayout() {
  std::vector<TScreenKey> Keys;
  const char* const Rows[4] = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "1234567890-.,", "'!?&()_+#@:;="};
  for (int32_t Row = 0; Row < 4; ++Row)
    for (int32_t Column = 0; Column < kKeyboardColumns; ++Column) {
      const char Ch = Rows[Row][Column];
      // Each of the four strings has exactly thirteen characters, one per column, giving 52
      // character keys; tolower leaves digits and punctuation as they are.
      Keys.push_back({TKeyAction::Character, static_cast<char>(std::tolower(Ch)), Ch, Row, Column, 1});
    }
  // The bottom row's spans, 3 + 4 + 3 + 3, fill all thirteen columns, and Step relies on this when
  // it wraps.
  Keys.push_back({TKeyAction::Shift, 0, 0, 4, 0, 3});
  Keys.push_back({TKeyAction::Space, ' ', ' ', 4, 3, 4});
  Keys.push_back({TKeyAction::Delete, 0, 0, 4, 7, 3});
  Keys.push_back({TKeyAction::Done, 0, 0, 4, 10, 3});
  return Keys;
}

int32_t CaptionIdOf(TKeyAction Action) {
  switch (Action) {
    case TKeyAction::Shift: return sidKeyShift;
    case TKeyAction::Space: return sidKeySpace;
    case TKeyAction::Delete: return sidButtonDelete;
    case TKeyAction::Done: return sidKeyDone;
    default: return 0;
  }
}

// The special keys a pad button reaches from anywhere on the keyboard.
TPadRole RoleOf(TKeyAction Action) {
  switch (Action) {
    case TKeyAction::Delete: return TPadRole::Delete;
    case TKeyAction::Shift: return TPadRole::Shift;
    case TKeyAction::Done: return TPadRole::Done;
    default: return TPadRole::None;
  }
}

int32_t FrameOf(int32_t Span) {
  return Span >= 4 ? kQuadrupleFrame : Span >= 3 ? kTripleFrame : kSingleFrame;
}

}  // namespace

const std::vector<TScreenKey>& ScreenKeyboardLayout() {
  static const std::vector<TScreenKey> Layout = MakeLayout();
  return Layout;
}

float ScreenKeyWidth(int32_t Span) {
  // Span 3 gives 54 + 2 * 58 = 170 and span 4 gives 228, so the gaps between the columns a key
  // covers count toward its width.
  return 54 + (Span - 1) * kKeyPitch;
}

// ---- Key ----

TGuiControlKey::TGuiControlKey(const std::string& Name, const TScreenKey& NewKey,
                               TGuiClickHandler OnClick, float Left, float Top, int32_t Layer)
    : TGuiControlButtonBump(Name, std::string(), std::move(OnClick), Left, Top,
                            ScreenKeyWidth(NewKey.Span), kKeyHeight, Layer),
      Key(NewKey) {
  ApplyStyle(kKeyFontSize, FrameOf(Key.Span), CaptionIdOf(Key.Action));
  SetPicture("Keys");
  // A special key keeps the caption from CaptionIdOf, and a character key shows its upper-case
  // character until ShowCase runs.
  if (Key.Action == TKeyAction::Character) SetCaption(std::string(1, Key.Upper));
}

void TGuiControlKey::SetLit(bool B) {
  if (Lit == B) return;
  Lit = B;
  SetFrame(Lit ? kLitFrame : FrameOf(Key.Span));
}

// ---- Keyboard ----

void TScreenKeyboard::Build(TGuiForm& Form, float Left, float Top, int32_t Layer,
                            std::function<void()> OnDone) {
  Done = std::move(OnDone);
  Panel = Form.AddControl(new TGuiControlPicture("KeyboardPanel", "KeyboardPanel", 0, false, false,
                                                 Left, Top, kKeyboardWidth, kKeyboardHeight, Layer));
  Panel->SetVisible(false);
  // The handler keeps a pointer to this keyboard, so the keyboard must stay in place while its
  // keys live.
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) {
    if (Kind == 2) Press(static_cast<TGuiControlKey*>(Sender)->Key);
  };
  int Index = 0;
  for (const TScreenKey& Key : ScreenKeyboardLayout()) {
    auto* Control = new TGuiControlKey("Key" + std::to_string(Index++), Key, Handler,
                                       Left + kKeyboardMargin + Key.Column * kKeyPitch,
                                       Top + kKeyboardMargin + Key.Row * kKeyPitch, Layer + 10);
    Control->SetVisible(false);
    Form.AddControl(Control);
    Keys.push_back(Control);
    const TPadRole Role = RoleOf(Key.Action);
    if (Role != TPadRole::None) Form.Prompts.Add(Control, Role);
  }
}

void TScreenKeyboard::SetVisible(bool B) {
  Shown = B;
  if (Panel) Panel->SetVisible(B);
  for (TGuiControlKey* Key : Keys) Key->SetVisible(B);
}

void TScreenKeyboard::Reset() {
  Upper = true;
  ShowCase();
}

void TScreenKeyboard::ShowCase() {
  for (TGuiControlKey* Key : Keys) {
    if (Key->Key.Action == TKeyAction::Character)
      Key->SetCaption(std::string(1, Upper ? Key->Key.Upper : Key->Key.Lower));
    else if (Key->Key.Action == TKeyAction::Shift)
      Key->SetLit(Upper);
  }
}

void TScreenKeyboard::Press(const TScreenKey& Key) {
  switch (Key.Action) {
    case TKeyAction::Character:
    case TKeyAction::Space:
      if (Input) Input->KeyChar(static_cast<uint8_t>(Upper ? Key.Upper : Key.Lower));
      break;
    case TKeyAction::Delete:
      if (Input) Input->KeyChar(8);
      break;
    case TKeyAction::Shift:
      Upper = !Upper;
      ShowCase();
      break;
    case TKeyAction::Done:
      if (Done) Done();
      break;
  }
}

void TScreenKeyboard::Update() {
  if (!Shown || !Input) return;
  const TPadFamily Family = Input->PadFamily;
  for (TKeyAction Action : {TKeyAction::Delete, TKeyAction::Shift, TKeyAction::Done}) {
    const TPadButton Button = PadRoleButton(Family, RoleOf(Action));
    // Press reads only the Action for these three actions, so the other fields can stay zero.
    if (Button != kPadButtonCount && Input->PadPressed[Button]) Press({Action, 0, 0, 0, 0, 1});
  }
}

TGuiControl* TScreenKeyboard::Step(const TGuiControl* From, TNavCommand Direction) const {
  const TGuiControlKey* Start = nullptr;
  for (const TGuiControlKey* Key : Keys)
    if (Key == From) Start = Key;
  // Only the directions up to ncRight move, and any later command ends the walk.
  if (!Start || Direction > ncRight) return nullptr;
  const TScreenKey& K = Start->Key;
  int32_t Row = K.Row;
  // Up and down aim at the middle column of the start key, so from Space at column 3 with span 4
  // they aim at column 5.
  int32_t Column = K.Column + K.Span / 2;
  switch (Direction) {
    case ncUp: --Row; break;
    case ncDown: ++Row; break;
    // Left wraps from column 0 to column 12, so Shift leads to Done, which covers columns 10 to
    // 12.
    case ncLeft: Column = (K.Column + kKeyboardColumns - 1) % kKeyboardColumns; break;
    // Right leaves from the start key's right edge, so from Done at column 10 with span 3 it wraps
    // to column 0, which is Shift.
    default: Column = (K.Column + K.Span) % kKeyboardColumns; break;
  }
  for (TGuiControlKey* Key : Keys)
    if (Key->Key.Row == Row && Key->Key.Column <= Column && Column < Key->Key.Column + Key->Key.Span)
      return Key;
  // Row -1 or row 5 matches no key, so a move off the top or bottom of the grid ends here with
  // nil.
  return nullptr;
}
