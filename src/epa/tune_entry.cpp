// Asks for a GC/MS tune run on the tune screen, reads or takes its abundances and shows each criterion
// met or failed, so that a failed tune is known before its form is printed.
#include "epa/tune_entry.h"

#include <cstdio>

#include "core/error_window.h"
#include "core/program.h"
#include "lab/lab_fault.h"
#include "lab/abundance_listing.h"
#include "lab/surrogate_history.h"
#include "lab/tune_runs.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

// The fields of a tune screen; the BFB and DFTPP screens have one layout.
struct TuneScreen {
  ScreenId screen;
  FieldId labFileId, instrumentId, injectionDate, injectionTime, spectrumListing, firstMass, verdict, keys;
};

// Each row of masses has these fields, in this order.
enum class RowColumn : int { Mass = 0, Abundance = 1, Criterion = 2, Percent = 3 };
constexpr int kRowFields = 4;

namespace bfb = fields::bfb_tune;
namespace dftpp = fields::dftpp_tune;

constexpr TuneScreen kBfbScreen{screens::kBfbTune,        bfb::kLabFileId,       bfb::kInstrumentId,
                                bfb::kInjectionDate,      bfb::kInjectionTime,   bfb::kSpectrumListing,
                                bfb::kMass1,              bfb::kVerdict,         bfb::kKeys};
constexpr TuneScreen kDftppScreen{screens::kDftppTune,    dftpp::kLabFileId,     dftpp::kInstrumentId,
                                  dftpp::kInjectionDate,  dftpp::kInjectionTime, dftpp::kSpectrumListing,
                                  dftpp::kMass1,          dftpp::kVerdict,       dftpp::kKeys};

// The rows' fields follow one another, a row for every mass a tune file section may hold.
static_assert(bfb::kPercent1.number == bfb::kMass1.number + static_cast<int>(RowColumn::Percent));
static_assert(bfb::kMass14.number == bfb::kMass1.number + (kMaxTuneMasses - 1) * kRowFields);
static_assert(dftpp::kMass14.number == dftpp::kMass1.number + (kMaxTuneMasses - 1) * kRowFields);
static_assert(dftpp::kAbundance1.number == bfb::kAbundance1.number && dftpp::kVerdict.number == bfb::kVerdict.number);

FieldId RowField(const TuneScreen& s, size_t row, RowColumn column) {
  return {s.screen.number, s.firstMass.number + static_cast<int>(row) * kRowFields + static_cast<int>(column)};
}

constexpr size_t kIdWidth = 12, kDateWidth = 10, kTimeWidth = 8, kListingWidth = 30, kAbundanceWidth = 10;

// The failure window: the message window's taller sister, below the header fields.
constexpr WindowPosition kFailureWindowAt{10, 8};
constexpr int kFailureLines = 4, kFailuresPerLine = 2, kFailureColumn = 29;

// What the keys do, on the row above the notes: while the run is typed, and when the form may be printed.
constexpr const char* kEntryKeys = "Enter takes a field   Esc goes back to the menu   F10 lists files";
constexpr const char* kPrintOrLeave = "Enter prints the form, Esc goes back to the menu without printing.";

// An abundance as its field shows it: right-aligned, without a point for a whole number.
std::string AbundanceText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return RightAlign(text, kAbundanceWidth);
}

std::string DateCheck(std::string_view answer) {
  return ReadCalendarDate(answer) ? "" : "Type the date of the injection as mm/dd/yy, such as 12/16/26.";
}

std::string TimeCheck(std::string_view answer) {
  return ReadTimeOfDay(answer) ? "" : "Type the time of the injection as hh:mm on the 24-hour clock, such as 08:05.";
}

// The masses and criteria of the method in the rows of the screen; the rows past them blank.
void ShowCriteria(Program& p, const TuneScreen& s, const std::vector<int>& masses, const TuneMethod& method) {
  for (size_t row = 0; row < static_cast<size_t>(kMaxTuneMasses); ++row) {
    const bool used = row < masses.size();
    p.form.Put(RowField(s, row, RowColumn::Mass), used ? RightAlign(std::to_string(masses[row]), 4) : "");
    const TuneCriterion* c = used ? method.CriterionOf(masses[row]) : nullptr;
    p.form.Put(RowField(s, row, RowColumn::Criterion),
               c ? CriterionText(*c) : used ? "(the reference of other masses)" : "");
    p.form.Put(RowField(s, row, RowColumn::Percent), "");
  }
}

