// Asks for the quan file and the sample parameters: client, sample numbers, dates, matrix, dilutions.
#include "quan/sample_entry.h"

#include <cfloat>
#include <cmath>

#include "core/batch_list.h"
#include "core/error_window.h"
#include "core/program.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"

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

// A typed list code names reference files (NAMES.xxW, SURROGAT.xx): no path separator or control
// character may take it out of the files directory.
bool CodeCanNameFiles(std::string_view code) {
  for (char c : code) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || b < 32 || b == 127) return false;
  }
  return true;
}

// Factors are single-precision reals. The factor of a typed number times the factor it is applied
// with, or 0 when that is no finite single-precision value above 0 (a number at or below 0, one
// past the single-precision range, or one so small that it becomes 0): such a factor would print
// every result as an overflow or as 0.
float FactorOf(double value, float multiplier = 1.0f) {
  if (!(value > 0.0) || value > FLT_MAX) return 0.0f;
  const float factor = static_cast<float>(value) * multiplier;
  return std::isfinite(factor) ? factor : 0.0f;
}

// The air factor of a sample volume in ml (1000 / volume), 0 when it is no usable factor.
float AirFactorOf(double volume) {
  if (!(volume > 0.0) || volume > FLT_MAX) return 0.0f;
  const float factor = 1000.0f / static_cast<float>(volume);
  return std::isfinite(factor) && factor > 0.0f ? factor : 0.0f;
}

// Edits a field that shows its remembered value; the answer, or nullopt when nothing was typed (an
// answer whose first three characters are blanks).
std::optional<std::string> Ask(Program& p, FieldId field, size_t width) {
  std::string text = p.form.EditKeepingShown(field, width);
  if (FirstBlank(text, 3)) return std::nullopt;
  return text;
}

// The title of the soil and air windows, in black on light grey on the window's top line (the window
// itself has a light grey border and light grey text on black inside).
void PrintEntryWindowTitle(Program& p, int row, int col, std::string_view title) {
  p.con.color = 0x70;
  p.con.PrintAt(row, col, title);
  p.con.color = 0x07;
}

