// Runs the MS/MSD report for the analyst: the entry screen, the three runs, the printed page.
#include "shell/ms_msd_job.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/error_window.h"
#include "core/letterhead.h"
#include "core/name_list.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "lab/ms_msd.h"
#include "lab/surrogate_file.h"
#include "platform/failure.h"
#include "quan/entry_steps.h"
#include "quan/name_list_fill.h"
#include "quan/quan_file_reader.h"
#include "quan/result_review.h"
#include "quan/surrogate_parameters.h"
#include "reports/ms_msd_report.h"
#include "screens/screen_ids.h"
#include "shell/qc_at_print.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::ms_msd_entry;

constexpr size_t kNameWidth = 14, kSampleIdWidth = 14, kDateWidth = 10, kDilutionWidth = 4;

// Said on the bottom row while the date is typed, so that the printed date surprises nobody.
constexpr const char* kDateNote = "The quan files' own date of analysis is printed when they have one.";

// Which of the three quan file names is asked: each of the spiked runs must be of the sample's method.
enum class QuanFileField { Sample, Spike, Duplicate };

// The UseCode setting is off while the report reads its runs (their compounds are taken by entry
// number, never matched by code) and comes back however the report ends.
class UseCodeOff {
 public:
  explicit UseCodeOff(Settings& s) : settings_(s), kept_(s.UseCode) { settings_.UseCode = 0; }
  ~UseCodeOff() { settings_.UseCode = kept_; }
  UseCodeOff(const UseCodeOff&) = delete;
  UseCodeOff& operator=(const UseCodeOff&) = delete;

 private:
  Settings& settings_;
  int16_t kept_;
};

// The invalid-name window of each of the three names: the spiked runs must be of the sample's method.
void ShowInvalidName(Program& p, QuanFileField which, const std::string& sampleCode) {
  switch (which) {
    case QuanFileField::Sample:
      ShowInvalidName(p, {1, "  file names require a two letter"}, {3, " extention   (ie: .BN or .VO)"});
      break;
    case QuanFileField::Spike:
      ShowInvalidName(p, {1, "SAMPLE and MATRIX SPIKE require the"}, {8, "same extention - " + sampleCode});
      break;
    case QuanFileField::Duplicate:
      ShowInvalidName(p, {7, "MS and MSD require the"}, {8, "same extention - " + sampleCode});
      break;
  }
}

// Asks for one quan file name until it names a file that exists; nullopt when the analyst leaves it
// blank. Sets ListCode from the name. A sample name with "GC." in it asks for results typed by hand:
// GcEntryMode is set and the name becomes that of the method's name list ("NAMES." + code). The spiked
// runs are then typed by hand too and are not asked for, so in their fields "GC." is only part of a
// quan file name.
std::optional<std::string> AskQuanFileName(Program& p, QuanFileField which, FieldId f, const std::string& sampleCode) {
  for (;;) {
    p.quan.GcEntryMode = false;
    std::string name = Upper(p.form.Edit(f, kNameWidth));
    bool accepted = false;
    if (const std::optional<std::string> code = ListCodeOfName(name)) {
      p.sample.ListCode = *code;
      // The code names the method's reference files: two letters, no blank or path separator.
      accepted = ValidListCode(*code) && (which == QuanFileField::Sample || *code == sampleCode);
    }
    if (!accepted) {
      if (FirstBlank(name, 3)) return std::nullopt;
      ShowInvalidName(p, which, sampleCode);
      p.form.Note(which == QuanFileField::Sample
                      ? "Type a quan file name such as MW5.VO, or Enter alone to go back to the menu."
                      : "Type a quan file name ending in ." + sampleCode +
                            ", or Enter alone to go back to the menu.");
      continue;
    }
    if (which == QuanFileField::Sample && name.find("GC.") != std::string::npos) {
      p.quan.GcEntryMode = true;
      name = NameListFileName(p.sample.ListCode, "");  // the method's lists, without their matrix
    }
    name = TrimRight(name);
    // Results typed by hand need the method's water list; a quan file must be in the quan directory.
    const bool missing = p.quan.GcEntryMode
                             ? ReportIfMissing(p, p.settings.FilesDir + NameListFileName(p.sample.ListCode, "W"))
                             : ReportIfMissing(p, p.settings.QuanDir + name, FileKind::Quan);
    if (!missing) return name;
    p.form.Note("Type another quan file name, or press Enter alone to go back to the menu.");
  }
}

