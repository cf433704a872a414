// The face of printed sheets found with fontconfig, read with HarfBuzz and subset with its subsetter.
#include "paper/sheet_font.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>
#include <zlib.h>

#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "platform/failure.h"
#include "text/cp437.h"

namespace chemrep {
namespace {

// Finds the regular or bold face of the family through fontconfig, reads its glyph numbers and
// metrics with HarfBuzz, and cuts from it the subset a document needs. The constructor does the
// lookup and measuring once per face; Regular and Bold hold the two instances. Prepared then turns
// a set of code page 437 bytes into a compressed subset with its two maps, and keeps the result in
// a cache guarded by a mutex. Characters go from byte to Unicode to glyph, and the glyph is looked
// up a second time in the subset.
constexpr const char* kFontFamily = "DejaVu Sans Mono";
// A batch prints a handful of sets of characters; a run that prints ever new ones keeps this many.
constexpr size_t kKeptSubsets = 64;

[[noreturn]] void FontFailure(const std::string& what) { throw Failure{kDeviceUnavailable, "PDF pages: " + what}; }

// The header holds the face as a plain pointer, so its includers need no HarfBuzz; the cast back
// is made here.
hb_face_t* Face(void* face) { return static_cast<hb_face_t*>(face); }

// The font file and the face in it of the family's monospace face, regular or bold, as fontconfig
// matches it.
std::pair<std::string, int> MatchedFile(bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Configuration rules and defaults must be filled in before FcFontMatch, which expects a
  // completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  int spacing = 0;
  FcChar8* file = nullptr;
  int index = 0;
  // FcFontMatch returns the closest font it has, even of another family, so the match counts only
  // if it reports monospace spacing and names a file.
  if (!match || FcPatternGetInteger(match, FC_SPACING, 0, &spacing) != FcResultMatch || spacing != FC_MONO ||
      FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) FcPatternDestroy(match);
    FontFailure(std::string("no monospace font (") + kFontFamily + ") is installed");
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // The file name belongs to the match, so it is copied before the match is destroyed. The index
  // stays 0 if the match gives none.
  std::pair<std::string, int> found{reinterpret_cast<const char*>(file), index};
  FcPatternDestroy(match);
  return found;
}

// Gives an empty string when the face lacks the name; a name longer than 127 bytes is cut, as the
// buffer also holds a terminating zero.
std::string NameOf(hb_face_t* face, hb_ot_name_id_t id) {
  char buffer[128];
  unsigned int length = sizeof buffer;
  const unsigned int full = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &length, buffer);
  if (full == 0) return {};
  return std::string(buffer, length);
}

// The cast to int16_t restores the sign: bytes FF 38 make 65336, which is -200.
int16_t BigEndian16(const char* data) {
  return static_cast<int16_t>((static_cast<uint8_t>(data[0]) << 8) | static_cast<uint8_t>(data[1]));
}

// compressBound gives the largest size the output can take; compress2 sets length to the size
// used, and the string is cut to that.
std::string Compressed(const std::string& bytes) {
  uLongf length = compressBound(bytes.size());
  std::string out(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                bytes.size(), Z_BEST_COMPRESSION) != Z_OK)
    FontFailure("the font cannot be compressed");
  out.resize(length);
  return out;
}

// The six capital letters that tag a subset, the same for the same set.
std::string SubsetTag(const SheetCharacters& characters, bool bold) {
  // The two faces start from different values, so the same set of characters is tagged differently
  // in regular and bold.
  uint64_t hash = bold ? 0x9e3779b97f4a7c15ULL : 0xcbf29ce484222325ULL;
  for (size_t byte = 0; byte < characters.size(); ++byte)
    if (characters[byte]) hash = (hash ^ byte) * 0x100000001b3ULL;
  std::string tag(6, 'A');
  for (char& letter : tag) {
    // The hash is read as base 26 digits, lowest first: a remainder of 0 gives A, 25 gives Z.
    letter = static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

// A copy of the table's bytes, empty when the face has no such table, so callers check the size
// before reading at an offset.
std::string Table(hb_face_t* face, hb_tag_t tag) {
  hb_blob_t* blob = hb_face_reference_table(face, tag);
  unsigned int length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  std::string table = data ? std::string(data, length) : std::string();
  hb_blob_destroy(blob);
  return table;
}

char32_t UnicodeOf(size_t byte) { return Cp437ToUnicode(static_cast<uint8_t>(byte)); }

}  // namespace

// Held through a pointer, which lets the const method Prepared add subsets to it.
struct SheetFont::Cache {
  std::mutex mutex;
  std::unordered_map<SheetCharacters, std::shared_ptr<const PreparedSubset>> subsets;
};

SheetFont::SheetFont(bool bold) : bold_(bold), cache_(std::make_unique<Cache>()) {
  const auto [file, index] = MatchedFile(bold);
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (!blob) FontFailure("the font " + file + " cannot be read");
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned int>(index));
  // The face holds its own reference to the blob, so this one can be let go.
  hb_blob_destroy(blob);
  face_ = face;
  hb_font_t* font = hb_font_create(face);
  const double upem = hb_face_get_upem(face);
  hb_codepoint_t zero = 0;
  if (!hb_font_get_nominal_glyph(font, '0', &zero)) {
    hb_font_destroy(font);
    FontFailure("the font " + file + " has no digits");
  }
  // A new HarfBuzz font is scaled to the em, so the advance is in font units: 1233 in an em of
  // 2048 gives about 602. The zero stands for every glyph, the face being monospace.
  advance_ = hb_font_get_glyph_h_advance(font, zero) * 1000.0 / upem;
  for (size_t byte = 0; byte < glyphs_.size(); ++byte) {
    hb_codepoint_t glyph = 0;
    // A byte whose character the face lacks keeps glyph 0, which Prepared tests for.
    if (hb_font_get_nominal_glyph(font, UnicodeOf(byte), &glyph)) glyphs_[byte] = glyph;
  }
  hb_font_destroy(font);
  // The descriptor's metrics as the face's header tables give them, cut to whole thousandths of the em;
  // the cap height is taken as the top of the bounding box.
  const auto perMille = [upem](int units) { return static_cast<int>(units * 1000.0 / upem); };
  const std::string headTable = Table(face, HB_TAG('h', 'e', 'a', 'd')), hhea = Table(face, HB_TAG('h', 'h', 'e', 'a'));
  if (headTable.size() >= 44)
    for (size_t k = 0; k < 4; ++k) bbox_[k] = perMille(BigEndian16(headTable.data() + 36 + 2 * k));
  if (hhea.size() >= 8) {
    ascent_ = perMille(BigEndian16(hhea.data() + 4));
    descent_ = perMille(BigEndian16(hhea.data() + 6));
  }
  capHeight_ = bbox_[3];
  postscriptName_ = NameOf(face, HB_OT_NAME_ID_POSTSCRIPT_NAME);
  family_ = NameOf(face, HB_OT_NAME_ID_FONT_FAMILY);
  if (postscriptName_.empty()) postscriptName_ = bold ? "DejaVuSansMono-Bold" : "DejaVuSansMono";
  if (family_.empty()) family_ = kFontFamily;
}

