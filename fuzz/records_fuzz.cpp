// Loads arbitrary bytes as "Records.sav": whatever loads must answer its questions, take new
// finishes and forget profiles, and write a file that loads again with the same records.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "game/OrmelRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TRecords Records;
  try {
    Records.Decode(std::vector<uint8_t>(Data, Data + Size));
  } catch (const std::runtime_error&) {
    return 0;  // a damaged file: the game keeps it aside and goes on without records
  }
  Records.Keep("Anna", "C1", static_cast<int32_t>(Size));
  if (Records.Best("Anna", "C1") < 0) std::abort();
  Records.Judge("Anna", "S3 1=5000", 10);
  const std::vector<uint8_t> Written = Records.Encode();
  TRecords Again;
  try {
    Again.Decode(Written);
  } catch (const std::runtime_error&) {
    std::abort();  // a file the game wrote itself must load
  }
  if (Again.Count() != Records.Count() || Again.Encode() != Written) std::abort();
  Again.RemoveProfile("Anna");
  if (Again.Best("Anna", "C1") != -1) std::abort();
  return 0;
}
