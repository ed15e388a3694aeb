#include "platform/desktop/SystemLog.h"

#include <syslog.h>

#include <string>

namespace bramblet::SystemLog {

void write(std::string_view line) {
  const std::string text(line);
  syslog(LOG_USER | LOG_WARNING, "%s", text.c_str());
}

}  // namespace bramblet::SystemLog
