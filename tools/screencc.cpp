// Encodes the text sources of the stored screens (screens/*.scr) into the image block the program
// decodes at run time: per screen a field table, a length word and run-length coded cells; 0xFFFF ends.
//
// Source format, line by line:
//   screen N                    the screen's number (1 to 22)
//   field K ROW COL LEN ATTR    field K at 1-based ROW and COL, LEN wide, ATTR in hex (fields in order)
//   legend C HH                 attribute layer character C stands for attribute HH (hex)
//   text                        then up to 25 lines |...| of at most 80 characters (Unicode)
//   attr                        then up to 25 lines |...| of legend characters, one per cell
//   # ...                       a comment
// Default legend: ' ' and '-' 07, 'W' 0F, 'F' 78, 'H' 70, 'G' 08, 'B' 87. Field cells take their
// field's attribute unless the attribute layer gives them another one than '-' or ' '.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

// Row and column stay 1-based here, as the source writes them; Encode takes off the 1 when it
// computes cells and writes the table.
struct Field {
  int row, col, len, attr;
};

struct Screen {
  int number = 0;
  std::vector<Field> fields;
  std::vector<std::string> text;
  std::vector<std::string> attr;
  // A legend line adds to or replaces these entries for its own screen only. Encode looks
  // characters up after the whole source is read, so a legend line may also follow the rows that
  // use it.
  std::map<char32_t, int> legend{{U' ', 0x07}, {U'-', 0x07}, {U'W', 0x0F}, {U'F', 0x78},
                                 {U'H', 0x70}, {U'G', 0x08}, {U'B', 0x87}};
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  std::cerr << file << ":" << line << ": " << message << "\n";
  std::exit(1);
}

// An attribute written in hex (00 to FF).
int Hex(const std::string& file, int line, const std::string& text) {
  size_t used = 0;
  int value = -1;
  try {
    value = std::stoi(text, &used, 16);
  } catch (const std::exception&) {
    used = 0;
  }
  // The whole word has to be consumed: "7G" converts to 7 with one character used of two, and is
  // refused.
  if (used == 0 || used != text.size() || value < 0 || value > 255) Fail(file, line, "not an attribute: " + text);
  return value;
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  size_t pos = 0;
  while (pos < s.size()) out += chemrep::DecodeUtf8(s, pos);
  return out;
}

Screen Parse(const std::string& file) {
  std::ifstream in(file);
  if (!in) Fail(file, 0, "cannot open");
  Screen s;
  std::string line;
  int lineNo = 0;
  enum { None, Text, Attr } section = None;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Rows are taken before comments and keywords are looked at. A | line ahead of any text or
    // attr line falls through and ends as an unknown line.
    if (section != None && !line.empty() && line[0] == '|') {
      std::string body = line.substr(1);
      // The last bar closes the row, so a row may itself contain |, and anything after that bar is
      // dropped.
      size_t bar = body.rfind('|');
      if (bar == std::string::npos) Fail(file, lineNo, "a screen line must end with |");
      body = body.substr(0, bar);
      auto& target = section == Text ? s.text : s.attr;
      if (target.size() >= 25) Fail(file, lineNo, "more than 25 lines");
      // Counts characters, not bytes: a box-drawing character takes three bytes in UTF-8 but fills
      // one cell.
      if (Decode(body).size() > 80) Fail(file, lineNo, "more than 80 characters");
      target.push_back(body);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "screen") {
      words >> s.number;
    } else if (word == "field") {
      int k;
      Field f{};
      std::string attrHex;
      words >> k >> f.row >> f.col >> f.len >> attrHex;
      // A failed read leaves the stream failed, so this one test covers all five values.
      if (!words) Fail(file, lineNo, "field needs: number row column length attribute");
      f.attr = Hex(file, lineNo, attrHex);
      if (k != static_cast<int>(s.fields.size()) + 1) Fail(file, lineNo, "fields must be numbered in order");
      // Keeps a field within its row: column 80 with length 1 ends at 80 and passes, length 2
      // would end at 81.
      if (f.row < 1 || f.row > 25 || f.col < 1 || f.col + f.len - 1 > 80 || f.len < 1)
        Fail(file, lineNo, "field outside the screen");
      s.fields.push_back(f);
    } else if (word == "legend") {
      std::string c, hex;
      // Reading by words skips blanks, so the blank's own legend entry cannot be redefined.
      words >> c >> hex;
      std::u32string u = Decode(c);
      if (u.size() != 1) Fail(file, lineNo, "legend needs one character");
      s.legend[u[0]] = Hex(file, lineNo, hex);
    } else if (word == "text") {
      section = Text;
    } else if (word == "attr") {
      section = Attr;
    } else {
      Fail(file, lineNo, "unknown line: " + line);
    }
  }
  if (s.number < 1 || s.number > 22) Fail(file, 0, "screen number must be 1 to 22");
  return s;
}

