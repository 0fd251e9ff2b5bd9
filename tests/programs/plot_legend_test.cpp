// The committed plot of the algorithms' work: the two fitted shapes are told
// apart by their dashes, and each legend entry has its curve's colour.
#include <png.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<unsigned char, 3>;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Picture load(const std::string& path) {
    Picture pic;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
    image.format = PNG_FORMAT_RGB;
    pic.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) return Picture{};
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    return pic;
}

bool lit(const Rgb& c) { return c != Rgb{0, 0, 0}; }

// The legend's sample line at row y: its dash pattern ('#' lit, '.' not)
// and the colour of its dashes.
struct Sample {
    std::string pattern;
    Rgb colour{};
};

Sample sample(const Picture& pic, int y) {
    Sample s;
    for (int x = 220; x <= 240; ++x) {
        const Rgb c = pic.at(x, y);
        s.pattern += lit(c) ? '#' : '.';
        if (lit(c)) s.colour = c;
    }
    return s;
}

int count(const Picture& pic, int x1, int y1, int x2, int y2, const Rgb& c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pic.at(x, y) == c;
    return n;
}

TEST(AlgorithmPlot, TheTwoShapesHaveTheirOwnDashesAndColours) {
    const Picture pic = load(PLOT_PNG);
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 480);
    const Sample n_log_n = sample(pic, 94), n_h = sample(pic, 105);
    EXPECT_NE(n_log_n.pattern, n_h.pattern) << "both dashed as " << n_h.pattern;
    EXPECT_NE(n_log_n.colour, n_h.colour);
    for (const auto& [s, text_top] : {std::pair{n_log_n, 91}, std::pair{n_h, 102}}) {
        EXPECT_NE(s.pattern.find('.'), std::string::npos) << "a dashed sample: " << s.pattern;
        // The legend's words in the sample's colour, and its curve in the plot
        // below the legend.
        EXPECT_GT(count(pic, 80, text_top, 200, text_top + 7, s.colour), 20) << s.pattern;
        EXPECT_GT(count(pic, 71, 130, 619, 429, s.colour), 100) << s.pattern;
    }
}

}  // namespace
