#pragma once

#include <cstdint>

// Pixel loops built twice on x86-64, for AVX2 and for any such processor, the one to run
// picked as the program loads: the same vector operations, in three-operand instructions
// that need none of the copies between registers the older ones take.
#if defined(__x86_64__)
#define BRAMBLET_PIXEL_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define BRAMBLET_PIXEL_LOOP
#endif

namespace bramblet::ui::PixelVectors {

// Premultiplied pixels as vectors: four of them, their channels as sixteen-bit lanes (two a
// pixel, each below 256 so that products stay within the lane), bytes, and pairs of pixels.
// Blends multiply in sixteen bits, which every vector unit does natively, where
// thirty-two-bit products are emulated.
using Quad = std::uint32_t __attribute__((vector_size(16)));
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Pair = std::uint64_t __attribute__((vector_size(16)));

}  // namespace bramblet::ui::PixelVectors
