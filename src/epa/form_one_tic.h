// The EPA Form I sheet of tentatively identified compounds (1E volatiles, 1F semivolatiles): the
// header of the sample's data sheet, the number of TICs found and their table.
#pragma once
#include <string>
#include <vector>

#include "core/printer_stream.h"
#include "epa/form_one.h"
#include "lab/sample_parameters.h"
#include "lab/tic_estimate.h"

namespace chemrep {

// What the sheet prints: the sample's data-sheet values, its fraction, its TICs estimated, the mask
// their concentrations are printed with, and the printer codes.
struct FormITicInput {
  const EpaFields& epa;
  const std::string& fractionType;
  const std::vector<TicResult>& tics;
  const std::string& mask;
  const PrinterCodeTable& codes;
};

// The sheet's one page at a line width of 100, ending with a form feed: the data sheet's header under
// the title of TICs, "Number TICs found:", a row per TIC (CAS number, name, retention time, estimated
// concentration, Q), the table closed and the page filled to 30 rows, and the label FORM I VOA-TIC.
std::string RenderFormITic(const FormITicInput& in);

// The title lines of the sheet for a fraction type: the data sheet's title, "TENTATIVELY IDENTIFIED
// COMPOUNDS" under it, and the form number 1E (volatiles) or 1F (semivolatiles).
DataSheetTitle FormITicTitle(const std::string& fractionType);

}  // namespace chemrep
