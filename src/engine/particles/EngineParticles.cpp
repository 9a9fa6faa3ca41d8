/*
 * Runs the particle system: paths loaded on first request, emitters registered by name (optionally
 * copying a parent's parameters), and effects and particles drawn from two pools. Starting an
 * effect takes a pooled TEffect for the named emitter and, when the emitter names a child, builds
 * a chain linked through Child and Parent, at most kMaxChildDepth links deep. Each frame, Update
 * first ages and moves every particle, then runs each active effect, which emits at every Interval
 * and steps along its path. Inactive non-persistent effects return to the pool once their last
 * particle is gone, while loop effects stay until StopLoopEffect.
 */
#include "engine/particles/EngineParticles.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/EngineInput.h"
#include "engine/core/EngineRegister.h"
#include "engine/render/EngineRenderer.h"
#include "platform/SafeFile.h"

TParticles* Particles = nullptr;

namespace {

// An emitter may name itself, or a chain of emitters may loop back; effects follow child names
// only this deep so that such a chain ends instead of exhausting the stack.
constexpr int kMaxChildDepth = 8;

}  // namespace

// Casting both sides to the base copies only TEmiterParameters, so the name, ChildName and
// ChildLayerOffset are left as they were.
void TEmiter::CopyParameters(const TEmiter& Parent) {
  static_cast<TEmiterParameters&>(*this) = static_cast<const TEmiterParameters&>(Parent);
}

// Effects come from a pool and are reused, so every per-run field is reset here. Duration keeps
// the 0 that Removed left when neither branch below applies.
void TEffect::Added(TContainer* Container, void* Data) {
  Emiter = static_cast<TEmiter*>(Data);
  Persistent = false;
  Active = false;
  ParticleCount = 0;
  Scale = 1.0f;
  Alpha = 1.0f;
  Child = nullptr;
  Parent = nullptr;
  if (!Emiter) return;
  if (Emiter->DurationMode == 1) {
    Duration = Emiter->Duration;
  } else if (Emiter->DurationMode == 2 && Emiter->Path && Emiter->Path->Valid &&
             Emiter->PathStep != 0) {
    // Worked example: Span 200, PathStep 10 and PathScale 1 give 20 steps per pass; with Interval
    // 0.05 a pass takes 1 s, and Passes 2 makes Duration 2 s.
    Duration = Emiter->Path->Span / (Emiter->PathStep / Emiter->PathScale) * Emiter->Interval *
               Emiter->Passes;
  }
}

// Breaks both links so no remaining effect keeps a pointer to this pooled one. The child itself
// stays in the pool.
void TEffect::Removed(TContainer* Container) {
  SetChild(nullptr);
  if (Parent && Parent->Child == this) Parent->Child = nullptr;
  Parent = nullptr;
  Owner = nullptr;
  Duration = 0;
}

// The old child's back-link is cleared only if it still points here.
void TEffect::SetChild(TEffect* NewChild) {
  if (Child && Child->Parent == this) Child->Parent = nullptr;
  Child = NewChild;
  if (Child) Child->Parent = this;
}

void TParticle::Added(TContainer* Container, void* Data) {
  Effect = static_cast<TEffect*>(Data);
  // ParticleCount counts this effect's live particles. Update frees inactive non-persistent
  // effects only when it is zero, so each Added must be matched by a Removed.
  ++Effect->ParticleCount;
  if (!Sprite && Renderer) Sprite = Renderer->CreateSprite(Effect->Layer);
  Age = 0;
}

void TParticle::Removed(TContainer* Container) {
  if (Sprite && Renderer) Renderer->FreeSprite(Sprite);
  Sprite = nullptr;
  if (Effect) --Effect->ParticleCount;
  Effect = nullptr;
}

TParticles::TParticles(int32_t EffectPoolSize, int32_t ParticlePoolSize)
    : Effects([] { return new TEffect; }, EffectPoolSize),
      Instances([] { return new TParticle; }, ParticlePoolSize) {}

TParticles::~TParticles() {
  // Particles first: they count down their effects and give their sprites back.
  Instances.Clear();
  Effects.Clear();
}

// The path is cached before loading, so a file that fails is not retried: later calls return the
// same empty path.
TPath* TParticles::GetPath(const std::string& Name) {
  if (auto* Found = static_cast<TPath*>(Paths.Find(Name))) return Found;
  auto* Path = new TPath;
  Path->Name = Name;
  Paths.Add(Path, nullptr, ipFirst);
  try {
    std::string Bytes;
    bool Missing = false;
    if (!ReadWholeFile(PathsFolder + Name + ".pth", Bytes, &Missing))
      throw std::runtime_error(Missing ? "Missing file" : "Stream read error");
    Path->LoadFromBytes(Bytes);
  } catch (const std::exception& Error) {
    LogError("Failed to create path \"" + Name + "\" (" + Error.what() + ")");
    Path->Clear();
  }
  return Path;
}

