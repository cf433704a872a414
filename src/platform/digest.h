// SHA-256 digests of printed and stored bytes, as evidence that a record is the one that was made.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace chemrep {

// The SHA-256 digest of bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// A SHA-256 digest taken over bytes that arrive in parts.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  // Adds bytes to the digest.
  void Add(std::string_view bytes);
  // The digest of everything added since the start or the last Finish, as 64 hexadecimal digits;
  // the digest starts again empty.
  std::string Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace chemrep
