// The licenses for sale: twelve blueprints in two rows and six further licenses, each an icon
// that buys it when clicked, and a line that describes the license under the mouse. A tutorial
// stage can point into the dialog, at a license or at the close button.
#pragma once

#include "engine/gui/EngineGui.h"

class TGuiDialogLicenses : public TGuiDialog {
 public:
  TGuiDialogLicenses();
  void UpdateControls() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
