/*
 * Gives a print job its QPrinter and puts a window's picture on it. CurrentPrinters returns the
 * chooser that is set, or the Qt one; its Choose hands the caller a printer to own, or null on
 * cancel. Both choosers build PDF jobs with PdfPrinter, and PrintWindowImage judges its finished
 * job with PrintFailed.
 */
#include "platform/printing.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/dialogs.h"

namespace zarn::platform {

namespace {

std::unique_ptr<QPrinter> PdfPrinter(const std::string &path) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(QString::fromStdString(path));
  return p;
}

class QtPrinterChoice : public Printers {
public:
  std::unique_ptr<QPrinter> Choose() override {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      // No printer installed: the job goes to a PDF file the user names.
      FileDialogs *files = CurrentDialogs().files ? CurrentDialogs().files : &QtFileDialogs();
      std::string path = files->Ask({"Print to PDF File", "PDF Files (*.pdf)|*.pdf", "", true});
      if (path.empty())
        return nullptr;
      // A name without a suffix gets one: "report" becomes "report.pdf", while "report.txt" stays
      // as typed.
      if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty())
        path += ".pdf";
      return PdfPrinter(path);
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get());
    if (dialog.exec() != QDialog::Accepted)
      return nullptr;
    return printer;
  }
};

} // namespace

Printers &QtPrinters() {
  static QtPrinterChoice p;
  return p;
}

namespace {
// Not owned: the object must outlive its use here, or be unset with nullptr first.
Printers *g_printers = nullptr;
}

Printers &CurrentPrinters() { return g_printers ? *g_printers : QtPrinters(); }
void SetCurrentPrinters(Printers *printers) { g_printers = printers; }

std::unique_ptr<QPrinter> ScriptedPrinters::Choose() {
  ++asked;
  if (pdf_files.empty())
    return nullptr;
  std::string path = pdf_files.front();
  // The entry is taken off even when it is empty, so one scripted cancel uses up one job.
  pdf_files.pop_front();
  if (path.empty())
    return nullptr;
  return PdfPrinter(path);
}

bool PrintFailed(const QPrinter &printer) {
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
    return true;
  // A PDF job is judged by its file, so ask only once painting has ended and the file is written.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    QFileInfo file(printer.outputFileName());
    return !file.exists() || file.size() == 0;
  }
  return !printer.isValid();
}

bool PrintWindowImage(QWidget &widget, QPrinter &printer) {
  const QPixmap image = widget.window()->grab();
  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  const QRect page = painter.viewport();
  QSize size = image.size();
  // Scales up as well as down: an 800x600 image on a 4000x6000 page prints at 4000x3000, from the
  // top-left corner.
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawPixmap(QRect(page.topLeft(), size), image);
  painter.end();
  return !PrintFailed(printer);
}

} // namespace zarn::platform
