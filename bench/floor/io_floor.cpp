// The least a batch run can cost: reads every file named in a list (one path a line, a path named
// twice read twice, as the program opens it twice) and writes a number of bytes to one output file
// opened once, in 64 KB writes. Plain system calls, no library between.
//
//     chemrep_io_floor LIST OUTPUT BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The whole file read into buf; the number of bytes, or -1 when it cannot be opened.
long ReadWhole(const char* path, std::vector<char>& buf) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  long total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n <= 0) break;
    total += n;
  }
  ::close(fd);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: chemrep_io_floor LIST OUTPUT BYTES\n");
    return 2;
  }
  std::vector<char> buf(1 << 16);
  // The list itself is read once into memory, then each file it names.
  std::string list;
  {
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      std::perror(argv[1]);
      return 1;
    }
    for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) list.append(buf.data(), static_cast<size_t>(n));
    ::close(fd);
  }
  long read = 0;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    std::string path = list.substr(start, end - start);
    start = end + 1;
    if (path.empty()) continue;
    const long n = ReadWhole(path.c_str(), buf);
    if (n < 0) {
      std::perror(path.c_str());
      return 1;
    }
    read += n;
  }
  const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    std::perror(argv[2]);
    return 1;
  }
  std::memset(buf.data(), 'x', buf.size());
  long left = std::atol(argv[3]);
  while (left > 0) {
    const size_t n = left < static_cast<long>(buf.size()) ? static_cast<size_t>(left) : buf.size();
    if (::write(out, buf.data(), n) != static_cast<ssize_t>(n)) {
      std::perror(argv[2]);
      return 1;
    }
    left -= static_cast<long>(n);
  }
  ::close(out);
  std::printf("%ld\n", read);
  return 0;
}
