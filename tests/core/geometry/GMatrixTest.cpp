#include "core/geometry/GMatrix.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GPointBase.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void ExpectEntries(const GMatrix& m, const double (&expected)[6], double tolerance = 1e-12) {
    const double actual[6] = {m.mA, m.mB, m.mC, m.mD, m.mE, m.mF};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(::testing::Message() << "entry " << i);
        EXPECT_NEAR(actual[i], expected[i], tolerance);
    }
}

std::string MatrixText(const GString& text) {
    return GBuffer::ToStdString(text.Bytes());
}

TEST(GMatrixTest, ConstructionByKind) {
    const double kCos45 = std::cos(45 * 0.017453292519943295);
    const double kSin45 = std::sin(45 * 0.017453292519943295);
    struct Case {
        int32_t kind;
        double value;
        double expected[6];
    } cases[] = {
        {GMatrix::kTranslation, 7, {1, 0, 0, 1, 7, 7}},
        {GMatrix::kScale, 2.5, {2.5, 0, 0, 2.5, 0, 0}},
        {GMatrix::kRotation, 0, {1, 0, 0, 1, 0, 0}},
        {GMatrix::kRotation, 90, {0, 1, -1, 0, 0, 0}},
        {GMatrix::kRotation, -270, {0, 1, -1, 0, 0, 0}},
        {GMatrix::kRotation, 180, {-1, 0, 0, -1, 0, 0}},
        {GMatrix::kRotation, -180, {-1, 0, 0, -1, 0, 0}},
        {GMatrix::kRotation, 270, {0, -1, 1, 0, 0, 0}},
        {GMatrix::kRotation, -90, {0, -1, 1, 0, 0, 0}},
        {GMatrix::kRotation, 45, {kCos45, kSin45, -kSin45, kCos45, 0, 0}},
        {99, 5, {1, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " value " << c.value);
        ExpectEntries(GMatrix(c.kind, c.value), c.expected, 0);
    }
    // The quarter turns are exact: (1, 0) lands exactly on (0, 1).
    GPointBase<double> p(1, 0);
    p.Transform(GMatrix(GMatrix::kRotation, 90));
    EXPECT_EQ(p.mX, 0);
    EXPECT_EQ(p.mY, 1);
}

// Expected values computed with numpy 1.24 on the 3x3 row-vector forms
// [[a, b, 0], [c, d, 0], [e, f, 1]]: A @ B for A.Concat(B), B @ A for A.PreConcat(B) and
// numpy.linalg.inv for the inverses, printed with repr().
TEST(GMatrixTest, ConcatAndInverseAgreeWithNumpy) {
    const GMatrix a(1.5, 0.25, -0.75, 2.0, 10.0, -3.0);
    const GMatrix b(0.5, -1.25, 0.8, 0.3, -4.0, 7.5);

    GMatrix ab(a);
    ab.Concat(b);
    ExpectEntries(ab, {0.95, -1.8, 1.225, 1.5375, -1.4000000000000004, -5.9});

    GMatrix pre(a);
    pre.PreConcat(b);
    ExpectEntries(pre, {1.6875, -2.375, 0.9750000000000002, 0.8, -1.625, 11.0});

    GMatrix inverse;
    a.Inverted(inverse);
    ExpectEntries(inverse, {0.6274509803921567, -0.07843137254901958, 0.23529411764705882,
                            0.4705882352941177, -5.568627450980391, 2.1960784313725488});
    GMatrix inPlace(b);
    inPlace.Invert();
    ExpectEntries(inPlace, {0.26086956521739113, 1.0869565217391304, -0.6956521739130436,
                            0.43478260869565216, 6.260869565217392, 1.0869565217391304});

    const double c = std::cos(30 * 0.017453292519943295);
    GMatrix rotated(c, 0.5, -0.5, c, 3, 4);
    rotated.Invert();
    ExpectEntries(rotated, {0.8660254037844389, -0.5, 0.49999999999999983, 0.8660254037844386,
                            -4.598076211353316, -1.9641016151377544});

    // (2, 5) through A then B, as numpy's [2, 5, 1] @ A @ B.
    GPointBase<double> p(2, 5);
    p.Transform(ab);
    EXPECT_NEAR(p.mX, 6.625, 1e-12);
    EXPECT_NEAR(p.mY, -1.8125, 1e-12);
}

TEST(GMatrixTest, InversionOfDiagonalAndSingularMatrices) {
    GMatrix m(2, 0, 0, 4, 10, 20);
    m.Invert();
    ExpectEntries(m, {0.5, 0, 0, 0.25, -5, -5}, 0);

    // det = 1e-31: singular, so the identity.
    GMatrix nearSingular(1e-16, 0, 1, 1e-15, 5, 6);
    nearSingular.Invert();
    ExpectEntries(nearSingular, {1, 0, 0, 1, 0, 0}, 0);
    GMatrix flat(0, 0, 0, 3, 1, 1);
    flat.Invert();
    ExpectEntries(flat, {1, 0, 0, 1, 0, 0}, 0);
}

TEST(GMatrixTest, ConcatOrderOfTranslationAndScale) {
    const GMatrix translate(GMatrix::kTranslation, 10);
    const GMatrix scale(GMatrix::kScale, 2);
    GMatrix first(translate);
    first.Concat(scale);
    GPointBase<double> p(1, 1);
    p.Transform(first);
    EXPECT_EQ(p.mX, 22);
    EXPECT_EQ(p.mY, 22);

    GMatrix second(translate);
    second.PreConcat(scale);
    GPointBase<double> q(1, 1);
    q.Transform(second);
    EXPECT_EQ(q.mX, 12);
    EXPECT_EQ(q.mY, 12);
}

TEST(GMatrixTest, ScaleAndNearEquality) {
    double sx = 0, sy = 0;
    GMatrix(3, 0, 0, 4, 0, 0).GetScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 3);
    EXPECT_DOUBLE_EQ(sy, 4);
    GMatrix(0, 0, 0, 5, 0, 0).GetScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 0);
    EXPECT_DOUBLE_EQ(sy, 5);
    GMatrix r(GMatrix::kRotation, 30);
    r.Concat(GMatrix(GMatrix::kScale, 2));
    r.GetScale(sx, sy);
    EXPECT_NEAR(sx, 2, 1e-12);
    EXPECT_NEAR(sy, 2, 1e-12);

    const GMatrix m(1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(m.IsNearlyEqual(GMatrix(1, 2, 3, 4, 5, 6 + 1e-5)));
    EXPECT_TRUE(m.IsNotNearlyEqual(GMatrix(1, 2, 3, 4, 5, 6 + 1e-4)));
    EXPECT_TRUE(m.IsNotNearlyEqual(GMatrix(1.001, 2, 3, 4, 5, 6)));
    const double saved = GComparisonTolerance::GetTolerance();
    GComparisonTolerance::SetTolerance(0.01);
    EXPECT_TRUE(m.IsNearlyEqual(GMatrix(1.001, 2, 3, 4, 5, 6)));
    GComparisonTolerance::SetTolerance(saved);
}

