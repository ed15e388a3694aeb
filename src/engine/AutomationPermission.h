#pragma once

namespace bramblet {

// The answer of the permission query for controlling the file manager.
enum class AutomationPermission { granted, notDetermined, denied, unavailable };

}  // namespace bramblet
