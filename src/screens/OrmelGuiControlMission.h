// The controls through which the player sees and works the town: the map picture, the
// breathing selector, the 25 plots laid out as an isometric diamond, the work sound loops,
// the 22 action icons and the license icons of the Licenses dialog. None of them keeps a
// mission: each reads the current profile's current mission whenever it updates, redraws or
// is clicked, and shows an empty state without one.
//
// Implementation: OrmelGuiControlMission.cpp (map, selector, panes, pane sounds) and
// OrmelGuiControlMissionIcons.cpp (action and license icons).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/gui/EngineGui.h"
#include "engine/core/EngineTimer.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiControlMissionPanels.h"

class TEffect;
class TMission;
class TSource;
class TSprite;
class TText;

// The mission every mission control shows: the current profile's current mission, or nil.
TMission* CurrentMission();

// The centre of the diamond of pane (X, Y), relative to the screen centre; (4, 0) is at the
// top, (0, 4) at the bottom, (0, 0) at the left and (4, 4) at the right.
TVector2 PaneDiamondCenter(int32_t X, int32_t Y);

// Form layers of the plots: pane pictures lie between kPaneFirstLayer and kPaneLastLayer (the
// nearer the bottom of the screen, the higher), the selector's outline above all of them, and
// the marks on the plots from kPaneMarksLayer up.
constexpr int32_t kPaneFirstLayer = 100, kPaneLastLayer = 180, kSelectorLayer = 190,
                  kPaneMarksLayer = 200;

constexpr int32_t kActionSlotCount = 22;
constexpr int32_t kPaneActionSlots = 13;  // slots 0..12 hold the selected pane's actions
constexpr int32_t kSlotMaterial = 13, kSlotWorker = 14, kSlotLicenses = 15, kSlotPause = 16,
                  kSlotExit = 17, kSlotRestart = 18, kSlotOptions = 19, kSlotHelp = 20,
                  kSlotCollecting = 21;

// Left and top of the 60 x 60 icon of an action slot.
TVector2 ActionSlotPosition(int32_t Slot);

class TGuiControlMap : public TGuiControlPicture {
 public:
  explicit TGuiControlMap(int32_t Layer);
  void Update() override;
};

class TGuiControlSelector : public TGuiControl {
 public:
  explicit TGuiControlSelector(int32_t Layer);
  ~TGuiControlSelector() override;

  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;

  TSprite* Sprite = nullptr;
};

class TGuiControlPane : public TGuiControl {
 public:
  TGuiControlPane(int32_t X, int32_t Y, bool Selectable, int32_t Layer);
  ~TGuiControlPane() override;

  bool HitTest(float PointX, float PointY) override;
  void Show() override;
  void Hide() override;
  void Update() override;
  void Refresh() override;
  void Click() override;
  // Only a pane the player may select takes the focus; its box is the diamond.
  bool CanFocus() const override;
  TFocusBox FocusBox() const override;

  // The scale of the damage sign at a phase 0..1 of its pulse.
  static float DamageScale(float Phase);
  // The badge text of a happiness value: "+3 " and glyph 9, "-2 " and glyph 10, "" for 0.
  static std::string BadgeCaption(int32_t Badge);

  int32_t X, Y;
  bool Selectable;
  int32_t PaneFrame = 0;
  int32_t Action = 0;
  float Progress = 0;
  bool Damaged = false;
  float DamagePhase = 0;
  int32_t Badge = 0;
  std::string IconLine;
  std::string EffectName;
  TEffect* LoopEffect = nullptr;
  TSprite *PictureSprite = nullptr, *ColorSprite = nullptr, *IconSprite = nullptr,
          *ProgressSprite = nullptr, *DamageSprite = nullptr;
  TText *BadgeText = nullptr, *IconText = nullptr;

 private:
  template <typename T>
  void Assign(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
  }
  uint32_t UpgradeBits = 0;  // the upgrades IconLine was made from
  TMissionEventEar OneShots;  // the finish sound and effect, heard once

  // Frees the sprites and texts and stops the loop effect; Hide and the destructor share it.
  void FreeItems();
  void CopyPane(TMission& Mission);
  void ShowEmpty();
  void PlayOneShots(TMission& Mission);
  void FollowEffect(const char* Name, const TMission* Mission);
  void RefreshAction(TVector2 Position);
  void RefreshState(TVector2 Position);
};

class TGuiControlPaneSounds : public TGuiControl {
 public:
  static constexpr int32_t kClasses = 4;
  // The loop of each sound class 1..4.
  static const char* const kLoopNames[kClasses];

  TGuiControlPaneSounds();
  ~TGuiControlPaneSounds() override;

  void Show() override;
  void Hide() override;
  void Update() override;

  std::array<int32_t, kClasses> Counts{};
  std::array<TSource*, kClasses> Sources{};
  std::array<int32_t, kClasses> Levels{};  // 0..1000
};

class TGuiControlActionIcon : public TGuiControlButton {
 public:
  TGuiControlActionIcon(int32_t Slot, int32_t Layer);
  ~TGuiControlActionIcon() override;

  void Show() override;
  void Hide() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Update() override;
  void Refresh() override;
  void Click() override;
  // A greyed icon still takes the focus, as it takes the hover: it tells what it would do.
  bool CanFocus() const override { return TGuiControl::CanFocus(); }

  int32_t Slot;
  int32_t Icon = 0;
  int32_t Color = 0;
  int32_t Count = -1;
  float Progress = 0;
  TSprite *ColorSprite = nullptr, *IconSprite = nullptr, *ProgressSprite = nullptr;
  TText* CountText = nullptr;

 private:
  template <typename T>
  void Assign(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
  }
  void UpdateFromMission(TMission& Mission);
  void UpdatePaneSlot(TMission& Mission);
  void SetLook(bool NewEnabled, int32_t NewColor, int32_t NewIcon);
  void SetOrders(int32_t NewCount, float NewProgress);
  void ActOnRecommended(TMission& Mission);
  void ActAlways(TMission& Mission);
};

class TGuiControlLicenseIcon : public TGuiControlButton {
 public:
  TGuiControlLicenseIcon(int32_t License, float Left, float Top, int32_t Layer);
  ~TGuiControlLicenseIcon() override;

  void Show() override;
  void Hide() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Update() override;
  void Refresh() override;
  void Click() override;
  // Owned, locked or too dear, an icon still takes the focus: it tells what it costs and needs.
  bool CanFocus() const override { return TGuiControl::CanFocus(); }

  int32_t License;
  int32_t State = 1;  // 2 owned, 0 can be bought now, -1 too expensive, 1 locked
  TSprite *BackSprite = nullptr, *IconSprite = nullptr, *MarkSprite = nullptr;
};
