// The note that tells the player a screenshot was saved: "Screenshot saved in", the folder
// and the file's name in the bottom-left corner of the layout, shown for two seconds and then faded out. It
// lies on the overlay layers, which saved pictures leave out.
#pragma once

#include <string>

class TSprite;
class TText;

class TScreenshotNote {
 public:
  static constexpr float kShowTime = 2.0f;  // seconds fully shown
  static constexpr float kFadeTime = 0.5f;  // seconds of fading after that

  TScreenshotNote() = default;
  ~TScreenshotNote();
  TScreenshotNote(const TScreenshotNote&) = delete;
  TScreenshotNote& operator=(const TScreenshotNote&) = delete;

  // Shows the note anew for the file at Path.
  void Show(const std::string& Path);
  // Ages the note by FrameTime seconds and removes it once it has faded.
  void Update(float FrameTime);
  bool Showing() const { return Text != nullptr; }
  float Alpha() const;
  const TText* Lettering() const { return Text; }

 private:
  void Place();
  void ApplyAlpha();
  void Free();

  TText* Text = nullptr;
  TSprite* Backing = nullptr;
  float Age = 0;
};

// Exists while the game window does.
extern TScreenshotNote* ScreenshotNote;
