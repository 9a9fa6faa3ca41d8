// The text panels around the town map: the clock with the time limits, the goal line, the
// town statistics, the information about what the mouse points at, and the counters of money,
// material and workers. None keeps a mission: each reads the current profile's mission in its
// Update and shows an empty state without one. Update copies values through setters that mark
// the panel dirty only when something visible changed, and Refresh writes the texts, so a
// panel whose mission stands still rewrites nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/gui/EngineGui.h"
#include "engine/gui/OrmelGuiControlPictures.h"

class TMission;
class TText;

// The mission the panels describe: the current profile's, or nil.
TMission* PanelMission();

// The caption naming the map of scenario Scenario: "Scenario 7 of 24: Pinewood" for a campaign
// scenario (the name is its chapter's town), "Map 7 of 24" for a sandbox map, else empty.
std::string TownCaption(int32_t Scenario);

// Tells a one-frame event flag of the mission apart from the same flag seen again: the mission
// clears its flags only when it updates, and it does not update while a dialog is open, but the
// panels still do.
class TMissionEventEar {
 public:
  // True once for each event: the flag is set and the mission has moved on since the last one.
  bool Heard(const TMission* Mission, bool Flag, float Time);

 private:
  const TMission* LastMission = nullptr;
  float LastTime = -1.0f;
};

class TGuiControlTime : public TGuiControl {
 public:
  explicit TGuiControlTime(int32_t Layer);
  ~TGuiControlTime() override;

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  void SetSeconds(int32_t Value);
  void SetPaused(bool Value);
  void SetLimits(const std::string& Value);

  int32_t Seconds = 0;
  bool Paused = false;
  std::string Limits;
  // Whether the paused word stands in place of the clock in this half of the second.
  bool PausedWordShown = false;
  TText* ClockText = nullptr;
  TText* LimitsText = nullptr;

 private:
  void SetPausedWordShown(bool Value);
  std::string ClockBuffer;
  std::string LimitsBuffer;
};

class TGuiControlGoals : public TGuiControl {
 public:
  explicit TGuiControlGoals(int32_t Layer);
  ~TGuiControlGoals() override;

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  void SetGoals(const std::string& Value);

  std::string Goals;
  TText* CaptionText = nullptr;
  TText* GoalsText = nullptr;

 private:
  std::string CaptionBuffer;
  std::string GoalsBuffer;
};

// Both line panels: a fixed number of texts whose boxes narrow line by line.
template <size_t Count>
class TGuiControlLines : public TGuiControl {
 public:
  using TLines = std::array<std::string, Count>;
  using TGuiControl::TGuiControl;
  ~TGuiControlLines() override;

  void Hide() override;
  void Refresh() override;

  void SetLines(const TLines& Values);

  TLines Lines;
  std::array<TText*, Count> LineTexts{};

 protected:
  struct TLineBox {
    float Width, Height, Size, X, Y;  // X, Y: the box centre from the panel's centre
  };
  void CreateLineTexts(const TLineBox (&Boxes)[Count], uint8_t Alignment);
  std::array<TVector2, Count> Offsets{};
};

class TGuiControlStats : public TGuiControlLines<3> {
 public:
  explicit TGuiControlStats(int32_t Layer);

  void Show() override;
  void Update() override;

 private:
  TLines Buffer;
};

class TGuiControlInfo : public TGuiControlLines<8> {
 public:
  explicit TGuiControlInfo(int32_t Layer);

  void Show() override;
  void Update() override;

 private:
  TLines Buffer;
};

// A counter: one left-aligned text over the whole control.
class TGuiControlCounter : public TGuiControl {
 public:
  TGuiControlCounter(float Left, int32_t Layer);
  ~TGuiControlCounter() override;

  void Show() override;
  void Hide() override;
  void Refresh() override;

  TText* ValueText = nullptr;

 protected:
  // Writes the counter's text into Out.
  virtual void Compose(std::string& Out) const = 0;
  void SetNumber(int32_t& Field, int32_t Value);
  TMissionEventEar Ear;

 private:
  std::string TextBuffer;
};

// A counter of one figure of the mission that sounds when its event comes.
class TGuiControlFigure : public TGuiControlCounter {
 public:
  using TGuiControlCounter::TGuiControlCounter;
  void SetValue(int32_t NewValue) { SetNumber(Value, NewValue); }

  int32_t Value = 0;

 protected:
  // Shows the running mission's Figure and plays Sound once each time its Event is raised.
  void Follow(int32_t TMission::*Figure, uint8_t TMission::*Event, const char* Sound);
};

class TGuiControlMoney : public TGuiControlFigure {
 public:
  explicit TGuiControlMoney(int32_t Layer);
  void Update() override;

 protected:
  void Compose(std::string& Out) const override;
};

class TGuiControlMaterial : public TGuiControlFigure {
 public:
  explicit TGuiControlMaterial(int32_t Layer);
  void Update() override;

 protected:
  void Compose(std::string& Out) const override;
};

class TGuiControlWorkers : public TGuiControlCounter {
 public:
  explicit TGuiControlWorkers(int32_t Layer);
  void Update() override;
  void SetTotal(int32_t NewValue) { SetNumber(Total, NewValue); }
  void SetFree(int32_t NewValue) { SetNumber(Free, NewValue); }

  int32_t Total = 0;
  int32_t Free = 0;

 protected:
  void Compose(std::string& Out) const override;
};

// The caption of the set-up screens: a label naming the current mission's map.
class TGuiControlTownCaption : public TGuiControlLabel {
 public:
  TGuiControlTownCaption(float Left, float Top, float Width, float Height, int32_t Layer);
  void Update() override;

  int32_t Scenario = 0;  // whose map the caption names
};
