// The mode tables of the emitters: one small function per mode byte for the values a particle
// gets when it is emitted, and for how it moves, grows, turns, fades and changes colour while
// it lives. Mode bytes beyond a table fall back to its mode 0.
#include <cmath>

#include "engine/particles/EngineParticles.h"
#include "engine/render/EngineRenderer.h"

namespace {

// A symmetric spread, in [-Value/2, Value/2): Spread 10 gives -5 up to just under 5.
float SpreadOf(float Value) {
  return (RandomSingle() - 0.5f) * Value;
}

TVector2 Add(TVector2 A, TVector2 B) {
  return {A.X + B.X, A.Y + B.Y};
}
TVector2 Sub(TVector2 A, TVector2 B) {
  return {A.X - B.X, A.Y - B.Y};
}
TVector2 Mul(TVector2 A, float F) {
  return {A.X * F, A.Y * F};
}

// A mode past the end of a table uses entry 0; for example, SpinMode 7 takes mode 0.
template <typename TFunction, size_t N>
TFunction Pick(const TFunction (&Table)[N], uint8_t Mode) {
  return Table[Mode < N ? Mode : 0];
}

TVector2 MarkPoint(const TEmiter& E, const TEffect& Fx) {
  return E.Path ? E.Path->GetRandomMarkPoint(Fx.MarkIndex) : TVector2{0, 0};
}

// Table A: start position.
using TStartFunction = TVector2 (*)(const TEmiter&, const TEffect&);
// Indexed by PositionMode: 0 point A; 1 point A with box spread; 2 horizontal spread only; 3
// vertical spread only; 4 midpoint of A and B; 5–8 points from the path, scaled by PathScale, with
// the origin used when there is no path.
const TStartFunction StartFunctions[] = {
    [](const TEmiter& E, const TEffect&) { return E.PointA; },
    [](const TEmiter& E, const TEffect&) {
      return TVector2{E.PointA.X + SpreadOf(E.Spread.X), E.PointA.Y + SpreadOf(E.Spread.Y)};
    },
    [](const TEmiter& E, const TEffect&) {
      return TVector2{E.PointA.X + SpreadOf(E.Spread.X), E.PointA.Y};
    },
    [](const TEmiter& E, const TEffect&) {
      return TVector2{E.PointA.X, E.PointA.Y + SpreadOf(E.Spread.Y)};
    },
    [](const TEmiter& E, const TEffect&) { return Mul(Add(E.PointA, E.PointB), 0.5f); },
    [](const TEmiter& E, const TEffect&) {
      return Mul(E.Path ? E.Path->GetRandomPoint() : TVector2{0, 0}, E.PathScale);
    },
    [](const TEmiter& E, const TEffect& Fx) { return Mul(MarkPoint(E, Fx), E.PathScale); },
    [](const TEmiter& E, const TEffect& Fx) {
      // With CountMode 1 the emission count equals the mark's point count, so EmissionIndex visits
      // each point of the mark once.
      TVector2 P = E.Path ? E.Path->GetMarkPoint(Fx.MarkIndex, Fx.EmissionIndex) : TVector2{0, 0};
      return Mul(P, E.PathScale);
    },
    [](const TEmiter& E, const TEffect& Fx) {
      TVector2 P = Mul(MarkPoint(E, Fx), E.PathScale);
      return TVector2{P.X + SpreadOf(E.Spread.X), P.Y + SpreadOf(E.Spread.Y)};
    },
};

// Direction of the vector V (0 degrees up the screen, clockwise); a zero vector gives 0 and no
// direction vector at all.
void AimAlong(TParticle& P, TVector2 From, TVector2 To) {
  // A zero vector cannot be normalized, so it returns early.
  if (SameVector(From, To)) {
    P.Direction = 0;
    P.DirectionVector = {0, 0};
    return;
  }
  TVector2 V = Normalize(Sub(To, From));
  // 57.29578 is 180/π. Tracing: V = (0, -1) gives 0°, V = (1, 0) gives 90°, and V = (-1, 0) gives
  // 90° mirrored to 270°.
  float Degrees = ArcCos(-V.Y) * 57.29578f;
  if (V.X < 0) Degrees = 360.0f - Degrees;
  P.Direction = Degrees;
  P.DirectionVector = Direction(Degrees);
}

void SetDirection(TParticle& P, float Degrees) {
  P.Direction = Degrees;
  P.DirectionVector = Direction(Degrees);
}

// Table B: direction.
using TDirectionFunction = void (*)(const TEmiter&, TParticle&);
// Modes 3–5 read P.Start, so the start position must be set before these run, which InitParticle
// does.
const TDirectionFunction DirectionFunctions[] = {
    [](const TEmiter& E, TParticle& P) { SetDirection(P, E.Direction); },
    [](const TEmiter& E, TParticle& P) {
      SetDirection(P, WrapAngle(E.Direction + SpreadOf(E.DirectionSpread)));
    },
    [](const TEmiter&, TParticle& P) { SetDirection(P, 360.0f * RandomSingle()); },
    [](const TEmiter& E, TParticle& P) { AimAlong(P, E.PointA, P.Start); },
    [](const TEmiter& E, TParticle& P) { AimAlong(P, P.Start, E.PointA); },
    [](const TEmiter& E, TParticle& P) { AimAlong(P, P.Start, E.PointB); },
};

// Table C: distance.
using TDistanceFunction = float (*)(const TEmiter&, const TParticle&);
const TDistanceFunction DistanceFunctions[] = {
    [](const TEmiter& E, const TParticle&) { return E.Distance; },
    [](const TEmiter& E, const TParticle&) { return E.Distance + SpreadOf(E.DistanceSpread); },
    [](const TEmiter& E, const TParticle& P) { return VectorLength(Sub(P.Start, E.PointA)); },
    [](const TEmiter& E, const TParticle& P) { return VectorLength(Sub(P.Start, E.PointB)); },
    [](const TEmiter& E, const TParticle& P) {
      return VectorLength(Sub(P.Start, E.PointB)) * E.Distance;
    },
};

// Table D: size.
using TSizeFunction = TVector2 (*)(const TEmiter&, const TEffect&, const TParticle&);
// Modes 2–4 read P.Distance, which InitParticle sets first. Mode 5 interpolates by the effect's
// path progress.
const TSizeFunction SizeFunctions[] = {
    [](const TEmiter& E, const TEffect&, const TParticle&) { return E.Size; },
    [](const TEmiter& E, const TEffect&, const TParticle&) {
      return TVector2{E.Size.X + SpreadOf(E.Size2.X), E.Size.Y + SpreadOf(E.Size2.Y)};
    },
    [](const TEmiter&, const TEffect&, const TParticle& P) {
      return TVector2{P.Distance, P.Distance};
    },
    [](const TEmiter& E, const TEffect&, const TParticle& P) {
      return TVector2{P.Distance, E.Size.Y};
    },
    [](const TEmiter& E, const TEffect&, const TParticle& P) {
      return TVector2{E.Size.X, P.Distance};
    },
    [](const TEmiter& E, const TEffect& Fx, const TParticle&) {
      return TVector2{Lerp(E.Size.X, E.Size2.X, Fx.PathProgress),
                      Lerp(E.Size.Y, E.Size2.Y, Fx.PathProgress)};
    },
};

// Table E: angle.
using TAngleFunction = float (*)(const TEmiter&, const TParticle&);
const TAngleFunction AngleFunctions[] = {
    [](const TEmiter& E, const TParticle&) { return E.Angle; },
    [](const TEmiter& E, const TParticle&) { return WrapAngle(E.Angle + SpreadOf(E.AngleSpread)); },
    [](const TEmiter&, const TParticle&) { return 360.0f * RandomSingle(); },
    [](const TEmiter&, const TParticle& P) { return P.Direction; },
};

// Table F: spin.
using TSpinFunction = float (*)(const TEmiter&);
const TSpinFunction SpinFunctions[] = {
    [](const TEmiter& E) { return E.Spin; },
    [](const TEmiter& E) { return WrapAngle(E.Spin + SpreadOf(E.SpinSpread)); },
};

// Table G: opacity.
using TAlphaFunction = float (*)(const TEmiter&);
const TAlphaFunction AlphaFunctions[] = {
    [](const TEmiter& E) { return E.Alpha; },
    [](const TEmiter& E) { return Saturate(E.Alpha + SpreadOf(E.AlphaSpread)); },
};

// Table H: colour.
using TColorFunction = uint32_t (*)(const TEmiter&, const TEffect&);
const TColorFunction ColorFunctions[] = {
    [](const TEmiter& E, const TEffect&) { return E.Color; },
    [](const TEmiter& E, const TEffect&) { return LerpColor(E.Color, E.Color2, RandomSingle()); },
    [](const TEmiter& E, const TEffect& Fx) {
      return LerpColor(E.Color, E.Color2, Fx.PathProgress);
    },
};

// Table I: lifetime.
using TLifetimeFunction = float (*)(const TEmiter&, const TParticle&);
// In mode 1 the particle crosses its distance at Speed: Distance 100 with Speed 50 lives 2 s.
const TLifetimeFunction LifetimeFunctions[] = {
    [](const TEmiter& E, const TParticle&) { return E.Lifetime; },
    [](const TEmiter& E, const TParticle& P) { return P.Distance / E.Speed; },
};

// Table J: offset from the effect's position.
using TMotionFunction = TVector2 (*)(const TParticle&);
// Age runs from 0 to 1. Mode 1 moves from Start out by Distance along the direction; mode 2
// travels the reverse, ending at Start.
const TMotionFunction MotionFunctions[] = {
    [](const TParticle& P) { return P.Start; },
    [](const TParticle& P) { return Add(P.Start, Mul(P.DirectionVector, P.Age * P.Distance)); },
    [](const TParticle& P) {
      return Add(P.Start, Mul(P.DirectionVector, (1.0f - P.Age) * P.Distance));
    },
};

// Table K: size while living.
using TGrowFunction = TVector2 (*)(const TEmiter&, const TParticle&);
const TGrowFunction GrowFunctions[] = {
    [](const TEmiter&, const TParticle& P) { return P.Size; },
    [](const TEmiter& E, const TParticle& P) {
      // Linear growth to Size × Grow: Grow 3 at age 0.5 gives twice the size.
      return Mul(P.Size, 1.0f + (E.Grow - 1.0f) * P.Age);
    },
    [](const TEmiter& E, const TParticle& P) {
      // Reaches Grow at mid-life and returns to the start size at age 1.
      if (P.Age < 0.5f) return Mul(P.Size, 1.0f + (E.Grow - 1.0f) * 2.0f * P.Age);
      return Mul(P.Size, E.Grow + (1.0f - E.Grow) * 2.0f * (P.Age - 0.5f));
    },
};

// Table L: sprite angle.
using TRotateFunction = float (*)(const TParticle&);
const TRotateFunction RotateFunctions[] = {
    [](const TParticle& P) { return P.Angle; },
    [](const TParticle& P) { return WrapAngle(P.Angle + P.Lifetime * P.Age * P.Spin); },
};

float FadeIn(const TEmiter& E, const TParticle& P) {
  // FadeIn is a fraction of life: 0.2 ramps up over the first fifth.
  return P.Age >= E.FadeIn ? P.Alpha : MapRange(P.Age, 0, E.FadeIn, 0, P.Alpha);
}
float FadeOut(const TEmiter& E, const TParticle& P) {
  // FadeOut 0.8 fades over the last fifth.
  return P.Age <= E.FadeOut ? P.Alpha : MapRange(P.Age, E.FadeOut, 1, P.Alpha, 0);
}

// Table M: opacity while living.
using TFadeFunction = float (*)(const TEmiter&, const TParticle&);
const TFadeFunction FadeFunctions[] = {
    [](const TEmiter&, const TParticle& P) { return P.Alpha; },
    FadeIn,
    FadeOut,
    [](const TEmiter& E, const TParticle& P) {
      return P.Age < E.FadeIn ? FadeIn(E, P) : FadeOut(E, P);
    },
};

// Table T: tint while living.
using TTintFunction = uint32_t (*)(const TEmiter&, const TParticle&);
const TTintFunction TintFunctions[] = {
    [](const TEmiter&, const TParticle& P) { return P.Color; },
    [](const TEmiter& E, const TParticle& P) { return LerpColor(P.Color, E.TintColor, P.Age); },
};

}  // namespace

