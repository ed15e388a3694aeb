#include "platform/desktop/SystemLog.h"

#include <syslog.h>

#include <cstdio>
#include <string>

namespace bramblet::SystemLog {

void write(std::string_view line) {
  const std::string text(line);
  std::fprintf(stderr, "%s\n", text.c_str());
  syslog(LOG_USER | LOG_WARNING, "%s", text.c_str());
}

}  // namespace bramblet::SystemLog