TEmiter* TParticles::AddEmiter(const std::string& Name, const std::string& ParentName) {
  auto* Emiter = new TEmiter;
  Emiter->Name = Name;
  // When FindEmiter finds no parent, the defaults of TEmiterParameters remain.
  if (TEmiter* Parent = FindEmiter(ParentName)) Emiter->CopyParameters(*Parent);
  Emiters.Add(Emiter, nullptr, ipFirst);
  return Emiter;
}

TEmiter* TParticles::FindEmiter(const std::string& Name) {
  return static_cast<TEmiter*>(Emiters.Find(Name));
}

// The emitter may be null. Added then returns early, and SetEffectActive refuses to activate such
// an effect.
TEffect* TParticles::TakeEffect(TEmiter* Emiter) {
  return static_cast<TEffect*>(Effects.AddNew(std::string(), Emiter, ipFirst));
}

TEffect* TParticles::StartEffect(const void* Owner, const std::string& Name, TVector2 Position,
                                 int32_t Layer, float Scale, float Alpha) {
  return StartEffectChain(Owner, Name, Position, Layer, Scale, Alpha, 0);
}

TEffect* TParticles::StartEffectChain(const void* Owner, const std::string& Name, TVector2 Position,
                                      int32_t Layer, float Scale, float Alpha, int Depth) {
  TEmiter* Emiter = FindEmiter(Name);
  // An unknown name still yields an effect, with no emitter. It never activates, and the next
  // Update frees it because it is inactive and has no particles.
  TEffect* Effect = TakeEffect(Emiter);
  Effect->Owner = Owner;
  Effect->Layer = Layer;
  SetEffectPosition(Effect, Position);
  SetEffectScale(Effect, Scale);
  SetEffectAlpha(Effect, Alpha);
  // Activated last because activation may prewarm and emit particles that read position, scale and
  // alpha.
  SetEffectActive(Effect, true);
  // Children share owner, position, scale and alpha. Their layer is shifted by ChildLayerOffset:
  // layer 5 with offset -1 puts the child on 4.
  if (Emiter && !Emiter->ChildName.empty() && Depth < kMaxChildDepth)
    Effect->SetChild(StartEffectChain(Owner, Emiter->ChildName, Position,
                                      Layer + Emiter->ChildLayerOffset, Scale, Alpha, Depth + 1));
  return Effect;
}

void TParticles::StartLoopEffect(TEffect*& Effect, const std::string& Name, int32_t Layer) {
  // An effect already running is left alone, so calling this every frame starts it only once.
  if (!Effect) Effect = CreateLoopChain(Name, Layer, 0);
}

TEffect* TParticles::CreateLoopChain(const std::string& Name, int32_t Layer, int Depth) {
  TEmiter* Emiter = FindEmiter(Name);
  TEffect* Effect = TakeEffect(Emiter);
  // Persistent keeps Update from freeing it while inactive. It is not activated here; the caller
  // does that through SetEffectActive, which also reaches the children.
  Effect->Persistent = true;
  Effect->Layer = Layer;
  if (Emiter && !Emiter->ChildName.empty() && Depth < kMaxChildDepth)
    Effect->SetChild(
        CreateLoopChain(Emiter->ChildName, Layer + Emiter->ChildLayerOffset, Depth + 1));
  return Effect;
}

void TParticles::StopLoopEffect(TEffect*& Effect) {
  if (!Effect) return;
  // Copied because the recursive call nulls the reference it is given. Children are stopped first,
  // so the whole chain returns to the pools.
  TEffect* Child = Effect->Child;
  if (Child) StopLoopEffect(Child);
  // Particles go first, so their Removed decrements a count on an effect that is still valid.
  FreeParticlesOf(Effect);
  Effects.Remove(Effect);
  Effect = nullptr;
}

void TParticles::FreeParticlesOf(TEffect* Effect) {
  Instances.ForEach([&](TContainerItem* Item) {
    if (static_cast<TParticle*>(Item)->Effect == Effect) Instances.Remove(Item);
  });
}

void TParticles::SetEffectActive(TEffect* Effect, bool B) {
  // With no change or no emitter this returns before the recursion at the end, so children are not
  // touched either.
  if (!Effect || !Effect->Emiter || Effect->Active == B) return;
  Effect->Active = B;
  if (B) {
    const TEmiter& E = *Effect->Emiter;
    if (E.Path && E.Path->Valid) {
      Effect->Forward = E.PathForward;
      // A backward run starts at the far end of the path.
      Effect->PathProgress = Effect->Forward ? 0.0f : 1.0f;
      Effect->MarkIndex = Floor(Effect->PathProgress * E.Path->Span);
    } else {
      Effect->Forward = true;
      Effect->PathProgress = 0;
      Effect->MarkIndex = -1;
    }
    // Timer starts at one full Interval, so the first UpdateEffect emits at once.
    Effect->Timer = E.Interval;
    Effect->Remaining = Effect->Duration;
    // One update of Prewarm seconds gives the effect the particles it would have had by then.
    if (E.Prewarm > 0) UpdateEffect(Effect, E.Prewarm);
  }
  SetEffectActive(Effect->Child, B);
}

