// The town's story at the end of a mission: money, income per payout, residents and happiness
// at every payout, drawn as four lines over the mission time, each scaled to its own range,
// with the targets of the goals that have one of those numbers as faint lines of their colour,
// and a legend below. Its sprites are made when it is shown, never in a frame.
#pragma once

#include <array>
#include <vector>

#include "engine/gui/EngineGui.h"
#include "game/OrmelMission.h"

class TSprite;
class TText;

constexpr int kChartSeries = 4;

class TGuiControlTownChart : public TGuiControl {
 public:
  TGuiControlTownChart(float Left, float Top, float Width, float Height, int32_t Layer);
  ~TGuiControlTownChart() override;

  void Show() override;
  void Hide() override;
  void Refresh() override;

  // Takes the mission's samples, with the town as it stands now as the last point, and its
  // goals; before the control is shown.
  void Fill(const TMission& Mission);
  // The samples and goals it draws.
  std::vector<TTownSample> Samples;
  std::array<TGoal, 4> Goals{};
  float EndTime = 0;

  // One line of the chart: its points in the control's box (0..1, y upwards), and where a goal
  // of its kind lies (-1 for none).
  struct TSeries {
    std::vector<TVector2> Points;
    float Goal = -1;
  };
  std::array<TSeries, kChartSeries> Series;
  void Scale();

 private:
  void FreeItems();
  TVector2 At(TVector2 Point) const;

  std::vector<TSprite*> Segments;
  std::array<TSprite*, kChartSeries> GoalLines{};
  std::array<TSprite*, kChartSeries> Keys{};
  std::array<TText*, kChartSeries> Names{};
  TSprite* Baseline = nullptr;
};
