/*
 * Does the matrix arithmetic for resolvers: the constructor stores the inverse, which a derived
 * class can extend with Concatenate; points are row vectors, x' = a x + c y + e.
 */
#include "graphics/shading/ShadingResolver.h"

namespace GraphicsTools {

ColourConverter::~ColourConverter() = default;

ShadingResolver::ShadingResolver(const double matrix[6]) {
    InvertMatrix(matrix, mInverse);
}

ShadingResolver::~ShadingResolver() = default;

void ShadingResolver::InvertMatrix(const double m[6], double inverse[6]) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5];
    // Only exact equality gives the identity; a nearly singular matrix is still divided by its
    // tiny det.
    if (b * c == a * d) {
        inverse[0] = 1.0;
        inverse[1] = 0.0;
        inverse[2] = 0.0;
        inverse[3] = 1.0;
        inverse[4] = 0.0;
        inverse[5] = 0.0;
        return;
    }
    const double det = a * d - b * c;
    inverse[0] = d / det;
    inverse[1] = -b / det;
    inverse[2] = -c / det;
    inverse[3] = a / det;
    // For (2, 0, 0, 4, 6, 8), det is 8 and this is -24 / 8 = -3.
    inverse[4] = (c * f - d * e) / det;
    inverse[5] = (b * e - a * f) / det;
}

void ShadingResolver::Concatenate(const double p[6], const double q[6], double r[6]) {
    const double a = p[0] * q[0] + p[1] * q[2];
    const double b = p[0] * q[1] + p[1] * q[3];
    const double c = p[2] * q[0] + p[3] * q[2];
    const double d = p[2] * q[1] + p[3] * q[3];
    const double e = p[4] * q[0] + p[5] * q[2] + q[4];
    const double f = p[4] * q[1] + p[5] * q[3] + q[5];
    // Stored only once all six are computed, so r may be p or q.
    r[0] = a;
    r[1] = b;
    r[2] = c;
    r[3] = d;
    r[4] = e;
    r[5] = f;
}

} // namespace GraphicsTools
