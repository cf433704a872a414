// Who runs the program: the login name that the audit trail records.
#pragma once
#include <string>

namespace chemrep {

// The login name of the user the program runs as (from the user database by the real user id, so it
// holds without a terminal, as under cron); the user id in decimal when the database has no entry.
std::string LoginName();

// The full name of a login from the user database (the first comma-separated part of its GECOS field),
// or "" when the database has no entry or no name for it.
std::string FullName(const std::string& login);

}  // namespace chemrep
