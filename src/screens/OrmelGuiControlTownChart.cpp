#include "screens/OrmelGuiControlTownChart.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/OrmelGuiControlDrawing.h"
#include "engine/render/EngineRenderer.h"
#include "engine/render/EngineTexts.h"
#include "engine/text/EngineLanguages.h"

namespace {

// Money, income, residents, happiness: colours, legend words and the goal kind of each line.
constexpr uint32_t kColors[kChartSeries] = {0xFFD54A, 0x7CD67C, 0x7FB8FF, 0xFF8FB8};
constexpr TStringId kNames[kChartSeries] = {sidChartMoney, sidChartIncome, sidChartResidents,
                                            sidChartHappiness};
constexpr uint8_t kGoalKinds[kChartSeries] = {gkMoney, gkIncome, gkResidents, gkHappiness};
// At most this many points a line: longer missions are drawn from evenly spread samples.
constexpr size_t kMaxPoints = 60;
constexpr float kLineWidth = 4, kGoalLineWidth = 3, kGoalAlpha = 0.5f;
constexpr float kLegendHeight = 30, kKeySize = 14, kLegendTextSize = 0.75f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDiscCell = 60.0f / 54.0f;

int32_t Figure(const TTownSample& S, int Line) {
  switch (Line) {
    case 0:
      return S.Money;
    case 1:
      return S.Income;
    case 2:
      return S.Residents;
    default:
      return S.Happiness;
  }
}

// A stroke of colour: the full white disc of the progress sheet, stretched along the line, so
// that each piece ends round and the pieces of a line join without corners.
TSprite* Blank(int32_t Layer, uint32_t Color) {
  TSprite* Sprite = TakeSprite(Layer, 1, 1);
  if (!Sprite) return nullptr;
  Sprite->SetTexture("Progress");
  Sprite->Segment = 0;
  Sprite->SetColorRGB(Color);
  return Sprite;
}

}  // namespace

TGuiControlTownChart::TGuiControlTownChart(float Left, float Top, float Width, float Height,
                                           int32_t Layer)
    : TGuiControl("Chart", Left, Top, Width, Height, Layer) {}

TGuiControlTownChart::~TGuiControlTownChart() {
  FreeItems();
}

void TGuiControlTownChart::Fill(const TMission& Mission) {
  Samples = Mission.Samples;
  Samples.push_back(
      {Mission.Time, Mission.Money, Mission.Income, Mission.Residents, Mission.Happiness});
  Goals = Mission.Goals;
  EndTime = Mission.Time;
}

// Each line from its own lowest (0 at most) to its own highest value or goal, over the
// mission's time from 0 to its end.
void TGuiControlTownChart::Scale() {
  const size_t Step = Samples.size() > kMaxPoints ? (Samples.size() + kMaxPoints - 1) / kMaxPoints
                                                  : 1;
  // A mission won at once still spans a second, so no point lies outside the chart.
  const float Span = std::max({EndTime, Samples.empty() ? 0.0f : Samples.back().Time, 1.0f});
  for (int Line = 0; Line < kChartSeries; ++Line) {
    TSeries& S = Series[Line];
    S.Points.clear();
    int64_t Low = 0, High = 1;
    int64_t Goal = -1;
    for (const TGoal& G : Goals)
      if (G.Kind == kGoalKinds[Line] && G.Target > 0) Goal = G.Target;
    for (const TTownSample& Sample : Samples) {
      Low = std::min<int64_t>(Low, Figure(Sample, Line));
      High = std::max<int64_t>(High, Figure(Sample, Line));
    }
    High = std::max(High, Goal);
    const double Range = static_cast<double>(High - Low);
    for (size_t I = 0; I < Samples.size(); I += Step) {
      const TTownSample& Sample = Samples[I];
      S.Points.push_back({Sample.Time / Span,
                          static_cast<float>((Figure(Sample, Line) - Low) / Range)});
    }
    if (Step > 1 && !Samples.empty())
      S.Points.push_back({Samples.back().Time / Span,
                          static_cast<float>((Figure(Samples.back(), Line) - Low) / Range)});
    S.Goal = Goal >= 0 ? static_cast<float>((Goal - Low) / Range) : -1;
  }
}

