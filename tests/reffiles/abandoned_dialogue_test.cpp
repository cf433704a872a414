// Reference file dialogues that do not finish (the analyst's session killed, a failure half-way): the
// file on disk stays exactly as it was until the dialogue ends, and nothing is left beside it. A
// dialogue that ends records the change in the audit trail.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/audit_log.h"
#include "platform/digest.h"
#include "reffiles/batch_list_editor.h"
#include "reffiles/letterhead_editor.h"
#include "reffiles/matrix_spike_editor.h"
#include "reffiles/name_list_editor.h"
#include "reffiles/name_list_insert_delete.h"
#include "reffiles/reffiles_lab.h"
#include "reffiles/surrogate_file_editor.h"

namespace chemrep::testing {
namespace {

class AbandonedDialogue : public RefLab {
 protected:
  void SetUp() override {
    RefLab::SetUp();
    StartIn("");
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct Dialogue {
  const char* what;
  const char* recordedAs;  // the dialogue as the audit trail names it
  const char* file;
  std::string old;
  std::function<void(ScriptedBackend&)> halfWay;  // keys that write some records, not all
  std::function<void(ScriptedBackend&)> rest;     // keys that end the dialogue
  std::function<void(Program&)> run;
};

TEST_F(AbandonedDialogue, TheOldFileStaysUntilTheDialogueEnds) {
  const std::string names = ListOf(2);
  const std::vector<Dialogue> dialogues = {
      {"new matrix spike file", "matrix spike file", "MATRIX.VO", std::string(205, 'm'),
       [](ScriptedBackend& k) {
         k.Line("vo").Line("n").Key1(' ');
         k.Line("4").Line("Trichloroethene").Line("TCE").Line("50");
       },
       [](ScriptedBackend& k) { k.Line("0"); }, EditMatrixSpikeFile},
      {"matrix spike edit", "matrix spike file", "MATRIX.VO",
       "  4Trichloroethene               TCE   50 12Benzene                       BENZ 125",
       [](ScriptedBackend& k) { k.Line("vo").Line("u").Key1(' ').Line("75"); },
       [](ScriptedBackend& k) { k.Line("80"); }, EditMatrixSpikeFile},
      {"new name list", "name list", "NAMES.BNW", names,
       [](ScriptedBackend& k) {
         k.Line("bn").Line("w").Key1(kEnter);
         k.Line("10").Line("UG/L").Line("BENZENE").Line("B01").Line("71-43-2").Line("1");
       },
       [](ScriptedBackend& k) { k.Line("0"); }, [](Program& p) { EditNameList(p, NameListMode::Create); }},
      {"name list add", "name list", "NAMES.BNW", names,
       [](ScriptedBackend& k) {
         k.Line("bn").Line("w").Key1(kEnter);
         k.Line("10").Line("BENZENE").Line("B01").Line("71-43-2");
       },
       [](ScriptedBackend& k) { k.Line("0"); }, [](Program& p) { EditNameList(p, NameListMode::Add); }},
      {"name list edit", "name list", "NAMES.BNW", names,
       [](ScriptedBackend& k) {
         k.Line("bn").Line("w").Key1(kEnter).Line("1").Key1('y');
         for (const char* answer : {"99", "", "", "", "", ""}) k.Line(answer);
       },
       [](ScriptedBackend& k) { k.Key1('q'); }, [](Program& p) { EditNameList(p, NameListMode::Edit); }},
      {"name list insert and delete", "name list insert/delete", "NAMES.BNW", names,
       [](ScriptedBackend& k) { k.Line("bn").Line("w").Key1(kEnter).Keys({'d', 'k'}); },
       [](ScriptedBackend& k) { k.Key1('y'); }, InsertDeleteNameList},
      {"surrogate file", "surrogate file", "SURROGAT.BN", "B  9  3 50 50 50 60 60 60",
       [](ScriptedBackend& k) { k.Line("b").Line("bn").Line("3").Line("2").Line("40"); },
       [](ScriptedBackend& k) { k.Line("45"); }, EditSurrogateFile},
      {"batch list", "batch list", "BATCH.CRP", std::string(153, 'b'),
       [](ScriptedBackend& k) {
         k.Line("VOA01.VO");
         for (int i = 0; i < 8; ++i) k.Line("x");
         k.Line("w").Line("1").Line("1");
       },
       [](ScriptedBackend& k) { k.Line("").Key1('y').Key1(' '); }, EditBatchList},
      {"letterhead", "letterhead", "REPORTS.FRM", std::string(256, 'r'),
       [](ScriptedBackend& k) { k.Line("NEW LAB").Line("2 NEW ROAD"); },
       [](ScriptedBackend& k) {
         for (int i = 0; i < 6; ++i) k.Line("");
       },
       EditReportHeader},
  };
  for (const Dialogue& d : dialogues) {
    SCOPED_TRACE(d.what);
    Write(d.file, d.old);
    const std::vector<std::string> before = Files();

    // The keys run out half-way, as if the session were killed there.
    keys = ScriptedBackend{};
    d.halfWay(keys);
    EXPECT_ANY_THROW(d.run(p));
    EXPECT_EQ(Read(d.file), d.old) << "not one record of the new content is on disk";
    EXPECT_EQ(Files(), before) << "nothing is left beside the file";
    p.windows.CloseAll();

    // The same dialogue ended replaces the file whole.
    keys = ScriptedBackend{};
    d.halfWay(keys);
    d.rest(keys);
    d.run(p);
    EXPECT_EQ(keys.KeysLeft(), 0u) << ScreenDump();
    EXPECT_NE(Read(d.file), d.old) << "the finished dialogue stores its content";
    std::vector<std::string> withTrail = before;
    withTrail.insert(std::upper_bound(withTrail.begin(), withTrail.end(), "AUDIT.LOG"), "AUDIT.LOG");
    EXPECT_EQ(Files(), withTrail) << "the audit trail is the one file beside it";
    // The trail names the dialogue and the file's digests before and after.
    const std::string trail = Read("AUDIT.LOG");
    EXPECT_NE(trail.find(std::string("\tfile-saved\t\t") + d.recordedAs + "\t" + d.file + "\told SHA-256 " +
                         Sha256Hex(d.old) + "\tnew SHA-256 " + Sha256Hex(Read(d.file)) + "\t"),
              std::string::npos)
        << trail;
    EXPECT_TRUE(VerifyAuditLog(trail).intact);
    std::filesystem::remove(dir / d.file);
    std::filesystem::remove(dir / "AUDIT.LOG");
  }
}

// The example of a kill after the internal-standards count: a surrogate file that mixed new first
// records with the old count and amounts is never seen.
TEST_F(AbandonedDialogue, ASurrogateFileIsNeverHalfOldHalfNew) {
  Write("SURROGAT.BN", "B  1  3 50 50 50");
  keys.Line("b").Line("bn").Line("9");
  EXPECT_ANY_THROW(EditSurrogateFile(p));
  EXPECT_EQ(Read("SURROGAT.BN"), "B  1  3 50 50 50");
}

}  // namespace
}  // namespace chemrep::testing
