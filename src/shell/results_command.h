// `chemrep results` finds stored results again; `chemrep store import` brings a laboratory's archived
// surrogate hold files into the results database.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/results_store.h"

namespace chemrep {

// chemrep results [--sample LABNO] [--client-sample ID] [--compound NAME|CAS] [--code XX] [--since DATE]
// [--until DATE] [--format table|csv|json] [--database DB] [--files DIR]: the compound results of the
// stored reports that match every condition given; exit 0 with rows, 1 with none or a database that
// cannot be read, 2 for a refused command line.
int RunResultsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// chemrep store import [--database DB] [--files DIR]: every archived hold file SR<digits>.<code> of the
// reference-file directory kept in the database once; a file kept before adds nothing.
int RunStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Keeps the archived hold files of filesDir in the store, saying on out what each added; a file kept
// before adds nothing. Throws a StoreFailure or a Failure (a file that cannot be read).
void ImportArchivedHoldFiles(ResultsStore& store, const std::string& filesDir, std::ostream& out);

// The found results in a format: "table" (columns for a terminal), "csv" (RFC 4180, a header row) or
// "json" (an array of objects).
std::string FormatFoundResults(const std::vector<FoundResult>& rows, const std::string& format);

}  // namespace chemrep
