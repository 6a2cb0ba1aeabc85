/*
 * Builds fonts and works out their vertical metrics from the size alone, so neither name nor
 * weight changes a line's height. The system fonts take their weight from the caller and keep the
 * default name, while a named font gets its weight from the end of its name.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace vyx::ui {

namespace font_cpp {

// The metric model of TextLayout.h: a line is 1.2 em high.
constexpr double kAscender = 0.95;
// Measured downwards from the baseline, so lineHeight subtracts it: at size 20, 19 - (-5) gives
// 24.
constexpr double kDescender = -0.25;

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    // The length test must come first, since stepping back by a longer suffix would land before
    // the start of the text.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
               // The casts keep non-ASCII bytes from reaching tolower as negative values, which is
               // undefined.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Font names carry their weight as a suffix ("DIN-Bold", "PingFangSC-Medium").
FontWeight weightFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, FontWeight>, 6> suffixes{{
        {"-Heavy", FontWeight::Heavy},
        {"-Black", FontWeight::Heavy},
        {"-Bold", FontWeight::Bold},
        {"-Semibold", FontWeight::Semibold},
        {"-DemiBold", FontWeight::Semibold},
        {"-Medium", FontWeight::Medium},
    }};
    // The hyphen is part of the match: "DIN-bold" is Bold, but "DINBold" falls through to Regular.
    // No suffix here ends with another, so their order does not matter.
    for (const auto& [suffix, weight] : suffixes) {
        if (endsWithNoCase(name, suffix)) return weight;
    }
    return FontWeight::Regular;
}

}  // namespace font_cpp

Font Font::systemFont(double size, FontWeight weight) {
    Font f;
    f.size = size;
    f.weight = weight;
    return f;
}

Font Font::boldSystemFont(double size) { return systemFont(size, FontWeight::Bold); }

Font Font::named(const std::string& name, double size) {
    Font f;
    f.name = name;
    f.size = size;
    f.weight = font_cpp::weightFromName(name);
    return f;
}

double Font::ascender() const { return font_cpp::kAscender * size; }

double Font::descender() const { return font_cpp::kDescender * size; }

double Font::lineHeight() const { return ascender() - descender(); }

}  // namespace vyx::ui
