// Writes the surrogate standards file of a method.
#include "reffiles/namesurr.h"

#include "platform/files.h"
#include "quan/sample.h"
#include "reffiles/namefile.h"
#include "shell/program.h"

namespace chemrep {
namespace {

constexpr size_t kSurrogateRecord = 3;
constexpr int kFieldFraction = 1, kFieldCode = 2, kFieldInternal = 3, kFieldSurrogates = 4, kFieldNumber = 5,
              kFieldAmount = 6;

// A typed number as the file keeps it: right-aligned in the 3-byte record.
std::string Record(std::string_view answer) { return RightAlign(TrimRight(answer), kSurrogateRecord); }

double WholeNumber(std::string_view text) { return Int(Val(text) + 0.5); }

}  // namespace

void EditSurrogateFile(Program& p) {
  ShowScreen(p, 13);
  std::string fraction;
  do {
    fraction = Upper(EditField(p, kFieldFraction, 1));
  } while (fraction != "V" && fraction != "B" && fraction != "G");

  std::string code;
  for (;;) {
    code = EditField(p, kFieldCode, 2);
    if (ValidListCode(code)) break;
    if (!AllBlank(code)) p.con.Beep();  // one character (or a path separator) cannot name the file
  }
  p.sample.ListCode = Upper(code);

  // The file is rewritten in place and never shortened: readers stop at the count in record 3.
  RecordFile file(p.settings.FilesDir + "SURROGAT." + p.sample.ListCode, kSurrogateRecord,
                  RecordFile::Mode::ReadWrite);
  file.Write(1, Pad(fraction, kSurrogateRecord));
  file.Write(2, Record(EditField(p, kFieldInternal, 3)));

  std::string surrogates;
  for (;;) {
    surrogates = EditField(p, kFieldSurrogates, 3);
    if (WholeNumber(surrogates) <= kMaxSurrogates) break;
    // The sample tables hold the amounts of 20 surrogates; a larger count could not be used.
    ShowNotice(p, {"At most " + std::to_string(kMaxSurrogates) + " surrogate standards can be used.",
                   "Enter the number of surrogate standards again."});
  }
  file.Write(3, Record(surrogates));

  const double whole = WholeNumber(surrogates);
  const long n = whole > 0 ? static_cast<long>(whole) : 0;
  for (long k = 1; k <= n; ++k) {
    PutField(p, kFieldNumber, StrInt(k));
    std::string amount;
    do {
      amount = EditField(p, kFieldAmount, 3);
    } while (Val(amount) == 0);
    file.Write(3 + k, Record(amount));
  }
  file.Close();
}

}  // namespace chemrep
