/*
 * Converts between the six values of a 2-D affine transform and their cells in the 4 x 4 matrix.
 */
#include "platform/ui/Transform3D.h"

namespace vyx::ui {

Transform3D Transform3D::fromAffine(const AffineTransform& t) {
    Transform3D m;
    m.m11 = t.a;
    m.m12 = t.b;
    m.m21 = t.c;
    m.m22 = t.d;
    m.m41 = t.tx;
    m.m42 = t.ty;
    return m;
}

AffineTransform Transform3D::affine() const {
    return {m11, m12, m21, m22, m41, m42};
}

}  // namespace vyx::ui
