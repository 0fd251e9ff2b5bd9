#include "backends/script/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

#include "backends/script/allocation_failed.h"
#include "platform/graphics.h"

namespace script {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// The encoder's failures are told by encode's result, not printed.
void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet_warning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so this function holds nothing that
// needs a destructor while the encoder runs.
bool encode(const uint8_t* pixels, int width, int height, std::vector<uint8_t>* out, png_bytep row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_rgb(i);
        palette[i] = png_color{c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, palette, 16);
    // Screens are long runs of one colour: run-length matches on rows filtered
    // against the row above (a repeated row becomes zeros) compress them
    // nearly as well as the slowest level, more than ten times faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Colour numbers masked to the palette, eight at a time.
        const uint8_t* src = pixels + static_cast<size_t>(y) * width;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            uint64_t w;
            std::memcpy(&w, src + x, 8);
            w &= 0x0F0F0F0F0F0F0F0Full;
            std::memcpy(row + x, &w, 8);
        }
        for (; x < width; ++x) row[x] = src[x] & 0x0F;
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encode_png(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    if (width <= 0 || height <= 0) return false;
    std::vector<png_byte> row(static_cast<size_t>(width));
    // The encoder writes into memory through append, so once the size is
    // sound only a failed allocation inside libpng or zlib stops it.
    if (!encode(pixels, width, height, &out, row.data())) allocation_failed();
    return true;
}

}  // namespace script