void TGuiControlTownChart::Show() {
  TGuiControl::Show();
  Scale();
  const int32_t L = SpriteLayer();
  Baseline = Blank(L, 0xFFFFFF);
  for (int Line = 0; Line < kChartSeries; ++Line) {
    const TSeries& S = Series[Line];
    for (size_t I = 1; I < S.Points.size(); ++I) Segments.push_back(Blank(L + 2, kColors[Line]));
    if (S.Goal >= 0) GoalLines[Line] = Blank(L + 1, kColors[Line]);
    Keys[Line] = Blank(L + 1, kColors[Line]);
    if (Texts) {
      Texts->CreateText(Names[Line], L + 1, {Width / kChartSeries - kKeySize - 8, kLegendHeight},
                        kLegendTextSize, 3);
      Names[Line]->SetText(Strings[kNames[Line]]);
    }
  }
}

void TGuiControlTownChart::Hide() {
  FreeItems();
  TGuiControl::Hide();
}

void TGuiControlTownChart::FreeItems() {
  for (TSprite*& Sprite : Segments) FreeSpriteItem(Sprite);
  Segments.clear();
  for (TSprite*& Sprite : GoalLines) FreeSpriteItem(Sprite);
  for (TSprite*& Sprite : Keys) FreeSpriteItem(Sprite);
  for (TText*& Text : Names) FreeTextItem(Text);
  FreeSpriteItem(Baseline);
}

// A point of the plot (0..1, y upwards) on the screen: the plot is the box above the legend.
TVector2 TGuiControlTownChart::At(TVector2 Point) const {
  const TVector2 C = ScreenPosition();
  const float PlotHeight = Height - kLegendHeight;
  return {C.X - Width / 2 + Point.X * Width, C.Y - Height / 2 + (1 - Point.Y) * PlotHeight};
}

void TGuiControlTownChart::Refresh() {
  const float Alpha = ScreenAlpha();
  auto Stroke = [&](TSprite* Sprite, TVector2 From, TVector2 To, float Thickness, float A) {
    if (!Sprite) return;
    const float DX = To.X - From.X, DY = To.Y - From.Y;
    Sprite->SetPosition({(From.X + To.X) / 2, (From.Y + To.Y) / 2});
    // The disc fills 54 of its cell's 60 units: the cell is a little larger than the stroke.
    Sprite->SetSize({(std::sqrt(DX * DX + DY * DY) + Thickness) * kDiscCell, Thickness * kDiscCell});
    Sprite->SetAngle(std::atan2(DY, DX) * kRadiansToDegrees);
    Sprite->SetAlpha(A);
  };
  Stroke(Baseline, At({0, 0}), At({1, 0}), 2, Alpha * 0.6f);
  size_t Next = 0;
  for (int Line = 0; Line < kChartSeries; ++Line) {
    const TSeries& S = Series[Line];
    for (size_t I = 1; I < S.Points.size() && Next < Segments.size(); ++I)
      Stroke(Segments[Next++], At(S.Points[I - 1]), At(S.Points[I]), kLineWidth, Alpha);
    if (GoalLines[Line])
      Stroke(GoalLines[Line], At({0, S.Goal}), At({1, S.Goal}), kGoalLineWidth,
             Alpha * kGoalAlpha);
    const TVector2 C = ScreenPosition();
    const float Slot = Width / kChartSeries;
    const float KeyX = C.X - Width / 2 + Slot * Line + kKeySize / 2;
    const float LegendY = C.Y + Height / 2 - kLegendHeight / 2;
    if (Keys[Line]) {
      Keys[Line]->SetPosition({KeyX, LegendY});
      Keys[Line]->SetSize({kKeySize * kDiscCell, kKeySize * kDiscCell});
      Keys[Line]->SetAlpha(Alpha);
    }
    if (Names[Line]) {
      Names[Line]->SetPosition({KeyX + kKeySize / 2 + 4 + Names[Line]->BoxSize.X / 2, LegendY});
      Names[Line]->SetAlpha(Alpha);
    }
  }
}