void ShowInvalidName(Program& p) {
  p.con.Beep();
  ScopedWindow window(p.windows, kSmallWindow, {20, 7}, kMessageStyle);
  p.windows.MoveTo(10, 1);
  p.windows.Print("Invalid filename");
  p.windows.MoveTo(1, 4);
  p.windows.Print("  file names require a two letter");
  p.windows.MoveTo(3, 5);
  p.windows.Print(" extention   (ie:  .BN or .VO)");
  p.windows.MoveTo(2, 7);
  p.windows.Print("please reenter or rename your file");
  p.windows.MoveTo(6, 9);
  p.windows.Print("Press any key to continue.");
  p.con.WaitKey();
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

// The quan file name, asked until one is accepted. nullopt: accepted (a quan file to read, or a GC
// entry); otherwise the entry ends as returned.
std::optional<EntryOutcome> AskQuanFileName(Program& p) {
  EntryMemory& m = p.entry;
  for (;;) {
    p.quan.GcEntryMode = false;
    const std::optional<std::string> typed = Ask(p, field::kQuanFileName, p.form.Width(field::kQuanFileName));
    if (typed) p.form.Put(field::kQuanFileName, *typed);  // no characters of an older name stay visible
    const std::string name = typed ? Upper(*typed) : m.fileName;
    p.sample.QuanFileName = Pad(name, 14);
    m.fileName = name;

    bool accepted = false;
    if (const std::optional<std::string> code = ListCodeOfName(name)) {
      if (!CodeCanNameFiles(*code)) {
        // The code names reference files: it must not lead out of the files directory.
        ShowInvalidName(p);
        m.fileName = Blanks(8);
        continue;
      }
      p.sample.ListCode = *code;
      accepted = true;
    }
    if (name.find("GC.") != std::string::npos) {
      accepted = true;
      p.quan.GcEntryMode = true;
    }
    if (Upper(name).find("BATCH") != std::string::npos) {
      p.quan.BatchMode = true;
      p.sample.NameListFile = Pad(kBatchFileName, 14);
      if (ReportIfMissing(p, kBatchFileName)) {
        p.quan.BatchMode = false;
        continue;
      }
      return EntryOutcome::Batch;
    }
    if (!accepted) {
      if (FirstBlank(name, 3)) return EntryOutcome::Ended;
      ShowInvalidName(p);
      m.fileName = Blanks(8);  // a blank answer now ends the entry
      continue;
    }
    if (!p.quan.GcEntryMode && ReportIfMissing(p, p.settings.QuanDir + TrimRight(name), FileKind::Quan)) continue;
    return std::nullopt;
  }
}

// The name-list code typed on its own, for laboratories that match compounds by code.
void AskListCode(Program& p) {
  EntryMemory& m = p.entry;
  for (;;) {
    const std::optional<std::string> typed = Ask(p, field::kListCode, 2);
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
    if (const std::optional<std::string> typed = Ask(p, t.field, p.form.Width(t.field))) {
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
void AskMatrix(Program& p) {
  std::string& remembered = p.entry.matrix;
  for (;;) {
    std::string text = " ";
    p.form.EditKeepingShown(field::kMatrix, text);
    if (text != " ") remembered = Upper(text);
    if (!remembered.empty() && (remembered[0] == 'W' || remembered[0] == 'S' || remembered[0] == 'A')) {
      p.sample.MatrixCode = remembered.substr(0, 1);
      return;
    }
  }
}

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
    if (const std::optional<std::string> typed = Ask(p, kMoistureField, kMoistureWidth)) {
      m.moisture = TrimRight(*typed);
      p.form.Put(kMoistureField, m.moisture);
    }
    percent = Val(m.moisture);
    // A sample that is all water has no dry weight to report on: ask again.
    if (percent < 100.0) break;
  }
  float factor = 1.0f;
  if (percent > 0.0) {
    p.sample.MoistureText = Pad(m.moisture, 8);
    factor = static_cast<float>(1.0 / (1.0 - percent / 100.0));
    p.quan.MoistureCorrected = true;
  } else {
    p.quan.MoistureCorrected = false;
  }
  return factor;
}

// The air window: result units, sample volume and matrix of an air sample. Returns the air factor
// (1 for other matrices).
float AskAir(Program& p) {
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

  if (const std::optional<std::string> typed = Ask(p, kAirUnitsField, p.form.Width(kAirUnitsField))) {
    m.airUnits = TrimRight(*typed);
    p.form.Put(kAirUnitsField, m.airUnits);
  }
  p.sample.AirUnits = Pad(m.airUnits, 32);

  if (const std::optional<std::string> typed = Ask(p, kAirSizeField, p.form.Width(kAirSizeField))) {
    // Only a positive volume with a usable factor counts; anything else keeps the size offered.
    if (AirFactorOf(Val(*typed)) > 0.0f) m.airSize = TrimRight(*typed);
  }
  p.form.Put(kAirSizeField, m.airSize);
  const float factor = AirFactorOf(Val(m.airSize));

  if (const std::optional<std::string> typed = Ask(p, kAirMatrixField, p.form.Width(kAirMatrixField))) {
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
  if (const std::optional<std::string> typed = Ask(p, field::kProtocol, 30)) {
    m.protocol = *typed;
    p.form.Put(field::kProtocol, m.protocol);
  }
  if (!m.protocol.empty()) p.sample.Protocol = m.protocol;
}

// A dilution factor, asked until it is a number above 0 whose factor, times multiplier (the
// dry-weight or air factor), is usable. Returns its text; factor receives the product.
std::string AskDilution(Program& p, FieldId field, std::string& remembered, float multiplier, float& factor) {
  for (;;) {
    if (const std::optional<std::string> typed = Ask(p, field, p.form.Width(field))) {
      remembered = *typed;
      p.form.Put(field, remembered);
    }
    // Zero, text that is no number, negative factors (which would turn every result negative) and
    // factors outside the single-precision range are asked again.
    factor = FactorOf(Val(remembered), multiplier);
    if (factor > 0.0f) return Pad(remembered, 8);
  }
}

// True for "Y" (go over the entries again), false for "N".
bool AskForChanges(Program& p) {
  p.con.color = 0x07;
  p.con.PrintAt(25, 50, "Any changes (y/n) ");
  return WaitForLetter(p.con, "YN") == 'Y';
}

}  // namespace

std::optional<std::string> ListCodeOfName(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return Upper(Pad(name.substr(dot + 1, 2), 2));
}

EntryOutcome SampleEntry(Program& p) {
  if (p.quan.EpaMode) {
    // The Form I data sheet entry is not part of this version.
    ReportError(p, Failure(kNotImplemented, "EPA data sheet entry"));
    return EntryOutcome::Ended;
  }
  EntryMemory& m = p.entry;
  ContinueAfterFailure(p, [&] {
    p.quan.MoistureCorrected = false;
    p.form.Show(screens::kSampleEntry);
  });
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
    ContinueAfterFailure(p, [&] { end = AskQuanFileName(p); });
    if (end) return *end;
    if (p.settings.UseCode == 1) ContinueAfterFailure(p, [&] { AskListCode(p); });
    ContinueAfterFailure(p, [&] { AskTextFields(p); });
    ContinueAfterFailure(p, [&] { AskMatrix(p); });
    ContinueAfterFailure(p, [&] {
      p.sample.NameListFile = Pad("NAMES." + p.sample.ListCode + (p.sample.MatrixCode == "S" ? "S" : "W"), 14);
    });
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
    });
    bool again = false;
    ContinueAfterFailure(p, [&] { again = AskForChanges(p); });
    if (!again) return EntryOutcome::Accepted;
    ++pass;
  }
}

}  // namespace chemrep
