// Reads the keys that move through menus and lists and the characters of typed numbers.
#include "screen/key_reader.h"

namespace chemrep {

Key ReadKeyCode(Console& con) {
  for (;;) {
    const Key k = con.WaitKey();
    // Relies on the codes of F1 to F10 being consecutive.
    if (k >= kF1 && k <= kF10) return k;
    switch (k) {
      case kEnter: case kUp: case kDown: case kLeft: case kRight:
      case kPgUp: case kPgDn: case kHome: case kEnd: case kEsc:
        return k;
      default: break;
    }
    // The keys returned by name are tested above, because any ordinary key that gets this far ends
    // the wait with 0.
    if (!IsExtended(k)) return 0;
  }
}

Key ReadNumericKey(Console& con, int position, OtherCharacters others, CursorKeys cursorKeys) {
  auto echo = [&](Key k) {
    con.Put(con.CursorRow(), con.CursorCol(), static_cast<uint8_t>(k), con.color);
    con.SetCursor(con.CursorRow(), con.CursorCol() + 1);
    return k;
  };
  for (;;) {
    const Key k = con.WaitKey();
    if (k == kBackspace || k == kDelChar) {
      // position comes from the caller, who keeps the number typed so far; at 1 there is nothing
      // to take back, and the cursor must not move left of the number.
      if (position > 1) {
        con.SetCursor(con.CursorRow(), con.CursorCol() - 1);
        con.Put(con.CursorRow(), con.CursorCol(), ' ', con.color);
        return kBackspace;
      }
      continue;
    }
    if (k == kTab || k == kEnter) return k;
    if (k == '.' || (k >= '0' && k <= '9')) return echo(k);
    // Extended keys are sorted out before the last test, so their codes are never cut to a byte
    // and echoed.
    if (IsExtended(k)) {
      if (cursorKeys == CursorKeys::Answered && (k == kUp || k == kDown || k == kLeft || k == kRight)) return k;
      continue;
    }
    if (others == OtherCharacters::Taken && k >= 32 && k != kDelChar) return echo(k);
  }
}

char WaitForLetter(Console& con, std::string_view letters) {
  for (;;) {
    Key k = con.WaitKey();
    if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
    // The range test comes before the cast: a code of 345 cut to a byte would be 89 and pass for
    // Y.
    if (k > 0 && k < 128 && letters.find(static_cast<char>(k)) != std::string_view::npos) return static_cast<char>(k);
  }
}

}  // namespace chemrep
