#include "support/PrivateBus.h"

#include <fstream>
#include <stdexcept>

namespace bramblet::testing {

PrivateBus::PrivateBus() {
  const auto config = dir_ / "bus.conf";
  std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                           "Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig>\n"
                           "  <type>session</type>\n"
                           "  <listen>unix:dir="
                        << dir_.path().string()
                        << "</listen>\n"
                           "  <auth>EXTERNAL</auth>\n"
                           "  <policy context=\"default\">\n"
                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "    <allow eavesdrop=\"true\"/>\n"
                           "    <allow own=\"*\"/>\n"
                           "  </policy>\n"
                           "</busconfig>\n";
  daemon_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(), "--nofork",
                               "--nopidfile", "--print-address=3"},
      std::map<std::string, std::string>{}, true);
  const auto address = daemon_->readyLine(std::chrono::seconds(10));
  if (!address || address->empty()) throw std::runtime_error("dbus-daemon did not start");
  address_ = *address;
}

}  // namespace bramblet::testing
