// The EPA Form III, matrix spike/matrix spike duplicate recovery: the spiked sample's EPA number, the
// MS table and the MSD table with the laboratory's QC limits, "*" beside every value outside them, and
// how many were outside.
#pragma once
#include <string>

#include "core/printer_stream.h"
#include "lab/form_three_flags.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// Everything a Form III prints.
struct FormIIIInput {
  const EpaFields& epa;             // the contract header: lab name, contract, codes, level
  const std::string& epaSampleNo;   // the spiked sample, as typed
  const std::string& fractionType;  // "V" volatile, "B" semivolatile, "G" GC
  const std::string& matrixCode;    // "W", "S" or "A"
  const FormIIIResults& results;
  const PrinterCodeTable& codes;
};

// The line width of the form.
constexpr int kFormIIIWidth = 80;

// The compounds one page lists in each of its two tables.
constexpr int kFormIIICompoundsPerPage = 15;

// The pages of the form at a line width of 80, each ending with a form feed: each page the header and
// both tables with the next 15 compounds (one page when there are none), the tables' room filled so
// that the footer stands on the same line of every page, and on the last page the counts outside the
// limits and the comment of the MS/MSD page.
std::string RenderFormIII(const FormIIIInput& in);

// How many pages the form has for this many compounds.
int FormIIIPages(size_t compounds);

// The form's number and title for a fraction and matrix: "3A" and "WATER VOLATILE MATRIX SPIKE/MATRIX
// SPIKE DUPLICATE RECOVERY"; 3B soil volatile, 3C water semivolatile, 3D soil semivolatile; "3" and
// no matrix or fraction word where the form has no number of its own.
struct FormIIITitle {
  std::string number;
  std::string title;
  std::string label;  // the page label: "FORM III VOA", "FORM III SV", "FORM III"
};
FormIIITitle FormIIITitleOf(const std::string& fractionType, const std::string& matrixCode);

// The concentration units the form heads its columns with: "ug/L" for water and air, "ug/Kg" for soil.
std::string FormIIIUnits(const std::string& matrixCode);

}  // namespace chemrep
