#pragma once
// Printing: the user picks a printer (or a PDF file) for each job; tests
// script the choice and print to PDF files.

#include <deque>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace zarn::platform {

class Printers {
public:
  virtual ~Printers() = default;
  /// A printer set up for one job, or none when the user cancelled.
  virtual std::unique_ptr<QPrinter> Choose() = 0;
};

/// The print dialog with the system's printers; where none is installed,
/// a PDF file chosen with the file dialog.
Printers &QtPrinters();

/// What the windows print with: the Qt ones unless tests set their own
/// (nullptr sets the Qt ones back).
Printers &CurrentPrinters();
void SetCurrentPrinters(Printers *printers);

/// Tests: each job prints to the next PDF file; "" or no file left cancels.
class ScriptedPrinters : public Printers {
public:
  std::deque<std::string> pdf_files;
  int asked = 0;
  std::unique_ptr<QPrinter> Choose() override;
};

/// True when the job could not be printed (no printer, printer not ready,
/// a file that could not be written).
bool PrintFailed(const QPrinter &printer);

/// Prints the image of the window that holds `widget`, as the screen shows
/// it, scaled to fit the page. False when it could not be printed.
bool PrintWindowImage(QWidget &widget, QPrinter &printer);

} // namespace zarn::platform
