/*
 * Checks the colour space classes without converting a colour through a converter: type numbers,
 * component ranges, cloning, the built-in calibrated spaces, the derived inverse matrix, tolerant
 * equality, and Lab spaces made from ICC-based ones. Spaces take their values at construction and
 * the tests read them back through getters, while the helpers compare ranges and multiply by the
 * stored inverse. The last test writes a small ICC profile to a scratch folder, loads it, and uses
 * the points Little CMS reads from the same bytes as its reference.
 */
#include "graphics/colour/GCColorSpace.h"

#include "core/files/GPathName.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr GCXYZValue kCColorSpaceBlack = {0, 0, 0};

GTable<double> Gammas(double a, double b, double c) {
    return GTable<double>{a, b, c};
}

// The built-in D50 matrix, XA YA ZA XB YB ZB XC YC ZC.
GTable<double> MatrixD50() {
    return GTable<double>{0.485075, 0.250117, 0.022738, 0.348896, 0.697791,
                          0.116299, 0.130229, 0.052092, 0.685874};
}

// The count is asserted first, so a short table is never indexed past its end. A failed ASSERT
// only returns from this helper; the calling test goes on.
void ExpectRanges(const GCColorSpace& space, const std::vector<double>& expected) {
    const GTable<double>& ranges = space.GetRanges();
    ASSERT_EQ(ranges.GetCount(), int32_t(expected.size()));
    for (int32_t i = 0; i < ranges.GetCount(); ++i)
        EXPECT_EQ(ranges[i], expected[size_t(i)]) << "range value " << i;
}

// Applies the stored inverse (by rows) to an XYZ triple.
void ApplyInverse(const GCCalRGB& space, const double xyz[3], double abc[3]) {
    // The inverse lies by rows while GetMatrix() lies by columns, so they are indexed differently:
    // entries 0, 1 and 2 give the first component here, whereas entries 0, 3 and 6 of the matrix
    // give X.
    const GTable<double>& p = space.GetInverseMatrix();
    for (int32_t r = 0; r < 3; ++r)
        abc[r] = p[3 * r] * xyz[0] + p[3 * r + 1] * xyz[1] + p[3 * r + 2] * xyz[2];
}

} // namespace

TEST(GCColorSpace, TypesAndRanges) {
    const GSharedObject<GCICCProfile> none;
    const double xyzMax = 1.999969482421875;
    struct Case {
        const char* name;
        std::shared_ptr<GCColorSpace> space;
        int32_t type;
        std::vector<double> ranges;
        bool iccBased;
    };
    const Case cases[] = {
        {"device gray", std::make_shared<GCDeviceGray>(), 2, {0, 1}, false},
        {"device rgb", std::make_shared<GCDeviceRGB>(), 3, {0, 1, 0, 1, 0, 1}, false},
        {"device cmyk", std::make_shared<GCDeviceCMYK>(), 4, {0, 1, 0, 1, 0, 1, 0, 1}, false},
        {"cal gray",
         std::make_shared<GCCalGray>(kGCWhiteD50, kCColorSpaceBlack, 2.2),
         6,
         {0, 1},
         false},
        {"cal rgb",
         std::make_shared<GCCalRGB>(kGCWhiteD50, kCColorSpaceBlack, Gammas(1, 1, 1), MatrixD50()),
         7,
         {0, 1, 0, 1, 0, 1},
         false},
        {"lab", std::make_shared<GCLab>(), 8, {0, 100, -100, 100, -100, 100}, false},
        {"icc gray", std::make_shared<GCICCBasedGray>(none), 10, {0, 1}, true},
        {"icc rgb", std::make_shared<GCICCBasedRGB>(none), 11, {0, 1, 0, 1, 0, 1}, true},
        {"icc cmyk", std::make_shared<GCICCBasedCMYK>(none), 12, {0, 1, 0, 1, 0, 1, 0, 1}, true},
        {"icc lab",
         std::make_shared<GCICCBasedLab>(none),
         13,
         {0, 100, -100, 100, -100, 100},
         true},
        {"xyz", std::make_shared<GCXYZ>(), 15, {0, xyzMax, 0, xyzMax, 0, xyzMax}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.space->GetType(), c.type);
        ExpectRanges(*c.space, c.ranges);
        EXPECT_EQ(IsICCBased(*c.space), c.iccBased);
        // Clone() hands over a new object that the caller owns. Checking type and ranges again
        // shows that a copy made through the base pointer keeps its concrete class.
        std::unique_ptr<GCColorSpace> clone(c.space->Clone());
        EXPECT_EQ(clone->GetType(), c.type);
        ExpectRanges(*clone, c.ranges);
    }
    // A GCLab made without arguments has the white of the built-in D65 spaces, not that of D50
    // (0.9642, 1, 0.82491).
    const GCLab lab;
    EXPECT_EQ(lab.GetWhitePoint().mX, 0.9505);
    EXPECT_EQ(lab.GetWhitePoint().mZ, 1.089);
}

