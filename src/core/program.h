// The interactive run's state: settings, printer codes, the current sample, what it carries to the next,
// the letterhead, the menu, the windows and the form on display, and the laboratory's files. Built once
// by the shell; only the shell and the modules that drive screens take it. The science (lab/) and the
// printed reports (reports/) take values instead.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/letterhead.h"
#include "core/printer_stream.h"
#include "core/results_store.h"
#include "core/sample.h"
#include "core/settings.h"
#include "platform/account.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/directory_listing.h"
#include "platform/lab_files.h"
#include "platform/printer.h"
#include "screen/directory_popup.h"
#include "screen/form_screen.h"
#include "screen/menu_box.h"
#include "screen/window_kit.h"

namespace chemrep {

// The window colour values (set at start-up, never changed).
constexpr int kTextColor = 15, kTextBack = 0, kBorderBack = 0;
constexpr int kAltTextColor = 0, kAltBack = 7, kAltBorderBack = 7;

// The five windows defined at start-up, in this order.
inline constexpr WindowId kSmallWindow{1};    // 40 x 12
inline constexpr WindowId kMessageWindow{2};  // 60 x 8: failures and notices
inline constexpr WindowId kStatusWindow{3};   // 70 x 5
inline constexpr WindowId kTallWindow{4};     // 60 x 9
inline constexpr WindowId kShortWindow{5};    // 60 x 5

// Messages: bright white on black in a double border.
inline constexpr WindowStyle kMessageStyle{true,       kTextBack, BorderLine::Double, kTextColor, kBorderBack,
                                           kTextColor, kTextBack};
// Notes while the program works (reading quan files, the printer check): the alternative colours.
inline constexpr WindowStyle kWorkingStyle{true,          kAltBack, BorderLine::Double, kAltTextColor, kAltBorderBack,
                                           kAltTextColor, kAltBack};
// The soil and air windows of sample entry: a light grey border, light grey text on black.
inline constexpr WindowStyle kEntryStyle{true, 0, BorderLine::Double, 0, 7, 7, 0};

class BatchJournal;

struct Program {
 private:
  DiskFiles ownFiles_;  // the disk's files, used when no files are given (made before `files` binds)

 public:
  // A program on the disk's files, or on the files given (a test's files in memory).
  Program(Console& console, PrinterSink& printerSink, Clock& systemClock)
      : Program(console, printerSink, systemClock, nullptr) {}
  Program(Console& console, PrinterSink& printerSink, Clock& systemClock, LabFiles& labFiles)
      : Program(console, printerSink, systemClock, &labFiles) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Console& con;
  PrinterStream lpt;
  Clock& clock;
  WindowKit windows;
  FormScreen form;  // the stored screen on display and its fields
  HostDirectories directories;  // what F10 in a field edit lists
  Menu menu;  // the main menu
  // The sub-menus, each with the line chosen on it last.
  Menu epaFormsMenu, fileMenu, configurationMenu;

  Settings settings;
  PrinterCodeTable PrinterCodes{};
  std::array<std::string, kPrinterCodeCount> printerLines{};  // the printer screen's line texts of this run

  Sample sample;
  EpaFields epa;
  QuanState quan;
  EntryMemory entry;

  // The laboratory's files: the quan files, the reference files (a sample's read once for it), the
  // hold files, the CSV files.
  LabFiles& files;

  CarriedToNextSample carried;

  ReportHeader header;
  bool HeaderLoaded = false;

  // Where the CSV files of printed reports go (a directory ending with "/"); empty: none are written.
  std::string CsvDir;
  // Who edits results on the review screen, as the audit trail records it.
  std::string loginName = LoginName();

  // The results database every printed report is kept in, opened at start-up from the choice the
  // command line or the environment gave ("" is CHEMREP.DB beside the reference files); without a choice
  // (a test's program) none is opened.
  std::optional<std::string> databaseChoice;
  std::unique_ptr<ResultsStore> store;
  // Where the printed reports go, as the command line or the environment named it; the records say so.
  std::string printerDestination;
  // The printed reports this run could not keep in the results database.
  int reportsNotStored = 0;
  // What became of the last job (where a report was printed, a file saved, a sample abandoned), for
  // the bottom row of the next screen shown; that screen takes it.
  std::string pendingNote;
  // The lines of the audit trail this run could not keep in the results database (AUDIT.LOG has them).
  int auditLinesNotStored = 0;
  // While a batch runs: its journal, told of each output of the record being printed.
  BatchJournal* batchJournal = nullptr;

 private:
  Program(Console& console, PrinterSink& printerSink, Clock& systemClock, LabFiles* labFiles)
      : con(console),
        lpt(printerSink),
        clock(systemClock),
        windows(console),
        form(console),
        files(labFiles ? *labFiles : ownFiles_) {
    form.OnDirectoryKey([this] { return DirectoryPopup(con, directories); });
    // Every report's record names the digest of the bytes the printer took.
    lpt.TallyJobs();
  }
};

}  // namespace chemrep
