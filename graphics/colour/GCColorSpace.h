#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

// The type codes of the engine's colour spaces. The codes 2, 3, 4, 8 and 15 are also the colour
// kinds of ICC profiles, so a profile's kind picks its ICC-based class directly; 14 is unused.
enum GCColorSpaceType : int32_t {
    kGCColorSpace = 0,
    kGCDevice = 1,
    kGCDeviceGray = 2,
    kGCDeviceRGB = 3,
    kGCDeviceCMYK = 4,
    kGCCalibrated = 5,
    kGCCalGray = 6,
    kGCCalRGB = 7,
    kGCLab = 8,
    kGCICCBased = 9,
    kGCICCBasedGray = 10,
    kGCICCBasedRGB = 11,
    kGCICCBasedCMYK = 12,
    kGCICCBasedLab = 13,
    kGCXYZ = 15,
};

// An XYZ triple: a white or black point.
struct GCXYZValue {
    double mX;
    double mY;
    double mZ;
};

// The largest value a converter lets an XYZ component reach (65535/32768).
constexpr double kGCXYZMaximum = 1.999969482421875;

// The colour spaces the converters work between. A space carries only what a conversion needs
// and never changes after construction; whoever keeps one makes its own copy with Clone.
class GCColorSpace {
public:
    virtual ~GCColorSpace();
    virtual int32_t GetType() const = 0;
    virtual GCColorSpace* Clone() const = 0;

    // (minimum, maximum) per component, in component order.
    const GTable<double>& GetRanges() const { return mRanges; }
    int32_t GetComponentCount() const { return mRanges.GetCount() / 2; }

protected:
    explicit GCColorSpace(const GTable<double>& ranges) : mRanges(ranges) {}
    GCColorSpace(const GCColorSpace& other) = default;
    GCColorSpace& operator=(const GCColorSpace&) = delete;

private:
    GTable<double> mRanges;
};

// True for the ICC-based spaces (types 10 to 13).
bool IsICCBased(const GCColorSpace& space);

class GCDevice : public GCColorSpace {
public:
    GCDevice* Clone() const override = 0;

protected:
    using GCColorSpace::GCColorSpace;
};

class GCDeviceGray : public GCDevice {
public:
    GCDeviceGray();
    int32_t GetType() const override { return kGCDeviceGray; }
    GCDeviceGray* Clone() const override { return new GCDeviceGray(*this); }
};

class GCDeviceRGB : public GCDevice {
public:
    GCDeviceRGB();
    int32_t GetType() const override { return kGCDeviceRGB; }
    GCDeviceRGB* Clone() const override { return new GCDeviceRGB(*this); }
};

class GCDeviceCMYK : public GCDevice {
public:
    GCDeviceCMYK();
    int32_t GetType() const override { return kGCDeviceCMYK; }
    GCDeviceCMYK* Clone() const override { return new GCDeviceCMYK(*this); }
};

class GCXYZ : public GCColorSpace {
public:
    GCXYZ();
    int32_t GetType() const override { return kGCXYZ; }
    GCXYZ* Clone() const override { return new GCXYZ(*this); }
};

class GCCalibrated : public GCColorSpace {
public:
    GCCalibrated* Clone() const override = 0;

    GCXYZValue GetWhitePoint() const { return mWhitePoint; }
    const GCXYZValue& GetBlackPoint() const { return mBlackPoint; }

protected:
    GCCalibrated(const GTable<double>& ranges, const GCXYZValue& whitePoint,
                 const GCXYZValue& blackPoint)
        : GCColorSpace(ranges), mWhitePoint(whitePoint), mBlackPoint(blackPoint) {}

    // Same ranges within the tolerance, same white and black points within the global one.
    bool IsEqualCalibrated(const GCCalibrated& other, double rangeTolerance) const;

private:
    GCXYZValue mWhitePoint;
    GCXYZValue mBlackPoint;
};

class GCCalGray : public GCCalibrated {
public:
    GCCalGray(const GCXYZValue& whitePoint, const GCXYZValue& blackPoint, double gamma);
    int32_t GetType() const override { return kGCCalGray; }
    GCCalGray* Clone() const override { return new GCCalGray(*this); }

    double GetGamma() const { return mGamma; }
    static bool IsEqual(const GCCalGray& a, const GCCalGray& b);

private:
    double mGamma;
};

