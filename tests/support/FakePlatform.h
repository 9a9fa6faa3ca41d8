// A platform for unit tests: folders under a test directory, a desktop of 1920 x 1080, a
// clock the test advances, and events the test queues; a key or button the test sets up or
// down queues its press or release, as a window system would.
#pragma once

#include <deque>
#include <string>

#include "platform/Platform.h"

class TFakePlatform : public TPlatform {
 public:
  bool IsHeadless() const override { return true; }
  std::string ExeFolder() override { return Exe; }
  std::string DataHome() override { return Home.empty() ? "" : Home + "data/"; }
  std::string ConfigHome() override { return Home.empty() ? "" : Home + "config/"; }
  std::string StateHome() override { return Home.empty() ? "" : Home + "state/"; }
  std::string DocumentsFolder() override { return Home.empty() ? "" : Home + "Documents/"; }
  std::string UserName() override { return User; }
  void DesktopSize(int& W, int& H) override { W = DesktopW, H = DesktopH; }
  int RefreshRate() override { return 60; }
  int64_t PerformanceCounter() override { return Counter; }
  int64_t PerformanceFrequency() override { return Frequency; }
  bool ClaimSingleInstance() override { return true; }
  void ShowMessageBox(const std::string& Text) override { LastMessageBox = Text; }
  bool OpenUrl(const std::string& Url) override { LastUrl = Url; return true; }
  bool CreateWindow(int, int, int W, int H) override { Window = true; return true; }
  void DestroyWindow() override { Window = false; }
  bool HasWindow() const override { return Window; }
  void SetWindowTitle(const std::string& T) override { Title = T; }
  void ShowAndFocusWindow() override {}
  void SetWindowMode(bool FullScreen, int, int) override { IsFullScreen = FullScreen; }
  SDL_Window* NativeWindow() override { return Native; }
  bool PollEvent(TPlatformEvent& E) override {
    if (Events.empty()) return false;
    E = Events.front();
    Events.pop_front();
    return true;
  }
  void WaitEvent() override {}
  void SetTextInput(bool Enabled) override { TextInput = Enabled; }
  void CursorPosition(int& X, int& Y) override { X = CursorX, Y = CursorY; }
  std::string PendingScreenshot() override { return Screenshot; }
  void EndFrame() override { Counter += Frequency / 60; }

  std::string Exe = "/tmp/", Home, User = "tester", Title, LastMessageBox, LastUrl, Screenshot;
  int DesktopW = 1920, DesktopH = 1080, CursorX = 0, CursorY = 0;
  int64_t Counter = 0, Frequency = 6000000;
  bool Window = false, IsFullScreen = false, TextInput = false;
  SDL_Window* Native = nullptr;  // a real window for the SDL device, when a test makes one
  void SetKey(TKey Key, bool Down) {
    if (Keys[Key] == Down) return;
    Keys[Key] = Down;
    TPlatformEvent Event;
    Event.Kind = Down ? TPlatformEventKind::KeyPressed : TPlatformEventKind::KeyReleased;
    Event.Key = Key;
    Events.push_back(Event);
  }
  void SetButton(TMouseButton Button, bool Down) {
    if (Buttons[Button] == Down) return;
    Buttons[Button] = Down;
    TPlatformEvent Event;
    Event.Kind = Down ? TPlatformEventKind::MousePressed : TPlatformEventKind::MouseReleased;
    Event.Button = Button;
    Event.X = CursorX;
    Event.Y = CursorY;
    Events.push_back(Event);
  }
  // The queued events to a consumer, as the program's loop hands them on before a frame.
  template <typename THandler>
  void Deliver(THandler&& Handle) {
    TPlatformEvent Event;
    while (PollEvent(Event)) Handle(Event);
  }

  bool Keys[kKeyCount] = {};  // as the test last set them
  bool Buttons[2] = {};
  std::deque<TPlatformEvent> Events;
};
