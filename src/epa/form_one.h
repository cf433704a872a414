// The EPA Form I organics data sheet pages that the quantitation report prints in EPA mode.
#pragma once
#include <string>
#include <string_view>

#include "core/printer_stream.h"
#include "lab/results.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// What a data sheet prints: the sample's data-sheet fields and header, its results, the printer codes.
struct FormISheet {
  const EpaFields& epa;
  const Sample& header;
  const Results& results;
  const PrinterCodeTable& codes;
};

// The printer's line width on a data sheet.
constexpr int kDataSheetWidth = 100;

// The title lines of a data sheet: the form's number line (77 characters, "EPA SAMPLE NO." at its end),
// its title (62) and the line under the title (60, blank on Form I).
struct DataSheetTitle {
  std::string numberLine;
  std::string title;
  std::string subtitle = {};
};
// Those of Form I for a fraction type: 1A volatiles, 1 semivolatiles and GC.
DataSheetTitle FormITitle(const std::string& fractionType);

// The top of a data sheet page at a line width of 100, as Form I and the sheet of TICs print it: the
// title lines, the boxed EPA sample number and the data-sheet values down to the dilution factor (the
// fields of the fraction: a column for volatiles, extraction, GPC cleanup and pH for the others).
void PrintDataSheetTop(PrinterStream& lpt, const EpaFields& epa, const std::string& fractionType,
                       const PrinterCodeTable& codes, const DataSheetTitle& title);

// The header block of one Form I page (the boxed EPA sample number and the data-sheet values), at a
// line width of 100.
void PrintFormIHeader(PrinterStream& lpt, const FormISheet& sheet);
// One table row for reported compound `entry` (counted from 1).
void PrintFormILine(PrinterStream& lpt, const FormISheet& sheet, int entry);
// Closes the table, fills the page to 35 body lines, prints the page label and the form feed.
void PrintFormIFooter(PrinterStream& lpt, const FormISheet& sheet, int linesPrinted, int page, int pageCount);

// The CAS cell of a table row: the number without leading blanks, then dashes, 16 characters.
std::string FormICasCell(std::string_view casNumber);
// The name cell of a table row: the name without trailing blanks, then underscores, 29 characters.
std::string FormINameCell(std::string_view compoundName);

}  // namespace chemrep
