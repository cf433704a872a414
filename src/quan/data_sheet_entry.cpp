// The EPA data sheet entry (screen "ORGANICS ANALYSIS DATA SHEET").
#include "quan/data_sheet_entry.h"

#include <functional>
#include <utility>

#include "core/error_window.h"
#include "core/program.h"
#include "platform/files.h"
#include "quan/surrogate_parameters.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::epa_data_sheet;

// The sheet's header fields from the sample number to the SDG number: each fills a field of the
// sample header (as the laboratory's entry screen does) and its own EPA data-sheet field.
struct HeaderField {
  FieldId field;
  std::string Sample::*value;
  size_t width;
  std::string EpaFields::*epa;
  size_t epaWidth;
};
constexpr HeaderField kHeaderFields[] = {
    {field::kEpaSampleNo, &Sample::ClientName, 30, &EpaFields::EpaSampleNo, 13},
    {field::kLabName, &Sample::LabSampleNumber, 14, &EpaFields::EpaLabName, 25},
    {field::kContract, &Sample::ClientSampleNumber, 24, &EpaFields::EpaContract, 11},
    {field::kLabCode, &Sample::DateReceived, 10, &EpaFields::EpaLabCode, 7},
    {field::kCaseNo, &Sample::DateSampled, 10, &EpaFields::EpaCaseNo, 6},
    {field::kSasNo, &Sample::DateExtracted, 10, &EpaFields::EpaSasNo, 7},
    {field::kSdgNo, &Sample::DateAnalysed, 10, &EpaFields::EpaSdgNo, 6},
};

// Upper-cased text fields that fill an EPA data-sheet field only.
struct TextField {
  FieldId field;
  std::string EpaFields::*epa;
  size_t width;
};
constexpr TextField kLabSampleIdField{field::kLabSampleId, &EpaFields::EpaLabSampleId, 13};
constexpr TextField kLabFileIdField{field::kLabFileId, &EpaFields::EpaLabFileId, 11};
constexpr TextField kDateReceivedField{field::kDateReceived, &EpaFields::EpaDateReceived, 8};
constexpr TextField kDateExtractedField{field::kDateExtracted, &EpaFields::EpaDateExtracted, 8};
constexpr TextField kDateAnalysedField{field::kDateAnalysed, &EpaFields::EpaDateAnalysed, 8};

constexpr double kMaxPh = 14.0;

std::string& Remembered(Program& p, FieldId f) { return p.entry.dataSheet[static_cast<size_t>(f.number)]; }

char First(std::string_view text) { return text.empty() ? ' ' : text[0]; }

bool IsVolatile(const Program& p) { return IsVolatileFraction(p.sample.FractionType); }

// The first data sheet of a run offers the contract header's values; the sample number, matrix and
// sample weight or volume start as one blank.
void TakeHeaderDefaults(Program& p) {
  const EpaFields& e = p.epa;
  const std::pair<FieldId, const std::string*> defaults[] = {
      {field::kLabName, &e.EpaLabName},     {field::kContract, &e.EpaContract},  {field::kLabCode, &e.EpaLabCode},
      {field::kCaseNo, &e.EpaCaseNo},       {field::kSasNo, &e.EpaSasNo},        {field::kSdgNo, &e.EpaSdgNo},
      {field::kLevel, &e.EpaLevel},         {field::kExtraction, &e.EpaExtraction},
      {field::kGpcCleanup, &e.EpaGpcCleanup}, {field::kColumn, &e.EpaColumn},
  };
  for (const auto& [f, value] : defaults) Remembered(p, f) = *value;
  for (FieldId f : {field::kEpaSampleNo, field::kMatrix, field::kSampleWtVol, field::kWtVolUnit})
    Remembered(p, f) = " ";
  p.entry.dataSheetStarted = true;
}

// Every field shows its remembered value followed by dots; the quan file name shows only dots.
void ShowRemembered(Program& p) {
  const int count = static_cast<int>(StoredScreen(screens::kEpaDataSheet).fields.size());
  for (int n = 1; n <= count; ++n) {
    const FieldId f{screens::kEpaDataSheet.number, n};
    ShowAnswer(p, f, f == field::kQuanFileName ? std::string() : Remembered(p, f));
  }
}

