#pragma once
// Fonts: a name, a size and a weight. The system font and named fonts ("DIN-Bold") share
// one synthetic metric model (see TextLayout.h); a named font the toolkit does not know
// falls back to the system font's metrics and keeps its name for inspection.
//
// Threading: plain values.

#include <string>

namespace vyx::ui {

enum class FontWeight { Regular, Medium, Semibold, Bold, Heavy };

struct Font {
    std::string name = "System";
    double size = 17;
    FontWeight weight = FontWeight::Regular;

    static Font systemFont(double size, FontWeight weight = FontWeight::Regular);
    static Font boldSystemFont(double size);
    static Font named(const std::string& name, double size);

    bool isSystem() const { return name == "System"; }
    double ascender() const;
    double descender() const;   // negative, as the platform reports it
    double lineHeight() const;  // ascender - descender
    bool operator==(const Font&) const = default;
};

}  // namespace vyx::ui