struct Matrix {
  std::string code;  // "W", "S" or "A"
  std::string name;
};

// Where a Form III's label of the sample ID field stands: it ends one blank before the field, as the
// screen's own label does.
constexpr int kSampleIdLabelRow = 13, kEpaSampleNoLabelColumn = 27;
constexpr const char* kEpaSampleNoLabel = "EPA SAMPLE NO. :";
constexpr size_t kEpaSampleNoWidth = 13;

// Why a typed EPA sample number cannot be taken (empty when it can): the form's box holds 13.
std::string EpaSampleNoCheck(std::string_view answer) {
  const std::string typed = Trim(answer);
  if (typed.empty()) return "Type the EPA sample number of the spiked sample, such as MW5.";
  if (typed.size() > kEpaSampleNoWidth) return "An EPA sample number has at most 13 characters - type it again.";
  return "";
}

Matrix AskMatrix(Program& p) {
  for (;;) {
    const std::string text = Upper(p.form.Edit(field::kMatrix, 1));
    if (text == "W") return {"W", "WATER"};
    if (text == "S") return {"S", "SOIL/SEDIMENT/SOLIDS"};
    if (text == "A") return {"A", "AIR"};
  }
}

// Why a typed dilution factor cannot be taken (empty when it can), as on the sample entry screen: it
// is wholly a number, above 0 and within single precision. A factor of 0 would report every spike as
// not found, a negative one every amount below zero.
std::string DilutionCheck(std::string_view answer) {
  if (AllBlank(answer)) return "Type the dilution factor: a number above 0.";
  const std::optional<double> value = ReadNumber(answer, NumberKind::Decimal);
  if (!value) return "A dilution factor is a number such as 2 or 0.5 - type it again.";
  if (!(FactorOf(*value) > 0.0f)) return "A dilution factor must be a number above 0 - type it again.";
  return "";
}

float AskDilution(Program& p) {
  const std::string answer = p.form.EditChecked(field::kDilutionFactor, kDilutionWidth, DilutionCheck);
  return FactorOf(ReadNumber(answer, NumberKind::Decimal).value_or(0.0));
}

// One run into the quan table: its quan file, or in GC entry mode the name list with the results the
// analyst types on the review screen, headed with the run's label and the sample ID.
void ReadRun(Program& p, const std::string& name, const char* label, const std::string& sampleId) {
  p.sample.QuanFileName = Pad(name, kNameWidth);
  if (!p.quan.GcEntryMode) {
    ReadQuanFileForReview(p);
    return;
  }
  p.sample.RunFileName = label;
  NameListFill(p);
  p.sample.QuanSampleName = sampleId;
  ReviewResults(p);
}

