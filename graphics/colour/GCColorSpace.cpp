/*
 * Builds the colour spaces that conversions run between and decides when two calibrated spaces
 * count as the same. Each constructor hands its component ranges to the base class, and the
 * component count follows from their length. Calibrated spaces add white and black points, and the
 * RGB one also settles its matrix and inverse once, so the two stay matched. Equality goes through
 * shared tolerance helpers rather than exact comparison. The built-in spaces are created in pairs
 * on first use and handed out by reference.
 */
#include "graphics/colour/GCColorSpace.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kUnitRange[] = {0, 1, 0, 1, 0, 1, 0, 1};
constexpr double kLabRanges[] = {0, 100, -100, 100, -100, 100};
constexpr double kXYZRanges[] = {0, kGCXYZMaximum, 0, kGCXYZMaximum, 0, kGCXYZMaximum};
constexpr GCXYZValue kNoBlack = {0, 0, 0};

// The double nearest 20/9.
constexpr double kBuiltInGamma = 2.2222222222222223;
constexpr double kMatrixD50[] = {0.485075, 0.250117, 0.022738, 0.348896, 0.697791,
                                 0.116299, 0.130229, 0.052092, 0.685874};
constexpr double kMatrixD65[] = {0.412462, 0.212676, 0.019334, 0.357568, 0.715136,
                                 0.119189, 0.18047,  0.072188, 0.950476};

// Takes the first pairs of kUnitRange, which holds four, so components may be at most 4. For 3 the
// table is 0, 1, 0, 1, 0, 1.
GTable<double> UnitRanges(int32_t components) {
    return GTable<double>(kUnitRange, 2 * components);
}

// The inverse of X = m0 A + m3 B + m6 C, Y = m1 A + m4 B + m7 C, Z = m2 A + m5 B + m8 C, by rows;
// false when the matrix has none.
bool InvertMatrix(const double* m, double* p) {
    // Each element of the inverse is a cofactor divided by this determinant. For the diagonal
    // matrix 2, 4, 5 it is 40, and p[0] = 4 * 5 / 40 = 0.5.
    const double det = m[0] * m[4] * m[8] + m[3] * m[7] * m[2] + m[6] * m[1] * m[5] -
                       m[0] * m[7] * m[5] - m[3] * m[1] * m[8] - m[6] * m[4] * m[2];
    if (det == 0 || !std::isfinite(det))
        return false;
    p[0] = (m[4] * m[8] - m[5] * m[7]) / det;
    p[1] = (m[5] * m[6] - m[3] * m[8]) / det;
    p[2] = (m[3] * m[7] - m[4] * m[6]) / det;
    p[3] = (m[2] * m[7] - m[1] * m[8]) / det;
    p[4] = (m[0] * m[8] - m[2] * m[6]) / det;
    p[5] = (m[1] * m[6] - m[0] * m[7]) / det;
    p[6] = (m[1] * m[5] - m[2] * m[4]) / det;
    p[7] = (m[2] * m[3] - m[0] * m[5]) / det;
    p[8] = (m[0] * m[4] - m[1] * m[3]) / det;
    // A tiny determinant passes the test above and can still overflow the division: the diagonal
    // 1e-310, 1, 1 has the determinant 1e-310, and p[0] = 1 / 1e-310 is infinite. On this failure
    // p has already been written, so callers must go by the result.
    for (int32_t i = 0; i < 9; ++i) {
        if (!std::isfinite(p[i]))
            return false;
    }
    return true;
}

bool IsNearlyEqualGlobal(double a, double b) {
    return IsNearlyEqual(a, b, GComparisonTolerance::GetTolerance(),
                         GComparisonTolerance::GetRelative());
}

// Tables of different length are unequal and two empty ones are equal. The caller picks the
// tolerance, but whether it is applied relatively still comes from the global setting.
bool AreTablesNearlyEqual(const GTable<double>& a, const GTable<double>& b, double tolerance) {
    if (a.GetCount() != b.GetCount())
        return false;
    const bool relative = GComparisonTolerance::GetRelative();
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (!IsNearlyEqual(a[i], b[i], tolerance, relative))
            return false;
    }
    return true;
}

bool ArePointsNearlyEqual(const GCXYZValue& a, const GCXYZValue& b) {
    return IsNearlyEqualTriple(a.mX, a.mY, a.mZ, b.mX, b.mY, b.mZ,
                               GComparisonTolerance::GetTolerance(),
                               GComparisonTolerance::GetRelative());
}

GCXYZValue ProfileWhite(const GCICCBasedLab& space) {
    const GSharedObject<GCICCProfile> profile = space.GetProfile();
    if (profile.IsNull())
        return kGCWhiteD50;
    const GCICCProfile::XYZ white = profile->GetWhitePointTag();
    return {white.mX, white.mY, white.mZ};
}

// Without a profile the black is zero, matching the D50 fallback of ProfileWhite, so a Lab space
// can be built from an ICC-based one that has no profile.
GCXYZValue ProfileBlack(const GCICCBasedLab& space) {
    const GSharedObject<GCICCProfile> profile = space.GetProfile();
    if (profile.IsNull())
        return kNoBlack;
    const GCICCProfile::XYZ black = profile->GetBlackPointTag();
    return {black.mX, black.mY, black.mZ};
}

struct BuiltInPair {
    std::unique_ptr<GCCalGray> mGray;
    std::unique_ptr<GCCalRGB> mRGB;
};

BuiltInPair MakePair(const GCXYZValue& white, const double* matrix) {
    const GTable<double> gamma{kBuiltInGamma, kBuiltInGamma, kBuiltInGamma};
    return {std::make_unique<GCCalGray>(white, kNoBlack, kBuiltInGamma),
            std::make_unique<GCCalRGB>(white, kNoBlack, gamma, GTable<double>(matrix, 9))};
}

