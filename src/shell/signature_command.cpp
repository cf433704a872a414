// Signs a sample's results as reviewed or approved from the command line.
#include "shell/signature_command.h"

#include <memory>
#include <optional>

#include "core/audit_log.h"
#include "core/signing.h"
#include "lab/signatures.h"
#include "platform/account.h"
#include "platform/failure.h"
#include "shell/results_command.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// Carries out both signing commands, which differ only in the command word and the meaning signed.
// The arguments must leave exactly one lab sample number beside the database options; the store is
// then opened and SignResults decides whether the signature stands. Its message goes to out when
// signed and to err when refused, with exit status 0 or 1.
int RunSigning(const char* command, const char* meaning, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
  const std::string usage = std::string("Usage: chemrep ") + command + " LABNO [--database DB] [--files DIR]\n";
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << usage << "Signs the results kept for the lab sample number as " << meaning
        << " by you: your login name, your full\n"
           "name from the user database, the time and the meaning. An approval needs a standing review, and\n"
           "its approver must be neither an analyst who printed the results nor their reviewer. A change of\n"
           "the results afterwards voids the signatures. Each signature and refusal goes into AUDIT.LOG.\n";
    return 0;
  }
  DatabaseOptions options;
  std::optional<std::string> sample;
  std::string why;
  for (size_t i = 0; i < args.size() && why.empty(); ++i) {
    if (TakeDatabaseOption(args, i, options, why)) continue;
    // A second number is refused as well as an unknown option, so one run signs one sample at
    // most.
    if (args[i].rfind("-", 0) == 0 || sample) {
      why = "unknown argument " + args[i];
    } else {
      // A number of blanks only becomes empty here and is refused after the loop, like a missing
      // one.
      sample = Trim(args[i]);
    }
  }
  if (why.empty() && (!sample || sample->empty())) why = "which lab sample number?";
  if (!why.empty()) {
    err << "chemrep " << command << ": " << why << "\n" << usage;
    return 2;
  }
  // Signing needs results already kept, so a missing database file is reported and not created.
  const std::unique_ptr<ResultsStore> store = OpenForCommand(options, command, err, false);
  if (!store) return 1;
  SystemClock clock;
  const std::string login = LoginName();
  // The sink only borrows the store, which therefore has to outlive it. Login and time are each
  // read once and passed on together.
  const AuditSink sink{FilesDirectory(options) + kAuditLogName, store.get(), login, clock.Now()};
  try {
    const SigningOutcome outcome = SignResults(sink, *sample, meaning, FullName(login));
    (outcome.signedNow ? out : err) << (outcome.signedNow ? "" : std::string("chemrep ") + command + ": refused: ")
                                    << outcome.message << "\n";
    return outcome.signedNow ? 0 : 1;
  } catch (const StoreFailure& f) {
    err << "chemrep " << command << ": " << f.what() << "\n";
  } catch (const Failure& f) {
    // A Failure is told apart from a database failure by saying that nothing was signed, with the
    // file's name when there is one.
    err << "chemrep " << command << ": nothing signed: " << f.detail
        << (f.fileName.empty() ? "" : " (" + f.fileName + ")") << "\n";
  }
  return 1;
}

}  // namespace

// The meaning constant is what separates this from an approval; the command word only shapes the
// messages.
int RunReviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunSigning("review", kReviewed, args, out, err);
}

int RunApproveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunSigning("approve", kApproved, args, out, err);
}

}  // namespace chemrep
