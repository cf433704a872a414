// Chooses the laboratory's results database from what the analyst named: its own file, another SQLite
// file, a PostgreSQL server, or none.
#include "store/results_store.h"

#include <cstdlib>

#include "store/postgres_store.h"
#include "store/sqlite_store.h"

namespace chemrep {
namespace {

// A text shorter than the start gives a shorter substr and compares unequal, so no length check is
// needed. Case counts.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// At least one character other than a slash must stand before the ending: "a.db" passes, while
// ".db" and "lab/.db" do not, having no name before the ending.
bool EndsWithDb(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view end = path.substr(path.size() - 3);
  return path[path.size() - 4] != '/' && (end == ".db" || end == ".DB" || end == ".Db" || end == ".dB");
}

bool PostgresUri(std::string_view named) { return StartsWith(named, "postgresql://") || StartsWith(named, "postgres://"); }

// A URI with the password of its user part and of its query taken out.
std::string UriWithoutPassword(const std::string& uri) {
  const size_t authority = uri.find("://") + 3;
  size_t end = uri.find_first_of("/?#", authority);
  if (end == std::string::npos) end = uri.size();
  std::string out = uri.substr(0, authority);
  const std::string host = uri.substr(authority, end - authority);
  // The last @ divides user from host, so an @ typed inside the password stays on the user side
  // and is dropped with it.
  const size_t at = host.rfind('@');
  if (at != std::string::npos) {
    const std::string user = host.substr(0, at);
    // Only the part before the first colon is kept, and the host keeps its @: "ann:pw@db1" becomes
    // "ann@db1". Without a colon find gives npos and the whole user stays.
    out += user.substr(0, user.find(':')) + host.substr(at);
  } else {
    out += host;
  }
  std::string rest = uri.substr(end);
  const size_t query = rest.find('?');
  if (query == std::string::npos) return out + rest;
  out += rest.substr(0, query);
  const size_t fragment = rest.find('#', query);
  const std::string params = rest.substr(query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1);
  std::string kept;
  // The bound is <= so that an empty last parameter is still visited; from then becomes size + 1
  // and the loop ends. "password=x&sslmode=require" keeps "sslmode=require".
  for (size_t from = 0; from <= params.size();) {
    size_t amp = params.find('&', from);
    if (amp == std::string::npos) amp = params.size();
    const std::string param = params.substr(from, amp - from);
    if (!param.empty() && !StartsWith(param, "password=") && param != "password")
      kept += (kept.empty() ? "" : "&") + param;
    from = amp + 1;
  }
  // The question mark was left out of the text so far, so a query that held nothing but the
  // password leaves no bare "?" behind.
  if (!kept.empty()) out += "?" + kept;
  if (fragment != std::string::npos) out += rest.substr(fragment);
  return out;
}

// A keyword=value connection string with its password=... pair taken out (a value may be quoted,
// with backslash escapes, as libpq reads it).
std::string WordsWithoutPassword(const std::string& named) {
  std::string out;
  size_t i = 0;
  const size_t n = named.size();
  while (i < n) {
    // Each pass takes one pair together with the spaces before it, so a dropped pair takes its gap
    // along: "host=db password='a b' user=ann" becomes "host=db user=ann".
    const size_t start = i;
    while (i < n && named[i] == ' ') ++i;
    const size_t keyStart = i;
    while (i < n && named[i] != '=' && named[i] != ' ') ++i;
    const std::string key = named.substr(keyStart, i - keyStart);
    while (i < n && named[i] == ' ') ++i;
    if (i < n && named[i] == '=') {
      ++i;
      while (i < n && named[i] == ' ') ++i;
      if (i < n && named[i] == '\'') {
        // The character after a backslash is stepped over, so an escaped quote does not end the
        // value and leave the rest of a password in the output.
        for (++i; i < n && named[i] != '\''; ++i)
          if (named[i] == '\\' && i + 1 < n) ++i;
        // Steps past the closing quote; a value that was never closed has already run to the end
        // of the text.
        if (i < n) ++i;
      } else {
        while (i < n && named[i] != ' ') ++i;
      }
    }
    if (key != "password") out += named.substr(start, i - start);
  }
  return out;
}

}  // namespace

std::string WithoutPassword(const std::string& named) {
  return PostgresUri(named) ? UriWithoutPassword(named) : WordsWithoutPassword(named);
}

std::unique_ptr<ResultsStore> OpenResultsStore(const std::string& named, const std::string& filesDir) {
  // The null pointer is an ordinary result that users of the store have to test for, as
  // StoredAnalysedRuns does.
  if (named == "none") return nullptr;
  if (named.empty()) {
    // An empty directory stays empty, which makes the file name relative to the working directory
    // instead of the root.
    const std::string dir = filesDir.empty() || filesDir.back() == '/' ? filesDir : filesDir + "/";
    return OpenSqliteStore(dir + kResultsDatabaseName);
  }
  if (PostgresUri(named)) return OpenPostgresStore(named);
  if (EndsWithDb(named)) return OpenSqliteStore(named);
  // Keyword=value strings end here too, since only the URI forms are accepted above; the password
  // is taken out because the message repeats what was typed.
  throw StoreFailure("results database \"" + WithoutPassword(named) +
                     "\" not opened: name an SQLite file ending in .db, a postgresql:// URI, or none");
}

std::string ChosenDatabase(const std::optional<std::string>& option) {
  // An option given as empty text still wins over the environment, and OpenResultsStore then opens
  // the laboratory's own file.
  if (option) return *option;
  const char* environment = std::getenv("CHEMREP_DATABASE");
  return environment ? environment : "";
}

}  // namespace chemrep
