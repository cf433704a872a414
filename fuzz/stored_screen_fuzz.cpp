// The stored screen decoder on any image block: a malformed block is refused, never read past. (The
// screens shown are cut to the 80 x 25 cells of the console, whatever an image holds.)
#include <stdexcept>
#include <vector>

#include "fuzz_lab.h"
#include "screen/stored_screen.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> block(data, data + size);
  try {
    const std::vector<ScreenImage> screens = DecodeScreenStore(block);
    (void)screens;
  } catch (const std::runtime_error&) {
  }
  return 0;
}
