// Turns what the terminal sends (characters, escape sequences for the function and cursor keys) into keys.
#include "platform/keys.h"

#include "text/cp437.h"

namespace chemrep {
namespace {

std::optional<Key> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: return kF1;
    case 12: return kF2;
    case 13: return kF3;
    case 14: return kF4;
    case 15: return kF5;
    case 17: return kF6;
    case 18: return kF7;
    case 19: return kF8;
    case 20: return kF9;
    case 21: return kF10;
    case 23: return kExtended + 133;  // F11
    case 24: return kExtended + 134;  // F12
    default: return std::nullopt;
  }
}

std::optional<Key> LetterKey(char c) {
  switch (c) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return std::nullopt;
  }
}

// Where an escape sequence at the start of the bytes ends, by its grammar rather than by a length.
struct Sequence {
  enum class Kind {
    None,        // Esc and an ordinary byte: no sequence
    Unfinished,  // the bytes so far may still become one
    Control,     // a control sequence (ESC [ or ESC O, parameters, a final byte): perhaps a key
    String,      // a control string (OSC, DCS, SOS, PM, APC) up to its terminator: never a key
    Broken,      // cut off by a byte that no sequence holds: dropped up to that byte
  };
  Kind kind;
  size_t length;  // the bytes it takes (Control, String, Broken)
};

// CAN and SUB cancel a sequence under way; the terminal executes them and prints nothing.
bool Cancels(unsigned char b) { return b == 0x18 || b == 0x1a; }

// ESC [ (or ESC O) then parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F, of any number,
// then one final byte 0x40-0x7E.
Sequence ControlSequence(std::string_view bytes) {
  for (size_t i = 2; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x40 && b <= 0x7e) return {Sequence::Kind::Control, i + 1};
    if (b >= 0x20 && b <= 0x3f) continue;
    return {Sequence::Kind::Broken, Cancels(b) ? i + 1 : i};
  }
  return {Sequence::Kind::Unfinished, 0};
}