class GCCalRGB : public GCCalibrated {
public:
    // The matrix is XA YA ZA XB YB ZB XC YC ZC. A matrix without an inverse (or with fewer than
    // nine values) is replaced by the built-in D50 space's matrix, so that converting into the
    // space never produces non-finite values.
    GCCalRGB(const GCXYZValue& whitePoint, const GCXYZValue& blackPoint,
             const GTable<double>& gamma, const GTable<double>& matrix);
    int32_t GetType() const override { return kGCCalRGB; }
    GCCalRGB* Clone() const override { return new GCCalRGB(*this); }

    // A, B and C.
    const GTable<double>& GetGamma() const { return mGamma; }
    const GTable<double>& GetMatrix() const { return mMatrix; }
    // By rows: A = P0 X + P1 Y + P2 Z, and so on.
    const GTable<double>& GetInverseMatrix() const { return mInverse; }
    static bool IsEqual(const GCCalRGB& a, const GCCalRGB& b);

private:
    GTable<double> mGamma;
    GTable<double> mMatrix;
    GTable<double> mInverse;
};

class GCICCBasedLab;

class GCLab : public GCCalibrated {
public:
    // White (0.9505, 1.0, 1.089), black (0, 0, 0), L* [0, 100], a* and b* [-100, 100].
    GCLab();
    GCLab(const GCXYZValue& whitePoint, const GCXYZValue& blackPoint, const GTable<double>& ranges);
    // The white and black points of the space's profile and the space's ranges. Without a
    // profile the white is D50, the white every Lab profile is relative to.
    explicit GCLab(const GCICCBasedLab& space);
    int32_t GetType() const override { return kGCLab; }
    GCLab* Clone() const override { return new GCLab(*this); }

    static bool IsEqual(const GCLab& a, const GCLab& b);
};

class GCICCBased : public GCColorSpace {
public:
    GCICCBased* Clone() const override = 0;

    // A new reference; empty when the space has none.
    GSharedObject<GCICCProfile> GetProfile() const { return mProfile; }

protected:
    GCICCBased(const GTable<double>& ranges, const GSharedObject<GCICCProfile>& profile)
        : GCColorSpace(ranges), mProfile(profile) {}

private:
    GSharedObject<GCICCProfile> mProfile;
};

class GCICCBasedGray : public GCICCBased {
public:
    explicit GCICCBasedGray(const GSharedObject<GCICCProfile>& profile);
    int32_t GetType() const override { return kGCICCBasedGray; }
    GCICCBasedGray* Clone() const override { return new GCICCBasedGray(*this); }
};

class GCICCBasedRGB : public GCICCBased {
public:
    explicit GCICCBasedRGB(const GSharedObject<GCICCProfile>& profile);
    int32_t GetType() const override { return kGCICCBasedRGB; }
    GCICCBasedRGB* Clone() const override { return new GCICCBasedRGB(*this); }
};

class GCICCBasedCMYK : public GCICCBased {
public:
    explicit GCICCBasedCMYK(const GSharedObject<GCICCProfile>& profile);
    int32_t GetType() const override { return kGCICCBasedCMYK; }
    GCICCBasedCMYK* Clone() const override { return new GCICCBasedCMYK(*this); }
};

class GCICCBasedLab : public GCICCBased {
public:
    explicit GCICCBasedLab(const GSharedObject<GCICCProfile>& profile);
    int32_t GetType() const override { return kGCICCBasedLab; }
    GCICCBasedLab* Clone() const override { return new GCICCBasedLab(*this); }
};

// The reference whites of the engine; XYZ values between converters are relative to D50.
constexpr GCXYZValue kGCWhiteD50 = {0.9642, 1.0, 0.82491};
constexpr GCXYZValue kGCWhiteD65 = {0.9505, 1.0, 1.089};

// The built-in calibrated spaces, gamma 20/9, made on first use and kept for the process. The
// D50 pair stands for RGB gamuts on the D50 white, the D65 pair for device gray and RGB.
const GCCalGray& GetBuiltInCalGrayD50();
const GCCalRGB& GetBuiltInCalRGBD50();
const GCCalGray& GetBuiltInCalGrayD65();
const GCCalRGB& GetBuiltInCalRGBD65();
