#pragma once

#include <filesystem>
#include <string_view>

namespace bramblet::bench {

// The benchmark Trashes: "flat" is 50 000 small files, "nested" 500 folders of 100 small
// files; every top-level entry has its .trashinfo.
enum class TrashLayout { flat, nested };

bool parseLayout(std::string_view text, TrashLayout& layout);

// Fills trash/files and trash/info (created when missing) with the layout.
void makeTrash(const std::filesystem::path& trash, TrashLayout layout);

}  // namespace bramblet::bench
