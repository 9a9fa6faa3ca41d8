/*
 * Owns the sound device, the registry of samples and a pool of sources. AddSample registers and
 * loads each name once. PlaySound and StartLoop take a source from the pool, and the source's
 * Added hook binds it to the sample's buffer or to a duplicate of it. Update, once per frame,
 * pumps the streams, returns finished one-shot sources and runs the music cycle: PlayMusic
 * requests a change (2), StartRequestedMusic starts the new theme silent and begins the cross-fade
 * (1), and UpdateFade ramps the volumes until it is done (0).
 */
#include "engine/audio/EngineAudio.h"

#include <stdexcept>

#include "engine/core/EngineRegister.h"
#include "engine/core/EngineResourceNames.h"
#include "engine/core/EngineTimer.h"

TAudio* Audio = nullptr;

namespace {

// Attenuation in hundredths of a decibel for gain steps of 0.05, from full volume to silence.
constexpr int32_t kVolumeTable[21] = {0,     -70,   -140,  -210,  -280,  -350,  -420,
                                      -490,  -560,  -630,  -700,  -780,  -870,  -970,
                                      -1080, -1200, -1500, -1900, -2400, -3000, -10000};

constexpr int kDefaultSourcePoolSize = 24;

// A zero or negative register value falls back to the default of 24 sources.
int PoolSize() {
  return Register.SourcePoolSize > 0 ? Register.SourcePoolSize : kDefaultSourcePoolSize;
}

int VolumeSteps(uint8_t Kind) {
  return Kind == skMusic ? Register.MusicVolume : Register.SfxVolume;
}

}  // namespace

// The pool's factory builds sources bound to this TAudio. When the device fails, the failure is
// logged and DirectSound stays null, so the rest keeps working without sound.
TAudio::TAudio() : Sources([this] { return new TSource(*this); }, PoolSize()) {
  try {
    DirectSound = SoundDeviceFactory ? SoundDeviceFactory() : CreateDefaultSoundDevice();
    if (!DirectSound) LogError("Failed to create sound device");
  } catch (const std::exception& Error) {
    LogError(WithReason("Failed to create sound device", Error.what()));
    DirectSound.reset();
  }
}

TAudio::~TAudio() {
  // The music pointers are nulled first, and sources are cleared before samples, because a
  // source's Removed still reads its sample's buffer and flags.
  Music = OldMusic = nullptr;
  Sources.Clear();
  Samples.Clear();
  DirectSound.reset();
}

int32_t TAudio::Attenuation(float Gain) {
  return kVolumeTable[LerpInt(20, 0, Saturate(Gain))];
}

int32_t TAudio::SourceAttenuation(const TSource& Source) const {
  // Steps 0..10 times 0.1 give 0..1, which is then scaled by the sample and source volumes; for
  // example, steps 7, sample volume 1 and source volume 0.5 give a gain of 0.35.
  float Gain =
      float(VolumeSteps(Source.Sample->Kind)) * Source.Sample->Volume * Source.SourceVolume * 0.1f;
  return Attenuation(Gain);
}

void TAudio::ApplyVolume(TSource& Source) {
  if (Source.Sample && Source.Buffer) Source.Buffer->SetVolume(SourceAttenuation(Source));
}

TSample* TAudio::AddSample(const std::string& Name, bool Looped, bool Streamed, uint8_t Kind,
                           float Volume) {
  // A name already registered returns the earlier sample and ignores the new flags and volume.
  if (auto* Found = static_cast<TSample*>(Samples.Find(Name))) return Found;
  auto* Sample = new TSample;
  Sample->Name = Name;
  Sample->Looped = Looped;
  Sample->Streamed = Streamed;
  Sample->Kind = Kind;
  Sample->Volume = Volume;
  // The sample is registered before loading, so a failed load still leaves it registered without a
  // buffer; its sources stay silent.
  Samples.Add(Sample, nullptr, ipFirst);
  if (!DirectSound) return Sample;
  try {
    Sample->Load(*DirectSound);
  } catch (const std::exception& Error) {
    // Resetting here means a sample that loaded only in part is never played.
    Sample->Duration = 0;
    Sample->Buffer.reset();
    LogError("Failed to load audio sample \"" + Name + "\" (" + Error.what() + ")");
  }
  return Sample;
}