TEST(GCColorSpace, BuiltInSpaces) {
    struct Case {
        const char* name;
        const GCCalRGB& rgb;
        const GCCalGray& gray;
        GCXYZValue white;
        std::vector<double> matrix;
    };
    const Case cases[] = {
        {"D50",
         GetBuiltInCalRGBD50(),
         GetBuiltInCalGrayD50(),
         {0.9642, 1.0, 0.82491},
         {0.485075, 0.250117, 0.022738, 0.348896, 0.697791, 0.116299, 0.130229, 0.052092,
          0.685874}},
        {"D65",
         GetBuiltInCalRGBD65(),
         GetBuiltInCalGrayD65(),
         {0.9505, 1.0, 1.089},
         {0.412462, 0.212676, 0.019334, 0.357568, 0.715136, 0.119189, 0.18047, 0.072188, 0.950476}},
    };
    // Written with doubles, as 20 / 9 in integers would be 2; the stored gamma is compared exactly
    // with this quotient.
    const double gamma = 20.0 / 9.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.gray.GetGamma(), gamma);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.rgb.GetGamma()[i], gamma);
        for (const GCCalibrated* space : {static_cast<const GCCalibrated*>(&c.rgb),
                                          static_cast<const GCCalibrated*>(&c.gray)}) {
            EXPECT_EQ(space->GetWhitePoint().mX, c.white.mX);
            EXPECT_EQ(space->GetWhitePoint().mY, c.white.mY);
            EXPECT_EQ(space->GetWhitePoint().mZ, c.white.mZ);
            EXPECT_EQ(space->GetBlackPoint().mX, 0);
        }
        for (int32_t i = 0; i < 9; ++i)
            EXPECT_EQ(c.rgb.GetMatrix()[i], c.matrix[size_t(i)]);
        // The inverse takes the white back to (1, 1, 1).
        const double white[3] = {c.white.mX, c.white.mY, c.white.mZ};
        // The columns add up to the white only to the precision of the literals. For D50 the Z
        // entries give 0.022738 + 0.116299 + 0.685874 = 0.824911 against a white Z of 0.82491,
        // hence a tolerance as wide as 1e-5.
        double abc[3];
        ApplyInverse(c.rgb, white, abc);
        for (double v : abc)
            EXPECT_NEAR(v, 1.0, 1e-5);
    }
    EXPECT_EQ(&GetBuiltInCalRGBD50(), &GetBuiltInCalRGBD50());
}

TEST(GCColorSpace, InverseMatrixUndoesTheMatrix) {
    const GTable<double> matrix{0.6, 0.3, 0.05, 0.2, 0.6, 0.1, 0.15, 0.1, 0.7};
    const GCCalRGB space(kGCWhiteD50, kCColorSpaceBlack, Gammas(1, 1, 1), matrix);
    const double abc[3] = {0.2, 0.5, 0.9};
    // The matrix applied forwards: X = 0.12 + 0.1 + 0.135 = 0.355, Y = 0.06 + 0.3 + 0.09 = 0.45, Z
    // = 0.01 + 0.05 + 0.63 = 0.69. The inverse must lead from there back to 0.2, 0.5, 0.9.
    const double xyz[3] = {
        matrix[0] * abc[0] + matrix[3] * abc[1] + matrix[6] * abc[2],
        matrix[1] * abc[0] + matrix[4] * abc[1] + matrix[7] * abc[2],
        matrix[2] * abc[0] + matrix[5] * abc[1] + matrix[8] * abc[2],
    };
    double back[3];
    ApplyInverse(space, xyz, back);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(back[i], abc[i], 1e-12);
}

