/*
 * Does the arithmetic of rects and affine transforms and turns geometry values into text and back.
 * Printing goes through one join helper, and parsing runs a small cursor-based reader that must
 * match the whole text or give nothing. The transform steps are built from the plain scale,
 * rotation and translation matrices through concat, which fixes the order in which they apply.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Text.h"

namespace vyx::ui {
namespace geometry_cpp {

// Reads the brace forms: "{" numbers or nested groups separated by "," "}", with any
// white space between the parts.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // On a mismatch the cursor has passed only the white space, so the caller can still try
    // something else at that place.
    bool eat(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::optional<double> number() {
        skipSpace();
        double value = 0;
        // from_chars ignores the locale and takes neither leading white space nor a plus sign,
        // which is why the space is skipped beforehand.
        auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value,
                                         std::chars_format::general);
        // from_chars reads "nan" and "inf" as valid numbers, so the finite test is what turns them
        // away; a number too large for a double fails through ec.
        if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
        pos_ = static_cast<std::size_t>(end - text_.data());
        return value;
    }

    // "{a, b, ...}" with exactly `count` numbers.
    bool numbers(double* out, int count) {
        // A failure part way leaves the earlier values in out, so callers use the array only after
        // true.
        if (!eat('{')) return false;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !eat(',')) return false;
            auto value = number();
            if (!value) return false;
            out[i] = *value;
        }
        return eat('}');
    }

    bool atEnd() {
        skipSpace();
        return pos_ == text_.size();
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || (text_[pos_] >= '\t' && text_[pos_] <= '\r'))) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string join(std::initializer_list<double> values) {
    std::string out = "{";
    bool first = true;
    for (double v : values) {
        if (!first) out += ", ";
        out += core::text::fromDouble(v);
        first = false;
    }
    return out + "}";
}

}  // namespace geometry_cpp

bool Rect::contains(Point p) const {
    // The near edges belong to the rect and the far ones do not, so a point on the border of two
    // adjacent rects lies in just one of them.
    return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::intersects(const Rect& other) const {
    return !intersection(other).isEmpty();
}

Rect Rect::intersection(const Rect& other) const {
    double x1 = std::max(minX(), other.minX()), y1 = std::max(minY(), other.minY());
    double x2 = std::min(maxX(), other.maxX()), y2 = std::min(maxY(), other.maxY());
    // Rects that only share an edge have x2 == x1 and give Rect{} at the origin, not a zero-width
    // rect on that edge.
    if (x2 <= x1 || y2 <= y1) return Rect{};
    return Rect{x1, y1, x2 - x1, y2 - y1};
}

Rect Rect::insetBy(double dx, double dy) const {
    // The size shrinks by both sides and is not clamped: a width of 10 inset by 6 becomes -2,
    // which isEmpty reports as empty. Negative values grow the rect.
    return Rect{origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
}

Rect Rect::offsetBy(double dx, double dy) const {
    return Rect{origin.x + dx, origin.y + dy, size.width, size.height};
}

Rect insetRect(const Rect& rect, const EdgeInsets& insets) {
    return Rect{rect.origin.x + insets.left, rect.origin.y + insets.top,
                rect.size.width - insets.left - insets.right, rect.size.height - insets.top - insets.bottom};
}

std::string toString(const Point& p) {
    return geometry_cpp::join({p.x, p.y});
}

std::string toString(const Size& s) {
    return geometry_cpp::join({s.width, s.height});
}

std::string toString(const Rect& r) {
    // Starting from a std::string, not a literal, keeps GCC 12 from a false -Wrestrict in Release.
    return std::string("{") + toString(r.origin) + ", " + toString(r.size) + "}";
}

std::string toString(const EdgeInsets& insets) {
    return geometry_cpp::join({insets.top, insets.left, insets.bottom, insets.right});
}

std::optional<Point> pointFromString(std::string_view text) {
    geometry_cpp::Reader reader(text);
    double v[2];
    // atEnd runs after the numbers so that text following the closing brace, as in "{1, 2}}",
    // makes the parse fail.
    if (!reader.numbers(v, 2) || !reader.atEnd()) return std::nullopt;
    return Point{v[0], v[1]};
}

std::optional<Size> sizeFromString(std::string_view text) {
    geometry_cpp::Reader reader(text);
    double v[2];
    if (!reader.numbers(v, 2) || !reader.atEnd()) return std::nullopt;
    return Size{v[0], v[1]};
}

std::optional<Rect> rectFromString(std::string_view text) {
    geometry_cpp::Reader reader(text);
    double origin[2], size[2];
    // Short-circuiting keeps the reads in the order of the text; the first part that does not
    // match ends the parse.
    if (!reader.eat('{') || !reader.numbers(origin, 2) || !reader.eat(',') || !reader.numbers(size, 2) ||
        !reader.eat('}') || !reader.atEnd())
        return std::nullopt;
    return Rect{origin[0], origin[1], size[0], size[1]};
}

std::optional<EdgeInsets> edgeInsetsFromString(std::string_view text) {
    geometry_cpp::Reader reader(text);
    double v[4];
    if (!reader.numbers(v, 4) || !reader.atEnd()) return std::nullopt;
    return EdgeInsets{v[0], v[1], v[2], v[3]};
}

// --- AffineTransform ---

AffineTransform AffineTransform::scale(double sx, double sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotation(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::translation(double tx, double ty) {
    return {1, 0, 0, 1, tx, ty};
}

AffineTransform AffineTransform::skew(double sx, double sy) {
    // The angles land crosswise: tan(sx) goes into c, which multiplies y in the new x, and tan(sy)
    // into b, which multiplies x in the new y.
    return {1, std::tan(sy), std::tan(sx), 1, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    // This is the matrix product this * o for row vectors. This transform's translation also
    // passes through o: a move by (1, 0) followed by a scale of 2 ends with tx = 1 * 2 + 0 * 0 + 0
    // = 2.
    return {a * o.a + b * o.c,         a * o.b + b * o.d,         c * o.a + d * o.c,
            c * o.b + d * o.d,         tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// The platform's "scale this transform" applies the new step before the existing ones.
AffineTransform AffineTransform::scaled(double sx, double sy) const {
    // With a move by (1, 0) already in place, scaling by 2 takes (1, 1) to (2, 2) and then to (3,
    // 2); the move itself is not doubled.
    return scale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotated(double radians) const {
    return rotation(radians).concat(*this);
}

AffineTransform AffineTransform::translated(double x, double y) const {
    return translation(x, y).concat(*this);
}

Point AffineTransform::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Under rotation or skew any corner can become the outermost, so two opposite ones would not
    // be enough.
    Point corners[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                        apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    // Starting from a corner rather than from 0 keeps the origin out of the bounds when the result
    // lies away from it.
    double x1 = corners[0].x, x2 = corners[0].x, y1 = corners[0].y, y2 = corners[0].y;
    for (const Point& p : corners) {
        x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
    return Rect{x1, y1, x2 - x1, y2 - y1};
}

AffineTransform AffineTransform::inverted() const {
    // The determinant is the factor by which areas scale; 0 means the plane is flattened and
    // cannot be undone.
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return *this;
    // The last two terms undo the translation in the inverted axes: for a scale of 2 with tx = 4,
    // det is 4 and the new tx is (0 - 2 * 4) / 4 = -2.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

bool AffineTransform::isIdentity() const {
    // The comparison is exact, so a rotation by a full turn, whose sine is only nearly 0, does not
    // count as identity.
    return *this == AffineTransform{};
}

}  // namespace vyx::ui
