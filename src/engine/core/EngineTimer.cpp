/*
 * Runs timed phases and holds the shared numeric helpers. Each phase is a container item that
 * AddPhase starts at once and then keeps in Timer->Phases. Every Update moves a running phase
 * forward by FrameTime / Duration and calls Progressed, or finishes it, which calls Progressed
 * once more and then Finished. On the next Update a finished phase is removed, or restarted if it
 * loops. Subclasses turn Progressed or Finished into a call to a stored handler. The handler is
 * skipped when it is empty.
 */
#include "engine/core/EngineTimer.h"

#include <cmath>
#include <cstring>

TTimer* Timer = nullptr;

TPhase::TPhase(const void* Owner, const std::string& Name, bool Loop, float Duration)
    : Owner(Owner), Duration(Duration), Loop(Loop) {
  // Name belongs to the TContainerItem base, so it is set in the body and not in the initializer
  // list.
  this->Name = Name;
}

// Start does nothing unless the phase is waiting. When Duration is zero or below, Progressed at 1
// and Finished both run inside this call.
void TPhase::Start() {
  if (State != psWaiting) return;
  Progress = 0;
  Started();
  // The phase has to be running here because FinishWithNotification ignores every other state.
  State = psRunning;
  if (Duration > 0)
    Progressed();
  else
    FinishWithNotification();
}

void TPhase::FinishWithNotification() {
  if (State != psRunning) return;
  // Progressed sees exactly 1 before Finished runs, so a lerp ends on its target value.
  Progress = 1.0f;
  Progressed();
  State = psFinished;
  Finished();
}

void TPhase::FinishSilently() {
  if (State != psRunning) return;
  Progress = 1.0f;
  State = psFinished;
}

// When the container drops a phase, it finishes silently, so removal never fires Finished.
void TPhase::Removed(TContainer* Container) { FinishSilently(); }

TPhaseCall::TPhaseCall(const void* Owner, const std::string& Name, bool Loop, float Duration,
                       std::function<void()> Handler)
    : TPhase(Owner, Name, Loop, Duration), Handler(std::move(Handler)) {}

void TPhaseCall::Finished() {
  if (Handler) Handler();
}

TPhaseSetBoolean::TPhaseSetBoolean(const void* Owner, const std::string& Name, bool Loop,
                                   float Duration, bool Value, std::function<void(bool)> Handler)
    : TPhase(Owner, Name, Loop, Duration), Value(Value), Handler(std::move(Handler)) {}

void TPhaseSetBoolean::Finished() {
  if (Handler) Handler(Value);
}

TPhaseLerpSingle::TPhaseLerpSingle(const void* Owner, const std::string& Name, bool Loop,
                                   float Duration, float From, float To,
                                   std::function<void(float)> Handler)
    : TPhase(Owner, Name, Loop, Duration), From(From), To(To), Handler(std::move(Handler)) {}

void TPhaseLerpSingle::Progressed() {
  if (!Handler) return;
  // With From 0, To 10 and Progress 0.25, the handler gets 2.5. At the end it gets To itself, not
  // a value computed in float.
  Handler(Progress >= 1.0f ? To : From + (To - From) * Progress);
}

TPhaseSetString::TPhaseSetString(const void* Owner, const std::string& Name, bool Loop,
                                 float Duration, const std::string& Value,
                                 std::function<void(const std::string&)> Handler)
    : TPhase(Owner, Name, Loop, Duration), Value(Value), Handler(std::move(Handler)) {}

void TPhaseSetString::Finished() {
  if (Handler) Handler(Value);
}

// A phase with no positive duration finishes inside Start, so its Finished handler runs before
// AddPhase returns. If it does not loop, it is deleted here, so it must come from new.
TPhase* TTimer::AddPhase(TPhase* Phase) {
  if (!Phase) return nullptr;
  Phase->Start();
  if (Phase->Loop || Phase->State != psFinished) {
    Phases.Add(Phase, nullptr, ipLast);
    return Phase;
  }
  delete Phase;
  return nullptr;
}

void TTimer::RemovePhase(const void* Owner, const std::string& Name) {
  // Only the first phase that matches both Owner and Name is removed.
  for (TContainerItem* Node = Phases.First(); Node && !Phases.IsEnd(Node); Node = Node->Next) {
    auto* Phase = static_cast<TPhase*>(Node);
    if (Phase->Owner == Owner && Phase->Name == Name) {
      Phases.Remove(Phase);
      return;
    }
  }
}

void TTimer::RemovePhases(const void* Owner) {
  Phases.ForEach([&](TContainerItem* Item) {
    if (static_cast<TPhase*>(Item)->Owner == Owner) Phases.Remove(Item);
  });
}