TSource* TAudio::TakeSource(const std::string& Name) {
  TSample* Sample = static_cast<TSample*>(Samples.Find(Name));
  // An unknown name passes a null sample to Added, which then leaves the source without a buffer.
  return static_cast<TSource*>(Sources.AddNew("", Sample, ipFirst));
}

TSource* TAudio::PlaySound(const void* Owner, const std::string& Name, float Volume) {
  TSource* Source = TakeSource(Name);
  Source->Owner = Owner;
  SetSourceVolume(Source, Volume);
  // Without a buffer this does nothing, and UpdateSources returns the source to the pool on the
  // next frame.
  SetSourcePlaying(Source, true);
  return Source;
}

void TAudio::StopSounds(const void* Owner) {
  Sources.ForEach([&](TContainerItem* Item) {
    auto* Source = static_cast<TSource*>(Item);
    // Loops and music are left playing; these sounds are only stopped here, and UpdateSources
    // frees them afterwards.
    if (!Source->Persistent && Source->Owner == Owner) SetSourcePlaying(Source, false);
  });
}

void TAudio::StartLoop(TSource*& Source, const std::string& Name) {
  // Does nothing while Source is set, so calling it every frame starts the loop once.
  if (Source) return;
  Source = TakeSource(Name);
  Source->Persistent = true;
}

void TAudio::StopLoop(TSource*& Source) {
  if (Source) Sources.Remove(Source);
  Source = nullptr;
}

void TAudio::SetSourceVolume(TSource* Source, float V) {
  // The check compares the raw V against the stored value before it is clamped.
  if (!Source || V == Source->SourceVolume) return;
  Source->SourceVolume = Saturate(V);
  ApplyVolume(*Source);
}

void TAudio::SetSourcePlaying(TSource* Source, bool B) {
  if (!Source || B == Source->Playing || !Source->Buffer) return;
  TSample* Sample = Source->Sample;
  // A streamed sample without a decoder cannot play, and Playing stays false.
  if (Sample->Streamed && !Sample->Decoder) return;
  Source->Playing = B;
  if (B)
    Source->Buffer->Play(Sample->Looped);
  else
    Source->Buffer->Stop();
}

void TAudio::PlayMusic(const std::string& Name) {
  if (Name == MusicName) return;
  MusicName = Name;
  // Only records the request; the change happens in Update, so several calls within one frame cost
  // a single change.
  MusicState = 2;
}

void TAudio::SetVolume(int Kind, int Steps) {
  Steps = EnsureRange(Steps, 0, 10);
  int& Setting = Kind == skMusic ? Register.MusicVolume : Register.SfxVolume;
  if (Steps == Setting) return;
  Setting = Steps;
  Sources.ForEach([&](TContainerItem* Item) {
    auto* Source = static_cast<TSource*>(Item);
    // Only sources of the changed kind get the new attenuation.
    if (Source->Sample && Source->Sample->Kind == Kind) ApplyVolume(*Source);
  });
}

void TAudio::UpdateSources() {
  Sources.ForEach([&](TContainerItem* Item) {
    auto* Source = static_cast<TSource*>(Item);
    TSample* Sample = Source->Sample;
    if (Sample && Sample->Streamed && Sample->Decoder) {
      Sample->UpdateStream();
      if (Sample->StreamError) Sample->StopStream();
    }
    // Returning here leaves only this item's lambda: persistent sources are never freed by this
    // pass.
    if (Source->Persistent) return;
    if (!Source->Buffer || !Source->Buffer->IsPlaying()) Sources.Remove(Source);
  });
}

