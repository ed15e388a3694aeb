#pragma once

#include <string_view>

namespace bramblet::SystemLog {

// One line to stderr, for a user running the program from a terminal or under a journal, and
// to the system log (syslog, user facility), for the few conditions worth telling. Callers
// tell each condition once.
void write(std::string_view line);

}  // namespace bramblet::SystemLog