// An upper-cased text field: the typed answer, in capitals, replaces the remembered one.
const std::string& AskText(Program& p, FieldId f) {
  std::string& remembered = Remembered(p, f);
  if (const std::optional<std::string> typed = AskField(p, f, p.form.Width(f))) {
    remembered = Upper(*typed);
    ShowAnswer(p, f, remembered);
  }
  return remembered;
}

void AskTextInto(Program& p, const TextField& t) { p.epa.*t.epa = Pad(AskText(p, t.field), t.width); }

// The data-sheet copies are taken from the answers themselves: a lab name keeps all 25 characters on
// the form although the lab sample number it also fills holds 14.
void CopyHeaderFields(Program& p) {
  for (const HeaderField& h : kHeaderFields) p.epa.*h.epa = Pad(Remembered(p, h.field), h.epaWidth);
}

void AskHeaderFields(Program& p) {
  for (const HeaderField& h : kHeaderFields) {
    p.sample.*h.value = Pad(AskText(p, h.field), h.width);
    p.epa.*h.epa = Pad(Remembered(p, h.field), h.epaWidth);
  }
}

// The matrix letter, asked until it is W or S: air samples have no place on the data sheet.
void AskMatrix(Program& p) { AskMatrixLetter(p, field::kMatrix, Remembered(p, field::kMatrix), "WS"); }

// What a right-aligned number field takes besides numbers.
enum class NumberField { NumberOnly, OrNotApplicable };

// A right-aligned number field (sample weight or volume, moisture): a typed number, without trailing
// blanks and right-aligned in width characters, replaces the remembered one; a moisture field also
// takes "N/A" as typed, which is no moisture at all. Other typed text is refused and the field asked
// again.
const std::string& AskRightAligned(Program& p, FieldId f, size_t width, std::string_view what,
                                   NumberField takes = NumberField::NumberOnly) {
  std::string& remembered = Remembered(p, f);
  const bool notApplicable = takes == NumberField::OrNotApplicable;
  for (;;) {
    const std::optional<std::string> typed = AskField(p, f, p.form.Width(f));
    if (!typed) return remembered;
    if (ReadNumber(*typed, NumberKind::Decimal) || (notApplicable && MeansNotApplicable(*typed))) {
      remembered = RightAlign(TrimRight(*typed), width);
      ShowAnswer(p, f, remembered);
      return remembered;
    }
    p.form.Refuse(std::string(what) + (notApplicable ? " is a number, or N/A" : " is a number") +
                  " - type it again.");
    ShowAnswer(p, f, remembered);
  }
}

// A choice field, asked until the answer (typed, or the remembered one when nothing was typed) is one
// of its choices; its code is shown, remembered and returned.
std::string AskChoice(Program& p, FieldId f, const std::function<std::optional<std::string>(std::string_view)>& codeOf,
                      std::string_view choices) {
  std::string& remembered = Remembered(p, f);
  for (;;) {
    const std::optional<std::string> typed = AskField(p, f, p.form.Width(f));
    if (const std::optional<std::string> code = codeOf(typed ? Upper(*typed) : remembered)) {
      remembered = *code;
      ShowAnswer(p, f, remembered);
      return remembered;
    }
    p.form.Refuse(choices);
    ShowAnswer(p, f, remembered);
  }
}

// The percent moisture (not decanted), asked until it is below 100: a sample that is all water has no
// dry weight to report on. Returns the dry-weight factor.
float AskMoisture(Program& p) {
  for (;;) {
    const std::string& value =
        AskRightAligned(p, field::kMoistureNotDec, 4, "The percent moisture", NumberField::OrNotApplicable);
    // "N/A" reads as 0: no moisture correction.
    const double percent = MeansNotApplicable(value) ? 0.0 : Val(value);
    if (percent >= 100.0) {
      p.form.Refuse("The percent moisture must be below 100 - type it again.");
      Remembered(p, field::kMoistureNotDec).clear();
      ShowAnswer(p, field::kMoistureNotDec, "");
      continue;
    }
    p.epa.EpaMoistureNotDec = RightAlign(value, 4);
    if (percent > 0.0) {
      p.sample.MoistureText = Pad(TrimLeft(value), 8);
      p.quan.MoistureCorrected = true;
      return DryWeightFactor(percent);
    }
    p.quan.MoistureCorrected = false;
    return 1.0f;
  }
}

