// Why no sound device could be opened. SDL tries its audio drivers one after the other and
// keeps only the last one's error, which often hides the real cause (an unreachable sound
// server behind a working ALSA library); this asks each driver on its own.
#pragma once

#include <string>

// "name: reason; name: reason; ..." for every driver SDL tries by itself (or the ones
// SDL_AUDIODRIVER names), in SDL's order. Call with SDL's audio subsystem shut down.
std::string DescribeAudioDriverFailures();
