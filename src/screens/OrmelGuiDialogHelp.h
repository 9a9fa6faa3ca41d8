// Pages of help: the rules during a mission, the sandbox's own pages on its set-up screen.
// Each page has a caption and a text; arrows and a counter lead through several pages, and the
// page shown is kept between openings until new pages are set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/EngineGui.h"

extern std::vector<std::string> HelpCaptions;
extern std::vector<std::string> HelpTexts;
extern int32_t HelpPage;

// Loads pages 0..High from Texts (High + 1 texts) and goes back to the first page. A text's
// caption is what comes before its first line break; the rest, without the blanks and line
// breaks it starts with, is the page. A text without a line break is all page.
void SetHelpPages(const std::string* Texts, int32_t High);
void SetHelpPages(const std::vector<std::string>& Texts);

class TGuiDialogHelp : public TGuiDialog {
 public:
  TGuiDialogHelp();
  void Show() override;

 private:
  void OnClick(TGuiControl* Sender, int32_t Kind);
  void ShowPage();
};
