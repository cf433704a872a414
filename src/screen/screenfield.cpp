// Shows the stored form screens and lets the analyst type into their fields; the shared key readers.
#include "screen/screenfield.h"

#include <stdexcept>

#include "platform/files.h"
#include "shell/program.h"

namespace chemrep {

// Unpacks a byte block into screens of cells with their field tables, copies one to the console
// and runs keyboard entry in its fields. ShowScreen records the number in currentScreen, and the
// field functions take position, length and attribute from that screen through CurrentField, so a
// screen has to be shown before its fields are used. The other functions turn key presses into
// small codes or letters, test whether a file can be read and shift the list columns by a line.
extern const uint8_t kScreenStoreData[];
extern const size_t kScreenStoreSize;

// The bytes are copied into the vector at the first call; later calls return the same object.
const std::vector<uint8_t>& ScreenStore() {
  static const std::vector<uint8_t> store(kScreenStoreData, kScreenStoreData + kScreenStoreSize);
  return store;
}

std::vector<ScreenImage> DecodeScreenStore(const std::vector<uint8_t>& store) {
  std::vector<ScreenImage> screens;
  size_t pos = 0;
  // Called before the reads at pos, so a truncated block throws instead of being read past its
  // end.
  auto need = [&](size_t n) {
    if (pos + n > store.size()) throw std::runtime_error("screen store ends inside a screen");
  };
  // Low byte first: the bytes 05 80 give 0x8005.
  auto word = [&] {
    need(2);
    unsigned w = store[pos] | (store[pos + 1] << 8);
    pos += 2;
    return w;
  };
  for (;;) {
    unsigned count = word();
    // A count of 0xFFFF ends the block; a count of 0 is a screen without fields.
    if (count == 0xFFFF) break;
    ScreenImage image;
    for (unsigned i = 0; i < count; ++i) {
      need(4);
      image.fields.push_back(FieldEntry{store[pos], store[pos + 1], store[pos + 2], store[pos + 3]});
      pos += 4;
    }
    unsigned length = word();
    // The top bit is a flag and the rest a length that includes this word's own two bytes: 0x8005
    // sets fortyColumns and leaves 5 - 2 = 3 bytes of image data.
    image.fortyColumns = (length & 0x8000) != 0;
    size_t bytes = (length & 0x7FFF);
    if (bytes < 2) throw std::runtime_error("screen image length word too small");
    bytes -= 2;
    need(bytes);
    const size_t end = pos + bytes;
    // The attribute starts afresh for each image and holds until the next FF byte changes it.
    uint8_t attr = 0x07;
    while (pos < end) {
      uint8_t b = store[pos++];
      if (b == 0xFF) {
        if (pos >= end) throw std::runtime_error("attribute change at the end of an image");
        attr = store[pos++];
      } else if (b == 0x00) {
        if (pos + 2 > end) throw std::runtime_error("run at the end of an image");
        // The repeat count comes before the character: 00 50 20 gives 80 blanks. A run is also the
        // way to store the characters 00 and FF, which mean something else when they stand alone.
        uint8_t k = store[pos], c = store[pos + 1];
        pos += 2;
        for (int i = 0; i < k; ++i) image.cells.push_back(Cell{c, attr});
      } else {
        image.cells.push_back(Cell{b, attr});
      }
    }
    screens.push_back(std::move(image));
  }
  return screens;
}

// Decoding happens once, at the first call, so returned references stay valid while the program
// runs. If decoding throws, the next call tries again.
const ScreenImage& StoredScreen(int number) {
  static const std::vector<ScreenImage> screens = DecodeScreenStore(ScreenStore());
  if (number < 1 || number > static_cast<int>(screens.size()))
    throw std::logic_error("screen number " + std::to_string(number) + " does not exist");
  return screens[static_cast<size_t>(number - 1)];
}

void ShowScreen(Program& p, int number) {
  const ScreenImage& image = StoredScreen(number);
  // The copy stops at the end of the image or of the screen, whichever comes first; a shorter
  // image leaves the remaining cells as they were.
  for (size_t i = 0; i < image.cells.size() && i < static_cast<size_t>(kRows * kCols); ++i)
    p.con.screen().cells[i] = image.cells[i];
  p.currentScreen = number;
}

// Before any screen has been shown, currentScreen is 0 and the fields of screen 1 are used.
const FieldEntry& CurrentField(Program& p, int field) {
  const ScreenImage& image = StoredScreen(p.currentScreen == 0 ? 1 : p.currentScreen);
  if (field < 1 || field > static_cast<int>(image.fields.size()))
    throw std::logic_error("field " + std::to_string(field) + " is not on screen " + std::to_string(p.currentScreen));
  return image.fields[static_cast<size_t>(field - 1)];
}

void PutField(Program& p, int field, std::string_view text) {
  const FieldEntry& f = CurrentField(p, field);
  text = text.substr(0, std::min<size_t>(text.size(), 80));
  p.con.Write(f.row, f.col, Pad(text, f.length), f.attr);
  p.con.SetCursorShape(CursorShape::Underline);
  // The cursor is left just behind the field, whatever the length of the text.
  p.con.SetCursor(f.row, f.col + f.length);
}

void ClearField(Program& p, int field) {
  const FieldEntry& f = CurrentField(p, field);
  p.con.Fill(f.row, f.col, f.length, ' ', f.attr);
  p.con.SetCursorShape(CursorShape::Underline);
  p.con.SetCursor(f.row, f.col);
}

void EditField(Program& p, int number, std::string& text) {
  // Numbers from 128 up carry the flag: 131 means field 3 with its present value left visible.
  const bool keep = number >= kKeepShown;
  const int field = keep ? number - kKeepShown : number;
  const FieldEntry& f = CurrentField(p, field);
  if (!keep) ClearField(p, field);
  p.con.SetCursorShape(CursorShape::Underline);
  p.con.SetCursor(f.row, f.col);
  // Typing is collected apart from text, which stays untouched until Enter. The size of typed is
  // also the offset of the next cell in the field.
  std::string typed;
  for (;;) {
    Key k = p.con.WaitKey();
    if (k == kEnter) break;
    if (k == kEsc) {
      p.con.Beep();
    } else if (k == kBackspace || k == kDelChar) {
      if (!typed.empty()) {
        typed.pop_back();
        p.con.Put(f.row, f.col + static_cast<int>(typed.size()), ' ', f.attr);
        p.con.SetCursor(f.row, f.col + static_cast<int>(typed.size()));
      }
    } else if (IsExtended(k)) {
      if (k == kF10) {
        DirectoryPopup(p);
      } else {
        p.con.Beep();
      }
    } else if (k < 32) {
      // other control characters are ignored
    } else if (typed.size() >= f.length) {
      p.con.Beep();
    } else {
      p.con.Put(f.row, f.col + static_cast<int>(typed.size()), static_cast<uint8_t>(k), f.attr);
      typed += static_cast<char>(k);
      p.con.SetCursor(f.row, f.col + static_cast<int>(typed.size()));
    }
  }
  // The answer is cut or blank-filled to the size text already has: typing AB into a
  // five-character text gives AB and three blanks. Enter with nothing typed leaves it all blanks.
  for (size_t i = 0; i < text.size(); ++i) text[i] = i < typed.size() ? typed[i] : ' ';
}

std::string EditField(Program& p, int field, size_t width) {
  std::string text(width, ' ');
  EditField(p, field, text);
  return text;
}

// Number is a screen number for kShowScreen and a field number for the other codes; an unlisted
// code does nothing.
void ScreenField(Program& p, int code, int number, std::string& text) {
  switch (code) {
    case kShowScreen: ShowScreen(p, number); break;
    case kPutField: PutField(p, number, text); break;
    case kEditField: EditField(p, number, text); break;
    case kClearField: ClearField(p, number); break;
    default: break;
  }
}

// F1 to F10 come back as 1 to 10. An ordinary character returns 0, while an extended key without a
// code is passed over and the wait goes on.
int16_t ReadKeyCode(Program& p) {
  for (;;) {
    Key k = p.con.WaitKey();
    if (k >= kF1 && k <= kF10) return static_cast<int16_t>(k - kF1 + 1);
    switch (k) {
      case kEnter: return kCodeEnter;
      case kUp: return kCodeUp;
      case kDown: return kCodeDown;
      case kLeft: return kCodeLeft;
      case kRight: return kCodeRight;
      case kPgUp: return kCodePgUp;
      case kPgDn: return kCodePgDn;
      case kHome: return kCodeHome;
      case kEnd: return kCodeEnd;
      case kEsc: return kCodeEsc;
      default: break;
    }
    if (!IsExtended(k)) return 0;
  }
}

// Returns the character code of an echoed key, 8 for an erased character, 9 for Tab, -1 for Enter
// and -21 to -24 for the arrows. The caller keeps count of position, from 1.
int16_t ReadNumericKey(Program& p, int position, int allowOther, int allowArrows) {
  auto echo = [&](Key k) {
    p.con.Put(p.con.CursorRow(), p.con.CursorCol(), static_cast<uint8_t>(k), p.con.color);
    p.con.SetCursor(p.con.CursorRow(), p.con.CursorCol() + 1);
    return static_cast<int16_t>(k);
  };
  for (;;) {
    Key k = p.con.WaitKey();
    if (k == kBackspace || k == kDelChar) {
      // At position 1 there is nothing to erase, so the cursor cannot back out of the entry.
      if (position > 1) {
        p.con.SetCursor(p.con.CursorRow(), p.con.CursorCol() - 1);
        p.con.Put(p.con.CursorRow(), p.con.CursorCol(), ' ', p.con.color);
        return 8;
      }
      continue;
    }
    if (k == kTab) return 9;
    if (k == kEnter) return -1;
    if (k == '.' || (k >= '0' && k <= '9')) return echo(k);
    if (IsExtended(k)) {
      if (allowArrows) {
        if (k == kUp) return -21;
        if (k == kDown) return -22;
        if (k == kLeft) return -23;
        if (k == kRight) return -24;
      }
      continue;
    }
    if (allowOther && k >= 32 && k != kDelChar) return echo(k);
  }
}

char WaitForLetter(Program& p, std::string_view letters) {
  for (;;) {
    Key k = p.con.WaitKey();
    if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
    // The range test comes before the cast, so extended key codes cannot be mistaken for letters.
    if (k > 0 && k < 128 && letters.find(static_cast<char>(k)) != std::string_view::npos) return static_cast<char>(k);
  }
}

int16_t FileExists(Program& p, const std::string& name) {
  p.LastFileName = name;
  return CanRead(name) ? 0 : -1;
}

void ScrollList(Program& p, int direction) {
  static constexpr int kAreas[6][2] = {{3, 6}, {9, 13}, {16, 46}, {49, 55}, {58, 64}, {67, 79}};
  const int top = 3, bottom = 21;  // rows 4 to 22, 0-based
  for (const auto& area : kAreas) {
    const int c0 = area[0] - 1, c1 = area[1] - 1;
    if (direction == 6) {
      // Copying runs from the top down so that each row is read before it is overwritten;
      // scrolling down needs the opposite order.
      for (int r = top; r < bottom; ++r)
        for (int c = c0; c <= c1; ++c) p.con.at(r, c) = p.con.at(r + 1, c);
      p.con.Fill(bottom, c0, c1 - c0 + 1, ' ', 0x07);
    } else if (direction == 7) {
      for (int r = bottom; r > top; --r)
        for (int c = c0; c <= c1; ++c) p.con.at(r, c) = p.con.at(r - 1, c);
      p.con.Fill(top, c0, c1 - c0 + 1, ' ', 0x07);
    }
  }
}

}  // namespace chemrep
