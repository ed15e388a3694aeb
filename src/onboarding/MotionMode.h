#pragma once

namespace bramblet {

// How the first run moves: `reduced` when the desktop asks for less motion (short linear
// fades instead of movement).
enum class MotionMode { full, reduced };

}  // namespace bramblet