void InitParticle(TParticle* P) {
  const TEffect& Fx = *P->Effect;
  const TEmiter& E = *Fx.Emiter;
  // The sprite is null when no renderer existed at Added.
  if (P->Sprite) {
    P->Sprite->Texture = E.Texture;
    P->Sprite->Segment = E.Segment;
  }
  // The order matters: direction, distance, size, angle and lifetime can all read values set
  // earlier in this sequence.
  P->Start = Pick(StartFunctions, E.PositionMode)(E, Fx);
  Pick(DirectionFunctions, E.DirectionMode)(E, *P);
  P->Distance = Pick(DistanceFunctions, E.DistanceMode)(E, *P);
  P->Size = Pick(SizeFunctions, E.SizeMode)(E, Fx, *P);
  P->Angle = Pick(AngleFunctions, E.AngleMode)(E, *P);
  P->Spin = Pick(SpinFunctions, E.SpinMode)(E);
  P->Alpha = Pick(AlphaFunctions, E.AlphaMode)(E);
  P->Color = Pick(ColorFunctions, E.ColorMode)(E, Fx);
  P->Lifetime = Pick(LifetimeFunctions, E.LifetimeMode)(E, *P);
  // A lifetime that is zero, negative or not a number would never end (or end backwards): such
  // a particle lives one instant, as one of lifetime 0 does.
  if (P->Lifetime > 0 && std::isfinite(P->Lifetime)) {
    // Rate converts seconds into Age units: a 2 s lifetime gives 0.5 per second.
    P->Rate = 1.0f / P->Lifetime;
  } else {
    P->Lifetime = 0.000001f;
    P->Rate = 1000000.0f;
  }
}

