// "Samples.sav": the chart samples of every profile's missions in progress, beside
// "Players.sav" (whose layout stays as it is). Written the same safe way; a file that cannot
// be read is kept aside and the missions go on without their earlier samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPlayer;

std::vector<uint8_t> EncodeSamples(const std::vector<std::unique_ptr<TPlayer>>& List);
// Fails with "Stream read error" for any file no save can have written. The samples of a
// mission go to the profile's mission of the same slot and scenario, and only when none of
// them lies past its mission time (a mission replaced since keeps none).
void DecodeSamples(const std::vector<uint8_t>& Bytes,
                   const std::vector<std::unique_ptr<TPlayer>>& List);

// Writes the file unless it already holds these bytes; fails with an exception, leaving the
// old file in place.
void SaveSamples(const std::vector<std::unique_ptr<TPlayer>>& List);
void LoadSamples(const std::vector<std::unique_ptr<TPlayer>>& List);

std::string SamplesFileName();