void TAudio::UpdateFade(float FrameTime) {
  // FadeProgress counts seconds, so the cross-fade lasts one second.
  FadeProgress += FrameTime;
  if (FadeProgress >= 1.0f) {
    FadeProgress = 1.0f;
    MusicState = 0;
    StopLoop(OldMusic);
  }
  // The old theme falls linearly from its starting volume; for example, 0.8 at a progress of 0.25
  // gives 0.6.
  if (OldMusic) SetSourceVolume(OldMusic, OldMusicVolume * (1.0f - FadeProgress));
  if (Music) SetSourceVolume(Music, FadeProgress);
}

void TAudio::StartRequestedMusic() {
  // Asking for another theme and back again before the change began leaves the music alone:
  // restarting it would need the stream its own source still holds.
  if (Music && Music->Sample && Music->Sample->Name == MusicName) {
    // A fade already under way carries on; otherwise the music goes idle.
    MusicState = FadeProgress < 1.0f ? 1 : 0;
    return;
  }
  // A third theme requested during a fade drops the oldest one at once.
  StopLoop(OldMusic);
  OldMusic = Music;
  OldMusicVolume = OldMusic ? OldMusic->SourceVolume : 1.0f;
  Music = nullptr;
  // An empty name fades the current music out to silence.
  if (!MusicName.empty()) {
    StartLoop(Music, MusicName);
    SetSourceVolume(Music, 0);
    SetSourcePlaying(Music, true);
  }
  MusicState = 1;
  FadeProgress = 0;
}

void TAudio::Update(float FrameTime) {
  // StartRequestedMusic runs after UpdateFade, so a change handled this frame starts fading on the
  // next frame.
  if (DirectSound) DirectSound->Update(FrameTime);
  UpdateSources();
  if (MusicState == 1) UpdateFade(FrameTime);
  if (MusicState == 2) StartRequestedMusic();
}

void TSource::Added(TContainer* Container, void* Data) {
  Sample = static_cast<TSample*>(Data);
  Persistent = false;
  SourceVolume = 1.0f;
  Playing = false;
  // A streamed sample whose buffer is already taken gets no buffer here, because a stream cannot
  // be shared between sources.
  if (!Sample || !Sample->Buffer || (Sample->Streamed && Sample->BufferInUse)) return;
  Duration = Sample->Duration;
  TSoundDevice* Device = OwnerAudio.DirectSound.get();
  if (Sample->BufferInUse) {
    // Without a device, Duplicate stays null and so does Buffer.
    if (Device) Duplicate = Device->DuplicateSoundBuffer(*Sample->Buffer);
    Buffer = Duplicate.get();
  } else {
    Buffer = Sample->Buffer.get();
    OwnsSampleBuffer = true;
    Sample->BufferInUse = true;
  }
  if (Buffer) {
    OwnerAudio.ApplyVolume(*this);
    Buffer->SetCurrentPosition(0);
  }
  // Only the source that took the sample's own buffer reaches here for a streamed sample, since a
  // second one returned early.
  if (Sample->Streamed && Device) {
    Sample->StartStream();
    if (Sample->StreamError) Sample->StopStream();
  }
}

void TSource::Removed(TContainer* Container) {
  Owner = nullptr;
  Duration = 0;
  if (Sample) {
    // Only the owning source stops the stream and frees the buffer for the next source.
    if (Sample->Streamed && OwnsSampleBuffer) Sample->StopStream();
    if (Buffer) Buffer->Stop();
    if (OwnsSampleBuffer) Sample->BufferInUse = false;
  }
  Duplicate.reset();
  Buffer = nullptr;
  Sample = nullptr;
  OwnsSampleBuffer = false;
  Playing = false;
}

void PreloadSamples() {
  for (int i = 0; i < PreloadSampleCount(); ++i) PreloadSample(i);
}

int PreloadSampleCount() {
  return int(ResourceNames().Samples.size());
}

void PreloadSample(int Index) {
  // An index out of range, or no Audio, is ignored.
  if (!Audio || Index < 0 || Index >= PreloadSampleCount()) return;
  const TSampleName& Sample = ResourceNames().Samples[size_t(Index)];
  Audio->AddSample(Sample.Name, Sample.Looped, Sample.Streamed, Sample.Kind, Sample.Volume);
}
