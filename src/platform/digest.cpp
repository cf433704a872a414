// Takes SHA-256 digests with the system's cryptography library.
#include "platform/digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace chemrep {
namespace {

std::string Hex(const unsigned char* digest, unsigned length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(2 * length, '0');
  for (unsigned i = 0; i < length; ++i) {
    out[2 * i] = kDigits[digest[i] >> 4];
    out[2 * i + 1] = kDigits[digest[i] & 0x0F];
  }
  return out;
}

// The digest's implementation, fetched from the library's providers once for the run rather than
// looked up again for every digest started.
const EVP_MD* Sha256Method() {
  static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return fetched ? fetched : EVP_sha256();
}

}  // namespace

struct Sha256::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(context); }
  void Start() {
    if (!context || EVP_DigestInit_ex(context, Sha256Method(), nullptr) != 1)
      throw std::runtime_error("SHA-256 is not available");
  }
};


Sha256::Sha256() : state_(std::make_unique<State>()) { state_->Start(); }
Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(state_->context, bytes.data(), bytes.size());
}

std::string Sha256::Finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_DigestFinal_ex(state_->context, digest, &length);
  state_->Start();
  return Hex(digest, length);
}

std::string Sha256Hex(std::string_view bytes) {
  // One digest of the thread's, started again by each Finish: a digest of each line of a long run
  // (the audit trail's chain) without a context made and freed for each.
  thread_local Sha256 digest;
  digest.Add(bytes);
  return digest.Finish();
}

}  // namespace chemrep
