// The instrument's quantitation report of a run (a quan file) as the program holds it: the run's header
// and one entry per compound line, with the amount the analyst may correct on the review screen.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/name_list.h"
#include "text/number.h"

namespace chemrep {

// One compound line of the quan file (69 characters of text in all). The compound number and the
// amount are read as numbers once, when their texts are set.
struct QuanEntry {
  NumberText Number{"   "};           // 3
  std::string Code = "    ";           // 4
  std::string Name = std::string(30, ' ');
  std::string Scan = "     ";          // 5
  std::string RetTime = "      ";      // 6
  std::string Response = std::string(10, ' ');
  NumberText Amount{std::string(9, ' ')};
  std::string Qualifier = "  ";        // 2
  bool ChangedOnReview = false;        // the analyst changed the amount or qualifier on the review screen
};

// What the header lines of the run say; nothing where no line says it (the sample keeps its own).
struct QuanRunHeader {
  std::optional<std::string> RunFileName;     // 12, from "FILE:"
  std::optional<std::string> DateAnalysed;    // 8, from the date and time line
  std::optional<std::string> AnalysisTime;    // 8
  std::optional<std::string> QuanSampleName;  // 14, from "SAMPLE:"
};

// The compounds of a run, in the order of the file; with matching by compound code, in the order of
// the name list. Compound r of the name list (counted from 1) matches the entry whose Number is r.
struct QuanTable {
  QuanRunHeader header;
  std::vector<QuanEntry> entries;  // at most 120: those a compound line or an amount line filled
  int count = 0;                   // the entries of the compounds (the review screen shows these)
  int compoundLines = 0;           // compound lines the file held (0: the file has no compound table)
  int amountLines = 0;             // amount lines the file held (fewer than compoundLines: the file is cut short)

  // Entry i (from 0); an entry past those filled is blank and matches no compound.
  const QuanEntry& At(size_t i) const;
  // The names section lists compounds that the amount table has no row for: a file copied while the
  // instrument was still writing it, whose missing compounds would read as not found.
  bool CutShort() const { return amountLines < compoundLines; }
};

// How the compound lines are matched with the name list.
struct QuanMatch {
  bool byCode = false;  // by compound code: the lines fill a table in the name list's order
};

// Reads the bytes of a quan file (`path` names it in a refusal). Its compound lines come in two
// layouts ("NO  NAME" and "NO     CAS #      NAME"), their amounts after "%TOT"; with byCode the
// compound code is read too. A file of more than 120 compound or amount lines is refused (LabFault).
QuanTable ParseQuanFile(std::string_view bytes, const QuanMatch& match, const std::string& path);
// The same into `table`, whatever it held: the room of its entries' texts is used again (a batch reads
// thousands of files). Equal to ParseQuanFile's value.
void ParseQuanFileInto(QuanTable& table, std::string_view bytes, const QuanMatch& match, const std::string& path);

// One entry per record of the name list, for amounts typed by the analyst: the record number, code and
// name, an amount of 0. A list of more than 120 records is refused (LabFault) naming `listPath`.
QuanTable FillFromNameList(const NameList& list, const std::string& listPath);

// The lines of a quan file read by code, as the name list's entries: each compound of the list takes
// the scan, time, response and amount of the first line that carries its compound code. The header
// and the count of compound lines stay those of the file.
QuanTable MatchByCode(const QuanTable& lines, const NameList& list, const std::string& listPath);

}  // namespace chemrep
