// The sense sweep on the command line:
//   sense_sweep [--fine] [--condition NAME] [--flaps 0|12|20] [--takeoff|--landing]
//               [--jobs N] [--worst N] [--exceptions FILE] [--write-ratchet FILE]
//               [--findings FILE]
// Prints per runway condition, flaps and quantity the points outside the
// exceptions table and its worst points, then "N checks, M outside the exceptions".
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/sense_sweep/sense_sweep.h"

using namespace zarn::sense;

namespace {

// Status 2 marks a wrong command line, apart from 1 for a sweep that failed.
int Usage() {
  std::cerr << "usage: sense_sweep [--fine] [--condition dry|wet|slush|compacted-snow|wet-ice]\n"
               "                   [--flaps 0|12|20] [--takeoff|--landing] [--jobs N] [--worst N]\n"
               "                   [--exceptions FILE] [--write-ratchet FILE] [--findings FILE]\n";
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  GridOptions grid;
  long cpus = sysconf(_SC_NPROCESSORS_ONLN);
  // Leaves two processors free: 8 give 6 processes. One or two processors, or a failed sysconf
  // (-1), give 1.
  int jobs = cpus > 2 ? static_cast<int>(cpus - 2) : 1;
  size_t worst = 5;
  std::string exceptions_path = ZARN_SENSE_SWEEP_DIR "/exceptions.txt";
  std::string ratchet_out, findings_out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. A missing value ends the program from inside the lambda.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << arg << " needs a value\n";
        std::exit(Usage());
      }
      return argv[++i];
    };
    if (arg == "--fine") {
      grid.fine = true;
    } else if (arg == "--coarse") {
      grid.fine = false;
    } else if (arg == "--condition") {
      grid.condition = ConditionFromName(value());
      // An unknown name gives -1, which in the grid options would mean every condition, so it must
      // be refused here.
      if (grid.condition < 0)
        return Usage();
    } else if (arg == "--flaps") {
      const std::string f = value();
      // The grid wants an index, not degrees: "12" becomes 1. Other texts give a negative number
      // and are refused.
      grid.flaps = f == "0" ? 0 : f == "12" ? 1 : f == "20" ? 2 : -2;
      if (grid.flaps < 0)
        return Usage();
      // Landing cases have no flaps setting, so choosing one limits the sweep to takeoff.
      grid.landing = false;
    } else if (arg == "--takeoff") {
      grid.landing = false;
    } else if (arg == "--landing") {
      grid.takeoff = false;
    } else if (arg == "--jobs") {
      jobs = std::atoi(value().c_str());
    } else if (arg == "--worst") {
      // With 0 the report still counts the points but lists none.
      worst = static_cast<size_t>(std::atoi(value().c_str()));
    } else if (arg == "--exceptions") {
      exceptions_path = value();
    } else if (arg == "--write-ratchet") {
      ratchet_out = value();
    } else if (arg == "--findings") {
      findings_out = value();
    } else {
      return Usage();
    }
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    // Read before the grid runs, so a malformed table stops the program before the long part.
    const std::vector<Exception> exceptions = ReadExceptionsFile(exceptions_path);
    const std::vector<SweepCase> cases = MakeGrid(grid);
    const auto figures = RunGrid(cases, jobs);
    // The full list of findings is kept in memory only when a file is to receive it; otherwise
    // just the counts and worst points are.
    const SweepResult r = Check(cases, figures, exceptions, worst, !findings_out.empty());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << (grid.fine ? "fine" : "coarse") << " grid, " << jobs << " processes, "
              << static_cast<long>(seconds + 0.5) << " s, " << exceptions.size()
              << " exceptions (" << r.excepted << " points within them)\n";
    std::string unused;
    // On a narrowed grid this also lists lines for the cases left out: with --landing, every
    // takeoff line appears.
    for (size_t e = 0; e < exceptions.size(); ++e)
      if (r.exception_uses[e] == 0)
        unused += " " + std::to_string(exceptions[e].line);
    if (!unused.empty())
      std::cout << "exceptions covering no point on this grid, by line:" << unused << "\n";
    if (!ratchet_out.empty()) {
      std::ofstream out(ratchet_out);
      WriteRatchet(out, r);
    }
    if (!findings_out.empty()) {
      std::ofstream out(findings_out);
      WriteFindings(out, cases, r);
    }
    PrintReport(std::cout, cases, r);
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // Points outside the exceptions do not change the exit status; a caller must read the report or
  // the ratchet file.
  return 0;
}
