/*
 * Settings dialog for difficulty, deadline, display mode, two ten-step volume rows and a language
 * picker. Every choice writes straight into Register. Option buttons (click kind 1) and volume
 * steps also copy the settings into the current player's profile, while a language step saves the
 * settings at once. Show selects the buttons from Register, and UpdateControls keeps the
 * display-mode group matched to Register.FullScreen on every update.
 */
#include "screens/OrmelGuiDialogOptions.h"

#include "engine/audio/EngineAudio.h"
#include "engine/text/EngineLanguages.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "game/OrmelPlayers.h"
#include "screens/OrmelGuiDialogFrame.h"

namespace {

// Volume runs 0..10: dot i is lit when i < Volume, so 10 lights all ten dots.
constexpr int kVolumeSteps = 10;
constexpr float kDotSize = 48;
// The size the content generator draws every language's name picture in.
constexpr float kLanguageNameWidth = 256;
constexpr float kLanguageNameHeight = 64;
const char* const kMarkRight = "\x1C";
const char* const kMarkLeft = "\x1D";

// With no current player, the change stays in Register only.
void CopyIntoProfile() {
  if (Players && Players->Current) Players->Current->CopySettings();
}

}  // namespace

TGuiDialogOptions::TGuiDialogOptions() : TGuiDialog("Options", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog68", 300, 40, 680, 720);
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  auto Label = [this](int32_t Id, float Scale, float Top, float Height) {
    AddControl(new TGuiControlLabel("", Id, 0xFFFFFF, 4, Scale, 320, Top, 640, Height, 0));
  };
  // The Group string is the name Show passes to SelectInGroup to mark one button of each set.
  auto Option = [&](const char* Name, int32_t Style, const char* Group, int32_t Id, float Left,
                    float Top) {
    AddControl(new TGuiControlButtonBumpSel(Name, Style, Group, Id, Handler, Left, Top, 0));
  };
  Label(sidButtonOptions, 1.25f, 60, 40);
  Label(sidLabelDifficulty, 0.9375f, 105, 30);
  Option("Easy", 2, "Diff", sidButtonEasy, 330, 140);
  Option("Normal", 2, "Diff", sidButtonNormal, 540, 140);
  Option("Hard", 2, "Diff", sidButtonHard, 750, 140);
  Option("DeadlineOff", 1, "Deadline", sidButtonDeadlineOff, 330, 215);
  Option("DeadlineOn", 1, "Deadline", sidButtonDeadlineOn, 650, 215);
  Label(sidLabelDisplayMode, 0.9375f, 285, 30);
  Option("FullScreen", 1, "Mode", sidButtonFullScreen, 330, 320);
  Option("Windowed", 1, "Mode", sidButtonWindowed, 650, 320);
  Label(sidLabelSfxVolume, 0.9375f, 390, 30);
  AddVolumeRow("Sfx", Handler, 415);
  Label(sidLabelMusicVolume, 0.9375f, 475, 30);
  AddVolumeRow("Music", Handler, 500);
  Label(sidLabelLanguage, 0.9375f, 560, 30);
  AddLanguageRow(Handler, 590);
  EscapeControl = ConfirmControl =
      AddControl(new TGuiControlButtonBump("Close", 1, sidButtonClose, Handler, 540, 690, 0));
}

void TGuiDialogOptions::AddLanguageRow(const TGuiClickHandler& Handler, float Top) {
  // Starts with no picture; UpdateLanguage sets it to "LanguageName" plus the index shown.
  AddControl(new TGuiControlPicture("LanguageName", "", 0, false, false, 512, Top - 2,
                                    kLanguageNameWidth, kLanguageNameHeight, 0));
  AddControl(new TGuiControlButtonBump("LanguageLeft", 3, 0, Handler, 330, Top, 0))
      ->SetCaption(kMarkLeft);
  // Uses the same left edge, 890, as the volume rows' right arrows, so all the arrows line up.
  AddControl(new TGuiControlButtonBump("LanguageRight", 3, 0, Handler, 890, Top, 0))
      ->SetCaption(kMarkRight);
  AddControl(new TGuiControlLabel("LanguageNote", 0, 0xFFFF80, 4, 0.78125f, 320, Top + 63, 640,
                                  25, 0));
}

void TGuiDialogOptions::AddVolumeRow(const std::string& Prefix, const TGuiClickHandler& Handler,
                                     float Top) {
  for (int i = 0; i < kVolumeSteps; ++i)
    AddControl(new TGuiControlPicture(Prefix + std::to_string(i), "Dot", 0, false, false,
                                      400 + kDotSize * i, Top + 6, kDotSize, kDotSize, 0));
  // The round buttons are told apart by the font's two pointing marks.
  AddControl(new TGuiControlButtonBump(Prefix + "Left", 3, 0, Handler, 330, Top, 0))
      ->SetCaption(kMarkLeft);
  AddControl(new TGuiControlButtonBump(Prefix + "Right", 3, 0, Handler, 890, Top, 0))
      ->SetCaption(kMarkRight);
}