// Kept to the end of the process and never destroyed: their tables live in the pool, which may
// be gone when static destructors run.
const BuiltInPair& PairD50() {
    // The initialisation of a local static runs once even when several threads arrive together.
    // The first request for either space of the pair creates both.
    static const BuiltInPair* const pair = new BuiltInPair(MakePair(kGCWhiteD50, kMatrixD50));
    return *pair;
}

const BuiltInPair& PairD65() {
    static const BuiltInPair* const pair = new BuiltInPair(MakePair(kGCWhiteD65, kMatrixD65));
    return *pair;
}

} // namespace

GCColorSpace::~GCColorSpace() = default;

bool IsICCBased(const GCColorSpace& space) {
    const int32_t type = space.GetType();
    // Relies on the four concrete ICC-based codes being consecutive. The abstract kGCICCBased (9)
    // lies outside the range, as does kGCXYZ (15).
    return type >= kGCICCBasedGray && type <= kGCICCBasedLab;
}

GCDeviceGray::GCDeviceGray() : GCDevice(UnitRanges(1)) {}
GCDeviceRGB::GCDeviceRGB() : GCDevice(UnitRanges(3)) {}
GCDeviceCMYK::GCDeviceCMYK() : GCDevice(UnitRanges(4)) {}
GCXYZ::GCXYZ() : GCColorSpace(GTable<double>(kXYZRanges, 6)) {}

bool GCCalibrated::IsEqualCalibrated(const GCCalibrated& other, double rangeTolerance) const {
    return AreTablesNearlyEqual(GetRanges(), other.GetRanges(), rangeTolerance) &&
           ArePointsNearlyEqual(mWhitePoint, other.mWhitePoint) &&
           ArePointsNearlyEqual(mBlackPoint, other.mBlackPoint);
}

GCCalGray::GCCalGray(const GCXYZValue& whitePoint, const GCXYZValue& blackPoint, double gamma)
    : GCCalibrated(UnitRanges(1), whitePoint, blackPoint), mGamma(gamma) {}

bool GCCalGray::IsEqual(const GCCalGray& a, const GCCalGray& b) {
    // The ranges are compared with the constant default tolerance, while the points and the gamma
    // follow the global one and so react when it is changed.
    return a.IsEqualCalibrated(b, GComparisonTolerance::kDefaultTolerance) &&
           IsNearlyEqualGlobal(a.mGamma, b.mGamma);
}

GCCalRGB::GCCalRGB(const GCXYZValue& whitePoint, const GCXYZValue& blackPoint,
                   const GTable<double>& gamma, const GTable<double>& matrix)
    : GCCalibrated(UnitRanges(3), whitePoint, blackPoint), mGamma(gamma), mMatrix(matrix) {
    double inverse[9];
    // The count is tested first because InvertMatrix reads nine values without checking. A table
    // with more than nine is replaced too. After a failure the second call overwrites all of
    // inverse, and it succeeds because the determinant of kMatrixD50 is about 0.17. The white
    // point and gamma stay as given.
    if (mMatrix.GetCount() != 9 || !InvertMatrix(mMatrix.GetElements(), inverse)) {
        mMatrix = GTable<double>(kMatrixD50, 9);
        InvertMatrix(kMatrixD50, inverse);
    }
    mInverse = GTable<double>(inverse, 9);
}

bool GCCalRGB::IsEqual(const GCCalRGB& a, const GCCalRGB& b) {
    if (!a.IsEqualCalibrated(b, GComparisonTolerance::kDefaultTolerance))
        return false;
    const double tolerance = GComparisonTolerance::GetTolerance();
    return AreTablesNearlyEqual(a.mGamma, b.mGamma, tolerance) &&
           AreTablesNearlyEqual(a.mMatrix, b.mMatrix, tolerance);
}

GCLab::GCLab() : GCCalibrated(GTable<double>(kLabRanges, 6), kGCWhiteD65, kNoBlack) {}

GCLab::GCLab(const GCXYZValue& whitePoint, const GCXYZValue& blackPoint,
             const GTable<double>& ranges)
    : GCCalibrated(ranges, whitePoint, blackPoint) {}

GCLab::GCLab(const GCICCBasedLab& space)
    : GCCalibrated(space.GetRanges(), ProfileWhite(space), ProfileBlack(space)) {}

bool GCLab::IsEqual(const GCLab& a, const GCLab& b) {
    // The global tolerance scaled to the 0..100 size of the L* range.
    return a.IsEqualCalibrated(b, 100 * GComparisonTolerance::kDefaultTolerance);
}

// The component count is fixed by the class and not read from the profile, which may be empty and
// is not checked here.
GCICCBasedGray::GCICCBasedGray(const GSharedObject<GCICCProfile>& profile)
    : GCICCBased(UnitRanges(1), profile) {}
GCICCBasedRGB::GCICCBasedRGB(const GSharedObject<GCICCProfile>& profile)
    : GCICCBased(UnitRanges(3), profile) {}
GCICCBasedCMYK::GCICCBasedCMYK(const GSharedObject<GCICCProfile>& profile)
    : GCICCBased(UnitRanges(4), profile) {}
GCICCBasedLab::GCICCBasedLab(const GSharedObject<GCICCProfile>& profile)
    : GCICCBased(GTable<double>(kLabRanges, 6), profile) {}

const GCCalGray& GetBuiltInCalGrayD50() {
    return *PairD50().mGray;
}
const GCCalRGB& GetBuiltInCalRGBD50() {
    return *PairD50().mRGB;
}
const GCCalGray& GetBuiltInCalGrayD65() {
    return *PairD65().mGray;
}
const GCCalRGB& GetBuiltInCalRGBD65() {
    return *PairD65().mRGB;
}