TEST(GCColorSpace, SingularMatrixFallsBackToTheBuiltInD50Matrix) {
    // Three ways to have no inverse: columns that are multiples of one another (determinant 0),
    // all zeros, and a table with three entries instead of nine.
    const GTable<double> singular[] = {
        GTable<double>{1, 1, 1, 2, 2, 2, 3, 3, 3},
        GTable<double>{0, 0, 0, 0, 0, 0, 0, 0, 0},
        GTable<double>{1, 2, 3},
    };
    const GCCalRGB& d50 = GetBuiltInCalRGBD50();
    for (const GTable<double>& matrix : singular) {
        SCOPED_TRACE(matrix.GetCount());
        const GCCalRGB space(kGCWhiteD50, kCColorSpaceBlack, Gammas(1, 1, 1), matrix);
        ASSERT_EQ(space.GetInverseMatrix().GetCount(), 9);
        for (int32_t i = 0; i < 9; ++i) {
            EXPECT_TRUE(std::isfinite(space.GetInverseMatrix()[i]));
            // The matrix itself is replaced along with the inverse, so the two still belong
            // together.
            EXPECT_EQ(space.GetMatrix()[i], d50.GetMatrix()[i]);
            EXPECT_EQ(space.GetInverseMatrix()[i], d50.GetInverseMatrix()[i]);
        }
    }
}

TEST(GCColorSpace, Equality) {
    const GTable<double> labRanges{0, 100, -100, 100, -100, 100};
    // One bound off by 0.001 still counts as equal, off by 0.01 no longer; the limit for ranges
    // lies between the two.
    const GTable<double> labRangesOff{0, 100, -100.001, 100, -100, 100};
    const GTable<double> labRangesFar{0, 100, -100.01, 100, -100, 100};
    EXPECT_TRUE(GCLab::IsEqual(GCLab(kGCWhiteD50, kCColorSpaceBlack, labRanges),
                               GCLab(kGCWhiteD50, kCColorSpaceBlack, labRangesOff)));
    EXPECT_FALSE(GCLab::IsEqual(GCLab(kGCWhiteD50, kCColorSpaceBlack, labRanges),
                                GCLab(kGCWhiteD50, kCColorSpaceBlack, labRangesFar)));
    EXPECT_FALSE(GCLab::IsEqual(GCLab(kGCWhiteD50, kCColorSpaceBlack, labRanges), GCLab()));
    // The black point is held to a tighter limit than the ranges: here 0.001 in X already makes
    // the spaces differ.
    EXPECT_FALSE(GCLab::IsEqual(GCLab(kGCWhiteD50, kCColorSpaceBlack, labRanges),
                                GCLab(kGCWhiteD50, {0.001, 0, 0}, labRanges)));

    const GCCalRGB rgb22(kGCWhiteD50, kCColorSpaceBlack, Gammas(2.2, 2.2, 2.2), MatrixD50());
    const GCCalRGB rgb18(kGCWhiteD50, kCColorSpaceBlack, Gammas(1.8, 1.8, 1.8), MatrixD50());
    EXPECT_TRUE(GCCalRGB::IsEqual(rgb22, GCCalRGB(rgb22)));
    EXPECT_FALSE(GCCalRGB::IsEqual(rgb22, rgb18));
    GTable<double> shifted = MatrixD50();
    // The middle entry becomes 0.698791, too far off; below it is set afresh to 0.697792, a
    // difference of 1e-6 that is let through.
    shifted[4] += 0.001;
    EXPECT_FALSE(GCCalRGB::IsEqual(
        rgb22, GCCalRGB(kGCWhiteD50, kCColorSpaceBlack, Gammas(2.2, 2.2, 2.2), shifted)));
    shifted[4] = MatrixD50()[4] + 1e-6;
    EXPECT_TRUE(GCCalRGB::IsEqual(
        rgb22, GCCalRGB(kGCWhiteD50, kCColorSpaceBlack, Gammas(2.2, 2.2, 2.2), shifted)));

    EXPECT_TRUE(GCCalGray::IsEqual(GCCalGray(kGCWhiteD50, kCColorSpaceBlack, 2.2),
                                   GCCalGray(kGCWhiteD50, kCColorSpaceBlack, 2.200001)));
    EXPECT_FALSE(GCCalGray::IsEqual(GCCalGray(kGCWhiteD50, kCColorSpaceBlack, 2.2),
                                    GCCalGray(kGCWhiteD50, kCColorSpaceBlack, 1.8)));
    EXPECT_FALSE(GCCalGray::IsEqual(GCCalGray(kGCWhiteD50, kCColorSpaceBlack, 2.2),
                                    GCCalGray(kGCWhiteD65, kCColorSpaceBlack, 2.2)));
}

