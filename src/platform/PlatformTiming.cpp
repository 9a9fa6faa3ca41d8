/*
 * Prints each noted event with a monotonic timestamp to standard error when timing output is
 * switched on.
 */
#include "platform/PlatformTiming.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool TimingWanted() {
  const char* Value = std::getenv("PLOTSTEAD_TIMING");
  return Value && *Value && std::strcmp(Value, "0") != 0;
}

}  // namespace

void NoteTiming(const char* Event) {
  // Read on the first call only; later changes to the environment are ignored.
  static const bool Wanted = TimingWanted();
  if (!Wanted) return;
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  std::fprintf(stderr, "plotstead-timing %s %lld.%09ld\n", Event,
               static_cast<long long>(Now.tv_sec), Now.tv_nsec);
  std::fflush(stderr);
}