void TParticles::SetEffectPosition(TEffect* Effect, TVector2 P) {
  for (; Effect; Effect = Effect->Child) Effect->Position = P;
}

void TParticles::SetEffectScale(TEffect* Effect, float S) {
  for (; Effect; Effect = Effect->Child) Effect->Scale = S;
}

void TParticles::SetEffectAlpha(TEffect* Effect, float A) {
  for (; Effect; Effect = Effect->Child) Effect->Alpha = A;
}

void TParticles::UpdateEffect(TEffect* Effect, float Dt) {
  const TEmiter& E = *Effect->Emiter;
  // DurationMode 0 runs until deactivated from outside.
  if (E.DurationMode != 0) {
    Effect->Remaining -= Dt;
    if (Effect->Remaining <= 0) {
      SetEffectActive(Effect, false);
      return;
    }
  }
  Effect->Timer += Dt;
  // The negated comparison also catches an Interval that is not a number.
  if (!(E.Interval > 0)) {
    // Without a positive interval the emission loop would never end: emit once per update.
    Effect->Timer = 0;
    Emit(Effect);
    AdvanceAlongPath(Effect);
    return;
  }
  // The remainder carries over: Interval 0.1 and Timer 0.25 emit twice and leave 0.05.
  while (Effect->Timer >= E.Interval) {
    Effect->Timer -= E.Interval;
    Emit(Effect);
    AdvanceAlongPath(Effect);
  }
}

int32_t TParticles::EmissionCount(const TEffect* Effect) const {
  const TEmiter& E = *Effect->Emiter;
  const int32_t MarkCount = E.Path ? E.Path->GetMarkCount(Effect->MarkIndex) : 0;
  switch (E.CountMode) {
    case 1:
      return MarkCount;
    case 2:
      // For example, 7 points with CountFactor 0.5 emit 3 particles.
      return Floor(static_cast<float>(MarkCount) * E.CountFactor);
    default:
      return E.Count;
  }
}

void TParticles::Emit(TEffect* Effect) {
  const int32_t Count = EmissionCount(Effect);
  // EmissionIndex lives on the effect so that the start-position function can pick the mark's
  // point by that index.
  for (Effect->EmissionIndex = 0; Effect->EmissionIndex < Count; ++Effect->EmissionIndex) {
    auto* Particle = static_cast<TParticle*>(Instances.AddNew(std::string(), Effect, ipFirst));
    InitParticle(Particle);
    // Each particle is aged by the time left over after its interval, so in a catch-up loop the
    // earlier emissions end up older. A particle already dead is removed right here.
    UpdateParticle(Particle, Effect->Timer);
  }
}

void TParticles::AdvanceAlongPath(TEffect* Effect) {
  const TEmiter& E = *Effect->Emiter;
  if (!E.Path || !E.Path->Valid) return;
  // Step in progress units: PathStep 10, PathScale 1 and Span 200 advance 0.05 per emission.
  const float Step = (E.PathStep / E.PathScale) / E.Path->Span;
  float P = Effect->PathProgress + (Effect->Forward ? Step : -Step);
  switch (E.PathWrapMode) {
    case 1:
      P = Frac(P);
      if (P < 0) P += 1.0f;
      break;
    case 2:
      if (P > 1.0f) {
        Effect->Forward = false;
        // Ping-pong: P = 1.05 becomes 0.95 and the effect turns back.
        P = 1.0f - Frac(P);
      } else if (P < 0) {
        Effect->Forward = true;
        P = std::abs(Frac(P));
      }
      break;
    default:
      P = Saturate(P);
      break;
  }
  Effect->PathProgress = P;
  Effect->MarkIndex = Floor(P * E.Path->Span);
}

void TParticles::Update() {
  // Without Input the step is zero.
  Update(Input ? Input->FrameTime : 0.0f);
}

void TParticles::Update(float FrameTime) {
  // Particles are updated before effects, so particles emitted in this frame, already aged inside
  // Emit, are not advanced a second time.
  Instances.ForEach(
      [&](TContainerItem* Item) { UpdateParticle(static_cast<TParticle*>(Item), FrameTime); });
  Effects.ForEach([&](TContainerItem* Item) {
    auto* Effect = static_cast<TEffect*>(Item);
    if (!Effect->Active) {
      // Frees only one-shot effects that have finished and whose particles have all died.
      if (!Effect->Persistent && Effect->ParticleCount == 0) Effects.Remove(Effect);
      return;
    }
    UpdateEffect(Effect, FrameTime);
  });
}
