// The real desktop: an SDL2 window on X11 or Wayland, the keyboard by scancode, typed text
// as Unicode characters, the XDG folders, and one running copy per user session.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/InstanceGuard.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessScript.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;
struct _SDL_GameController;

struct TSdlOptions {
  std::string InstanceFolder;     // where the running-copy lock lives; empty: the session folder
  int FrameLimit = -1;            // close after this many frames; negative for no limit
  bool KeepToRefreshRate = true;  // false: frames run as fast as they can (benchmarks)
};

class TSdlPlatform : public TPlatform {
 public:
  explicit TSdlPlatform(const TSdlOptions& Options);
  ~TSdlPlatform() override;

  bool IsHeadless() const override { return false; }
  std::string ExeFolder() override { return ExecutableFolder(); }
  std::string DataHome() override { return XdgFolder("XDG_DATA_HOME", ".local/share/"); }
  std::string ConfigHome() override { return XdgFolder("XDG_CONFIG_HOME", ".config/"); }
  std::string StateHome() override { return XdgFolder("XDG_STATE_HOME", ".local/state/"); }
  std::string DocumentsFolder() override { return XdgDocumentsFolder(); }
  std::string UserName() override { return AccountName(); }

  void DesktopSize(int& Width, int& Height) override;
  int RefreshRate() override;
  int64_t PerformanceCounter() override;
  int64_t PerformanceFrequency() override;
  bool ClaimSingleInstance() override;

  void ShowMessageBox(const std::string& Text) override;
  bool OpenUrl(const std::string& Url) override;

  bool CreateWindow(int X, int Y, int ClientWidth, int ClientHeight) override;
  void DestroyWindow() override;
  void HideWindow() override;
  bool HasWindow() const override { return Window != nullptr; }
  void SetWindowTitle(const std::string& Title) override;
  void ShowAndFocusWindow() override;
  void SetWindowMode(bool FullScreen, int ClientWidth, int ClientHeight) override;
  SDL_Window* NativeWindow() override { return Window; }
  void SetWindowIcon(int Width, int Height, const std::vector<uint32_t>& Pixels) override;

  bool PollEvent(TPlatformEvent& Event) override;
  void WaitEvent() override;
  void SetTextInput(bool Enabled) override;

  void CursorPosition(int& X, int& Y) override;
  std::string PendingScreenshot() override { return Player.Screenshot(); }
  void EndFrame() override;
  void AllowCalmPace(bool Allowed) override { CalmAllowed = Allowed; }
  void PaceFrame(bool Calm, bool Shows) override;
  void StartScript(const std::vector<TScriptCommand>& Commands) override;
  bool StartControllers(const std::string& MappingsFile) override;

 private:
  bool EnsureVideo();
  void ReportSdlError(const char* What);
  void PrepareFrame();
  void Translate(const SDL_Event& Event);
  void Push(TPlatformEventKind Kind, char32_t Char = 0);
  void PushEvent(const TPlatformEvent& Event);
  void PushResized(int Width, int Height);
  void TranslateKey(const SDL_KeyboardEvent& Native);
  void TranslateMouseButton(const SDL_MouseButtonEvent& Native);
  // Game controllers (SdlPlatformPads.cpp).
  void TranslatePad(const SDL_Event& Native);
  void OpenPad(int DeviceIndex);
  void ClosePad(int32_t InstanceId);
  void CloseAllPads();
  void PushTypedText(const std::string& Utf8);
  void RaiseWindow();
  void KeepToRefreshRate(uint64_t Lead);
  bool Calm(uint64_t Now, uint64_t Frequency) const;
  void WaitUntil(uint64_t Due, bool WakeOnEvent);

  TSdlOptions Options;
  std::unique_ptr<TInstanceGuard> Guard;
  std::atomic<bool> RaiseRequested{false};
  uint32_t WakeEventType = 0;
  bool VideoTried = false, VideoReady = false;
  std::string VideoError;  // why the display could not be opened
  SDL_Window* Window = nullptr;
  bool WindowHidden = false;  // by HideWindow, on the way out
  std::string Title = "Game";
  bool TextInputOn = false;
  std::deque<TPlatformEvent> Events;
  TScriptPlayer Player;
  bool FramePrepared = false;
  bool CloseSent = false;
  int FrameRate = 60;  // of the display the window is on
  bool PadsStarted = false;
  struct TOpenPad {
    _SDL_GameController* Controller;
    TPadFamily Family;
  };
  std::map<int32_t, TOpenPad> Pads;  // the open controllers by instance id
  uint64_t NextFrameDue = 0;
  bool SlowWhenCalm = true;
  bool CalmAllowed = true, CalmFrame = false;
  bool Paced = false;      // this frame waited for its due time before it was shown
  uint64_t ShowStart = 0;  // when the frame being shown was let go, or 0
  uint64_t ShowTime = 0;   // what presenting a frame took lately (performance counter units)
  uint64_t LastInput = 0;  // performance counter at the player's last key, click, move or press
};
