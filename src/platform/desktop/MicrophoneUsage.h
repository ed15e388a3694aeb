#pragma once

namespace bramblet {

// Whether some application is recording from a microphone right now (the honk stays silent then).
class MicrophoneUsage {
 public:
  virtual ~MicrophoneUsage() = default;
  virtual bool inputDeviceInUse() const = 0;
};

class FakeMicrophoneUsage : public MicrophoneUsage {
 public:
  bool inputDeviceInUse() const override { return inUse; }
  bool inUse = false;
};

}  // namespace bramblet
