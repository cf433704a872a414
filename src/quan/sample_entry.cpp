// Asks for the quan file and the sample parameters: client, sample numbers, dates, matrix, dilutions.
#include "quan/inputer.h"

#include <cfloat>
#include <cmath>

#include "shell/chemrep.h"
#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {
namespace {

// Fields of screen 5.
constexpr int kNameField = 1, kFirstTextField = 2, kLastTextField = 9, kMatrixField = 10, kDilutionField = 11,
              kSurrogateField = 12, kProtocolField = 13, kCodeField = 14;
// Fields the soil and air windows borrow while they are open.
constexpr int kMoistureField = 11, kAirUnitsField = 3, kAirSizeField = 4, kAirMatrixField = 5;
constexpr size_t kMoistureWidth = 6;

// What the soil and air windows offer on the first pass of every entry.
constexpr const char* kFirstMoisture = "0";
constexpr const char* kFirstAirUnits = "total nanograms";
constexpr const char* kFirstAirSize = "1000";
constexpr const char* kFirstAirMatrix = "AIR";

// The sample field that text fields 2 to 9 of screen 5 fill, and its width.
struct TextTarget {
  std::string Sample::*field;
  size_t width;
};
constexpr TextTarget kTextTargets[] = {
    {&Sample::BlankFileId, 14},        {&Sample::ClientName, 30},   {&Sample::LabSampleNumber, 14},
    {&Sample::ClientSampleNumber, 24}, {&Sample::DateReceived, 10}, {&Sample::DateSampled, 10},
    {&Sample::DateExtracted, 10},      {&Sample::DateAnalysed, 10},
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

size_t FieldWidth(Program& p, int field) { return CurrentField(p, field).length; }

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
std::optional<std::string> Ask(Program& p, int field, size_t width) {
  std::string text(width, ' ');
  EditField(p, field + kKeepShown, text);
  if (FirstBlank(text, 3)) return std::nullopt;
  return text;
}

// A message window of the normal form, counted while it is open.
void OpenMessageWindow(Program& p, int window, int col, int row) {
  wFGCOLOR(p, TextColor);
  wBGCOLOR(p, TextBack);
  wOPEN(p, window, col, row, 1, TextBack, 2, TextColor, BorderBack);
  ++p.OpenWindowCount;
}

// The soil and air windows: a light grey border (foreground 0 OR background 7) with the title in
// black on light grey on its top line, and light grey text on black inside.
void OpenEntryWindow(Program& p, int window, int col, int row, int titleRow, int titleCol, std::string_view title) {
  wOPEN(p, window, col, row, 1, 0, 2, 0, 7);
  ++p.OpenWindowCount;
  p.con.color = 0x70;
  p.con.PrintAt(titleRow, titleCol, title);
  p.con.color = 0x07;
  wFGCOLOR(p, 7);
  wBGCOLOR(p, 0);
}

void CloseCountedWindow(Program& p) {
  // A failure report in between has already closed every counted window.
  if (p.OpenWindowCount <= 0) return;
  wCLOSE(p);
  --p.OpenWindowCount;
}

void ShowInvalidName(Program& p) {
  p.con.Beep();
  OpenMessageWindow(p, WinSmall, 20, 7);
  wGOTOXY(p, 10, 1);
  wPRINT(p, "Invalid filename");
  wGOTOXY(p, 1, 4);
  wPRINT(p, "  file names require a two letter");
  wGOTOXY(p, 3, 5);
  wPRINT(p, " extention   (ie:  .BN or .VO)");
  wGOTOXY(p, 2, 7);
  wPRINT(p, "please reenter or rename your file");
  wGOTOXY(p, 6, 9);
  wPRINT(p, "Press any key to continue.");
  WaitKey(p);
  CloseCountedWindow(p);
}

// Step 2 of the entry: every field shows what was typed for the last sample.
void ShowRemembered(Program& p) {
  const EntryMemory& m = p.entry;
  PutField(p, kNameField, "");
  for (int k = kFirstTextField; k <= kSurrogateField; ++k)
    PutField(p, k, m.field[static_cast<size_t>(k)].empty() ? Blanks(3) : m.field[static_cast<size_t>(k)]);
  PutField(p, kProtocolField, m.protocol.empty() ? Blanks(30) : m.protocol);
  PutField(p, kCodeField, m.listCode.empty() ? Blanks(2) : m.listCode);
}

// Step 4: the quan file name, asked until one is accepted. nullopt: accepted (a quan file to read, or
// a GC entry); otherwise the entry ends as returned.
std::optional<EntryOutcome> AskQuanFileName(Program& p) {
  EntryMemory& m = p.entry;
  for (;;) {
    p.quan.GcEntryMode = 0;
    const std::optional<std::string> typed = Ask(p, kNameField, FieldWidth(p, kNameField));
    if (typed) PutField(p, kNameField, *typed);  // no characters of an older name stay visible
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
      p.quan.GcEntryMode = 1;
    }
    if (Upper(name).find("BATCH") != std::string::npos) {
      p.quan.BatchMode = 1;
      p.sample.NameListFile = Pad("BATCH.CRP", 14);
      if (ReportIfMissing(p, "BATCH.CRP")) {
        p.quan.BatchMode = 0;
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
    if (!p.quan.GcEntryMode && ReportIfMissing(p, p.settings.QuanDir + TrimRight(name), 0)) continue;
    return std::nullopt;
  }
}

// Step 5: the name-list code typed on its own (UseCode 1).
void AskListCode(Program& p) {
  EntryMemory& m = p.entry;
  for (;;) {
    const std::optional<std::string> typed = Ask(p, kCodeField, 2);
    if (typed) {
      const std::string code = Upper(*typed);
      if (!CodeCanNameFiles(code)) {
        ShowInvalidName(p);
        PutField(p, kCodeField, m.listCode);
        continue;
      }
      p.sample.ListCode = code;
      PutField(p, kCodeField, code);
    } else if (!AllBlank(m.listCode)) {
      p.sample.ListCode = m.listCode;
    }
    // With no code remembered yet, the code of the file name stays.
    m.listCode = p.sample.ListCode;
    return;
  }
}

// Step 6: fields 2 to 9 into the sample header, with the EPA data-sheet copies.
void AskTextFields(Program& p) {
  EntryMemory& m = p.entry;
  for (int k = kFirstTextField; k <= kLastTextField; ++k) {
    std::string& remembered = m.field[static_cast<size_t>(k)];
    if (const std::optional<std::string> typed = Ask(p, k, FieldWidth(p, k))) {
      remembered = Upper(*typed);
      PutField(p, k, remembered);
    }
    const TextTarget& target = kTextTargets[k - kFirstTextField];
    p.sample.*target.field = Pad(remembered, target.width);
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

// Step 7: the matrix letter, asked until it is W, S or A.
void AskMatrix(Program& p) {
  std::string& remembered = p.entry.field[kMatrixField];
  for (;;) {
    std::string text = " ";
    EditField(p, kMatrixField + kKeepShown, text);
    if (text != " ") remembered = Upper(text);
    if (!remembered.empty() && (remembered[0] == 'W' || remembered[0] == 'S' || remembered[0] == 'A')) {
      p.sample.MatrixCode = remembered.substr(0, 1);
      return;
    }
  }
}

// Step 10: the soil window. Returns the dry-weight factor (1 for other matrices).
float AskMoisture(Program& p) {
  if (p.sample.MatrixCode != "S") {
    p.quan.MoistureCorrected = 0;
    return 1.0f;
  }
  EntryMemory& m = p.entry;
  OpenEntryWindow(p, WinShort, 10, 20, 21, 32, "SOIL  ANALYSIS");
  ClearField(p, kMoistureField);
  wGOTOXY(p, 6, 1);
  wPRINT(p, "Percent moisture :");
  PutField(p, kMoistureField, m.moisture);
  double percent = 0.0;
  for (;;) {
    if (const std::optional<std::string> typed = Ask(p, kMoistureField, kMoistureWidth)) {
      m.moisture = TrimRight(*typed);
      PutField(p, kMoistureField, m.moisture);
    }
    percent = Val(m.moisture);
    // A sample that is all water has no dry weight to report on: ask again.
    if (percent < 100.0) break;
  }
  float factor = 1.0f;
  if (percent > 0.0) {
    p.sample.MoistureText = Pad(m.moisture, 8);
    factor = static_cast<float>(1.0 / (1.0 - percent / 100.0));
    p.quan.MoistureCorrected = 1;
  } else {
    p.quan.MoistureCorrected = 0;
  }
  CloseCountedWindow(p);
  return factor;
}

// Step 11: the air window. Returns the air factor (1 for other matrices).
float AskAir(Program& p) {
  if (p.sample.MatrixCode != "A") return 1.0f;
  EntryMemory& m = p.entry;
  OpenEntryWindow(p, WinTall, 9, 4, 5, 34, " AIR ANALYSIS ");
  ClearField(p, kAirUnitsField);
  ClearField(p, kAirSizeField);
  ClearField(p, kAirMatrixField);
  wGOTOXY(p, 11, 1);
  wPRINT(p, "Result units :");
  wGOTOXY(p, 7, 3);
  wPRINT(p, "Sample size (ml) :");
  wGOTOXY(p, 17, 5);
  wPRINT(p, "Matrix :");
  PutField(p, kAirUnitsField, m.airUnits);
  PutField(p, kAirSizeField, m.airSize);
  PutField(p, kAirMatrixField, m.airMatrix);

  if (const std::optional<std::string> typed = Ask(p, kAirUnitsField, FieldWidth(p, kAirUnitsField))) {
    m.airUnits = TrimRight(*typed);
    PutField(p, kAirUnitsField, m.airUnits);
  }
  p.sample.AirUnits = Pad(m.airUnits, 32);

  if (const std::optional<std::string> typed = Ask(p, kAirSizeField, FieldWidth(p, kAirSizeField))) {
    // Only a positive volume with a usable factor counts; anything else keeps the size offered.
    if (AirFactorOf(Val(*typed)) > 0.0f) m.airSize = TrimRight(*typed);
  }
  PutField(p, kAirSizeField, m.airSize);
  const float factor = AirFactorOf(Val(m.airSize));

  if (const std::optional<std::string> typed = Ask(p, kAirMatrixField, FieldWidth(p, kAirMatrixField))) {
    m.airMatrix = TrimRight(*typed);
    PutField(p, kAirMatrixField, m.airMatrix);
  }
  p.sample.AirMatrix = Pad(m.airMatrix, 14);
  CloseCountedWindow(p);
  return factor;
}

// Step 12: the protocol, as typed.
void AskProtocol(Program& p) {
  EntryMemory& m = p.entry;
  PutField(p, kProtocolField, m.protocol);
  if (const std::optional<std::string> typed = Ask(p, kProtocolField, 30)) {
    m.protocol = *typed;
    PutField(p, kProtocolField, m.protocol);
  }
  if (!m.protocol.empty()) p.sample.Protocol = m.protocol;
}

// Steps 13 and 14: a dilution factor, asked until it is a number above 0 whose factor, times
// multiplier (the dry-weight or air factor), is usable. Returns its text; factor receives the product.
std::string AskDilution(Program& p, int field, float multiplier, float& factor) {
  std::string& remembered = p.entry.field[static_cast<size_t>(field)];
  for (;;) {
    if (const std::optional<std::string> typed = Ask(p, field, FieldWidth(p, field))) {
      remembered = *typed;
      PutField(p, field, remembered);
    }
    // Zero, text that is no number, negative factors (which would turn every result negative) and
    // factors outside the single-precision range are asked again.
    factor = FactorOf(Val(remembered), multiplier);
    if (factor > 0.0f) return Pad(remembered, 8);
  }
}

// Step 15: true for "Y" (go over the entries again), false for "N".
bool AskForChanges(Program& p) {
  p.con.color = 0x07;
  p.con.PrintAt(25, 50, "Any changes (y/n) ");
  return WaitForLetter(p, "YN") == 'Y';
}

}  // namespace

std::optional<std::string> ListCodeOfName(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return Upper(Pad(name.substr(dot + 1, 2), 2));
}

EntryOutcome SampleEntry(Program& p) {
  if (p.quan.EpaMode) {
    // The Form I data sheet entry (screen 3) is not part of this version.
    ReportError(p, kNotImplemented);
    return EntryOutcome::Ended;
  }
  EntryMemory& m = p.entry;
  ContinueAfterFailure(p, [&] {
    p.quan.MoistureCorrected = 0;
    ShowScreen(p, 5);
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
      p.sample.DilutionText = AskDilution(p, kDilutionField, multiplier, p.quan.SampleFactor);
    });
    ContinueAfterFailure(p, [&] { AskDilution(p, kSurrogateField, 1.0f, p.quan.SurrogateDilution); });
    bool again = false;
    ContinueAfterFailure(p, [&] { again = AskForChanges(p); });
    if (!again) return EntryOutcome::Accepted;
    ++pass;
  }
}

}  // namespace chemrep
