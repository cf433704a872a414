// Records who changed which result on the review screen, and when, so reported values can be traced.
#include "quan/audit_trail.h"

#include <cstdio>

#include "core/program.h"
#include "platform/files.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// A field of the line: no tab or line end inside, no blanks around.
std::string Field(const std::string& text) {
  std::string out = Cp437ToUtf8(Trim(text));
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

std::string AuditLine(const DateTime& when, const std::string& login, const ReviewChange& change) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month, when.day, when.hour,
                when.minute, when.second);
  std::string line = stamp;
  for (const std::string* text : {&login, &change.quanFile, &change.compoundNumber, &change.compoundName,
                                  &change.field, &change.oldValue, &change.newValue})
    line += "\t" + Field(*text);
  return line + "\r\n";
}

void AppendToAuditTrail(Program& p, const ReviewChange& change) {
  const DateTime now = p.clock.Now();
  AppendDurably(p.settings.FilesDir + kAuditLogName, AuditLine(now, p.loginName, change));
  // The record of the printed report keeps the change with it.
  auto text = [](const std::string& bytes) { return Cp437ToUtf8(Trim(bytes)); };
  p.quan.reviewEdits.push_back({p.loginName, IsoTimeText(now), text(change.compoundNumber), text(change.compoundName),
                                change.field, text(change.oldValue), text(change.newValue)});
}

}  // namespace chemrep