std::vector<uint8_t> Encode(const Screen& s, const std::string& file) {
  // 80 x 25 cells, row after row. Short or absent rows keep the blank and attribute 07 set here.
  std::vector<uint8_t> chars(2000, ' ');
  std::vector<uint8_t> attrs(2000, 0x07);
  for (size_t r = 0; r < s.text.size(); ++r) {
    std::u32string row = Decode(s.text[r]);
    for (size_t c = 0; c < row.size(); ++c) {
      int b = chemrep::UnicodeToCp437(row[c]);
      if (b < 0) Fail(file, 0, "row " + std::to_string(r + 1) + " has a character outside code page 437");
      chars[r * 80 + c] = static_cast<uint8_t>(b);
    }
  }
  std::vector<bool> explicitAttr(2000, false);
  for (size_t r = 0; r < s.attr.size(); ++r) {
    std::u32string row = Decode(s.attr[r]);
    for (size_t c = 0; c < row.size(); ++c) {
      auto it = s.legend.find(row[c]);
      if (it == s.legend.end()) Fail(file, 0, "attribute row " + std::to_string(r + 1) + " uses an unknown key");
      attrs[r * 80 + c] = static_cast<uint8_t>(it->second);
      // Remembers which cells the attribute layer decided itself; blank and '-' leave the choice
      // to a field.
      explicitAttr[r * 80 + c] = row[c] != U' ' && row[c] != U'-';
    }
  }
  for (const Field& f : s.fields)
    for (int i = 0; i < f.len; ++i) {
      // Row 2, column 5 gives 1 * 80 + 4 = cell 84. Where fields overlap, the later one wins.
      size_t cell = (f.row - 1) * 80 + (f.col - 1 + i);
      if (!explicitAttr[cell]) attrs[cell] = static_cast<uint8_t>(f.attr);
    }

  std::vector<uint8_t> image;
  // A screen that begins in 07 gets no attribute mark, so decoding has to start from 07 too.
  int current = 0x07;
  size_t i = 0;
  while (i < 2000) {
    if (attrs[i] != current) {
      image.push_back(0xFF);
      image.push_back(attrs[i]);
      current = attrs[i];
    }
    // A run may pass the end of a row but not a change of attribute, and stops at 255 because its
    // count is one byte.
    size_t run = 1;
    while (i + run < 2000 && run < 255 && chars[i + run] == chars[i] && attrs[i + run] == current) ++run;
    // A run costs three bytes, so it saves space only from four cells on. Characters 00 and FF
    // would read as the run and attribute marks, so they go out as runs even when single.
    if (run >= 4 || chars[i] == 0x00 || chars[i] == 0xFF) {
      image.push_back(0x00);
      image.push_back(static_cast<uint8_t>(run));
      image.push_back(chars[i]);
      i += run;
    } else {
      image.push_back(chars[i]);
      ++i;
    }
  }

  std::vector<uint8_t> out;
  // Low byte first: 0x0123 is written as 23 01.
  auto word = [&](unsigned w) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
  };
  word(static_cast<unsigned>(s.fields.size()));
  for (const Field& f : s.fields) {
    out.push_back(static_cast<uint8_t>(f.row - 1));
    out.push_back(static_cast<uint8_t>(f.col - 1));
    out.push_back(static_cast<uint8_t>(f.len));
    out.push_back(static_cast<uint8_t>(f.attr));
  }
  if (image.size() + 2 > 0x7FFF) Fail(file, 0, "image too large");
  // The stored length is the image's bytes plus two, the size of the length word itself: 10 image
  // bytes give 12.
  word(static_cast<unsigned>(image.size() + 2));
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: screencc OUTPUT.cpp SCREEN.scr...\n";
    return 2;
  }
  // Keyed by screen number, so the order of the sources on the command line does not matter.
  std::map<int, std::vector<uint8_t>> encoded;
  for (int a = 2; a < argc; ++a) {
    Screen s = Parse(argv[a]);
    if (encoded.count(s.number)) Fail(argv[a], 0, "screen number used twice");
    encoded[s.number] = Encode(s, argv[a]);
  }
  std::vector<uint8_t> store;
  // The block holds no screen numbers: a screen is known only by its place, so a gap would shift
  // all later ones.
  for (int n = 1; n <= 22; ++n) {
    auto it = encoded.find(n);
    if (it == encoded.end()) {
      std::cerr << "screencc: screen " << n << " has no source\n";
      return 1;
    }
    store.insert(store.end(), it->second.begin(), it->second.end());
  }
  // The end mark stands where another screen's field count would begin.
  store.push_back(0xFF);
  store.push_back(0xFF);

  // Opened only once all screens are encoded, so a faulty source leaves an earlier output file as
  // it was.
  std::ofstream out(argv[1]);
  out << "// Generated by screencc from screens/*.scr: the stored screen image block.\n";
  out << "#include <cstddef>\n#include <cstdint>\n\nnamespace chemrep {\n";
  // A const at namespace scope is private to its source file in C++ unless declared extern first.
  out << "extern const uint8_t kScreenStoreData[];\nextern const size_t kScreenStoreSize;\n";
  out << "const uint8_t kScreenStoreData[] = {";
  for (size_t i = 0; i < store.size(); ++i) {
    if (i % 20 == 0) out << "\n ";
    // Without the cast the stream would write the byte as a character instead of a number.
    out << " " << static_cast<int>(store[i]) << ",";
  }
  out << "\n};\nconst size_t kScreenStoreSize = " << store.size() << ";\n}  // namespace chemrep\n";
  return out ? 0 : 1;
}
