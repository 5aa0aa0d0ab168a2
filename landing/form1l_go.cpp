// "Go": the window's inputs into the landing request, its answer back into
// the window.
#include "core/performance_state.h"
#include "landing/form1l.h"
#include "landing/landing_go.h"
#include "platform/dialogs.h"
#include "platform/units.h"

namespace zarn {

void Form1L::CommandGo1Click() {
  LandingGoInput in;
  for (int i = 1; i <= 9; ++i)
    in.box[static_cast<size_t>(i)] = Text1(i).Text();
  in.eai_on = OptionEAI2->Value();
  in.sdi_on = OptionSDI2->Value();
  in.ask_operative = OptionASK2->Value();

  const LandingGoOutput out = LandingGo(in);
  for (int i = 1; i <= 9; ++i)
    Text1(i).SetText(out.box[static_cast<size_t>(i)]);
  // Results are black, or in the night scheme the window-background colour.
  TextOutputA->SetForeColor(out.output_a_red    ? 0x000000FF
                            : State().NightView ? platform::kSystemWindowBackground
                                                : 0);
  TextOutputA->SetText(out.output_a);
  TextOutputB->SetText(out.output_b);
  LabelWarning->SetCaption(out.warning);
  LabelWarning->SetForeColor(out.warning_red ? 0x000000FF : 0x00008000);
  if (!out.faulted) {
    // The label's size follows the size mode on every request that reached
    // the results; its bold changes only with the distance warning.
    platform::Font f = LabelWarning->GetFont();
    f.size = out.warning_font_pt;
    if (out.warning_bold >= 0)
      f.bold = out.warning_bold == 1;
    LabelWarning->SetFont(f);
  }
  if (out.arithmetic_fault)
    platform::CurrentDialogs().messages->Show(
        "The calculation could not be completed: a chart gave no number for these inputs.", "Zarn",
        platform::Buttons::Ok);
  Text1(1).SetFocus();
}

} // namespace zarn
