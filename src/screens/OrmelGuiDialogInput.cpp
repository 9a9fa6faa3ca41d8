#include "screens/OrmelGuiDialogInput.h"

#include "engine/input/EngineInput.h"
#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiDialogFrame.h"

namespace {

// The panel's rise while the keyboard shows, and where the keyboard sits then.
constexpr float kLift = 170;
constexpr float kKeyboardLeft = 640 - kKeyboardWidth / 2, kKeyboardTop = 395;

}  // namespace

TGuiDialogInput::TGuiDialogInput() : TGuiDialog("Input", kDialogFadeTime, kDialogFadeTime) {
  Panel.push_back(AddDialogFrame(*this, "Dialog66", 310, 250, 660, 300));
  // Bottom-aligned, so the prompt sits right above the field.
  Panel.push_back(
      AddControl(new TGuiControlLabel("Caption", 0, 0xFFFFFF, 7, 0.9375f, 330, 270, 620, 90, 0)));
  Panel.push_back(AddControl(new TGuiControlInput("Field", 490, 370, 0)));
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  ConfirmControl = AddControl(new TGuiControlButtonBump("OK", 1, sidButtonOK, Handler, 540, 470, 0));
  // The way back is a quieter link beside OK, which keeps its place in the middle.
  EscapeControl = AddControl(
      new TGuiControlButtonLink("Cancel", 0, sidButtonCancel, Handler, 770, 485, 160, 30, 0));
  Panel.push_back(ConfirmControl);
  Panel.push_back(EscapeControl);
  Keyboard.Build(*this, kKeyboardLeft, kKeyboardTop, 0, [this] { ConfirmDialog(ConfirmControl); });
}

void TGuiDialogInput::Show() {
  ShowKeyboard(Input && Input->LastDevice == TInputDevice::Pad);
  TGuiDialog::Show();
  FindControl("Caption")->SetCaption(DialogText);
}

void TGuiDialogInput::Activate() {
  TGuiDialog::Activate();
  if (Input) Input->BeginTextInput(kInputDialogMaxLength);
}

void TGuiDialogInput::Hide() {
  if (Input) Input->EndTextInput();
  TGuiDialog::Hide();
}

// A player who picks up a controller while the dialog is open gets the keyboard too.
void TGuiDialogInput::UpdateControls() {
  if (Active && Input && !Keyboard.IsVisible() && Input->LastDevice == TInputDevice::Pad) {
    ShowKeyboard(true);
    if (Gui) Gui->MoveFocus(Keyboard.FirstKey());
  }
  if (Active) Keyboard.Update();
  TGuiDialog::UpdateControls();
}

TGuiControl* TGuiDialogInput::FocusStart() {
  return Keyboard.IsVisible() ? Keyboard.FirstKey() : TGuiDialog::FocusStart();
}

// The keys walk as a grid; leaving the keyboard upwards reaches OK and Cancel.
TGuiControl* TGuiDialogInput::FocusStep(TGuiControl* From, TNavCommand Command) {
  if (TGuiControl* Key = Keyboard.Step(From, Command)) return Key;
  return TGuiDialog::FocusStep(From, Command);
}

void TGuiDialogInput::ShowKeyboard(bool Shown) {
  if (Shown != Keyboard.IsVisible()) {
    const float Rise = Shown ? -kLift : kLift;
    for (TGuiControl* Control : Panel) Control->SetCenter(Control->CenterX, Control->CenterY + Rise);
    Keyboard.SetVisible(Shown);
  }
  Keyboard.Reset();
}

void TGuiDialogInput::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2) return;
  if (Sender->Name == "OK")
    ConfirmDialog(Sender);
  else if (Sender->Name == "Cancel" && Gui)
    Gui->CloseDialog();
}