// The pH, asked until it is a number of at most 14; a higher one is blanked.
void AskPh(Program& p) {
  std::string& remembered = Remembered(p, field::kPh);
  for (;;) {
    std::string value = remembered;
    if (const std::optional<std::string> typed = AskField(p, field::kPh, p.form.Width(field::kPh))) {
      if (!ReadNumber(*typed, NumberKind::Decimal)) {
        p.form.Refuse("The pH is a number from 0 to 14 - type it again.");
        ShowAnswer(p, field::kPh, remembered);
        continue;
      }
      value = RightAlign(TrimRight(*typed), 5);
      ShowAnswer(p, field::kPh, value);
    }
    if (Val(value) > kMaxPh) {
      p.form.Refuse("The pH is at most 14 - type it again.");
      ShowAnswer(p, field::kPh, "");
      continue;
    }
    remembered = value;
    p.epa.EpaPh = RightAlign(value, 5);
    return;
  }
}

// The fields a non-volatile extract adds: moisture decanted, extraction, GPC cleanup and pH.
void AskExtractFields(Program& p) {
  p.epa.EpaMoistureDec = RightAlign(
      AskRightAligned(p, field::kMoistureDec, 4, "The percent moisture", NumberField::OrNotApplicable), 4);
  p.epa.EpaExtraction = AskChoice(p, field::kExtraction, ExtractionCode, "Type SEPF, CONT or SONC.");
  p.epa.EpaGpcCleanup = AskChoice(p, field::kGpcCleanup, GpcCleanupCode, "Type Y or N.");
  AskPh(p);
}

// One pass over the sheet after the quan file name; false when the pass must start again at the name.
bool AskSheet(Program& p, float& moistureFactor) {
  ContinueAfterFailure(p, [&] { AskHeaderFields(p); });
  ContinueAfterFailure(p, [&] { AskMatrix(p); });
  p.sample.NameListFile = Pad(NameListFileName(p.sample.ListCode, p.sample.MatrixCode), 14);
  bool haveFraction = false;
  // The method's fraction, the first character of its surrogate file, decides which fields the sheet asks.
  ContinueAfterFailure(p, [&] {
    const std::optional<std::string> fraction = ReadFractionType(p);
    if (fraction) p.sample.FractionType = *fraction;
    haveFraction = fraction.has_value();
  });
  if (!haveFraction) return false;
  CopyHeaderFields(p);
  p.epa.EpaMatrix = p.sample.MatrixCode == "S" ? "SOIL  " : "WATER ";
  ShowAnswer(p, field::kMatrix, p.epa.EpaMatrix);

  ContinueAfterFailure(p, [&] { p.epa.EpaSampleWtVol = RightAlign(AskRightAligned(p, field::kSampleWtVol, 5, "The sample weight or volume"), 5); });
  ContinueAfterFailure(p, [&] { p.epa.EpaWtVolUnit = AskChoice(p, field::kWtVolUnit, WtVolUnitCode, "Type G or ML."); });
  ContinueAfterFailure(p, [&] { p.epa.EpaLevel = AskChoice(p, field::kLevel, LevelCode, "Type LOW or MED."); });
  ContinueAfterFailure(p, [&] { moistureFactor = AskMoisture(p); });
  if (IsVolatile(p))
    ContinueAfterFailure(p, [&] { p.epa.EpaColumn = AskChoice(p, field::kColumn, ColumnCode, "Type PACK or CAP."); });
  else
    ContinueAfterFailure(p, [&] { AskExtractFields(p); });

  ContinueAfterFailure(p, [&] {
    AskTextInto(p, kLabSampleIdField);
    AskTextInto(p, kLabFileIdField);
    AskTextInto(p, kDateReceivedField);
    if (!IsVolatile(p)) AskTextInto(p, kDateExtractedField);
    p.sample.LabSampleNumber = Pad(p.epa.EpaLabSampleId, 14);
    p.sample.DateExtracted = Pad(p.epa.EpaDateExtracted, 10);
  });
  ContinueAfterFailure(p, [&] {
    AskTextInto(p, kDateAnalysedField);
    p.epa.EpaConcUnits = AskChoice(p, field::kConcUnits, ConcUnitsCode, "Type UG/L or UG/KG.");
  });
  return true;
}

}  // namespace

