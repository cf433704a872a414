// `chemrep results` finds stored results again; `chemrep store import` brings a laboratory's archived
// surrogate hold files into the results database.
#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/results_store.h"

namespace chemrep {

// The database and reference-file directory options every database command takes.
struct DatabaseOptions {
  std::optional<std::string> database;
  std::optional<std::string> filesDir;
};

// Takes --database or --files at args[i] (and its value); false when args[i] is neither. why says what
// is wrong with a value that is missing.
bool TakeDatabaseOption(const std::vector<std::string>& args, size_t& i, DatabaseOptions& o, std::string& why);

// The directory of the reference files: --files, else FilesDir of CHEMREP.CFG here, else here.
std::string FilesDirectory(const DatabaseOptions& o);

// The laboratory's results database for a command; nothing (and why in err, after "chemrep <command>: ")
// when there is none. A query (mayCreate false) never makes a database file.
std::unique_ptr<ResultsStore> OpenForCommand(const DatabaseOptions& o, const char* command, std::ostream& err,
                                             bool mayCreate);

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
