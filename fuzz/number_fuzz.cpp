// Number reading and the print masks on any text: the text up to the first line end is read as a
// number and printed through the mask after it, in single and double precision.
#include "fuzz_lab.h"
#include "text/number.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const size_t cut = text.find('\n');
  const std::string_view number = text.substr(0, cut);
  const std::string_view mask = cut == std::string_view::npos ? std::string_view("######.#") : text.substr(cut + 1);
  const double v = Val(number);
  (void)Int(v);
  (void)StrDouble(v);
  (void)StrSingle(Single(v));
  (void)StrSingleFit(Single(v), 8);
  (void)FormatMask(v, mask);
  return 0;
}
