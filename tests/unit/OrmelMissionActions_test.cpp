/*
 * Checks the building actions of a mission's panes: which action each of a pane's 13 slots holds
 * or hides, what starting one needs and spends, and what finishing it leaves. The fixture fills a
 * 5 × 5 mission with building plots and gives it every licence and large stocks. Put re-places the
 * centre pane, so each case starts from a fresh pane of one kind. StartAction takes workers,
 * material and money from the mission, and Work advances the action. Finishing returns the
 * workers, so one mission can serve case after case.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineRegister.h"
#include "game/OrmelMission.h"

namespace {

// A mission whose panes are all building plots, with plenty of everything.
class Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes random results, such as the damage timer after a repair, repeatable.
    SeedMissionRandom(11);
    Register.Difficulty = 0;
    Register.Deadline = true;
    for (int X = 0; X < 5; ++X)
      for (int Y = 0; Y < 5; ++Y) M.Pane(X, Y)->Place(0, pkBuildingPlot, 0);
    M.OwnedLicenses = 0xFFFFFFFFu;
    M.Money = 1000000;
    M.Material = 10000;
    M.Workers = M.FreeWorkers = 100;
  }
  // Each call replaces whatever the centre pane held, its actions included.
  TPane& Put(uint8_t Kind) {
    TPane& P = *M.Pane(2, 2);
    P.Place(0, Kind, 0);
    return P;
  }
  // When no slot holds the action, this fails the test and falls back to slot 0.
  int SlotOf(const TPane& P, uint8_t Action) {
    for (int Slot = 0; Slot < 13; ++Slot)
      if (P.Actions[Slot] == Action) return Slot;
    ADD_FAILURE() << "no slot holds action " << int(Action);
    return 0;
  }
  TMission M{nullptr};
};

TEST_F(Actions, CostsScaleWithThePaneKind) {
  struct Case {
    uint8_t Kind, Action;
    int32_t Workers, Work, Material, Money;
  };
  // Each row gives the workers, work, material and money a start takes. For example, a house on a
  // plot takes 4 workers, 80 work and 80 material, and no money.
  const Case Cases[] = {
      {pkBuildingPlot, akConstructHouse1, 4, 80, 80, 0},
      {pkHouse1, akDemolish1, 2, 32, 0, 0},
      {pkForest1, akClearForest, 6, 100, 0, 30000},
      {pkHouse3, akRepair, 4, 52, 78, 0},
      {pkBlock1, akUpgradeClass1, 6, 104, 104, 0},
      {pkBuildingPlot, akConstructBlock3, 20, 1500, 1500, 0},
      {pkDebris3, akClearDebris3, 9, 150, 0, 25000},
      {pkPost, akUpgradePost1, 5, 120, 120, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Action));
    TPane& P = Put(C.Kind);
    const int Slot = SlotOf(P, C.Action);
    EXPECT_EQ(P.WorkersNeeded(Slot), C.Workers);
    EXPECT_EQ(P.WorkNeeded(Slot), C.Work);
    EXPECT_EQ(P.MaterialNeeded(Slot), C.Material);
    const int32_t MoneyBefore = M.Money, MaterialBefore = M.Material;
    // Repair is offered only on a damaged house, so the flag is set for that case alone.
    P.Damaged = C.Action == akRepair;
    P.StartAction(Slot);
    EXPECT_EQ(P.CurrentAction, C.Action);
    EXPECT_EQ(P.AssignedWorkers, C.Workers);
    // The most workers allowed is half as many again, rounded down: 4 gives 6 and 9 gives 13.
    EXPECT_EQ(P.MaxWorkers, C.Workers * 3 / 2);
    EXPECT_EQ(M.Money, MoneyBefore - C.Money);
    EXPECT_EQ(M.Material, MaterialBefore - C.Material);
    P.Work(1000);  // complete, so the workers return for the next case
    EXPECT_EQ(M.FreeWorkers, 100);
  }
}

// Starting with exactly what is needed succeeds and leaves 0. Being one unit short of the 30000
// needed refuses the forest clearing.
TEST_F(Actions, ExactlyEnoughResourcesEnableAndAreSpent) {
  TPane& P = *M.Pane(0, 0);
  M.FreeWorkers = 4;
  M.Material = 80;
  EXPECT_TRUE(P.CanStartAction(1));
  P.StartAction(1);
  EXPECT_EQ(M.FreeWorkers, 0);
  EXPECT_EQ(M.Material, 0);

  TPane& Forest = *M.Pane(1, 1);
  Forest.Place(0, pkForest2, 0);
  M.FreeWorkers = 6;
  M.Money = 29999;
  EXPECT_FALSE(Forest.CanStartAction(2));
  M.Money = 30000;
  EXPECT_TRUE(Forest.CanStartAction(2));
  Forest.StartAction(2);
  EXPECT_EQ(M.Money, 0);

  TPane& Plot = *M.Pane(3, 3);
  M.FreeWorkers = 100;
  M.Material = 10000;
  // Only bit 0 and the lcHouse1 bit are owned, so the plot allows slot 1 but not slot 2.
  M.OwnedLicenses = 1u | (1u << lcHouse1);
  EXPECT_TRUE(Plot.CanStartAction(1));
  EXPECT_FALSE(Plot.CanStartAction(2));  // House2 licence missing
}

// 80 work with 4 workers: 20 steps; a fifth worker after 5 steps makes it 5 + 12 = 17.
TEST_F(Actions, AssignedWorkerShortensTheWork) {
  for (const bool Assign : {false, true}) {
    TPane& P = *M.Pane(0, 0);
    P.Place(0, pkBuildingPlot, 0);
    P.StartAction(1);
    int Steps = 0;
    while (P.IsBusy()) {
      // The fifth worker joins before the sixth step's work, after 5 steps have done 20 of the 80.
      if (Assign && Steps == 5) {
        ASSERT_FALSE(P.IsActionHidden(0));
        ASSERT_TRUE(P.CanStartAction(0));
        P.StartAction(0);
      }
      P.Work(1.0f);
      ++Steps;
    }
    EXPECT_EQ(Steps, Assign ? 17 : 20);
    EXPECT_EQ(P.Kind, pkHouse1);
    // Finishing the house gives this sound and effect and returns every worker.
    EXPECT_EQ(P.Sound, "Finish3");
    EXPECT_EQ(P.Effect, "Upgrade");
    EXPECT_EQ(M.FreeWorkers, 100);
  }
}

TEST_F(Actions, AssignWorkerIconFollowsTheRunningWork) {
  TPane& P = *M.Pane(0, 0);
  // Slot 0, which assigns a worker, is hidden on an idle pane and shown while work runs; slot 1 is
  // hidden during that time.
  EXPECT_TRUE(P.IsActionHidden(0));
  P.StartAction(1);
  EXPECT_FALSE(P.IsActionHidden(0));
  EXPECT_TRUE(P.IsActionHidden(1));
  P.StartAction(0);
  P.StartAction(0);
  // Two assigned workers added to the 4 reach MaxWorkers, which is 6 (4 × 3 / 2).
  EXPECT_EQ(P.AssignedWorkers, 6);
  EXPECT_FALSE(P.CanStartAction(0));  // MaxWorkers reached
  P.Work(100);
  M.FreeWorkers = 0;
  P.Place(0, pkBuildingPlot, 0);
  P.StartAction(1);                   // preconditions are the screen's business
  EXPECT_FALSE(P.CanStartAction(0));  // no free worker
}

TEST_F(Actions, DamagedHouseOffersOnlyRepairAndDemolition) {
  TPane& P = Put(pkHouse1);
  P.Damaged = 1;
  std::vector<int> Visible;
  for (int Slot = 0; Slot < 13; ++Slot)
    if (!P.IsActionHidden(Slot)) Visible.push_back(P.Actions[Slot]);
  // A damaged house shows only repair and demolition among its 13 slots.
  EXPECT_EQ(Visible, (std::vector<int>{akRepair, akDemolish1}));
  P.StartAction(2);
  P.Work(1000);
  EXPECT_FALSE(P.Damaged);
  // The repair sets the damage timer somewhere from 360 to 540.
  EXPECT_GE(P.DamageTimer, 360.0f);
  EXPECT_LE(P.DamageTimer, 540.0f);
  EXPECT_TRUE(P.IsActionHidden(2));
  EXPECT_FALSE(P.IsActionHidden(3));
  EXPECT_FALSE(P.IsActionHidden(4));
  EXPECT_EQ(P.Sound, "Finish1");
}

TEST_F(Actions, InspectionProtectsUntilTheNextUpgrade) {
  TPane& P = Put(pkHouse2);
  P.StartAction(3);
  // Starting an inspection empties its slot, and a later upgrade puts it back.
  EXPECT_EQ(P.Actions[3], akNone);
  P.Work(1000);
  EXPECT_TRUE(P.Upgrades & (1u << upInspected));
  EXPECT_FALSE(P.Vulnerable);
  P.StartAction(5);  // garden
  P.Work(1000);
  EXPECT_FALSE(P.Upgrades & (1u << upInspected));
  EXPECT_TRUE(P.Upgrades & (1u << upGarden));
  EXPECT_EQ(P.Actions[3], akInspect);
  EXPECT_TRUE(P.Vulnerable);
  EXPECT_EQ(P.IncomeBonus, 20);
  // UpgradeNames holds one character, 15 plus the upgrade's bit index, for the garden only, since
  // the inspection was cleared.
  EXPECT_EQ(P.UpgradeNames(), std::string(1, char(15 + upGarden)));
}

TEST_F(Actions, ClassUpgradesChainInTheirSlot) {
  TPane& P = Put(pkHouse1);
  // Starting each class upgrade puts the next one into slot 4, ending with akNone after class 3.
  for (uint8_t Expected : {akUpgradeClass2, akUpgradeClass3, akNone}) {
    P.StartAction(4);
    EXPECT_EQ(P.Actions[4], Expected);
    P.Work(1000);
  }
  EXPECT_EQ(P.IncomeBonus, 60);
  // Three class upgrades give an income bonus of 60, and applying one already held changes
  // nothing.
  EXPECT_EQ(P.Upgrades, 1u | 1u << upClass1 | 1u << upClass2 | 1u << upClass3);
  P.ApplyUpgrade(upClass1);  // already there: nothing changes
  EXPECT_EQ(P.IncomeBonus, 60);
}

TEST_F(Actions, HappinessUpgradeAddsToARecreationPane) {
  TPane& P = Put(pkPark);
  // The slot 4 upgrade raises the park's happiness from 2 to 4.
  EXPECT_EQ(P.Happiness, 2);
  P.StartAction(4);
  P.Work(1000);
  EXPECT_EQ(P.Happiness, 4);
}

TEST_F(Actions, ClearedDebrisBecomesABuildingPlot) {
  TPane& P = Put(pkDebris2);
  P.StartAction(2);
  // Clearing Debris2 costs 20000 money.
  EXPECT_EQ(M.Money, 1000000 - 20000);
  P.Work(1000);
  EXPECT_EQ(P.Kind, pkBuildingPlot);
  // The cleared plot gets the plot's actions back, with slot n holding action n + 1.
  for (int Slot = 0; Slot < 13; ++Slot) EXPECT_EQ(P.Actions[Slot], Slot + 1);
  EXPECT_EQ(P.Sound, "Finish2");
  EXPECT_EQ(P.Effect, "");
}

TEST_F(Actions, DemolitionLeavesDebrisOfTheBuildingsSize) {
  const std::pair<uint8_t, uint8_t> Cases[] = {
      {pkHouse1, pkDebris1}, {pkBlock1, pkDebris2}, {pkBlock3, pkDebris3}, {pkOldHouse, pkDebris1}};
  for (auto [Kind, Debris] : Cases) {
    TPane& P = Put(Kind);
    // Slot 11 is demolition. House1 and OldHouse leave Debris1, Block1 leaves Debris2 and Block3
    // leaves Debris3.
    P.StartAction(11);
    P.Work(1000);
    EXPECT_EQ(P.Kind, Debris);
    EXPECT_EQ(P.Sound, "Demolish");
  }
}

TEST_F(Actions, OrdersAndLicenses) {
  M.Money = 150000;
  M.AvailableLicenses = 1u | 1u << lcInspection | 1u << lcBlock3;
  M.OwnedLicenses = 1u;
  // With 150000 money, the states are 0 for the available but unowned inspection licence, −1 for
  // Block3 and 1 for Park, which isn't available. Buying the inspection licence spends all 150000
  // and makes its state 2.
  EXPECT_EQ(M.LicenseState(lcInspection), 0);
  EXPECT_EQ(M.LicenseState(lcBlock3), -1);
  EXPECT_EQ(M.LicenseState(lcPark), 1);
  M.BuyLicense(lcInspection);
  EXPECT_EQ(M.Money, 0);
  EXPECT_EQ(M.LicenseState(lcInspection), 2);
  EXPECT_FALSE(M.CanOrderMaterial());
  M.Money = 60000;
  M.MaterialOrders = M.WorkerOrders = -1;  // nothing ordered yet
  // From −1 each count becomes 0, and one material order plus one worker training spend exactly
  // 60000.
  M.OrderMaterial();
  EXPECT_EQ(M.MaterialOrders, 0);
  EXPECT_TRUE(M.CanTrainWorker());
  M.TrainWorker();
  EXPECT_EQ(M.Money, 0);
  EXPECT_EQ(M.WorkerOrders, 0);
}

}  // namespace
