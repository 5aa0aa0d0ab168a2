/*
 * Copies the window's warning state and the captions and texts of its stations, fuel and trim
 * boxes into a plain record, so that a report can be made without touching the controls.
 */
#include "core/performance_state.h"
#include "output/report.h"
#include "weight_balance/form1wb.h"

namespace zarn {

WBWindowReport Form1WB::ReportState() const {
  WBWindowReport r;
  r.warning_visible = LabelWarning->Visible();
  const PerformanceState &s = State();
  // The array sizes cap both loops, so a larger count in the state cannot index past the last
  // control.
  for (int i = 1; i <= s.NumSeats && i <= 24; ++i)
    r.seats.push_back({LabelSeat1(i).Caption(), TextSeat1(i).Text()});
  for (int i = 1; i <= s.NumBaggAreas && i <= 10; ++i)
    r.baggage.push_back({LabelBagg1(i).Caption(), TextBagg1(i).Text()});
  r.fuel = {{{LabelFuel1->Caption(), TextFuel1->Text()},
             {LabelFuel2->Caption(), TextFuel2->Text()},
             {LabelFuel3->Caption(), TextFuel3->Text()}}};
  r.trim = {{{LabelTrim20->Caption(), TextTrim20->Text()},
             {LabelTrim12->Caption(), TextTrim12->Text()},
             {LabelTrim0->Caption(), TextTrim0->Text()}}};
  return r;
}

} // namespace zarn
