#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bramblet::testing {

// The whole content of a file, read without the code under test; empty when unreadable.
inline std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes a file directly, not atomically: how a fixture or another program would.
inline void writePlainly(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace bramblet::testing
