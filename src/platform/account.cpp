// Finds the login name of the user running the program.
#include "platform/account.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace chemrep {

// Looks users up in the system's user database, by real user id for the login name and by login
// for the full name, copying each result out of the local buffer it points into.
std::string LoginName() {
  const uid_t uid = ::getuid();
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no limit to suggest.
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return found->pw_name;
  return std::to_string(uid);
}

std::string FullName(const std::string& login) {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwnam_r(login.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
    return "";
  const std::string gecos = found->pw_gecos;
  // Without a comma, find gives npos and substr keeps the whole field.
  return gecos.substr(0, gecos.find(','));
}

}  // namespace chemrep
