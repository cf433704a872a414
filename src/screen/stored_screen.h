// The stored screen images: the block built from screens/ at build time, decoded into cells and fields.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace chemrep {

// A stored screen by its number (1 to 22); the named ids are in "screens/screen_ids.h".
struct ScreenId {
  int number = 0;
  bool operator==(const ScreenId&) const = default;
};

// An input field of a stored screen: the screen and the field's number on it (from 1).
struct FieldId {
  int screen = 0;
  int number = 0;
  bool operator==(const FieldId&) const = default;
};

struct FieldEntry {
  uint8_t row = 0, col = 0, length = 0, attr = 0;  // 0-based row and column
};

struct ScreenImage {
  std::vector<FieldEntry> fields;
  bool fortyColumns = false;
  std::vector<Cell> cells;  // 2000 cells after decoding
};

constexpr int kScreenCount = 22;

// The stored image block.
const std::vector<uint8_t>& ScreenStore();
// Decodes an image block: screen 1 first. Throws std::runtime_error on a malformed block.
std::vector<ScreenImage> DecodeScreenStore(const std::vector<uint8_t>& store);
// The decoded image of a screen; std::logic_error for a screen that does not exist.
const ScreenImage& StoredScreen(ScreenId screen);

}  // namespace chemrep