// The problems of a spectrum in a notice; true when there were some.
bool ReportProblems(Program& p, const TuneMethod& method, const Spectrum& spectrum, const std::string& what) {
  std::vector<std::string> problems = SpectrumProblems(method, spectrum);
  if (problems.empty()) return false;
  problems.insert(problems.begin(), what + " cannot be checked:");
  if (problems.size() > 5) {
    problems.resize(4);
    problems.push_back("... and more.");
  }
  ShowNotice(p, problems);
  return true;
}

// The spectrum of the listing the analyst names: nullopt when the name is left blank (the abundances
// are typed then); a listing that cannot be read or checked is refused and another name asked for.
// Esc leaves the dialogue (outer nullopt).
std::optional<std::optional<Spectrum>> AskListing(Program& p, const TuneScreen& s, const TuneMethod& method) {
  for (;;) {
    p.form.Note("Type the spectrum listing's file name, or Enter alone to type the abundances.");
    const std::optional<std::string> name = p.form.EditOrLeave(s.spectrumListing, kListingWidth);
    if (!name) return std::nullopt;
    if (AllBlank(*name)) return std::optional<Spectrum>();
    const std::string path = p.settings.QuanDir + Trim(*name);
    const std::shared_ptr<const std::string> bytes = p.files.Read(path);
    if (!bytes) {
      ShowNotice(p, {"The spectrum listing " + path, "does not exist."});
      continue;
    }
    try {
      const Spectrum spectrum = ParseSpectrumListing(*bytes, path);
      if (ReportProblems(p, method, spectrum, "The listing " + path)) continue;
      return std::optional<Spectrum>(spectrum);
    } catch (const LabFault& fault) {
      ShowNotice(p, fault.lines);
    }
  }
}

// The abundance of each mass typed into its row; nothing when the analyst leaves. A spectrum that
// cannot be checked (a reference of 0) is told and typed again, each row keeping its value on Enter.
std::optional<Spectrum> AskAbundances(Program& p, const TuneScreen& s, const std::vector<int>& masses,
                                      const TuneMethod& method) {
  Spectrum spectrum;
  bool again = false;
  for (;;) {
    for (size_t row = 0; row < masses.size(); ++row) {
      const FieldId field = RowField(s, row, RowColumn::Abundance);
      p.form.Note("Type the abundance of m/z " + std::to_string(masses[row]) + ".");
      for (;;) {
        const std::optional<std::string> answer =
            again ? p.form.EditKeepingShownOrLeave(field, kAbundanceWidth) : p.form.EditOrLeave(field, kAbundanceWidth);
        if (!answer) return std::nullopt;
        if (again && AllBlank(*answer)) break;  // the value shown stays
        const std::string reason = AbundanceCheck(*answer);
        if (reason.empty()) {
          spectrum.abundance[masses[row]] = *ReadNumber(*answer, NumberKind::Decimal);
          break;
        }
        p.form.Refuse(reason);
        if (again) p.form.Put(field, AbundanceText(spectrum.abundance[masses[row]]));
      }
      p.form.Put(field, AbundanceText(spectrum.abundance[masses[row]]));
    }
    if (!ReportProblems(p, method, spectrum, "The abundances typed")) return spectrum;
    again = true;
  }
}

// Each row's percent, "*" where it fails, and the verdict under the rows.
void ShowCheck(Program& p, const TuneScreen& s, const TuneCheck& check, TuneCompound compound) {
  for (size_t row = 0; row < check.rows.size(); ++row) {
    const TuneRow& r = check.rows[row];
    p.form.Put(RowField(s, row, RowColumn::Percent), RightAlign(PercentText(r), 7) + (r.passes ? "  " : " *"));
  }
  const size_t failed = check.Failures().size();
  const std::string tune = TuneSectionName(compound);
  p.form.Put(s.verdict, failed == 0 ? "The " + tune + " tune meets every criterion."
                                    : "The " + tune + " tune fails " + std::to_string(failed) +
                                          (failed == 1 ? " criterion" : " criteria") + " (marked *).");
}

// The failed criteria in a window, over the screen that marks them.
void ShowFailures(Program& p, const TuneCheck& check, TuneCompound compound) {
  const std::vector<TuneRow> failed = check.Failures();
  p.windows.MoveTo(1, 0);
  p.windows.Print("The " + std::string(TuneSectionName(compound)) + " tune does not meet its criteria:");
  const size_t room = static_cast<size_t>(kFailureLines * kFailuresPerLine);
  for (size_t k = 0; k < failed.size() && k < room; ++k) {
    const bool last = k + 1 == room && failed.size() > room;
    p.windows.MoveTo(1 + static_cast<int>(k % kFailuresPerLine) * kFailureColumn,
                     1 + static_cast<int>(k / kFailuresPerLine));
    p.windows.Print(last ? "and " + std::to_string(failed.size() - k) + " more (marked *)" : FailureText(failed[k]));
  }
  p.windows.MoveTo(1, 6);
  p.windows.Print("Enter prints the form anyway, Esc goes back.");
}