TEST(GCColorSpace, LabFromAnICCBasedLabWithoutProfileIsOnD50) {
    // With no profile to supply points, the Lab space gets the D50 white and a black of 0, unlike
    // a default GCLab().
    const GCICCBasedLab icc{GSharedObject<GCICCProfile>()};
    const GCLab lab(icc);
    EXPECT_EQ(lab.GetWhitePoint().mX, 0.9642);
    EXPECT_EQ(lab.GetWhitePoint().mY, 1.0);
    EXPECT_EQ(lab.GetWhitePoint().mZ, 0.82491);
    EXPECT_EQ(lab.GetBlackPoint().mY, 0);
    ExpectRanges(lab, {0, 100, -100, 100, -100, 100});
}

namespace {

// A Lab colour-space profile with the given media white and black points, as a file.
class LabProfileFile {
public:
    // The bytes are kept beside the file so that ReadPoints() can have Little CMS parse the same
    // data. The file must be written before the profile is constructed from its path.
    LabProfileFile(double whiteZ, double blackY) {
        iccbytes::Header header;
        header.deviceClass = "spac";
        header.colorSpace = "Lab ";
        mBytes = iccbytes::Build(header, {{"wtpt", iccbytes::XYZ(0.9642, 1.0, whiteZ)},
                                          {"bkpt", iccbytes::XYZ(0, blackY, 0)}});
        scratch::WriteFile(mScratch.Path("lab.icc"), mBytes);
        mProfile = GSharedObject<GCICCProfile>(
            new GCICCProfile(GPathName(mScratch.Path("lab.icc").c_str())));
    }

    const GSharedObject<GCICCProfile>& Profile() const { return mProfile; }

    // The white and black points as Little CMS reads them.
    void ReadPoints(cmsCIEXYZ& white, cmsCIEXYZ& black) const {
        cmsHPROFILE profile = cmsOpenProfileFromMem(mBytes.data(), cmsUInt32Number(mBytes.size()));
        ASSERT_NE(profile, nullptr);
        // Little CMS owns what cmsReadTag returns until the profile is closed, so both points are
        // copied out before cmsCloseProfile.
        white = *static_cast<cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
        black = *static_cast<cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaBlackPointTag));
        cmsCloseProfile(profile);
    }

private:
    scratch::ScratchFolder mScratch;
    std::string mBytes;
    GSharedObject<GCICCProfile> mProfile;
};

} // namespace

TEST(GCColorSpace, LabFromAnICCBasedLabTakesTheProfilesPoints) {
    const LabProfileFile file(0.8249, 0.002);
    cmsCIEXYZ white, black;
    // The reference values are read back, not taken from the literals, since ICC stores such
    // numbers in steps of 1/65536 and 0.8249 returns as a near neighbour.
    file.ReadPoints(white, black);
    const GCICCBasedLab icc(file.Profile());
    // One reference is held by the file object and one by icc; Profile() returns a reference to
    // the handle and adds none.
    EXPECT_EQ(file.Profile()->GetRefCount(), 2);
    {
        // A clone shares the profile rather than copying it: the count goes to 3 and, once the
        // clone is destroyed at the end of the block, back to 2.
        std::unique_ptr<GCColorSpace> clone(icc.Clone());
        EXPECT_EQ(file.Profile()->GetRefCount(), 3);
    }
    EXPECT_EQ(file.Profile()->GetRefCount(), 2);
    const GCLab lab(icc);
    EXPECT_DOUBLE_EQ(lab.GetWhitePoint().mX, white.X);
    EXPECT_DOUBLE_EQ(lab.GetWhitePoint().mY, white.Y);
    EXPECT_DOUBLE_EQ(lab.GetWhitePoint().mZ, white.Z);
    EXPECT_NEAR(lab.GetWhitePoint().mZ, 0.8249, 1e-4);
    EXPECT_DOUBLE_EQ(lab.GetBlackPoint().mY, black.Y);
    ExpectRanges(lab, {0, 100, -100, 100, -100, 100});
}
