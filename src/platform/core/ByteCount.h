#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bramblet::ByteCount {

// A file size as the user reads it: decimal units of 1000, KB up to TB ("Zero KB",
// "999 KB", "1,000 KB", "1.5 MB", "1.23 GB", "5 TB"). KB shows no fraction digits, MB at most
// one, GB and TB at most two, rounded half to even; digits grouped as the locale does.
// An empty localeId means the user's locale (LC_ALL / LC_NUMERIC / LANG).
std::string fileStyle(std::int64_t bytes, std::string_view localeId = {});

}  // namespace bramblet::ByteCount
