#pragma once
// A 4 x 4 transform of a compositing layer, applied to row vectors as the platform does:
// [x y z 1] x M. An affine transform fills the 2-D part (m11 m12 m21 m22 m41 m42); m43 is
// the z translation, which drawing code uses as a stacking hint.
//
//   auto t = Transform3D::fromAffine(frame.transformValue);
//   t.m43 = layerIndex;
//   imageLayer->setTransform(t);
//
// Threading: a plain value.

#include "platform/ui/Geometry.h"

namespace vyx::ui {

struct Transform3D {
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static Transform3D identity() { return {}; }
    static Transform3D fromAffine(const AffineTransform& t);
    // The 2-D part (dropping anything in z).
    AffineTransform affine() const;
    bool isIdentity() const { return *this == Transform3D{}; }
    bool operator==(const Transform3D&) const = default;
};

}  // namespace vyx::ui
