// Palette PNG encoding of the frame buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace script {

// Encodes width x height colour numbers 0..15 (row-major) as an 8-bit
// palette PNG in the display colours. No time stamps: the same pixels give
// the same bytes. Returns false for an empty size; an allocation that fails
// inside the encoder goes to the program's new-handler, as a failed new would.
bool encode_png(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out);

}  // namespace script
