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

// Gigabytes with one fraction digit and a point, "1.0 GB", "12.3 GB", as printf's "%.1f GB"
// would write them in the C locale: the toolkit sets the process locale from the environment,
// and printf would then write "1,0 GB" under German.
std::string gigabytesText(double gigabytes);

}  // namespace bramblet::ByteCount
