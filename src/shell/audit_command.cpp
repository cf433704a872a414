// Checks the audit trail's SHA-256 chain from the command line, for an inspection or a nightly job.
#include "shell/audit_command.h"

#include <optional>

#include "core/audit_log.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "shell/results_command.h"

namespace chemrep {
namespace {

// The arguments are reduced to one path, that file is read whole, and VerifyAuditLog judges its
// bytes. Its verdict supplies both the printed line and the exit status. Refused arguments and a
// log that cannot be read return 2 before the check, which keeps 1 for a chain that does not hold.
constexpr const char* kAuditUsage = "Usage: chemrep audit verify [FILE] [--files DIR]\n";

}  // namespace

int RunAuditCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kAuditUsage
        << "Checks the SHA-256 chain of the audit trail: every line carries the digest of the line before\n"
           "it and of its own text, so a line changed, taken out or put in shows. FILE is AUDIT.LOG of the\n"
           "reference-file directory (--files, else the one CHEMREP.CFG here names) when not given. Lines\n"
           "written before the chain began are read as they are. Exit status 0 with \"n lines, intact\",\n"
           "1 naming the first line that breaks the chain, 2 when the log cannot be read.\n";
    return 0;
  }
  DatabaseOptions options;
  std::optional<std::string> file;
  // An empty why means the arguments are good so far. args.empty() is tested first because args[0]
  // does not exist in an empty list.
  std::string why = args.empty() || args[0] != "verify" ? "the only audit command is verify" : "";
  for (size_t i = 1; i < args.size() && why.empty(); ++i) {
    if (TakeDatabaseOption(args, i, options, why)) continue;
    // A second file name is refused like a stray option: "verify A B" ends with "unknown argument
    // B".
    if (args[i].rfind("-", 0) == 0 || file) {
      why = "unknown argument " + args[i];
    } else {
      file = args[i];
    }
  }
  if (!why.empty()) {
    err << "chemrep audit: " << why << "\n" << kAuditUsage;
    return 2;
  }
  // The two parts are joined as they stand, with no slash put between them.
  const std::string path = file ? *file : FilesDirectory(options) + kAuditLogName;
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytesIfPresent(path);
  } catch (const Failure& f) {
    err << "chemrep audit: " << path << " cannot be read: " << f.detail << "\n";
    return 2;
  }
  if (!bytes) {
    err << "chemrep audit: there is no audit trail " << path << "\n";
    return 2;
  }
  // An intact chain is told on out, a broken one on err.
  const AuditVerdict verdict = VerifyAuditLog(*bytes);
  (verdict.intact ? out : err) << path << ": " << verdict.message << "\n";
  return verdict.intact ? 0 : 1;
}

}  // namespace chemrep
