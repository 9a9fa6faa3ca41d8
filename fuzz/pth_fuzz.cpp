// Feeds arbitrary bytes to the ".pth" reader and walks whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/particles/EngineParticles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TPath Path;
  try {
    Path.LoadFromBytes(std::string(reinterpret_cast<const char*>(Data), Size));
  } catch (const std::exception&) {
    return 0;
  }
  const int32_t Marks = static_cast<int32_t>(Path.Marks.size());
  // Mark runs from -1 to one past the last mark, so both out-of-range indices reach GetMarkCount,
  // GetMarkPoint and GetRandomMarkPoint along with the valid ones.
  for (int32_t Mark = -1; Mark <= Marks; ++Mark) {
    const int32_t Count = Path.GetMarkCount(Mark);
    // Point indices likewise run from -1 to Count inclusive, but stop below 64, so a mark with a
    // huge count costs at most 65 calls.
    for (int32_t Index = -1; Index <= Count && Index < 64; ++Index) Path.GetMarkPoint(Mark, Index);
    Path.GetRandomMarkPoint(Mark);
  }
  Path.GetRandomPoint();
  return 0;
}