bool UpdateParticle(TParticle* P, float Dt) {
  P->Age += Dt * P->Rate;
  // Age exactly 1 is still drawn; only beyond it is the particle removed.
  if (P->Age > 1.0f) {
    // Removal runs Removed, which frees the sprite and decrements the effect, so P must not be
    // used after false is returned.
    P->Container->Remove(P);
    return false;
  }
  TSprite* Sprite = P->Sprite;
  if (!Sprite) return true;
  const TEffect& Fx = *P->Effect;
  const TEmiter& E = *Fx.Emiter;
  TVector2 Offset = Pick(MotionFunctions, E.MotionMode)(*P);
  // The motion offset is scaled by the effect's scale before being placed at the effect's
  // position.
  Sprite->SetPosition(Add(Fx.Position, Mul(Offset, Fx.Scale)));
  Sprite->SetSize(Pick(GrowFunctions, E.GrowMode)(E, *P));
  Sprite->SetScale(Fx.Scale);
  Sprite->SetAngle(Pick(RotateFunctions, E.RotateMode)(*P));
  // The particle's fade is multiplied by the effect's alpha, then saturated.
  Sprite->SetAlpha(Saturate(Pick(FadeFunctions, E.FadeMode)(E, *P) * Fx.Alpha));
  Sprite->SetColorRGB(Pick(TintFunctions, E.TintMode)(E, *P));
  return true;
}
