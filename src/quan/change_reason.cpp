// Asks why a result is changed on the review screen: one of the common reasons, or the analyst's words.
#include "quan/change_reason.h"

#include <vector>

#include "platform/keys.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

constexpr int kPromptRow = kRows - 2, kListRow = kRows - 1;  // 0-based
constexpr int kAnswerCol = 9;                                // 0-based, after " Reason: "
// Limits the typed bytes, and is also the width each redraw blanks. The answer covers columns 9 to
// 68, short of the "Esc undo" hint on an 80-column screen.
constexpr size_t kAnswerWidth = 60;
constexpr uint8_t kPromptAttr = 0x70, kAnswerAttr = 0x07;

// Keeps the cells of the bottom rows while the prompt covers them.
class SavedRows {
 public:
  // Cells are stored row by row, and the destructor walks them in the same order. It must be
  // constructed before the prompt's first write, or it would save the prompt itself.
  explicit SavedRows(Console& con) : con_(con) {
    for (int row = kPromptRow; row <= kListRow; ++row)
      for (int col = 0; col < kCols; ++col) cells_.push_back(con.at(row, col));
    row_ = con.CursorRow();
    col_ = con.CursorCol();
    shape_ = con.Shape();
  }
  // Runs on every way out of AskChangeReason, an exception included, so no return path has to
  // restore the screen.
  ~SavedRows() {
    size_t k = 0;
    for (int row = kPromptRow; row <= kListRow; ++row)
      for (int col = 0; col < kCols; ++col) con_.at(row, col) = cells_[k++];
    con_.SetCursor(row_, col_);
    con_.SetCursorShape(shape_);
  }
  SavedRows(const SavedRows&) = delete;
  SavedRows& operator=(const SavedRows&) = delete;

 private:
  Console& con_;
  std::vector<Cell> cells_;
  int row_ = 0, col_ = 0;
  CursorShape shape_ = CursorShape::Underline;
};

// Builds the list from kCommonReasons, so labels and keys stay in step: " F1 Manual integration
// F2 Wrong peak" and so on.
std::string ListRowText() {
  std::string text;
  for (size_t k = 0; k < kCommonReasons.size(); ++k) {
    text += (text.empty() ? " F" : "  F") + std::to_string(k + 1) + " " + std::string(kCommonReasons[k]);
  }
  return text;
}

}  // namespace

std::optional<std::string> ReasonTyped(std::string_view typed) {
  const std::string answer = Trim(std::string(typed));
  if (answer.empty()) return std::nullopt;
  // With four reasons only "1" to "4" match: "2" gives "Wrong peak", while "5" or "12" is kept as
  // typed text.
  if (answer.size() == 1 && answer[0] >= '1' && answer[0] < static_cast<char>('1' + kCommonReasons.size()))
    return std::string(kCommonReasons[static_cast<size_t>(answer[0] - '1')]);
  return answer;
}

std::optional<std::string> AskChangeReason(Console& con) {
  const SavedRows saved(con);
  con.Write(kPromptRow, 0, Pad(" Reason:", kCols), kPromptAttr);
  // Written after the padded prompt, which would otherwise blank it.
  con.Write(kPromptRow, kCols - 9, "Esc undo", kPromptAttr);
  con.Write(kListRow, 0, Pad(ListRowText(), kCols), kPromptAttr);
  std::string typed;
  auto show = [&] {
    // Padding to the full width wipes the character a backspace removed.
    con.Write(kPromptRow, kAnswerCol, Pad(typed, kAnswerWidth), kAnswerAttr);
    con.SetCursor(kPromptRow, kAnswerCol + static_cast<int>(typed.size()));
  };
  con.SetCursorShape(CursorShape::Underline);
  show();
  for (;;) {
    const Key k = con.WaitKey();
    if (k == kEsc) return std::nullopt;
    // A function key answers at once, without Enter, and drops whatever was typed.
    if (k >= kF1 && k < kF1 + static_cast<Key>(kCommonReasons.size()))
      return std::string(kCommonReasons[static_cast<size_t>(k - kF1)]);
    if (k == kEnter) {
      // An answer of blanks alone also gives no reason, so the loop goes on with the typed text
      // kept.
      if (const std::optional<std::string> reason = ReasonTyped(typed)) return reason;
      con.Beep();  // a change needs its reason
    } else if (k == kBackspace || k == kDelChar) {
      if (!typed.empty()) typed.pop_back();
    } else if (!IsExtended(k) && k >= 32 && k < 256 && typed.size() < kAnswerWidth) {
      // Once 60 bytes are typed, further characters are ignored without a beep.
      typed += static_cast<char>(k);
    }
    show();
  }
}

}  // namespace chemrep
