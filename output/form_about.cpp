#include "output/form_about.h"

#include <QPixmap>

#include "app/program.h"
#include "core/performance_state.h"
#include "core/program_folder.h"
#include "landing/form1l.h"
#include "takeoff/form1t.h"
#include "weight_balance/form1wb.h"

namespace zarn {

namespace {
platform::FormSlot<FormSplash2> &Slot() {
  static platform::FormSlot<FormSplash2> slot;
  return slot;
}
} // namespace

FormSplash2 &AboutWindow() { return Slot()(); }
bool AboutWindowVisible() { return Slot().Visible(); }

std::string AirportDataAttribution() {
  return "Airport data \u00a9 OurAirports contributors, ODbL 1.0; magnetic variation: World "
         "Magnetic Model";
}

FormSplash2::FormSplash2() {
  using platform::Label;
  SetBorderless();
  SetCaption("Orn63");
  Background = std::make_unique<platform::Picture>(*this);
  Label1 = std::make_unique<Label>(*this, "");
  Label1->SetFont({"MS Sans Serif", 12, true});
  Label2 = std::make_unique<Label>(*this, "");
  Label2->SetFont({"MS Sans Serif", 9.75, true});
  LabelTailNumber = std::make_unique<Label>(*this, "");
  LabelTailNumber->SetFont({"MS Sans Serif", 9.75, true});
  LabelTailNumber->SetForeColor(0x000000FF); // red
  LabelData = std::make_unique<Label>(*this, AirportDataAttribution());
  LabelData->SetFont({"MS Sans Serif", 8.25, false});
  LabelData->SetWordWrap(true);
  for (Label *l : {Label1.get(), Label2.get(), LabelTailNumber.get(), LabelData.get()})
    l->SetTransparent();
  CommandOK = std::make_unique<platform::CommandButton>(*this, "OK");
  CommandOK->OnClick = [this] { CommandOKClick(); };
  SetEscapeButton(*CommandOK);
}

void FormSplash2::Load() {
  const PerformanceState &s = State();
  SetSize(7200, 7200);
  // Drawn at its own size from the corner; a missing picture leaves a plain
  // background.
  const QPixmap picture(QString::fromStdString(ProgFile("KelvaneSplash.jpg")));
  Background->Move(0, 0, picture.isNull() ? 7200 : std::min(7200, picture.width() * 15),
                   picture.isNull() ? 7200 : std::min(7200, picture.height() * 15));
  Background->Load(ProgFile("KelvaneSplash.jpg"));
  Label1->SetCaption(s.OwnerNotice);
  Label1->Move(1520, 280, 4575, 450);
  Label2->SetCaption("Ver.  " + s.VersionText);
  Label2->Move(300, 750, 4575, 350);
  LabelTailNumber->SetCaption(s.TailNumber);
  LabelTailNumber->Move(300, Label2->Top() + 300, 4575, 350);
  LabelData->Move(300, 1450, 6600, 500); // on the picture's plain upper band
  CommandOK->Move(5550, 6000, 1035, 435);
}

void FormSplash2::CommandOKClick() { Unload(); }

// A main window closed while the about box was open left the program
// running for it; with the box gone and no main window shown, it ends.
void FormSplash2::Closing() {
  if (!TakeoffWindowVisible() && !LandingWindowVisible() && !WBWindowVisible())
    EndProgram();
}

} // namespace zarn
