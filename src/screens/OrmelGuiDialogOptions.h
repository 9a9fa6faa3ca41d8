// The player's settings: difficulty, the deadline rule, window or full screen, and the volume
// of the effects and of the music. Every change takes effect at once and is copied into the
// current profile, so each profile keeps its own settings. Below them the language, one for
// every profile: it is written to Game.ini at once and takes effect at the next start, which
// the dialog says in the language chosen.
#pragma once

#include <string>

#include "engine/gui/EngineGui.h"

class TGuiDialogOptions : public TGuiDialog {
 public:
  TGuiDialogOptions();
  void Show() override;
  void UpdateControls() override;

  bool ModeShown = false;  // the display mode the two mode buttons show
  int LanguageShown = -1;  // the index of the language whose name picture is shown

 private:
  // Ten dots between a left and a right arrow; Top is the arrows' top.
  void AddVolumeRow(const std::string& Prefix, const TGuiClickHandler& Handler, float Top);
  void OnClick(TGuiControl* Sender, int32_t Kind);
  void OnOptionChosen(const std::string& Name);
  void StepVolume(int Kind, int Step);
  void UpdateVolumes();
  void UpdateVolumeRow(const std::string& Prefix, int Volume);
  // The shown language's name picture between a left and a right arrow; Top is the arrows' top.
  void AddLanguageRow(const TGuiClickHandler& Handler, float Top);
  void StepLanguage(int Step);
  void UpdateLanguage();
};
