/*
 * Runs the platform interface without a window: a script player supplies the input, the clock
 * moves only in EndFrame, and every per-user folder comes from one given folder or from the XDG
 * rules. In each frame the first PollEvent calls PrepareFrame, which starts the player's frame and
 * queues its typed text and its events, with pointer positions mapped from layout to client size.
 * EndFrame advances the counter, ends the player's frame and re-arms PrepareFrame. A single Close
 * event is queued when the script quits, hands over or a stop signal arrives.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <csignal>
#include <iostream>

namespace {

// Ctrl+C or a polite kill ends a headless run like closing the window, so the settings and
// the log are written.
volatile std::sig_atomic_t StopSignal = 0;

// The handler only sets the flag; PollEvent reads it at its next call.
void OnStopSignal(int) { StopSignal = 1; }

void InstallStopHandlers() {
  struct sigaction Action = {};
  Action.sa_handler = OnStopSignal;
  sigemptyset(&Action.sa_mask);
  sigaction(SIGINT, &Action, nullptr);
  sigaction(SIGTERM, &Action, nullptr);
}

void RestoreStopHandlers() {
  // The default actions come back, so that Ctrl+C ends the process again once the platform is
  // gone.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

std::string WithSlash(std::string Folder) {
  // An empty folder stays empty, so UserFolder still reads it as "no folder given".
  if (!Folder.empty() && Folder.back() != '/') Folder += '/';
  return Folder;
}

}  // namespace

THeadlessPlatform::THeadlessPlatform(const THeadlessOptions& NewOptions) : Options(NewOptions) {
  // The slash lets UserFolder append names such as "share/" directly.
  Options.UserDir = WithSlash(Options.UserDir);
  Player.LimitFrames(Options.FrameLimit);
  // The flag is shared by every instance, so a stop left over from an earlier platform would
  // otherwise close this one at once.
  StopSignal = 0;
  InstallStopHandlers();
}

THeadlessPlatform::~THeadlessPlatform() { RestoreStopHandlers(); }

std::string THeadlessPlatform::ExeFolder() { return ExecutableFolder(); }

std::string THeadlessPlatform::UserFolder(const char* Name, const char* EnvName,
                                          const char* HomeRelative) {
  // With UserDir "/tmp/run" the data home is "/tmp/run/share/".
  if (!Options.UserDir.empty()) return Options.UserDir + Name;
  // Only the documents folder has no variable name and falls back to its own lookup.
  return EnvName ? XdgFolder(EnvName, HomeRelative) : XdgDocumentsFolder();
}

std::string THeadlessPlatform::DataHome() {
  return UserFolder("share/", "XDG_DATA_HOME", ".local/share/");
}
std::string THeadlessPlatform::ConfigHome() {
  return UserFolder("config/", "XDG_CONFIG_HOME", ".config/");
}
std::string THeadlessPlatform::StateHome() {
  return UserFolder("state/", "XDG_STATE_HOME", ".local/state/");
}
std::string THeadlessPlatform::DocumentsFolder() {
  return UserFolder("Documents/", nullptr, nullptr);
}

void THeadlessPlatform::DesktopSize(int& DesktopWidth, int& DesktopHeight) {
  DesktopWidth = kDesktopWidth;
  DesktopHeight = kDesktopHeight;
}

void THeadlessPlatform::ShowMessageBox(const std::string& Text) {
  std::cerr << "Message box: " << Text << '\n';
}

bool THeadlessPlatform::OpenUrl(const std::string& Url) {
  std::cout << "Open URL: " << Url << std::endl;
  return true;
}

bool THeadlessPlatform::CreateWindow(int X, int Y, int ClientWidth, int ClientHeight) {
  Window = true;
  Width = ClientWidth;
  Height = ClientHeight;
  return true;
}

void THeadlessPlatform::SetWindowMode(bool FullScreen, int ClientWidth, int ClientHeight) {
  // Full screen always takes the fixed desktop size.
  Width = FullScreen ? kDesktopWidth : ClientWidth;
  Height = FullScreen ? kDesktopHeight : ClientHeight;
}

void THeadlessPlatform::StartScript(const std::vector<TScriptCommand>& Commands) {
  Player.Start(Commands);
}

// The script's commands for the coming frame run when the program first asks for events.
void THeadlessPlatform::PrepareFrame() {
  // Later PollEvent calls in the same frame only drain the queue.
  if (FramePrepared) return;
  FramePrepared = true;
  Player.BeginFrame();
  // Typed characters are queued before the frame's other events.
  for (char32_t Code : TypedCharacters(Player.TakeTypedText()))
    Events.push_back({TPlatformEventKind::Char, Code});
  for (TPlatformEvent Event : Player.TakeEvents()) {
    // Script positions are in the 1280 x 800 layout and become client pixels here.
    LayoutToClient(Event.X, Event.Y, Width, Height, Event.X, Event.Y);
    Events.push_back(Event);
  }
}

bool THeadlessPlatform::PollEvent(TPlatformEvent& Event) {
  PrepareFrame();
  // Without a window there is no player to take over from a script.
  if (!CloseSent && (Player.QuitRequested() || Player.HandedOver() || StopSignal)) {
    // CloseSent keeps the Close event from being queued again on later polls.
    CloseSent = true;
    Events.push_back({TPlatformEventKind::Close, 0});
  }
  if (Events.empty()) return false;
  Event = Events.front();
  Events.pop_front();
  return true;
}

void THeadlessPlatform::CursorPosition(int& X, int& Y) {
  LayoutToClient(Player.CursorX(), Player.CursorY(), Width, Height, X, Y);
}

void THeadlessPlatform::EndFrame() {
  // A frame is 60000000 / 60 = 1000000 ticks, so time depends only on the number of frames.
  Counter += kTicksPerFrame;
  Player.EndFrame();
  FramePrepared = false;
}
