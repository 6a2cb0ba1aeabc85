#pragma once
// Points, sizes, rects, edge insets and affine transforms in points (doubles), with the
// platform's text forms: "{x, y}", "{w, h}", "{{x, y}, {w, h}}".
//
// Threading: plain values.

#include <optional>
#include <string>
#include <string_view>

namespace vyx::ui {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    bool contains(Point p) const;
    bool intersects(const Rect& other) const;
    Rect intersection(const Rect& other) const;  // empty Rect{} when they don't meet
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

Rect insetRect(const Rect& rect, const EdgeInsets& insets);

// Text forms as the platform prints them: numbers in their shortest form ("0", "333.5").
std::string toString(const Point& p);
std::string toString(const Size& s);
std::string toString(const Rect& r);
// Parsing accepts the same forms with any white space; malformed text gives nothing.
std::optional<Point> pointFromString(std::string_view text);
std::optional<Size> sizeFromString(std::string_view text);
std::optional<Rect> rectFromString(std::string_view text);
// Insets print as "{top, left, bottom, right}".
std::string toString(const EdgeInsets& insets);
std::optional<EdgeInsets> edgeInsetsFromString(std::string_view text);

// [a b 0; c d 0; tx ty 1], applied to row vectors as the platform does.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    static AffineTransform scale(double sx, double sy);
    static AffineTransform rotation(double radians);
    static AffineTransform translation(double tx, double ty);
    static AffineTransform skew(double sx, double sy);  // shear by tan(sx), tan(sy)
    // this then other
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double radians) const;
    AffineTransform translated(double tx, double ty) const;
    Point apply(Point p) const;
    // The smallest rect holding the four transformed corners.
    Rect apply(const Rect& r) const;
    // A singular transform has no inverse and comes back unchanged, as on the platform.
    AffineTransform inverted() const;
    bool isIdentity() const;
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace vyx::ui
