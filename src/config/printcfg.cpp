// The printer control codes: PRINTER.CFG lines of decimal byte values, loaded at start-up and edited here.
#include "config/printcfg.h"

#include "platform/files.h"
#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

// Turns decimal lists into raw printer bytes: the loader passes each of the first eleven lines
// through the converter, stores the result in the program's code table and reports the numbers of
// refused lines.
std::optional<std::string> ConvertPrinterLine(std::string_view line) {
  const std::string text = TrimRight(line);
  if (text == "NONE") return std::string("NONE");
  std::string code;
  std::string number;
  auto append = [&]() -> bool {
    const long value = RoundHalfEven(Val(number));
    // The range check comes before the cast, which would otherwise wrap 256 to byte 0.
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
  // The last number has no comma after it; "27,69" and "27,69," both give two bytes.
  if (!number.empty() && !append()) return std::nullopt;
  return code;
}

PrinterLoad LoadPrinterCodes(Program& p) {
  PrinterLoad result;
  if (!CanRead("PRINTER.CFG")) {
    result.missing = true;
    return result;
  }
  const std::vector<std::string> lines = ReadTextLines("PRINTER.CFG");
  // Line k fills entry k, so entry 0 stays untouched; entries past the file's end are left empty.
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

void PrinterScreen(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
