// Golden pictures: the screen compared pixel for pixel with a PNG under
// tests/golden/. `make golden` writes them anew from the program's own
// drawing (HULLDEMO_GOLDEN_WRITE=1); review every changed picture before
// committing it. The colours are compared, not the file's bytes, so a new
// PNG encoder changes no golden picture.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/script/script_backend.h"
#include "platform/graphics.h"

inline void expect_golden(const std::string& name) {
    const std::string golden = std::string(HULLDEMO_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    if (std::getenv("HULLDEMO_GOLDEN_WRITE") != nullptr) {
        script_backend::write_png(golden);
        return;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> rgb;
    bool read = png_image_begin_read_from_file(&image, golden.c_str()) != 0;
    if (read) {
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    }
    const std::string actual = std::string(HULLDEMO_BINARY_DIR) + "/golden-actual/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(actual).parent_path());
    script_backend::write_png(actual);
    ASSERT_TRUE(read) << golden << " cannot be read (make golden writes it); the screen is in " << actual;
    ASSERT_EQ(image.width, static_cast<png_uint_32>(SCREEN_WIDTH)) << golden;
    ASSERT_EQ(image.height, static_cast<png_uint_32>(SCREEN_HEIGHT)) << golden;
    int differ = 0, x0 = SCREEN_WIDTH, y0 = SCREEN_HEIGHT, x1 = -1, y1 = -1;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const png_byte* p = &rgb[3 * (y * SCREEN_WIDTH + x)];
            const Rgb c = palette_rgb(getpixel(x, y));
            if (p[0] == c.r && p[1] == c.g && p[2] == c.b) continue;
            ++differ;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    EXPECT_EQ(differ, 0) << name << ": " << differ << " pixels differ in (" << x0 << ", " << y0 << ") - (" << x1 << ", "
                         << y1 << "); the screen is in " << actual << ", the golden picture in " << golden
                         << " (make golden writes it anew)";
}
