// How a laboratory reports: J values, CAS numbers, the U/J cutoff, one or two columns and the rest of
// the report settings as values, with the EPA data sheet's own rules applied where it has them.
#pragma once

namespace chemrep {

// Where the CAS number stands in the report's rows: "Y" gives the one-column lead room for it, "N" leaves
// it out of the right column; a settings file edited by hand may hold anything else, which does neither.
enum class CasColumn { Wide, Plain, Omitted };

struct ReportOptions {
  // The computation.
  bool casNumbers = false;   // results carry their CAS numbers
  bool jValues = true;       // false: U and J results are reported ND at the sample's detection limit
  float cutoff = 0.5f;       // a fraction of the MDL: amounts below it are U, between it and the MDL J
  // The printed report.
  bool formI = false;             // the EPA Form I data sheet in place of the laboratory's report
  bool twoColumns = true;         // compressed pitch, the targets in two columns
  bool printSurrogates = true;    // the surrogate recoveries are printed
  bool surrogatesOff = false;     // the setting says "N": no surrogate heading either
  CasColumn casColumn = CasColumn::Plain;
  bool footerNd = false;          // the footnote explains ND rather than U and J
  bool printDilution = false;
  bool printMoisture = false;
  int linesPerPage = 40;
};

}  // namespace chemrep