TEST(GMatrixTest, TextForm) {
    GString text;
    GMatrix().ToString(text);
    EXPECT_EQ(MatrixText(text), "1 0 0 1 0 0");
    GMatrix(0.1, -2.5, 1e-20, 123456789012345678.0, 1.0 / 3, -0.0).ToString(text);
    EXPECT_EQ(MatrixText(text), "0.1 -2.5 1e-20 1.23456789012346e+17 0.333333333333333 -0");
}

TEST(GMatrixTest, PreservesAxesUnderTheProcessTolerance) {
    struct Case {
        const char* name;
        GMatrix m;
        double tolerance;
        bool relative;
        bool expected;
    };
    const double kDefault = GComparisonTolerance::kDefaultTolerance;
    const Case cases[] = {
        {"identity", GMatrix(), kDefault, false, true},
        {"scale and shift", GMatrix(2, 0, 0, 3, 40, -7), kDefault, false, true},
        {"flip", GMatrix(-1, 0, 0, 1, 0, 0), kDefault, false, true},
        {"quarter turn", GMatrix(GMatrix::kRotation, 90), kDefault, false, true},
        {"quarter turn through cosine", GMatrix(GMatrix::kRotation, 450), kDefault, false, true},
        {"swap and scale", GMatrix(0, 2, -5, 0, 1, 1), kDefault, false, true},
        {"eighth turn", GMatrix(GMatrix::kRotation, 45), kDefault, false, false},
        {"shear", GMatrix(1, 0, 0.5, 1, 0, 0), kDefault, false, false},
        {"a and c zero", GMatrix(0, 1, 0, 1, 0, 0), kDefault, false, false},
        {"tiny b within tolerance", GMatrix(1, 1e-6, 0, 1, 0, 0), kDefault, false, true},
        {"tiny b past a tight tolerance", GMatrix(1, 1e-6, 0, 1, 0, 0), 1e-7, false, false},
        {"tiny b, tight and relative", GMatrix(1, 1e-6, -1e-6, 1, 0, 0), 1e-7, true, false},
        {"b at the tolerance", GMatrix(1, 1e-3, 0, 1, 0, 0), 1e-3, false, true},
        {"b past the tolerance", GMatrix(1, 2e-3, 0, 1, 0, 0), 1e-3, false, false},
    };
    const double savedTolerance = GComparisonTolerance::GetTolerance();
    const bool savedRelative = GComparisonTolerance::GetRelative();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GComparisonTolerance::SetTolerance(c.tolerance);
        GComparisonTolerance::SetRelative(c.relative);
        EXPECT_EQ(c.m.PreservesAxes(), c.expected);
    }
    GComparisonTolerance::SetTolerance(savedTolerance);
    GComparisonTolerance::SetRelative(savedRelative);
}

} // namespace
