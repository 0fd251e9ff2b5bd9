/*
 * Holds the 16 display colours and splits one into its red, green and blue bytes.
 */
#include "platform/graphics.h"

// The 16 display colours, as 0xRRGGBB.
const uint32_t vga_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

Rgb palette_rgb(int c) {
    // The mask wraps c into 0..15, so 17 gives entry 1.
    const uint32_t v = vga_palette[c & 15];
    return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}
