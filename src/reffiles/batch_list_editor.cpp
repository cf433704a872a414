// Builds the batch list of quan files and their sample parameters.
#include "reffiles/namebath.h"

#include <array>

#include "platform/files.h"
#include "reffiles/namefile.h"
#include "shell/chemrep.h"
#include "shell/program.h"

namespace chemrep {
namespace {

// Field widths of screen 15 by field number (13 is the entry number, display only).
constexpr std::array<size_t, 14> kWidth = {0, 14, 14, 30, 14, 24, 10, 10, 10, 10, 1, 8, 8, 3};
constexpr int kFieldQuanFile = 1, kFieldMatrix = 10, kFieldSampleDilution = 11, kFieldSurrogateDilution = 12,
              kFieldEntry = 13;

std::string Answer(Program& p, int field) {
  std::string answer = Blanks(kWidth[field]);
  EditField(p, field + kKeepShown, answer);
  return answer;
}

// A dilution factor: asked until a number other than 0 is typed (Enter alone reads as 0), so every
// entry gets its own factors. The number typed is the one kept, even after leading blanks: taking
// the previous entry's factor there would store a blank factor for the first entry. Right-aligned.
std::string Dilution(Program& p, int field) {
  std::string answer;
  do {
    answer = Answer(p, field);
  } while (Val(answer) == 0);
  return RightAlign(Trim(answer), kWidth[field]);
}

void DrawWarning(Program& p) {
  static const char* const kLines[] = {
      "                     WARNING                    ",
      "                                                ",
      " While running in batch mode, CHEMREP does not  ",
      " offer the option to edit the result values.    ",
      " You will therefore have to edit the quan files ",
      " using an ASCII text processor such as WORDSTAR ",
      " (tm) in it's non-document mode before running  ",
      " CHEMREP. CHEMREP also expects all relevent     ",
      " files to be present and will halt with an error",
      " message if a file is not present.              ",
      "                                                ",
      "          press any key to continue             ",
  };
  p.con.color = 0x78;
  p.con.PrintAt(5, 15, "\xC9" + std::string(48, '\xCD') + "\xBB");
  int row = 6;
  for (const char* line : kLines) p.con.PrintAt(row++, 15, "\xBA" + std::string(line) + "\xBA");
  p.con.PrintAt(18, 15, "\xC8" + std::string(48, '\xCD') + "\xBC");
  p.con.color = 0x07;
}

}  // namespace

void EditBatchList(Program& p) {
  ShowScreen(p, 15);
  RemoveFile(kBatchFileName);
  RecordFile file(kBatchFileName, kBatchRecord, RecordFile::Mode::Create);
  // Fields 2 to 10 as given for the previous entry (blank before the first one).
  std::array<std::string, 11> previous;
  for (int f = 2; f <= 10; ++f) previous[f] = Blanks(kWidth[f]);

  for (long n = 1;; ++n) {
    PutField(p, kFieldEntry, EntryNumberText(n));  // whole also from 100 on
    BatchEntry e;
    for (;;) {
      e.QuanFileName = EditField(p, kFieldQuanFile, kWidth[kFieldQuanFile]);
      if (FirstBlank(e.QuanFileName, 3)) {
        file.Close();
        DrawWarning(p);
        WaitKey(p);
        return;
      }
      if (e.QuanFileName.find('.') != std::string::npos) break;
      p.con.Beep();
    }
    for (int f = 2; f <= 9; ++f) {
      const std::string answer = Answer(p, f);
      if (!FirstBlank(answer, 3)) previous[f] = answer;
    }
    for (;;) {
      const std::string answer = Answer(p, kFieldMatrix);
      const std::string value = Upper(AllBlank(answer) ? previous[kFieldMatrix] : answer);
      if (value == "S" || value == "W" || value == "A") {
        previous[kFieldMatrix] = value;
        break;
      }
    }
    e.BlankFileId = previous[2];
    e.ClientName = previous[3];
    e.LabSampleNumber = previous[4];
    e.ClientSampleNumber = previous[5];
    e.DateReceived = previous[6];
    e.DateSampled = previous[7];
    e.DateExtracted = previous[8];
    e.DateAnalysed = previous[9];
    e.MatrixCode = previous[kFieldMatrix];
    e.SampleDilution = Dilution(p, kFieldSampleDilution);
    e.SurrogateDilutionText = Dilution(p, kFieldSurrogateDilution);
    file.Write(n, FormatBatchEntry(e));
  }
}

}  // namespace chemrep
