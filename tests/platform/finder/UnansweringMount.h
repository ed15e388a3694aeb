#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace bramblet::testing {

// A FUSE file system of this process that answers the kernel's greeting and then nothing, as
// a network or user-space file system does once its server stopped answering: any call that
// enters it would wait for good. Here the first request is noted and the connection dropped,
// so that the call fails at once and the test can say what happened. Mount it only inside a
// private mount namespace (PrivateMountNamespace.h).
class UnansweringMount {
 public:
  // Mounts at point, an existing folder (root S_IFDIR) or file (S_IFREG); see mounted().
  UnansweringMount(const std::filesystem::path& point, mode_t root);
  // Drops the connection and unmounts lazily, so nothing waits on it afterwards.
  ~UnansweringMount();
  UnansweringMount(const UnansweringMount&) = delete;
  UnansweringMount& operator=(const UnansweringMount&) = delete;

  // False when /dev/fuse is missing or mounting is not permitted here.
  bool mounted() const { return mounted_; }
  // The FUSE opcode of the first request made of the file system; 0 while there was none.
  std::uint32_t entered() const { return entered_; }

 private:
  void serve();
  void stop();

  std::filesystem::path point_;
  int device_ = -1;
  int stopSignal_ = -1;  // an eventfd
  bool mounted_ = false;
  std::atomic<std::uint32_t> entered_ = 0;
  std::thread server_;
};

}  // namespace bramblet::testing
