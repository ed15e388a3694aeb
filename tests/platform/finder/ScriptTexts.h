#pragma once

#include <string>
#include <vector>

// The scripts the application sends the file manager, as the tests send them.
namespace bramblet::testing::ScriptTexts {

inline const std::string summary =
    "tell application \"Finder\"\n"
    "    set n to count items of trash\n"
    "    if n is 0 then return {0, {}, {}}\n"
    "    return {n, URL of every item of trash, size of every item of trash}\n"
    "end tell";

inline const std::string items =
    "tell application \"Finder\"\n"
    "    if (count items of trash) is 0 then return {{}, {}, {}, {}, {}}\n"
    "    return {URL of every item of trash, name of every item of trash, size of every item of "
    "trash, \u00ac\n"
    "        kind of every item of trash, class of every item of trash}\n"
    "end tell";

inline const std::string emptyTrash = "tell application \"Finder\" to empty trash";

inline std::string sizing(const std::string& positions) {
  return "set out to {}\nrepeat with i in {" + positions +
         "}\n"
         "    try\n"
         "        tell application \"Finder\"\n"
         "            set t to item (contents of i) of trash\n"
         "            set u to URL of t\n"
         "            set f to t as alias\n"
         "        end tell\n"
         "        try\n"
         "            set s to size of (info for f)\n"
         "        on error\n"
         "            set s to -1\n"
         "        end try\n"
         "        set end of out to {u, s}\n"
         "    end try\n"
         "end repeat\n"
         "return out";
}

}  // namespace bramblet::testing::ScriptTexts
