// The results store written once over any database system's session: the statements that keep and
// find reports, the same for SQLite and PostgreSQL.
#pragma once
#include <memory>

#include "store/results_store.h"
#include "store/sql_session.h"

namespace chemrep {

class SqlResultsStore : public ResultsStore {
 public:
  // Takes a session whose database already has this program's schema.
  explicit SqlResultsStore(std::unique_ptr<SqlSession> session);

  int64_t Store(const ReportRecord& report) override;
  std::optional<ReportRecord> Report(int64_t number) override;
  std::vector<FoundResult> Find(const ResultQuery& query) override;
  std::vector<int64_t> Reports(const ReportQuery& query) override;
  std::vector<HistoryRow> SurrogateRecoveries(const std::string& listCode) override;
  std::vector<SpikeHistoryRow> SpikeRecoveries(const std::string& listCode) override;
  void FreezeLimits(const std::vector<FrozenLimits>& limits) override;
  std::vector<FrozenLimits> FrozenLimitsOf(const std::string& listCode) override;
  std::vector<AnalysedRun> AnalysedRuns(const CalendarDate& from, const CalendarDate& until) override;
  int ImportHoldLines(const std::string& fileKey, const std::vector<std::string>& lines) override;
  std::vector<HoldSource> ImportedHoldFiles(const std::string& listCode) override;
  void RecordAuditEvent(const AuditRecord& record) override;
  std::vector<AuditRecord> AuditEvents(const std::optional<std::string>& labSampleNumber) override;
  std::vector<std::string> PrintedBy(const std::string& labSampleNumber) override;
  void AddSignature(const Signature& signature) override;
  std::vector<Signature> Signatures(const std::string& labSampleNumber) override;
  std::vector<Signature> VoidSignatures(const std::string& labSampleNumber, const std::string& at,
                                        const std::string& reason) override;
  int SchemaVersion() override;

 private:
  std::unique_ptr<SqlSession> session_;
};

}  // namespace chemrep
