// "Go": the window's inputs into the landing request, its answer back into
// the window.
#include "landing/form1l.h"
#include "landing/landing_go.h"
#include "platform/dialogs.h"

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
  TextOutputA->SetForeColor(out.output_a_red ? 0x000000FF : 0);
  TextOutputA->SetText(out.output_a);
  TextOutputB->SetText(out.output_b);
  LabelWarning->SetCaption(out.warning);
  LabelWarning->SetForeColor(out.warning_red ? 0x000000FF : 0x00008000);
  if (out.warning_bold >= 0)
    LabelWarning->SetFont({"MS Sans Serif", out.warning_font_pt, out.warning_bold == 1});
  if (out.arithmetic_fault)
    platform::CurrentDialogs().messages->Show(
        "The calculation could not be completed: a chart gave no number for these inputs.", "Zarn",
        platform::Buttons::Ok);
  Text1(1).SetFocus();
}

} // namespace zarn
