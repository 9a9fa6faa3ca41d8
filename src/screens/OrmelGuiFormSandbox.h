// The sandbox set-up: a scratch mission on one of the 24 sandbox maps, up to three goals and an
// optional deadline, committed as the sandbox mission in progress by "Start".
#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/EngineGui.h"

constexpr int32_t kFirstSandboxMap = 25;
constexpr int32_t kLastSandboxMap = 48;
constexpr int32_t kMaxSandboxGoals = 3;

// The deadline in minutes typed as hours:minutes or as plain minutes, 0 to 5999; a part that
// is not a whole number counts as 0, so anything unreadable means no deadline.
int32_t DeadlineMinutes(const std::string& Typed);

class TGuiFormSandbox : public TGuiForm {
 public:
  TGuiFormSandbox();
  void Show() override;
  void Activate() override;
  void UpdateControls() override;

  void SelectMap(int32_t Map);
  // The Input dialog's confirmation of "SetDeadline".
  void DeadlineEntered();

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
};