void TGuiDialogOptions::Show() {
  TGuiDialog::Show();
  // -1 selects Hard, 1 selects Easy, and any other value selects Normal.
  const char* Difficulty = Register.Difficulty == -1  ? "Hard"
                           : Register.Difficulty == 1 ? "Easy"
                                                      : "Normal";
  SelectInGroup(Difficulty, "Diff");
  SelectInGroup(Register.Deadline ? "DeadlineOn" : "DeadlineOff", "Deadline");
  // The opposite of the real mode, so that the next update selects the right button.
  ModeShown = !Register.FullScreen;
  UpdateVolumes();
  // A saved language that IndexOf does not find falls back to the language currently loaded.
  LanguageShown = Languages ? Languages->IndexOf(Register.LanguageSetting) : -1;
  if (LanguageShown < 0 && Languages) LanguageShown = Languages->Current;
  UpdateLanguage();
}

// F11 and Alt+Enter switch the display mode while the dialog is open, too.
void TGuiDialogOptions::UpdateControls() {
  TGuiDialog::UpdateControls();
  if (ModeShown == Register.FullScreen) return;
  ModeShown = Register.FullScreen;
  SelectInGroup(ModeShown ? "FullScreen" : "Windowed", "Mode");
}

void TGuiDialogOptions::OnClick(TGuiControl* Sender, int32_t Kind) {
  const std::string& Name = Sender->Name;
  // Kind 1 sets an option and copies it into the profile; kind 2 steps a volume or the language,
  // or closes.
  if (Kind == 1) {
    OnOptionChosen(Name);
    CopyIntoProfile();
  } else if (Kind == 2) {
    // The checks are independent ifs, and each name matches at most one of them.
    if (Name == "SfxLeft") StepVolume(skEffect, -1);
    if (Name == "SfxRight") StepVolume(skEffect, 1);
    if (Name == "MusicLeft") StepVolume(skMusic, -1);
    if (Name == "MusicRight") StepVolume(skMusic, 1);
    if (Name == "LanguageLeft") StepLanguage(-1);
    if (Name == "LanguageRight") StepLanguage(1);
    if (Name == "Close" && Gui) Gui->CloseDialog();
  }
}

void TGuiDialogOptions::OnOptionChosen(const std::string& Name) {
  if (Name == "Easy") Register.Difficulty = 1;
  if (Name == "Normal") Register.Difficulty = 0;
  if (Name == "Hard") Register.Difficulty = -1;
  if (Name == "DeadlineOff") Register.Deadline = false;
  if (Name == "DeadlineOn") Register.Deadline = true;
  if (Renderer && (Name == "FullScreen" || Name == "Windowed"))
    Renderer->SetFullScreen(Name == "FullScreen");
}

void TGuiDialogOptions::StepVolume(int Kind, int Step) {
  const int Volume = Kind == skMusic ? Register.MusicVolume : Register.SfxVolume;
  // UpdateVolumes reads the level back from Register, so the dots show whatever SetVolume kept;
  // without Audio the row does not change.
  if (Audio) Audio->SetVolume(Kind, Volume + Step);
  CopyIntoProfile();
  UpdateVolumes();
}

void TGuiDialogOptions::UpdateVolumes() {
  UpdateVolumeRow("Sfx", Register.SfxVolume);
  UpdateVolumeRow("Music", Register.MusicVolume);
}

void TGuiDialogOptions::UpdateVolumeRow(const std::string& Prefix, int Volume) {
  for (int i = 0; i < kVolumeSteps; ++i)
    FindControl(Prefix + std::to_string(i))->SetFrame(i < Volume ? 1 : 0);
  // Left is disabled at 0 and Right at 10.
  FindButton(Prefix + "Left")->SetEnabled(Volume > 0);
  FindButton(Prefix + "Right")->SetEnabled(Volume < kVolumeSteps);
}

// The arrows go round the installed languages. The choice is saved at once: the language is
// loaded only at start-up, and a game that ends without a clean exit must not forget it.
void TGuiDialogOptions::StepLanguage(int Step) {
  if (!Languages || Languages->List.empty()) return;
  const int Count = static_cast<int>(Languages->List.size());
  // The double modulo keeps the index non-negative: with 3 languages, index 0 stepped by -1 gives
  // ((-1 % 3) + 3) % 3 = 2.
  LanguageShown = ((LanguageShown + Step) % Count + Count) % Count;
  Register.LanguageSetting = Languages->List[LanguageShown].Name;
  SaveSettings();
  UpdateLanguage();
}

void TGuiDialogOptions::UpdateLanguage() {
  const bool Known = Languages && LanguageShown >= 0 &&
                     LanguageShown < static_cast<int>(Languages->List.size());
  // An index outside the list shows no picture.
  FindControl("LanguageName")->SetPicture(Known ? "LanguageName" + std::to_string(LanguageShown)
                                                : std::string());
  // With one language or none, both arrows are disabled, since stepping could only land on the
  // same entry.
  const bool Several = Languages && Languages->List.size() > 1;
  FindButton("LanguageLeft")->SetEnabled(Several);
  FindButton("LanguageRight")->SetEnabled(Several);
  // The note appears only when the language chosen differs from the one loaded, and its text is
  // read from the chosen language's folder.
  const bool Changed = Known && LanguageShown != Languages->Current;
  FindControl("LanguageNote")
      ->SetCaption(Changed ? ReadLanguageText(Languages->GetFolder(LanguageShown),
                                              sidLabelLanguageNextStart)
                           : std::string());
}