SheetFont::~SheetFont() { hb_face_destroy(Face(face_)); }

// The faces are found once for the run and serve every document after (a batch of page files makes
// thousands); a failed match is tried again by the next document.
const SheetFont& SheetFont::Regular() {
  static const SheetFont font(false);
  return font;
}

const SheetFont& SheetFont::Bold() {
  static const SheetFont font(true);
  return font;
}

// The lock is held while a subset is made, so threads asking for the same set at once make it only
// once.
std::shared_ptr<const PreparedSubset> SheetFont::Prepared(const SheetCharacters& characters) const {
  std::lock_guard<std::mutex> lock(cache_->mutex);
  if (auto kept = cache_->subsets.find(characters); kept != cache_->subsets.end()) return kept->second;

  // The subset keeps the characters' cmap, through which their glyphs are found again in it; the
  // tables of text layout have no use in a page whose glyphs are placed one by one.
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) FontFailure("the font cannot be subset");
  hb_set_t* unicodes = hb_subset_input_unicode_set(input);
  for (size_t byte = 0; byte < characters.size(); ++byte)
    if (characters[byte] && glyphs_[byte] != 0) hb_set_add(unicodes, UnicodeOf(byte));
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                       HB_TAG('k', 'e', 'r', 'n')})
    hb_set_add(dropped, tag);
  // Subsetting renumbers the glyphs, so the numbers in glyphs_ no longer hold for the result.
  hb_face_t* subset = hb_subset_or_fail(Face(face_), input);
  hb_subset_input_destroy(input);
  if (!subset) FontFailure("the font cannot be subset");
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned int length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  const std::string file(data, length);
  hb_blob_destroy(blob);

  auto prepared = std::make_shared<PreparedSubset>();
  prepared->fontName = SubsetTag(characters, bold_) + "+" + postscriptName_;
  prepared->fontFileLength = file.size();
  prepared->fontFile = Compressed(file);

  hb_font_t* font = hb_font_create(subset);
  size_t highest = 0;
  for (size_t byte = 0; byte < characters.size(); ++byte)
    if (characters[byte]) highest = byte;
  // Two bytes for each CID up to the highest printed: if that is 0x41, 132 bytes. CIDs that are
  // not printed stay at glyph 0.
  std::string cidToGid(2 * (highest + 1), '\0');
  std::string toUnicode =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <ffff>\nendcodespacerange\n";
  std::string entries;
  int count = 0;
  const auto flush = [&] {
    if (count == 0) return;
    toUnicode += std::to_string(count) + " beginbfchar\n" + entries + "endbfchar\n";
    entries.clear();
    count = 0;
  };
  for (size_t byte = 0; byte <= highest; ++byte) {
    if (!characters[byte]) continue;
    hb_codepoint_t glyph = 0;
    // Asks the subset's own cmap for the new glyph number.
    if (glyphs_[byte] != 0) hb_font_get_nominal_glyph(font, UnicodeOf(byte), &glyph);
    cidToGid[2 * byte] = static_cast<char>(glyph >> 8);
    cidToGid[2 * byte + 1] = static_cast<char>(glyph & 0xff);
    char entry[32];
    // The CID is the byte itself: 0x80, which is U+00C7 in code page 437, gives "<0080> <00c7>".
    std::snprintf(entry, sizeof entry, "<%04zx> <%04x>\n", byte, static_cast<unsigned>(UnicodeOf(byte)));
    entries += entry;
    // A bfchar block may hold at most 100 entries, so 250 characters go out as blocks of 100, 100
    // and 50.
    if (++count == 100) flush();
  }
  flush();
  toUnicode += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  hb_font_destroy(font);
  hb_face_destroy(subset);
  prepared->cidToGid = Compressed(cidToGid);
  prepared->toUnicode = Compressed(toUnicode);

  // A full cache is emptied whole; documents still holding a subset keep it alive through their
  // shared pointer.
  if (cache_->subsets.size() >= kKeptSubsets) cache_->subsets.clear();
  cache_->subsets.emplace(characters, prepared);
  return prepared;
}

}  // namespace chemrep
