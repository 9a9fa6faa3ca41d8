// Moments of the program's life for start-up and exit measurements (bench/startup.py). Only
// when PLOTSTEAD_TIMING is set to a non-empty value other than 0, each noted moment is one
// line on standard error: "plotstead-timing <event> <seconds of CLOCK_MONOTONIC>".
// Otherwise noting costs one test of a flag read once.
#pragma once

void NoteTiming(const char* Event);
