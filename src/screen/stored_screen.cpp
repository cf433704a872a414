// Decodes the stored screen images that the program shows: the forms, the title, the review list.
#include "screen/stored_screen.h"

#include <stdexcept>
#include <string>

namespace chemrep {

// Turns the linked-in byte block into screen images and hands them out by number. StoredScreen is
// the way in: its first call fetches the bytes through ScreenStore, decodes the whole block and
// keeps the result for later calls. Each image pairs a table of input fields with a run of
// character and attribute cells.
extern const uint8_t kScreenStoreData[];
extern const size_t kScreenStoreSize;

const std::vector<uint8_t>& ScreenStore() {
  static const std::vector<uint8_t> store(kScreenStoreData, kScreenStoreData + kScreenStoreSize);
  return store;
}

std::vector<ScreenImage> DecodeScreenStore(const std::vector<uint8_t>& store) {
  std::vector<ScreenImage> screens;
  size_t pos = 0;
  // Checks for n more bytes without moving pos; the caller advances it after reading.
  auto need = [&](size_t n) {
    if (pos + n > store.size()) throw std::runtime_error("screen store ends inside a screen");
  };
  auto word = [&] {
    need(2);
    unsigned w = store[pos] | (store[pos + 1] << 8);
    pos += 2;
    return w;
  };
  for (;;) {
    unsigned count = word();
    // This end mark is required: a block that stops without it throws in word().
    if (count == 0xFFFF) break;
    ScreenImage image;
    for (unsigned i = 0; i < count; ++i) {
      need(4);
      image.fields.push_back(FieldEntry{store[pos], store[pos + 1], store[pos + 2], store[pos + 3]});
      pos += 4;
    }
    unsigned length = word();
    image.fortyColumns = (length & 0x8000) != 0;
    // The stored length counts its own word, so 2 means an image with no cells and anything
    // smaller is malformed.
    size_t bytes = (length & 0x7FFF);
    if (bytes < 2) throw std::runtime_error("screen image length word too small");
    bytes -= 2;
    need(bytes);
    const size_t end = pos + bytes;
    uint8_t attr = 0x07;
    while (pos < end) {
      uint8_t b = store[pos++];
      // FF sets the attribute for the cells that follow and adds no cell itself.
      if (b == 0xFF) {
        if (pos >= end) throw std::runtime_error("attribute change at the end of an image");
        attr = store[pos++];
      } else if (b == 0x00) {
        if (pos + 2 > end) throw std::runtime_error("run at the end of an image");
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

const ScreenImage& StoredScreen(ScreenId screen) {
  static const std::vector<ScreenImage> screens = DecodeScreenStore(ScreenStore());
  // Numbers start at 1 while the vector starts at 0, so number 1 is screens[0].
  if (screen.number < 1 || screen.number > static_cast<int>(screens.size()))
    throw std::logic_error("screen number " + std::to_string(screen.number) + " does not exist");
  return screens[static_cast<size_t>(screen.number - 1)];
}

}  // namespace chemrep
