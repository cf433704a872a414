// The monospace font of printed sheets (DejaVu Sans Mono, regular and bold), found once a run and
// prepared for PDF documents: a TrueType subset of the characters a document prints, compressed, made
// once for each set of characters and kept for the documents after that print the same set.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

namespace chemrep {

// The code page 437 characters a document prints in one face, by their byte.
using SheetCharacters = std::bitset<256>;

// A face's subset for one set of characters, ready to be written into a PDF document. In the document
// a character is shown by its code page 437 byte as a two-byte code (its CID); cidToGid maps it to its
// glyph in the subset.
struct PreparedSubset {
  std::string fontName;     // "ABCDEF+DejaVuSansMono": the tag names the set of characters
  std::string fontFile;     // the TrueType subset, zlib-compressed
  size_t fontFileLength = 0;  // its length uncompressed
  std::string cidToGid;     // two bytes (big-endian) a CID from 0 to the highest byte printed, compressed
  std::string toUnicode;    // the CMap that maps each CID printed to its character, compressed
};

class SheetFont {
 public:
  // The face of the run, matched through fontconfig on first use and kept to the end of the run.
  // Throws a Failure when no monospace font of the family is installed (the next call tries again).
  static const SheetFont& Regular();
  static const SheetFont& Bold();

  ~SheetFont();
  SheetFont(const SheetFont&) = delete;
  SheetFont& operator=(const SheetFont&) = delete;

  // The advance of every glyph in thousandths of the em (the face is monospace).
  double Advance() const { return advance_; }
  const std::string& Family() const { return family_; }
  // The metrics of the font descriptor, in thousandths of the em.
  const std::array<int, 4>& BoundingBox() const { return bbox_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int CapHeight() const { return capHeight_; }

  // The subset of the characters (made on the first call for the set, then kept). Throws a Failure
  // when the font cannot be subset.
  std::shared_ptr<const PreparedSubset> Prepared(const SheetCharacters& characters) const;

 private:
  struct Cache;
  explicit SheetFont(bool bold);

  bool bold_;
  void* face_ = nullptr;  // hb_face_t
  std::array<uint32_t, 256> glyphs_{};  // the face's glyph of each code page 437 byte (0: none)
  std::string postscriptName_;
  std::string family_;
  double advance_ = 600;
  std::array<int, 4> bbox_{};
  int ascent_ = 0, descent_ = 0, capHeight_ = 0;
  std::unique_ptr<Cache> cache_;
};

}  // namespace chemrep