// The fields of the entry screen in their order; nothing when the analyst leaves a file name blank or
// a reference file is missing (reported).
std::optional<MsMsdEntry> AskEntry(Program& p, MsMsdForm form) {
  Sample& s = p.sample;
  MsMsdEntry e;
  const std::optional<std::string> sampleName = AskQuanFileName(p, QuanFileField::Sample, field::kSampleQuanFile, "");
  if (!sampleName) return std::nullopt;
  e.sampleName = *sampleName;
  e.code = s.ListCode;

  // The analysis title's fraction type. A missing surrogate file is reported, never created empty.
  const std::optional<std::string> fraction = ReadFractionType(p);
  if (!fraction) return std::nullopt;
  s.FractionType = *fraction;

  if (!p.quan.GcEntryMode) {
    const std::optional<std::string> spike = AskQuanFileName(p, QuanFileField::Spike, field::kSpikeQuanFile, e.code);
    if (!spike) return std::nullopt;
    const std::optional<std::string> duplicate =
        AskQuanFileName(p, QuanFileField::Duplicate, field::kDuplicateQuanFile, e.code);
    if (!duplicate) return std::nullopt;
    e.spikeName = *spike;
    e.duplicateName = *duplicate;
  }

  e.sampleId = form == MsMsdForm::FormIII ? p.form.EditChecked(field::kSampleId, kSampleIdWidth, EpaSampleNoCheck)
                                           : p.form.Edit(field::kSampleId, kSampleIdWidth);
  const Matrix matrix = AskMatrix(p);
  e.matrixCode = matrix.code;
  e.matrixName = matrix.name;
  s.MatrixCode = e.matrixCode;
  if (p.quan.GcEntryMode) s.NameListFile = Pad(NameListFileName(e.code, e.matrixCode), 14);

  // The spiked compounds; a missing file is reported and ends the report, one that does not fit is
  // refused before the analyst types anything more.
  const std::string spikeFile = p.settings.FilesDir + MatrixSpikeFileName(e.code);
  if (ReportIfMissing(p, spikeFile)) return std::nullopt;
  e.spikes = ReadSpikeList(p.files, spikeFile);

  // The date typed here is the one the page prints unless the runs bring their own: each quan file
  // with a date line replaces it as it is read, so a page of three quan files prints the MSD run's
  // date. Results typed by hand keep the typed one.
  p.form.Note(kDateNote);
  s.DateAnalysed = p.form.Edit(field::kDateAnalysed, kDateWidth);
  p.quan.SampleFactor = AskDilution(p);
  return e;
}

// The three runs read (or typed on the review screen) and the page computed from their amounts;
// nothing when results typed by hand give the spiked runs no amount at all (said in a window), as the
// page would print only zero recoveries.
std::optional<MsMsdPage> ComputePage(Program& p, const MsMsdEntry& e) {
  auto amountsOf = [&](const std::string& name, const char* label) {
    ReadRun(p, name, label, e.sampleId);
    return SpikeAmounts(p.quan.table, e.spikes, p.quan.SampleFactor);
  };
  const std::vector<float> sample = amountsOf(e.sampleName, "SAMPLE DATA");
  const std::vector<float> ms = amountsOf(e.spikeName, "MATRIX SPIKE");
  const std::vector<float> msd = amountsOf(e.duplicateName, "SPIKE DUPLICATE");
  auto none = [](const std::vector<float>& amounts) {
    return std::all_of(amounts.begin(), amounts.end(), [](float a) { return a == 0.0f; });
  };
  if (p.quan.GcEntryMode && none(ms) && none(msd)) {
    ShowNotice(p, {"No amount was typed for the matrix spike or its duplicate,",
                   "so there are no recoveries: nothing is printed."});
    return std::nullopt;
  }
  return MsMsdPage{p.sample.FractionType, e.matrixName, e.sampleId, DateText(p.clock.Now()), p.sample.DateAnalysed,
                   AsFailures([&] { return ComputeMsMsd(e.spikes, sample, ms, msd); })};
}

// The page to the printer, as one job, under the windows that say so.
void SendPage(Program& p, const MsMsdPage& page) {
  // The letterhead as the quantitation report loads it; whether that report loads it again is left as
  // it was.
  const bool headerLoaded = p.HeaderLoaded;
  LoadReportHeader(p);
  p.HeaderLoaded = headerLoaded;
  const std::string bytes = RenderMsMsdReport(page, p.header, p.PrinterCodes);

  p.lpt.LabelJob({"MS/MSD report", Trim(page.sampleId)});
  {
    ScopedWindow check(p.windows, kStatusWindow, {5, 10}, kWorkingStyle);
    p.windows.MoveTo(2, 1);
    p.windows.Print("Make sure printer is online and the paper properly positioned.");
    p.lpt.Code(p.PrinterCodes[kCode10cpi]);  // a printer that is not ready fails here
  }
  p.windows.SetTextForeground(kTextColor);
  p.windows.SetTextBackground(kTextBack);
  p.lpt.Code(p.PrinterCodes[kCodeLineFeed]);
  ScopedWindow printing(p.windows, kStatusWindow, {5, 10}, kMessageStyle);
  p.windows.MoveTo(22, 1);
  p.windows.Print("Printing MS/MSD report.");
  // The page is one print job: everything reaches the printer before the window closes.
  p.lpt.ForwardAndEndJob(bytes, kMsMsdRenderedWidth);
}

}  // namespace

