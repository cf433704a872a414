// The printer control codes: PRINTER.CFG lines of decimal byte values, loaded at start-up and edited here.
#include "config/printer_codes.h"

#include <array>

#include "core/audit_log.h"
#include "core/program.h"
#include "platform/files.h"
#include "screen/key_reader.h"
#include "screens/screen_ids.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/typed_number.h"

namespace chemrep {

std::optional<std::string> ConvertPrinterLine(std::string_view line) {
  const std::string text = TrimRight(line);
  if (text == "NONE") return std::string("NONE");
  std::string code;
  // Each number between the commas becomes one byte. Letters, or nothing between two commas, are no
  // byte value: sending them as a 0 byte would give the printer a code nobody typed.
  auto append = [&](std::string_view number) -> bool {
    const std::optional<double> v = ReadNumber(number, NumberKind::Decimal);
    // Only a number that rounds to a byte value is a code; a huge one must not be squeezed into one.
    if (!v || !(*v >= -0.5 && *v <= 255.5)) return false;
    const long value = RoundHalfEven(*v);
    if (value < 0 || value > 255) return false;
    code += static_cast<char>(value);
    return true;
  };
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view rest = std::string_view(text).substr(start);
    const std::string_view number = rest.substr(0, comma == std::string::npos ? rest.size() : comma - start);
    if (comma == std::string::npos) {
      // A closing comma adds no byte.
      if (!number.empty() && !append(number)) return std::nullopt;
      return code;
    }
    if (!append(number)) return std::nullopt;
    start = comma + 1;
  }
}

PrinterLoad LoadPrinterCodes(Program& p) {
  PrinterLoad result;
  for (std::string& entry : p.PrinterCodes) entry.clear();  // a missing file leaves no code behind
  if (!CanRead("PRINTER.CFG")) {
    result.missing = true;
    return result;
  }
  // Line k + 1 of the file holds code k.
  const std::vector<std::string> lines = ReadTextLines("PRINTER.CFG");
  for (int k = 0; k < kPrinterCodeCount; ++k) {
    std::string& entry = p.PrinterCodes[k];
    entry.clear();
    if (static_cast<size_t>(k) >= lines.size()) continue;
    if (auto code = ConvertPrinterLine(lines[k])) {
      entry = *code;
    } else {
      result.refusedLines.push_back(k + 1);
    }
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  }
  return result;
}

namespace {

// The printer screen's fields, one for each code.
constexpr std::array<FieldId, kPrinterCodeCount> kCodeFields = {
    fields::printer_codes::kBell,          fields::printer_codes::kLineFeed,
    fields::printer_codes::kFormFeed,      fields::printer_codes::kCompressed,
    fields::printer_codes::kDoubleWidth,   fields::printer_codes::kUnderlineOn,
    fields::printer_codes::kUnderlineOff,  fields::printer_codes::kEmphasizedOn,
    fields::printer_codes::kEmphasizedOff, fields::printer_codes::kTenCpi,
    fields::printer_codes::kReset,
};

const std::string kDots(35, '.');
constexpr int kRefusedRow = 24, kRefusedCol = 14;
const std::string kRefusedText = "Each code is a list of numbers from 0 to 255 - type it again";

void ShowLine(Program& p, int k) { p.form.Put(kCodeFields[k], p.printerLines[k] + kDots); }

}  // namespace

void PrinterScreen(Program& p) {
  if (CanRead("PRINTER.CFG")) {
    // The screen shows what the file holds: a line missing from it is an empty line.
    const std::vector<std::string> lines = ReadTextLines("PRINTER.CFG");
    for (int k = 0; k < kPrinterCodeCount; ++k)
      p.printerLines[k] = static_cast<size_t>(k) < lines.size() ? TrimRight(lines[k]) : "";
  }
  p.form.Show(screens::kPrinterCodes);
  for (int k = 0; k < kPrinterCodeCount; ++k) ShowLine(p, k);

  for (int k = 0; k < kPrinterCodeCount; ++k) {
    std::string& line = p.printerLines[k];
    for (;;) {
      const std::string answer = TrimRight(p.form.EditKeepingShown(kCodeFields[k], 30));
      // A single character (or nothing) keeps the line as it was.
      if (answer.size() < 2) break;
      const std::string typed = Upper(answer);
      if (ConvertPrinterLine(typed)) {
        line = typed;
        break;
      }
      // A number that is no byte value cannot be sent: say so and ask for the line again.
      p.con.Beep();
      ShowLine(p, k);
      p.con.Write(kRefusedRow - 1, kRefusedCol - 1, kRefusedText, 0x0F);
    }
    p.con.Fill(kRefusedRow - 1, 0, kCols, ' ', 0x07);
    ShowLine(p, k);
  }

  p.con.PrintAt(22, 20, "Update printer configuration file (Y/N)");
  if (WaitForLetter(p.con, "YN") == 'Y') {
    std::string file;
    for (const std::string& text : p.printerLines) file += text + "\r\n";
    // A failure here reaches the main menu's trap; the old file stays whole.
    WriteFileAtomicRecorded(p, "printer codes", "PRINTER.CFG", file);
  }
  // The edited codes are used for the rest of the run, saved or not.
  for (int k = 0; k < kPrinterCodeCount; ++k) p.PrinterCodes[k] = ConvertPrinterLine(p.printerLines[k]).value_or("");
}

}  // namespace chemrep