// Example: with Duration 2 and FrameTime 0.5, Progress goes 0.25, 0.5, 0.75, then reaches 1 and
// the phase finishes on the fourth call. On the fifth call it is removed, or restarted from 0 if
// it loops. Progress past 1 is not carried into the next loop.
void TTimer::Update(float FrameTime) {
  Phases.ForEach([&](TContainerItem* Item) {
    auto* Phase = static_cast<TPhase*>(Item);
    switch (Phase->State) {
      case psRunning:
        // Start leaves a phase running only when Duration > 0.
        Phase->Progress += FrameTime / Phase->Duration;
        if (Phase->Progress >= 1.0f)
          Phase->FinishWithNotification();
        else
          Phase->Progressed();
        break;
      case psFinished:
        if (!Phase->Loop) {
          Phases.Remove(Phase);
        } else {
          // The state goes back to waiting first, because Start ignores any other state.
          Phase->State = psWaiting;
          Phase->Start();
        }
        break;
      case psWaiting:
        Phase->Start();
        break;
    }
  });
}

// 3725 gives "1:" and leaves 125 seconds. The minutes "2" are padded to "02" because there is an
// hour part, giving "1:02:05". 59 gives "0:59".
std::string FormatTime(int Seconds) {
  std::string Text;
  if (Seconds >= 3600) {
    Text = std::to_string(Seconds / 3600) + ":";
    Seconds %= 3600;
  }
  std::string Minutes = std::to_string(Seconds / 60);
  if (!Text.empty() && Minutes.size() == 1) Text += "0";
  Text += Minutes + ":";
  int Rest = Seconds % 60;
  if (Rest < 10) Text += "0";
  return Text + std::to_string(Rest);
}

// In the default rounding mode, nearbyint sends ties to even: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(float X) { return static_cast<int32_t>(std::nearbyint(X)); }

// The subtraction is done in double: in single precision X - 0.49999 rounds to X - 0.5 from 256
// on, and the tie then sends every odd whole number one too low.
int32_t Floor(float X) { return static_cast<int32_t>(std::nearbyint(double(X) - 0.49999)); }

int32_t Max(int32_t A, int32_t B) { return A > B ? A : B; }

int32_t Min(int32_t A, int32_t B) { return A < B ? A : B; }

// Hi is applied before Lo, so when Lo > Hi the result is Lo. For example, V 10 with Lo 5 and Hi 3
// gives 5.
int32_t EnsureRange(int32_t V, int32_t Lo, int32_t Hi) {
  if (V > Hi) V = Hi;
  if (V < Lo) V = Lo;
  return V;
}

// Lerping 0 to 255 at T 0.5 gives 127.5, which rounds to the even 128.
int32_t LerpInt(int32_t A, int32_t B, float T) {
  float Value = static_cast<float>(A) + static_cast<float>(B - A) * T;
  return RoundEven(Value);
}

// Alpha is taken from A unchanged, and only the three low bytes are blended. For example,
// 0xFF000000 and 0x00FFFFFF at T 0.5 give 0xFF808080.
uint32_t LerpColor(uint32_t A, uint32_t B, float T) {
  uint32_t Result = A & 0xFF000000u;
  for (int Shift = 0; Shift <= 16; Shift += 8) {
    int32_t Channel = LerpInt((A >> Shift) & 0xFF, (B >> Shift) & 0xFF, T);
    Result |= (static_cast<uint32_t>(Channel) & 0xFF) << Shift;
  }
  return Result;
}

float Lerp(float From, float To, float T) { return From + (To - From) * T; }

// A NaN fails both comparisons and comes back unchanged.
float Saturate(float X) { return X < 0 ? 0 : (X > 1 ? 1 : X); }

float MapRange(float Value, float InFrom, float InTo, float OutFrom, float OutTo) {
  // The output is clamped to the range from OutFrom to OutTo. For example, Value 5 on 0..10 maps
  // to 150 on 100..200, and Value 20 maps to 200.
  return OutFrom + Saturate((Value - InFrom) / (InTo - InFrom)) * (OutTo - OutFrom);
}

// fmod keeps the sign of X, so -1.25 gives -0.25 and 370 degrees wraps to 10, while -30 stays -30.
float Frac(float X) { return std::fmod(X, 1.0f); }

float WrapAngle(float X) { return std::fmod(X, 360.0f); }

float ArcCos(float X) { return std::acos(X); }

TVector2 Direction(float Degrees) {
  const float Radians = Degrees * static_cast<float>(M_PI) / 180.0f;
  // 0 degrees gives (0, -1) and 90 degrees gives about (1, 0), so angles turn clockwise when Y
  // grows downward.
  return {std::sin(Radians), -std::cos(Radians)};
}

bool SameVector(const TVector2& A, const TVector2& B) {
  // Compares bits, not values: 0.0 and -0.0 differ, and two NaNs with the same bits match.
  return std::memcmp(&A.X, &B.X, sizeof(float)) == 0 && std::memcmp(&A.Y, &B.Y, sizeof(float)) == 0;
}

float VectorLength(const TVector2& V) { return std::sqrt(V.X * V.X + V.Y * V.Y); }

TVector2 Normalize(const TVector2& V) {
  const float Length = VectorLength(V);
  // A zero vector divides 0 by 0 and gives NaN components.
  return {V.X / Length, V.Y / Length};
}
