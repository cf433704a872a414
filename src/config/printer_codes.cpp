// The printer control codes: PRINTER.CFG lines of decimal byte values, loaded at start-up and edited here.
#include "config/printcfg.h"

#include "platform/files.h"
#include "shell/program.h"

namespace chemrep {

std::optional<std::string> ConvertPrinterLine(std::string_view line) {
  const std::string text = TrimRight(line);
  if (text == "NONE") return std::string("NONE");
  std::string code;
  std::string number;
  auto append = [&]() -> bool {
    // Only a number that rounds to a byte value is a code; a huge one must not be squeezed into one.
    const double v = Val(number);
    if (!(v >= -0.5 && v <= 255.5)) return false;
    const long value = RoundHalfEven(v);
    if (value < 0 || value > 255) return false;
    code += static_cast<char>(value);
    number.clear();
    return true;
  };
  for (char c : text) {
    if (c == ',') {
      if (!append()) return std::nullopt;
    } else {
      number += c;
    }
  }
  if (!number.empty() && !append()) return std::nullopt;
  return code;
}

PrinterLoad LoadPrinterCodes(Program& p) {
  PrinterLoad result;
  for (size_t k = 1; k <= 11; ++k) p.PrinterCodes[k].clear();  // a missing file leaves no code behind
  if (!CanRead("PRINTER.CFG")) {
    result.missing = true;
    return result;
  }
  const std::vector<std::string> lines = ReadTextLines("PRINTER.CFG");
  for (size_t k = 1; k <= 11; ++k) {
    std::string& entry = p.PrinterCodes[k];
    entry.clear();
    if (k > lines.size()) continue;
    if (auto code = ConvertPrinterLine(lines[k - 1])) {
      entry = *code;
    } else {
      result.refusedLines.push_back(static_cast<int>(k));
    }
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  }
  return result;
}

namespace {

const std::string kDots(35, '.');
constexpr int kRefusedRow = 24, kRefusedCol = 14;
const std::string kRefusedText = "Each code is a list of numbers from 0 to 255 - type it again";

void ShowLine(Program& p, int k) { PutField(p, k, p.printerLines[static_cast<size_t>(k)] + kDots); }

}  // namespace

void PrinterScreen(Program& p) {
  if (CanRead("PRINTER.CFG")) {
    // The screen shows what the file holds: a line missing from it is an empty line.
    const std::vector<std::string> lines = ReadTextLines("PRINTER.CFG");
    for (size_t k = 1; k <= 11; ++k) p.printerLines[k] = k <= lines.size() ? TrimRight(lines[k - 1]) : "";
  }
  ShowScreen(p, 21);
  for (int k = 1; k <= 11; ++k) ShowLine(p, k);

  for (int k = 1; k <= 11; ++k) {
    std::string& line = p.printerLines[static_cast<size_t>(k)];
    for (;;) {
      const std::string answer = TrimRight(EditField(p, k + kKeepShown, 30));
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
  if (WaitForLetter(p, "YN") == 'Y') {
    std::string file;
    for (size_t k = 1; k <= 11; ++k) file += p.printerLines[k] + "\r\n";
    // A failure here reaches the main menu's trap; the old file stays whole.
    WriteFileAtomic("PRINTER.CFG", file);
  }
  // The edited codes are used for the rest of the run, saved or not.
  for (size_t k = 1; k <= 11; ++k) p.PrinterCodes[k] = ConvertPrinterLine(p.printerLines[k]).value_or("");
}

}  // namespace chemrep
