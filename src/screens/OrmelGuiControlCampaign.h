// The scenario icon of the campaign screen: a numbered tile that shows whether its scenario
// is locked, open or chosen, the medal and completion mark earned there, and the scenario's
// trophy standing on the chapter's shelf above it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/EngineGui.h"
#include "engine/core/EngineTimer.h"

class TPlayer;
class TSprite;
class TText;

constexpr float kScenarioIconSize = 80;

// Left and top of the icon of scenario 1..24 in the 1280 x 800 layout: four icons under each
// of the three chapter pictures of a row, twelve scenarios to a row.
TVector2 ScenarioIconPlace(int32_t Scenario);

class TGuiControlScenarioIcon : public TGuiControlButton {
 public:
  TGuiControlScenarioIcon(int32_t Scenario, float Left, float Top, int32_t Layer);
  ~TGuiControlScenarioIcon() override;

  void Show() override;
  void Hide() override;
  void MouseEnter() override;
  void Refresh() override;
  void MouseDown() override;

  int32_t Scenario;
  bool Completed = false;
  uint8_t Medal = 0;         // 0 none, 1 silver, 2 gold
  int32_t TrophyIndex = -1;  // the trophy picture, -1 when the scenario has none
  bool TrophyWon = false;
  TSprite* BackSprite = nullptr;
  TSprite* MedalSprite = nullptr;
  TSprite* MarkSprite = nullptr;
  TSprite* TrophySprite = nullptr;
  TSprite* TrophyWonSprite = nullptr;
  TText* CaptionText = nullptr;

 private:
  void FreeItems();
};

// What the player reads before choosing a campaign scenario: its number and name, its goals,
// its gold and silver times, the player's medal and best time there, and its trophy goal and
// whether the trophy is won.
std::string BriefingText(int32_t Scenario, const TPlayer* Player);

// The place of a scenario's trophy on its chapter's shelf: the mouse there shows the
// scenario's briefing, which says what wins the trophy. The focus does not stop here; the
// scenario's own icon shows the same briefing.
class TGuiControlTrophySpot : public TGuiControl {
 public:
  TGuiControlTrophySpot(int32_t Scenario, float Left, float Top);
  bool CanFocus() const override { return false; }

  int32_t Scenario;
};
