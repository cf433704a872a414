// Keys as the program sees them, and the decoder that turns terminal bytes into keys.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// A key: a character 0-255, or an extended key (kExtended + PC scan code).
using Key = int;

constexpr Key kExtended = 256;
constexpr Key kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kDelChar = 127;
constexpr Key kF1 = kExtended + 59, kF2 = kExtended + 60, kF3 = kExtended + 61, kF4 = kExtended + 62,
              kF5 = kExtended + 63, kF6 = kExtended + 64, kF7 = kExtended + 65, kF8 = kExtended + 66,
              kF9 = kExtended + 67, kF10 = kExtended + 68;
constexpr Key kHome = kExtended + 71, kUp = kExtended + 72, kPgUp = kExtended + 73, kLeft = kExtended + 75,
              kRight = kExtended + 77, kEnd = kExtended + 79, kDown = kExtended + 80, kPgDn = kExtended + 81,
              kInsert = kExtended + 82, kDelete = kExtended + 83;

inline bool IsExtended(Key k) { return k >= kExtended; }

// Decodes a byte stream from a terminal into keys. Pure: bytes in, keys out. A lone Esc (or an
// incomplete sequence) stays pending until more bytes come or Timeout() says the wait is over.
class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // The next complete key, if any.
  std::optional<Key> Next();
  // True while bytes are held that may still be the start of an escape sequence.
  bool Pending() const { return !buffer_.empty(); }
  // The terminal sent nothing more: what is pending is taken as typed (a lone Esc is Esc).
  void Timeout();

 private:
  std::string buffer_;
  std::vector<Key> ready_;
  bool flush_ = false;
};

// Decodes a whole byte string at once, treating the end of the string as a pause.
std::vector<Key> DecodeKeys(std::string_view bytes);

// A readable name of a key, for test messages ("F10", "Up", "'A'").
std::string KeyName(Key k);

}  // namespace chemrep
