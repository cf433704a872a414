// Creates and edits the matrix spike file of a method.
#include "reffiles/namematx.h"

#include "platform/files.h"
#include "reffiles/namefile.h"
#include "shell/chemrep.h"
#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {
namespace {

// Fields of screen 12.
constexpr int kFieldNumber = 1, kFieldName = 2, kFieldCompound = 3, kFieldConcentration = 4, kFieldCode = 5;

void Say(Program& p, int row, int col, const std::string& text) {
  p.con.color = 0x07;
  p.con.PrintAt(row, col, text);
}

// A typed number as the file keeps it: trailing blanks dropped, right-aligned in the field.
std::string Aligned(std::string_view answer, size_t width) { return RightAlign(TrimRight(answer), width); }

std::string Answer(Program& p, int field, size_t width) {
  std::string answer = Blanks(width);
  EditField(p, field + kKeepShown, answer);
  return answer;
}

void NewFile(Program& p, const std::string& code, const std::string& path) {
  RemoveFile(path);
  RecordFile file(path, kMatrixSpikeRecord, RecordFile::Mode::Create);
  ShowScreen(p, 12);
  PutField(p, kFieldCode, code);
  long n = 0;
  for (;;) {
    MatrixSpikeEntry e;
    const std::string number = EditField(p, kFieldNumber, 3);
    if (Val(number) == 0) break;
    e.QuanEntryNumber = Aligned(number, 3);
    e.CompoundName = EditField(p, kFieldName, 30);
    e.CompoundCode = EditField(p, kFieldCompound, 4);
    std::string concentration;
    do {
      concentration = EditField(p, kFieldConcentration, 4);
      for (int f : {kFieldNumber, kFieldName, kFieldCompound, kFieldConcentration}) ClearField(p, f);
    } while (!(Val(concentration) > 0));
    e.SpikeConcentration = Aligned(concentration, 4);
    file.Write(++n, FormatMatrixSpikeEntry(e));
  }
  file.Close();
}

// Walks every entry once: E edits all four fields, U only the concentration.
void EditEntries(Program& p, const std::string& code, const std::string& path, bool everyField) {
  ShowScreen(p, 12);
  Say(p, 16, 46, "Current value");
  PutField(p, kFieldCode, code);
  RecordFile file(path, kMatrixSpikeRecord, RecordFile::Mode::ReadWrite);
  const long count = file.Count();
  for (long k = 1; k <= count; ++k) {
    MatrixSpikeEntry e = ParseMatrixSpikeEntry(file.Read(k));
    PutField(p, kFieldNumber, e.QuanEntryNumber);
    PutField(p, kFieldName, e.CompoundName);
    PutField(p, kFieldCompound, e.CompoundCode);
    PutField(p, kFieldConcentration, e.SpikeConcentration);
    if (everyField) {
      // Any typed entry number is taken, even 0; only Enter alone keeps the old one.
      const std::string number = Answer(p, kFieldNumber, 3);
      if (!AllBlank(number)) e.QuanEntryNumber = Aligned(number, 3);
      const std::string name = Answer(p, kFieldName, 30);
      if (!FirstBlank(name, 3)) e.CompoundName = name;
      const std::string compound = Answer(p, kFieldCompound, 4);
      if (!AllBlank(compound)) e.CompoundCode = compound;
    }
    const std::string concentration = Answer(p, kFieldConcentration, 4);
    if (!AllBlank(concentration) && Val(concentration) != 0) e.SpikeConcentration = Aligned(concentration, 4);
    file.Write(k, FormatMatrixSpikeEntry(e));
  }
  file.Close();
}

}  // namespace

MatrixSpikeEntry ParseMatrixSpikeEntry(std::string_view record) {
  const std::string r = Pad(record, kMatrixSpikeRecord);
  return {r.substr(0, 3), r.substr(3, 30), r.substr(33, 4), r.substr(37, 4)};
}

std::string FormatMatrixSpikeEntry(const MatrixSpikeEntry& e) {
  return Pad(e.QuanEntryNumber, 3) + Pad(e.CompoundName, 30) + Pad(e.CompoundCode, 4) + Pad(e.SpikeConcentration, 4);
}

void EditMatrixSpikeFile(Program& p) {
  ShowScreen(p, 10);
  Say(p, 13, 20, "New file or Edit or Update conc");
  Say(p, 13, 54, "(N/E/U)");
  std::string code;
  for (;;) {
    code = EditField(p, 1, 2);
    if (AllBlank(code)) continue;
    if (ValidListCode(code)) break;
    p.con.Beep();  // the code names the file: one character (or a path separator) cannot
  }
  code = Upper(code);
  p.sample.ListCode = code;
  const std::string path = p.settings.FilesDir + "MATRIX." + code;
  std::string mode;
  do {
    mode = Upper(EditField(p, 2, 1));
  } while (mode != "N" && mode != "E" && mode != "U");

  if (mode != "N" && ReportIfMissing(p, path)) {
    return;
  }
  if (mode == "N") {
    Say(p, 17, 20, "Enter '0' for QUAN REPORT ENTRY NUMBER to");
    Say(p, 18, 20, "terminate input.");
  } else if (mode == "U") {
    Say(p, 17, 20, "Enter the new concentration value or");
    Say(p, 18, 20, "hit return to leave the value unchanged.");
  } else {
    Say(p, 17, 20, "Enter the new field entry or hit return");
    Say(p, 18, 20, "to leave the current entry unchanged.");
  }
  Say(p, 20, 20, "Press any key to continue");
  p.con.SetCursorShape(CursorShape::Hidden);
  WaitKey(p);

  if (mode == "N")
    NewFile(p, code, path);
  else
    EditEntries(p, code, path, mode == "E");
}

}  // namespace chemrep
