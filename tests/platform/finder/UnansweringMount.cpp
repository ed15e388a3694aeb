#include "UnansweringMount.h"

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace bramblet::testing {

UnansweringMount::UnansweringMount(const std::filesystem::path& point, mode_t root)
    : point_(point) {
  device_ = open("/dev/fuse", O_RDWR | O_CLOEXEC);
  if (device_ < 0) return;
  char options[128];
  std::snprintf(options, sizeof options, "fd=%d,rootmode=%o,user_id=%u,group_id=%u", device_,
                static_cast<unsigned>(root), geteuid(), getegid());
  if (mount("unanswering", point.c_str(), "fuse", MS_NOSUID | MS_NODEV, options) != 0) {
    return;
  }
  mounted_ = true;
  stopSignal_ = eventfd(0, EFD_CLOEXEC);
  server_ = std::thread([this] { serve(); });
}

UnansweringMount::~UnansweringMount() {
  stop();
  if (mounted_) umount2(point_.c_str(), MNT_DETACH);
  if (stopSignal_ >= 0) close(stopSignal_);
}

void UnansweringMount::stop() {
  if (server_.joinable()) {
    const std::uint64_t one = 1;
    if (write(stopSignal_, &one, sizeof one) != sizeof one) {
      // The server also ends when the connection drops below.
    }
    server_.join();
  }
  if (device_ >= 0) close(device_);  // drops the connection: anything waiting on it fails
  device_ = -1;
}

void UnansweringMount::serve() {
  std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 128 * 1024);
  while (true) {
    pollfd watched[2] = {{device_, POLLIN, 0}, {stopSignal_, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0) return;
    const ssize_t got = read(device_, buffer.data(), buffer.size());
    if (got < static_cast<ssize_t>(sizeof(fuse_in_header))) return;
    const auto* request = reinterpret_cast<const fuse_in_header*>(buffer.data());
    if (request->opcode != FUSE_INIT) {
      entered_ = request->opcode;
      close(device_);
      device_ = -1;
      return;
    }
    struct {
      fuse_out_header header;
      fuse_init_out init;
    } reply{};
    reply.header.len = sizeof reply;
    reply.header.unique = request->unique;
    reply.init.major = FUSE_KERNEL_VERSION;
    reply.init.minor = FUSE_KERNEL_MINOR_VERSION;
    reply.init.max_write = 4096;
    if (write(device_, &reply, sizeof reply) != sizeof reply) return;
  }
}

}  // namespace bramblet::testing
