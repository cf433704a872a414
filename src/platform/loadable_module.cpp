// Loads the program's modules with the dynamic loader.
#include "platform/loadable_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>

#ifndef CHEMREP_MODULE_DIR
#define CHEMREP_MODULE_DIR "/usr/lib/chemrep"
#endif

namespace chemrep {
namespace {

// The folder of the running program, with its slash; empty when the system does not say.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ModuleFolder(std::string_view module) {
  const std::string own = ProgramFolder();
  if (!own.empty() && IsFile(own + std::string(module))) return own;
  return CHEMREP_MODULE_DIR "/";
}

void* ModuleEntry(std::string_view module, const char* entry) {
  const std::string path = ModuleFolder(module) + std::string(module);
  // Every symbol is bound now, so that a module that does not fit this program fails here, whole,
  // and not at some later call. The module stays loaded: objects it made live until the program ends.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The loader's words begin with the file's name when it is the file itself that failed.
    const char* said = ::dlerror();
    std::string why = said ? said : "";
    if (why.rfind(path + ": ", 0) == 0) why.erase(0, path.size() + 2);
    throw std::runtime_error("the program's module " + path + " cannot be loaded: " +
                             (why.empty() ? std::string("no reason given") : why));
  }
  ::dlerror();
  void* address = ::dlsym(handle, entry);
  if (!address) {
    const char* why = ::dlerror();
    throw std::runtime_error("the program's module " + path + " has no " + entry +
                             (why ? std::string(": ") + why : std::string()));
  }
  return address;
}

}  // namespace chemrep