std::optional<std::string> WtVolUnitCode(std::string_view answer) {
  switch (First(answer)) {
    case 'M': return "ML  ";
    case 'G': return "G   ";
    default: return std::nullopt;
  }
}

std::optional<std::string> LevelCode(std::string_view answer) {
  switch (First(answer)) {
    case 'L': return "LOW   ";
    case 'M': return "MED   ";
    default: return std::nullopt;
  }
}

std::optional<std::string> ExtractionCode(std::string_view answer) {
  // The screen offers SepF, Cont and Sonc: SEPF (typed, or kept from the contract header) is the
  // separatory funnel, whatever its first letter says.
  if (answer.substr(0, 3) == "SEP") return "SEPF";
  switch (First(answer)) {
    case 'F': return "SEPF";
    case 'C': return "CONT";
    case 'S': return "SONC";
    default: return std::nullopt;
  }
}

std::optional<std::string> GpcCleanupCode(std::string_view answer) {
  if (First(answer) != 'Y' && First(answer) != 'N') return std::nullopt;
  return Pad(answer, 3);
}

std::optional<std::string> ConcUnitsCode(std::string_view answer) {
  if (answer.find('L') != std::string_view::npos) return "UG/L ";
  if (answer.find('K') != std::string_view::npos) return "UG/KG";
  return std::nullopt;
}

std::optional<std::string> ColumnCode(std::string_view answer) {
  switch (First(answer)) {
    case 'P': return "PACK  ";
    case 'C': return "CAP   ";
    default: return std::nullopt;
  }
}

EntryOutcome DataSheetEntry(Program& p) {
  EntryMemory& m = p.entry;
  if (!m.dataSheetStarted) TakeHeaderDefaults(p);
  ContinueAfterFailure(p, [&] {
    p.quan.MoistureCorrected = false;
    p.form.Show(screens::kEpaDataSheet);
  });
  ContinueAfterFailure(p, [&] { ShowRemembered(p); });
  // Where the data sheet before was printed, until the first field is answered.
  if (!p.pendingNote.empty()) p.form.Note(std::exchange(p.pendingNote, std::string()));
  m.fileName = Blanks(8);

  for (;;) {
    std::optional<EntryOutcome> end;
    ContinueAfterFailure(p, [&] { end = AskQuanFileName(p, field::kQuanFileName); });
    if (end) return *end;
    float moistureFactor = 1.0f;
    if (!AskSheet(p, moistureFactor)) {
      m.fileName = Blanks(8);  // a blank answer now ends the entry
      continue;
    }
    ContinueAfterFailure(p, [&] {
      const float multiplier = p.sample.MatrixCode == "S" ? moistureFactor : 1.0f;
      std::string& remembered = Remembered(p, field::kSampleDilution);
      p.sample.DilutionText = AskDilution(p, field::kSampleDilution, remembered, multiplier, p.quan.SampleFactor);
      p.epa.EpaDilutionSample = Pad(remembered, 8);
    });
    ContinueAfterFailure(p, [&] {
      std::string& remembered = Remembered(p, field::kSurrogateDilution);
      AskDilution(p, field::kSurrogateDilution, remembered, 1.0f, p.quan.SurrogateDilution);
      p.epa.EpaDilutionSurrogates = Pad(remembered, 8);
      p.quan.SurrogateDilutionText = Trim(remembered);
    });
    bool again = false;
    ContinueAfterFailure(p, [&] { again = AskForChanges(p); });
    if (!again) return EntryOutcome::Accepted;
  }
}

}  // namespace chemrep
