// Asks for the quan file and the sample parameters: client, sample numbers, dates, matrix, dilutions.
#include "quan/sample_entry.h"

#include <utility>

#include <cfloat>
#include <cmath>

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "lab/name_list.h"
#include "quan/data_sheet_entry.h"
#include "quan/surrogate_parameters.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {
namespace {

namespace field = fields::sample_entry;

// Fields the soil and air windows borrow while they are open.
constexpr FieldId kMoistureField = field::kSampleDilution;
constexpr FieldId kAirUnitsField = field::kClientName;
constexpr FieldId kAirSizeField = field::kLabSampleNumber;
constexpr FieldId kAirMatrixField = field::kClientSampleNumber;
constexpr size_t kMoistureWidth = 6;

// What the soil and air windows offer on the first pass of every entry.
constexpr const char* kFirstMoisture = "0";
constexpr const char* kFirstAirUnits = "total nanograms";
constexpr const char* kFirstAirSize = "1000";
constexpr const char* kFirstAirMatrix = "AIR";

// The text fields from the blank file id to the date analysed: what the analyst typed last, and the
// sample header field they fill with its width.
struct TextField {
  FieldId field;
  std::string EntryMemory::*remembered;
  std::string Sample::*value;
  size_t width;
};
constexpr TextField kTextFields[] = {
    {field::kBlankFileId, &EntryMemory::blankFileId, &Sample::BlankFileId, 14},
    {field::kClientName, &EntryMemory::clientName, &Sample::ClientName, 30},
    {field::kLabSampleNumber, &EntryMemory::labSampleNumber, &Sample::LabSampleNumber, 14},
    {field::kClientSampleNumber, &EntryMemory::clientSampleNumber, &Sample::ClientSampleNumber, 24},
    {field::kDateReceived, &EntryMemory::dateReceived, &Sample::DateReceived, 10},
    {field::kDateSampled, &EntryMemory::dateSampled, &Sample::DateSampled, 10},
    {field::kDateExtracted, &EntryMemory::dateExtracted, &Sample::DateExtracted, 10},
    {field::kDateAnalysed, &EntryMemory::dateAnalysed, &Sample::DateAnalysed, 10},
};

// The air factor of a sample volume in ml (1000 / volume), 0 when it is no usable factor.
float AirFactorOf(double volume) {
  if (!(volume > 0.0) || volume > FLT_MAX) return 0.0f;
  const float factor = 1000.0f / static_cast<float>(volume);
  return std::isfinite(factor) && factor > 0.0f ? factor : 0.0f;
}

// The title of the soil and air windows, in black on light grey on the window's top line (the window
// itself has a light grey border and light grey text on black inside).
void PrintEntryWindowTitle(Program& p, int row, int col, std::string_view title) {
  p.con.color = 0x70;
  p.con.PrintAt(row, col, title);
  p.con.color = 0x07;
}

// Every field shows what was typed for the last sample; the quan file name starts blank.
void ShowRemembered(Program& p) {
  const EntryMemory& m = p.entry;
  auto show = [&](FieldId f, const std::string& remembered) {
    p.form.Put(f, remembered.empty() ? Blanks(3) : remembered);
  };
  p.form.Put(field::kQuanFileName, "");
  for (const TextField& t : kTextFields) show(t.field, m.*t.remembered);
  show(field::kMatrix, m.matrix);
  show(field::kSampleDilution, m.sampleDilution);
  show(field::kSurrogateDilution, m.surrogateDilution);
  p.form.Put(field::kProtocol, m.protocol.empty() ? Blanks(30) : m.protocol);
  p.form.Put(field::kListCode, m.listCode.empty() ? Blanks(2) : m.listCode);
}

// The name-list code typed on its own, for laboratories that match compounds by code.
void AskListCode(Program& p) {
  EntryMemory& m = p.entry;
  for (;;) {
    const std::optional<std::string> typed = AskField(p, field::kListCode, 2);
    if (typed) {
      const std::string code = Upper(*typed);
      if (!CodeCanNameFiles(code)) {
        ShowInvalidName(p);
        p.form.Put(field::kListCode, m.listCode);
        continue;
      }
      p.sample.ListCode = code;
      p.form.Put(field::kListCode, code);
    } else if (!AllBlank(m.listCode)) {
      p.sample.ListCode = m.listCode;
    }
    // With no code remembered yet, the code of the file name stays.
    m.listCode = p.sample.ListCode;
    return;
  }
}

// The text fields into the sample header, in capitals, with their copies on the EPA data sheet.
void AskTextFields(Program& p) {
  EntryMemory& m = p.entry;
  for (const TextField& t : kTextFields) {
    std::string& remembered = m.*t.remembered;
    if (const std::optional<std::string> typed = AskField(p, t.field, p.form.Width(t.field))) {
      remembered = Upper(*typed);
      p.form.Put(t.field, remembered);
    }
    p.sample.*t.value = Pad(remembered, t.width);
  }
  const Sample& s = p.sample;
  EpaFields& e = p.epa;
  e.EpaSampleNo = Pad(s.ClientName, 13);
  e.EpaLabName = Pad(s.LabSampleNumber, 25);
  e.EpaContract = Pad(s.ClientSampleNumber, 11);
  e.EpaLabCode = Pad(s.DateReceived, 7);
  e.EpaCaseNo = Pad(s.DateSampled, 6);
  e.EpaSasNo = Pad(s.DateExtracted, 7);
  e.EpaSdgNo = Pad(s.DateAnalysed, 6);
}

// The matrix letter, asked until it is W, S or A.
void AskMatrix(Program& p) { AskMatrixLetter(p, field::kMatrix, p.entry.matrix, "WSA"); }

// The soil window: the percent moisture of a soil sample. Returns the dry-weight factor (1 for other
// matrices).
float AskMoisture(Program& p) {
  if (p.sample.MatrixCode != "S") {
    p.quan.MoistureCorrected = false;
    return 1.0f;
  }
  EntryMemory& m = p.entry;
  ScopedWindow window(p.windows, kShortWindow, {10, 20}, kEntryStyle);
  PrintEntryWindowTitle(p, 21, 32, "SOIL  ANALYSIS");
  p.form.Clear(kMoistureField);
  p.windows.MoveTo(6, 1);
  p.windows.Print("Percent moisture :");
  p.form.Put(kMoistureField, m.moisture);
  double percent = 0.0;
  for (;;) {
    const std::optional<std::string> typed = AskField(p, kMoistureField, kMoistureWidth);
    const std::optional<double> value = ReadNumber(typed ? *typed : m.moisture, NumberKind::Decimal);
    if (!value) {
      // Letters would be taken as no moisture at all, and the report would say "wet weight basis".
      p.form.Refuse("The percent moisture is a number such as 12.5 - type it again.");
      p.form.Put(kMoistureField, m.moisture);
      continue;
    }
    // A sample that is all water has no dry weight to report on: ask again.
    if (*value >= 100.0) {
      p.form.Refuse("The percent moisture must be below 100 - type it again.");
      p.form.Put(kMoistureField, m.moisture);
      continue;
    }
    if (typed) m.moisture = TrimRight(*typed);
    p.form.Put(kMoistureField, m.moisture);
    percent = *value;
    break;
  }
  float factor = 1.0f;
  if (percent > 0.0) {
    p.sample.MoistureText = Pad(m.moisture, 8);
    factor = DryWeightFactor(percent);
    p.quan.MoistureCorrected = true;
  } else {
    p.quan.MoistureCorrected = false;
  }
  return factor;
}

// The air window: result units, sample volume and matrix of an air sample. Returns the air factor
// (1 for other matrices).
float AskAir(Program& p) {
  p.quan.AirVolumeText.clear();
  if (p.sample.MatrixCode != "A") return 1.0f;
  EntryMemory& m = p.entry;
  ScopedWindow window(p.windows, kTallWindow, {9, 4}, kEntryStyle);
  PrintEntryWindowTitle(p, 5, 34, " AIR ANALYSIS ");
  p.form.Clear(kAirUnitsField);
  p.form.Clear(kAirSizeField);
  p.form.Clear(kAirMatrixField);
  p.windows.MoveTo(11, 1);
  p.windows.Print("Result units :");
  p.windows.MoveTo(7, 3);
  p.windows.Print("Sample size (ml) :");
  p.windows.MoveTo(17, 5);
  p.windows.Print("Matrix :");
  p.form.Put(kAirUnitsField, m.airUnits);
  p.form.Put(kAirSizeField, m.airSize);
  p.form.Put(kAirMatrixField, m.airMatrix);

  if (const std::optional<std::string> typed = AskField(p, kAirUnitsField, p.form.Width(kAirUnitsField))) {
    m.airUnits = TrimRight(*typed);
    p.form.Put(kAirUnitsField, m.airUnits);
  }
  p.sample.AirUnits = Pad(m.airUnits, 32);

  for (;;) {
    const std::optional<std::string> typed = AskField(p, kAirSizeField, p.form.Width(kAirSizeField));
    if (!typed) break;
    // Only a positive volume with a usable factor counts.
    const std::optional<double> volume = ReadNumber(*typed, NumberKind::Decimal);
    if (volume && AirFactorOf(*volume) > 0.0f) {
      m.airSize = TrimRight(*typed);
      break;
    }
    p.form.Refuse("The sample size is a volume in ml above 0, such as 500 - type it again.");
    p.form.Put(kAirSizeField, m.airSize);
  }
  p.form.Put(kAirSizeField, m.airSize);
  p.quan.AirVolumeText = Trim(m.airSize);
  const float factor = AirFactorOf(Val(m.airSize));

  if (const std::optional<std::string> typed = AskField(p, kAirMatrixField, p.form.Width(kAirMatrixField))) {
    m.airMatrix = TrimRight(*typed);
    p.form.Put(kAirMatrixField, m.airMatrix);
  }
  p.sample.AirMatrix = Pad(m.airMatrix, 14);
  return factor;
}

// The protocol, as typed.
void AskProtocol(Program& p) {
  EntryMemory& m = p.entry;
  p.form.Put(field::kProtocol, m.protocol);
  if (const std::optional<std::string> typed = AskField(p, field::kProtocol, 30)) {
    m.protocol = *typed;
    p.form.Put(field::kProtocol, m.protocol);
  }
  if (!m.protocol.empty()) p.sample.Protocol = m.protocol;
}

// After a reference file of the sample was reported missing: the name is forgotten, so that a blank
// answer now leads back to the menu.
void ForgetQuanFileName(Program& p) {
  p.entry.fileName = Blanks(8);
  p.form.Note("Type another quan file name, or press Enter alone to go back to the menu.");
}

}  // namespace