// OSC (ESC ]), DCS (ESC P), SOS (ESC X), PM (ESC ^) and APC (ESC _) open a control string.
bool IsStringIntroducer(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

// A control string runs to the string terminator ESC \ (an OSC also to BEL, as xterm ends its replies).
// An Esc of another sequence ends it too, and that sequence is read next.
Sequence ControlString(std::string_view bytes) {
  const bool osc = bytes[1] == ']';
  for (size_t i = 2; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((osc && b == 0x07) || Cancels(b)) return {Sequence::Kind::String, i + 1};
    if (b != 0x1b) continue;
    if (i + 1 >= bytes.size()) return {Sequence::Kind::Unfinished, 0};
    return {Sequence::Kind::String, bytes[i + 1] == '\\' ? i + 2 : i};
  }
  return {Sequence::Kind::Unfinished, 0};
}

// The key of a complete control sequence: its parameters and final byte.
std::optional<Key> KeyOfSequence(std::string_view params, char final) {
  if (final != '~') {
    // A lettered key has no parameters, or 1 and its modifiers: "ESC [ 24 ; 80 R" is the terminal
    // telling where its cursor is, not F3.
    if (!params.empty() && params.substr(0, 2) != "1;") return std::nullopt;
    return LetterKey(final);
  }
  int n = 0;
  for (char p : params) {
    if (p == ';') break;
    // Every key number has two digits at most: a longer one names no key (and cannot overflow).
    if (p >= '0' && p <= '9') n = n > 99 ? n : n * 10 + (p - '0');
  }
  return TildeKey(n);
}

// Length of a complete UTF-8 sequence starting with lead byte c (1 for ASCII and stray bytes).
size_t Utf8Length(unsigned char c) {
  if (c < 0xC0) return 1;
  if ((c >> 5) == 6) return 2;
  if ((c >> 4) == 14) return 3;
  if ((c >> 3) == 30) return 4;
  return 1;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) { buffer_.append(bytes); }

void KeyDecoder::Timeout() { flush_ = true; }

std::optional<Key> KeyDecoder::Next() {
  auto take = [&](size_t n, std::optional<Key> key) -> std::optional<Key> {
    buffer_.erase(0, n);
    if (buffer_.empty()) flush_ = false;
    return key;
  };
  while (!buffer_.empty()) {
    const unsigned char c = static_cast<unsigned char>(buffer_[0]);
    if (c == 27) {
      if (buffer_.size() == 1) {
        if (!flush_) return std::nullopt;
        return take(1, kEsc);
      }
      const char second = buffer_[1];
      if (second == '[' && buffer_.size() > 2 && buffer_[2] == '[') {
        // Linux console F1-F5: ESC [ [ A..E
        if (buffer_.size() < 4) {
          if (!flush_) return std::nullopt;
          return take(1, kEsc);
        }
        const char f = buffer_[3];
        if (f >= 'A' && f <= 'E') return take(4, kF1 + (f - 'A'));
        take(4, std::nullopt);  // an unknown one is dropped; the keys after it are still ready
        continue;
      }
      const Sequence seq = second == '[' || second == 'O' ? ControlSequence(buffer_)
                           : IsStringIntroducer(second)  ? ControlString(buffer_)
                                                         : Sequence{Sequence::Kind::None, 0};
      if (seq.kind == Sequence::Kind::Unfinished) {
        if (!flush_) return std::nullopt;
        return take(1, kEsc);  // an Esc typed alone, followed by ordinary keys
      }
      if (seq.kind == Sequence::Kind::Broken || seq.kind == Sequence::Kind::String) {
        // A terminal's reply, a string or garbage: none of it is typed; what follows is read on.
        take(seq.length, std::nullopt);
        continue;
      }
      if (seq.kind == Sequence::Kind::Control) {
        const std::optional<Key> key = KeyOfSequence(std::string_view(buffer_).substr(2, seq.length - 3),
                                                     buffer_[seq.length - 1]);
        std::optional<Key> result = take(seq.length, key);
        if (result) return result;
        continue;  // an unknown sequence is dropped
      }
      // Esc followed by an ordinary byte: Esc, then that byte as its own key.
      return take(1, kEsc);
    }
    if (c < 0x80) {
      Key k = c == '\n' ? kEnter : static_cast<Key>(c);
      return take(1, k);
    }
    const size_t len = Utf8Length(c);
    if (len > 1 && buffer_.size() < len) {
      if (!flush_) return std::nullopt;
      take(buffer_.size(), std::nullopt);
      continue;
    }
    // A lead byte without its continuation bytes is dropped alone: what follows is typed input.
    bool complete = true;
    for (size_t i = 1; i < len; ++i)
      if ((static_cast<unsigned char>(buffer_[i]) & 0xC0) != 0x80) complete = false;
    if (!complete) {
      take(1, std::nullopt);
      continue;
    }
    size_t pos = 0;
    std::string one = buffer_.substr(0, len);
    char32_t ch = len == 1 ? U'\uFFFD' : DecodeUtf8(one, pos);
    int byte = UnicodeToCp437(ch);
    if (byte > 0) return take(len, static_cast<Key>(byte));
    take(len, std::nullopt);
  }
  flush_ = false;
  return std::nullopt;
}

std::vector<Key> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  std::vector<Key> keys;
  for (;;) {
    while (auto k = decoder.Next()) keys.push_back(*k);
    if (!decoder.Pending()) break;
    decoder.Timeout();
  }
  return keys;
}

std::string KeyName(Key k) {
  switch (k) {
    case kEnter: return "Enter";
    case kEsc: return "Esc";
    case kBackspace: return "Backspace";
    case kTab: return "Tab";
    case kUp: return "Up";
    case kDown: return "Down";
    case kLeft: return "Left";
    case kRight: return "Right";
    case kHome: return "Home";
    case kEnd: return "End";
    case kPgUp: return "PgUp";
    case kPgDn: return "PgDn";
    case kInsert: return "Insert";
    case kDelete: return "Delete";
    default: break;
  }
  if (k >= kF1 && k <= kF10) return "F" + std::to_string(k - kF1 + 1);
  if (IsExtended(k)) return "Ext" + std::to_string(k - kExtended);
  if (k >= 32 && k < 127) return std::string("'") + static_cast<char>(k) + "'";
  return "#" + std::to_string(k);
}

}  // namespace chemrep