std::vector<SpikeEntry> ReadSpikeList(LabFiles& files, const std::string& path) {
  const std::shared_ptr<const std::string> file = files.Read(path);
  const std::string bytes = file ? *file : std::string();
  return AsFailures([&] { return ParseSpikeList(bytes, path); });
}

void RunMsMsdForm(Program& p, MsMsdForm form, const MsMsdPrinting& print) {
  const UseCodeOff useCodeOff(p.settings);
  p.con.color = 0x07;
  p.con.Clear(0x07);
  p.windows.SetTextForeground(kTextColor);
  p.windows.SetTextBackground(kTextBack);
  p.form.Show(screens::kMsMsdEntry);
  if (form == MsMsdForm::FormIII) {
    // The same screen, its sample ID field asking for the EPA sample number the form prints.
    const uint8_t color = p.con.color;
    p.con.color = 0x0F;
    p.con.PrintAt(kSampleIdLabelRow, kEpaSampleNoLabelColumn, kEpaSampleNoLabel);
    p.con.color = color;
  }
  p.sample.ListCode.clear();

  const std::optional<MsMsdEntry> entry = AskEntry(p, form);
  if (!entry) return;
  {
    // Up until the page is printed; a failure report takes it down with the others.
    ScopedWindow reading(p.windows, kSmallWindow, {18, 7}, kWorkingStyle);
    p.windows.MoveTo(10, 7);
    p.windows.Print("READING QUAN FILES");
    p.windows.SetTextForeground(kTextColor);
    p.windows.SetTextBackground(kTextBack);
    // Every result is computed before the printer gets a byte, so a division by zero leaves no half
    // page behind.
    std::optional<MsMsdPage> page;
    try {
      page = ComputePage(p, *entry);
    } catch (const SampleAbandoned&) {
      return;  // F9 on the review screen: nothing printed, nothing kept
    }
    if (page) print(*entry, *page);
  }
}

void PrintMsMsdReport(Program& p) {
  RunMsMsdForm(p, MsMsdForm::LabReport, [&](const MsMsdEntry& entry, const MsMsdPage& page) {
    const MsMsdSample sample = MsMsdSampleOf(p, entry, page);
    // The spike recoveries and RPDs against the laboratory's frozen limits: told before the page
    // prints, kept with it.
    const std::vector<JudgedValue> judged =
        JudgeSpikes(FrozenLimitsForPrint(p, sample.listCode), sample.listCode, sample.matrixCode,
                    sample.dateAnalysed, ReportRecordOf(PrintedReport{}, sample, page.results).spikes);
    WarnOfQcLimits(p, judged, sample.sampleId);
    SendPage(p, page);
    p.pendingNote = "MS/MSD report of " + Trim(page.sampleId) + " printed to " + WherePrinted(p);
    // The printer has taken the page: now its record.
    ReportRecord record = ReportRecordOf(PrintedReportOf(p, ReportKind::MsMsdReport), sample, page.results);
    for (FormField& field : QcOutcomeFields(judged)) record.formFields.push_back(std::move(field));
    KeepReport(p, record);
  });
}

MsMsdSample MsMsdSampleOf(const Program& p, const MsMsdEntry& entry, const MsMsdPage& page) {
  return MsMsdSample{Trim(entry.sampleId), entry.matrixCode, entry.code, p.sample.FractionType,
                     Trim(page.dateAnalysed), entry.sampleName, entry.spikeName, entry.duplicateName,
                     p.quan.SampleFactor};
}

}  // namespace chemrep
