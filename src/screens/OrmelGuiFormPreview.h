// The preview of a mission in progress: the town, clock, goals and statistics as they were
// left, with the choice to continue it or to set up another one.
#pragma once

#include "engine/gui/EngineGui.h"

// Which mission the preview screen shows: the campaign's (true) or the sandbox's (false). The
// menu sets it before it switches to the preview.
extern bool PreviewCampaign;

// The town of the current mission as the preview and the sandbox set-up show it: the map, the
// set-up frame, the 25 panes, which cannot be selected and raise no dust, and the caption
// naming the map.
void AddTownView(TGuiForm& Form);

class TGuiFormPreview : public TGuiForm {
 public:
  TGuiFormPreview();
  void Show() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
  void AskThenShow(int32_t TextId, const char* FormName);
};
