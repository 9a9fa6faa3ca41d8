#include "engine/EngineInput.h"

// Controllers: the events arrive here in order between two updates. Nothing of the sampled
// state depends on them yet; the controller's own state is folded in here.
void TInput::HandlePadEvent(const TPlatformEvent& Event) {}