EntryOutcome SampleEntry(Program& p) {
  if (p.quan.EpaMode) return DataSheetEntry(p);
  EntryMemory& m = p.entry;
  ContinueAfterFailure(p, [&] {
    p.quan.MoistureCorrected = false;
    p.form.Show(screens::kSampleEntry);
  });
  // What became of the sample before (printed where, or abandoned), until the first field is answered.
  if (!p.pendingNote.empty()) p.form.Note(std::exchange(p.pendingNote, std::string()));
  ContinueAfterFailure(p, [&] { ShowRemembered(p); });
  int pass = 0;
  m.fileName = Blanks(8);

  for (;;) {
    if (pass == 0) {
      m.moisture = kFirstMoisture;
      m.airUnits = kFirstAirUnits;
      m.airSize = kFirstAirSize;
      m.airMatrix = kFirstAirMatrix;
    }
    std::optional<EntryOutcome> end;
    ContinueAfterFailure(p, [&] { end = AskQuanFileName(p, field::kQuanFileName); });
    if (end) return *end;
    if (p.settings.UseCode == 1) ContinueAfterFailure(p, [&] { AskListCode(p); });
    // The method's surrogate file is known with the list code: one missing is told now, and the quan
    // file name is asked again, instead of after the rest of the sample is typed.
    if (ReportIfMissing(p, SurrogateFilePath(p))) {
      ForgetQuanFileName(p);
      continue;
    }
    ContinueAfterFailure(p, [&] { AskTextFields(p); });
    ContinueAfterFailure(p, [&] { AskMatrix(p); });
    ContinueAfterFailure(p, [&] {
      p.sample.NameListFile = Pad(NameListFileName(p.sample.ListCode, p.sample.MatrixCode), 14);
    });
    // The name list is known with the matrix: one missing is told now, and the quan file name is asked
    // again, instead of after the rest of the sample is typed.
    if (ReportIfMissing(p, NameListPath(p))) {
      ForgetQuanFileName(p);
      continue;
    }
    float moistureFactor = 1.0f, airFactor = 1.0f;
    ContinueAfterFailure(p, [&] { moistureFactor = AskMoisture(p); });
    ContinueAfterFailure(p, [&] { airFactor = AskAir(p); });
    ContinueAfterFailure(p, [&] { AskProtocol(p); });
    ContinueAfterFailure(p, [&] {
      // The dilution factor, times the dry-weight factor for soil and the air factor for air.
      const float multiplier =
          p.sample.MatrixCode == "S" ? moistureFactor : p.sample.MatrixCode == "A" ? airFactor : 1.0f;
      p.sample.DilutionText =
          AskDilution(p, field::kSampleDilution, m.sampleDilution, multiplier, p.quan.SampleFactor);
    });
    ContinueAfterFailure(p, [&] {
      AskDilution(p, field::kSurrogateDilution, m.surrogateDilution, 1.0f, p.quan.SurrogateDilution);
      p.quan.SurrogateDilutionText = Trim(m.surrogateDilution);
    });
    bool again = false;
    ContinueAfterFailure(p, [&] { again = AskForChanges(p); });
    if (!again) return EntryOutcome::Accepted;
    ++pass;
  }
}

}  // namespace chemrep