// Enter or Esc: true for Enter.
bool PrintOrLeave(Program& p, const TuneScreen& s) {
  p.form.Put(s.keys, "");
  p.form.Note(kPrintOrLeave);
  p.con.SetCursorShape(CursorShape::Hidden);
  for (;;) {
    const Key k = p.con.WaitKey();
    if (k == kEnter) return true;
    if (k == kEsc) return false;
  }
}

}  // namespace

std::string AbundanceCheck(std::string_view answer) {
  const std::optional<double> value = ReadNumber(answer, NumberKind::Decimal);
  if (!value) return "An abundance is a number such as 45210 - type it again.";
  if (*value < 0) return "An abundance cannot be below 0 - type it again.";
  return "";
}

std::string FailureText(const TuneRow& row) {
  const std::string mass = std::to_string(row.mass) + ": ";
  if (row.criterion && row.criterion->kind == CriterionKind::BasePeak) return mass + "not the base peak";
  return mass + PercentText(row) + "% of mass " + std::to_string(row.reference);
}

std::optional<TuneEntry> AskTuneRun(Program& p, TuneCompound compound, const TuneMethod& method) {
  const TuneScreen& s = compound == TuneCompound::Bfb ? kBfbScreen : kDftppScreen;
  p.con.color = 0x07;
  p.con.Clear(0x07);
  p.form.Show(s.screen);
  p.form.Put(s.keys, kEntryKeys);
  const std::vector<int> masses = method.Masses();
  ShowCriteria(p, s, masses, method);

  TuneEntry e;
  p.form.Note("Type the tune run's lab file ID, or Enter alone to go back to the menu.");
  const std::optional<std::string> labFileId = p.form.EditOrLeave(s.labFileId, kIdWidth);
  if (!labFileId || AllBlank(*labFileId)) return std::nullopt;
  e.run.LabFileId = Upper(TrimRight(*labFileId));
  p.form.Put(s.labFileId, e.run.LabFileId);

  p.form.Note("Type the instrument's ID: the runs of this instrument are listed on the form.");
  const std::optional<std::string> instrument = p.form.EditOrLeave(s.instrumentId, kIdWidth);
  if (!instrument) return std::nullopt;
  e.run.InstrumentId = Upper(TrimRight(*instrument));
  p.form.Put(s.instrumentId, e.run.InstrumentId);

  p.form.Note("Type the date of the injection as mm/dd/yy.");
  const std::optional<std::string> date = p.form.EditCheckedOrLeave(s.injectionDate, kDateWidth, DateCheck);
  if (!date) return std::nullopt;
  p.form.Note("Type the time of the injection as hh:mm (24-hour clock).");
  const std::optional<std::string> time = p.form.EditCheckedOrLeave(s.injectionTime, kTimeWidth, TimeCheck);
  if (!time) return std::nullopt;
  e.injectedAt = *InjectionSecond(*date, *time);
  e.run.InjectionDate = InjectionDateText(e.injectedAt);
  e.run.InjectionTime = InjectionTimeText(e.injectedAt);
  p.form.Put(s.injectionDate, e.run.InjectionDate);
  p.form.Put(s.injectionTime, e.run.InjectionTime);

  const std::optional<std::optional<Spectrum>> listed = AskListing(p, s, method);
  if (!listed) return std::nullopt;
  if (*listed) {
    e.spectrum = **listed;
    for (size_t row = 0; row < masses.size(); ++row)
      p.form.Put(RowField(s, row, RowColumn::Abundance), AbundanceText(e.spectrum.abundance.at(masses[row])));
  } else {
    const std::optional<Spectrum> typed = AskAbundances(p, s, masses, method);
    if (!typed) return std::nullopt;
    e.spectrum = *typed;
  }

  e.check = CheckTune(method, e.spectrum);
  ShowCheck(p, s, e.check, compound);
  if (e.check.Passes()) {
    if (!PrintOrLeave(p, s)) return std::nullopt;
  } else {
    ScopedWindow failures(p.windows, kTallWindow, kFailureWindowAt, kMessageStyle);
    ShowFailures(p, e.check, compound);
    if (!PrintOrLeave(p, s)) return std::nullopt;
  }
  return e;
}

}  // namespace chemrep
