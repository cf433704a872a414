// Printer control codes: PRINTER.CFG at start-up, the conversion of its lines, the printer screen.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

struct Program;

// Converts one PRINTER.CFG line, decimal byte values separated by commas, into code bytes ("NONE"
// stays the text NONE, an empty line is no code); nullopt when a piece is not a number from 0 to 255.
std::optional<std::string> ConvertPrinterLine(std::string_view line);
// Loads PRINTER.CFG from the current directory into p.PrinterCodes. A refused line leaves its entry empty.
struct PrinterLoad {
  bool missing = false;
  std::vector<int> refusedLines;  // the file's lines (from 1) that are not lists of numbers from 0 to 255
};
PrinterLoad LoadPrinterCodes(Program& p);
// The printer codes screen of the configuration menu.
void PrinterScreen(Program& p);

}  // namespace chemrep
