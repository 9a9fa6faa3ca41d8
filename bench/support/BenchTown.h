// The busy town the frame benchmarks measure and the world they run it in.
#pragma once

#include <memory>

class TMission;
class TGraphicsSystem;

// Plenty of money, material and workers, every licence, and work started on every pane that
// offers some (the first action it can start).
void StartWorkOnEveryPane(TMission& M);

// The register of a 1280 x 800 window showing the whole 1280 x 800 logical screen.
void UseBenchScreen();

// The recording graphics device without its call log, so drawing costs what the renderer's own
// work costs.
std::unique_ptr<TGraphicsSystem> CreateQuietRecordingSystem();
