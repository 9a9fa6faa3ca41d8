/*
 * Keeps help pages as two parallel global vectors plus a global page index, so the page shown
 * survives between openings, and shows them in a paged dialog. SetHelpPages splits each text at
 * its first carriage return and resets to page 0. Show and every arrow click go through ShowPage,
 * which clamps HelpPage before indexing the vectors.
 */
#include "screens/OrmelGuiDialogHelp.h"

#include <algorithm>

#include "engine/text/EngineLanguages.h"
#include "engine/gui/OrmelGuiControlButtons.h"
#include "engine/gui/OrmelGuiControlPictures.h"
#include "screens/OrmelGuiDialogFrame.h"

// HelpCaptions and HelpTexts always have the same length, because SetHelpPages assigns both with
// the same count.
std::vector<std::string> HelpCaptions;
std::vector<std::string> HelpTexts;
int32_t HelpPage = 0;

namespace {

const char* const kMarkRight = "\x1C";
const char* const kMarkLeft = "\x1D";

int32_t PageCount() {
  return static_cast<int32_t>(HelpTexts.size());
}

}  // namespace

void SetHelpPages(const std::string* Texts, int32_t High) {
  // High is the last index, so High = 2 loads three pages; a negative High loads none and empties
  // both lists.
  const size_t Count = High >= 0 ? static_cast<size_t>(High) + 1 : 0;
  HelpCaptions.assign(Count, std::string());
  HelpTexts.assign(Count, std::string());
  for (size_t I = 0; I < Count; ++I) {
    const std::string& Text = Texts[I];
    const size_t Break = Text.find('\r');
    if (Break == std::string::npos) {
      HelpTexts[I] = Text;
      continue;
    }
    HelpCaptions[I] = Text.substr(0, Break);
    size_t Start = Break + 1;
    while (Start < Text.size() && static_cast<unsigned char>(Text[Start]) < 33) ++Start;
    HelpTexts[I] = Text.substr(Start);
  }
  HelpPage = 0;
}

void SetHelpPages(const std::vector<std::string>& Texts) {
  // An empty vector gives High = -1, so no pages are loaded and Texts.data() is never read.
  SetHelpPages(Texts.data(), static_cast<int32_t>(Texts.size()) - 1);
}

TGuiDialogHelp::TGuiDialogHelp() : TGuiDialog("Help", kDialogFadeTime, kDialogFadeTime) {
  AddDialogFrame(*this, "Dialog68", 300, 90, 680, 620);
  auto Handler = [this](TGuiControl* Sender, int32_t Kind) { OnClick(Sender, Kind); };
  AddControl(new TGuiControlLabel("Caption", 0, 0xFFFFFF, 4, 1.25f, 320, 115, 640, 40, 0));
  AddControl(new TGuiControlLabel("Content", 0, 0xFFFFFF, 1, 0.78125f, 320, 165, 640, 450, 0));
  AddControl(new TGuiControlLabel("Pages", 0, 0xFFFFFF, 4, 0.9375f, 760, 630, 200, 60, 0));
  // The round buttons are told apart by the font's two pointing marks.
  PagePreviousControl = AddControl(new TGuiControlButtonBump("PrevPage", 3, 0, Handler, 330, 630, 0));
  PagePreviousControl->SetCaption(kMarkLeft);
  PageNextControl = AddControl(new TGuiControlButtonBump("NextPage", 3, 0, Handler, 410, 630, 0));
  PageNextControl->SetCaption(kMarkRight);
  Prompts.Add(PagePreviousControl, TPadRole::PagePrevious);
  Prompts.Add(PageNextControl, TPadRole::PageNext);
  EscapeControl = ConfirmControl =
      AddControl(new TGuiControlButtonBump("Close", 1, sidButtonClose, Handler, 540, 630, 0));
}

void TGuiDialogHelp::Show() {
  TGuiDialog::Show();
  ShowPage();
}

void TGuiDialogHelp::ShowPage() {
  const int32_t Count = PageCount();
  // The clamp covers a page index kept from a longer set and an arrow step past either end; with
  // no pages the index is 0 and both labels are empty.
  HelpPage = Count > 0 ? std::clamp(HelpPage, 0, Count - 1) : 0;
  FindControl("Caption")->SetCaption(Count > 0 ? HelpCaptions[HelpPage] : std::string());
  FindControl("Content")->SetCaption(Count > 0 ? HelpTexts[HelpPage] : std::string());
  // A single page hides the counter and both arrows.
  const bool Several = Count >= 2;
  for (const char* Name : {"Pages", "PrevPage", "NextPage"}) FindControl(Name)->SetVisible(Several);
  if (!Several) return;
  // With index 1 of 3 pages, the counter shows the localized page word followed by "2/3".
  FindControl("Pages")->SetCaption(Strings[sidLabelPage] + " " + std::to_string(HelpPage + 1) +
                                   "/" + std::to_string(Count));
  FindButton("PrevPage")->SetEnabled(HelpPage > 0);
  FindButton("NextPage")->SetEnabled(HelpPage < Count - 1);
}

void TGuiDialogHelp::OnClick(TGuiControl* Sender, int32_t Kind) {
  if (Kind != 2) return;
  const std::string& Name = Sender->Name;
  if (Name == "PrevPage" || Name == "NextPage") {
    // There is no bounds check here: ShowPage clamps the index and disables the arrow at either
    // end.
    HelpPage += Name == "NextPage" ? 1 : -1;
    ShowPage();
  } else if (Name == "Close" && Gui) {
    Gui->CloseDialog();
  }
}
