// "Go": the window's inputs into the check-and-compute step, its answer back
// into the window.
#include "platform/dialogs.h"
#include "takeoff/form1t.h"
#include "takeoff/takeoff_go.h"

namespace zarn {

void Form1T::CommandGo1Click() {
  TakeoffGoInput in;
  for (int i = 1; i <= 13; ++i)
    in.box[static_cast<size_t>(i)] = Text1(i).Text();
  // The value is the flap index 0, 1 or 2 for 0, 12 or 20 degrees, and -1 if no button is
  // selected.
  in.flaps = OptionFlaps1->Value() ? 0 : OptionFlaps2->Value() ? 1 : OptionFlaps3->Value() ? 2 : -1;
  // The two-way settings are read as "the first button is not selected", so a group with no
  // selection would count as on or operative.
  in.eai_on = !OptionEAI1->Value();
  in.sdi_on = !OptionSDI1->Value();
  in.tr_operative = !OptionTR1->Value();
  in.ask_operative = !OptionASK1->Value();
  in.ab_operative = !OptionAB1->Value();
  in.use_proposed_weight = CheckWeight(1).Value();

  const TakeoffGoOutput out = TakeoffGo(in);
  // The boxes are written back because the step returns its own text for each of them.
  for (int i = 1; i <= 13; ++i)
    Text1(i).SetText(out.box[static_cast<size_t>(i)]);
  TextOutputA->SetForeColor(out.output_a_red ? 0x000000FF : 0);
  TextOutputA->SetText(out.output_a);
  TextOutputB->SetText(out.output_b);
  LabelWarning->SetCaption(out.warning);
  LabelWarning->SetForeColor(out.warning_green ? 0x00008000 : 0x000000FF);
  // The results are already on screen when this message appears.
  if (out.arithmetic_fault)
    platform::CurrentDialogs().messages->Show(
        "The calculation could not be completed: a chart gave no number for these inputs.", "Zarn",
        platform::Buttons::Ok);
  Text1(1).SetFocus();
}

} // namespace zarn
