#pragma once

#include <string_view>

namespace bramblet::SystemLog {

// One line to the system log (syslog, user facility), for the few failures worth recording.
void write(std::string_view line);

}  // namespace bramblet::SystemLog
