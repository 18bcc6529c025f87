#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"

#include <cstdint>

class GCColorSpace;
class GOColorNValue;
class GOColorSpaceResource;
class GOColorSpec;

// Relative XYZ: the engine's D50 XYZ scaled to a white of (1, 1, 1) (X / 0.9642, Y, Z / 0.82491),
// each limited to [0, 65535 / 32768]. Overprinting inks mix by multiplying it component by
// component. Both conversions run colour-managed when the colour settings manage non-image
// objects; a missing profile then raises GOSimpleException 1121011 to 1121014.

// The colour's relative XYZ into out (three components); false, out untouched, when the engine
// cannot convert it.
bool ConvertTintToXYZ(const GOColorSpec& color, GOColorNValue& out);
// The relative XYZ value's colour in the target space; empty when the engine cannot convert it.
void ConvertXYZToSpace(GAutoPtr<GOColorNValue>& out, const GOColorNValue& xyz,
                       GOColorSpaceResource& target);

// The conversion of one space's colours into relative XYZ, or of relative XYZ into the space,
// found once for the colours that follow: the engine space, the profile and the converter that
// ConvertTintToXYZ or ConvertXYZToSpace find for every colour, each colour then run as they run
// it, to the bit. Made only where the profile comes from the colour settings alone; it stays
// current while the colour settings and the converter factories stay as they were.
class GORelativeXYZRoute {
public:
    // toXYZ: colours of the space into relative XYZ; else relative XYZ into the space. Failures of
    // the space (its parameters) pass.
    GORelativeXYZRoute(GOColorSpaceResource& space, bool toXYZ);
    ~GORelativeXYZRoute();
    GORelativeXYZRoute(const GORelativeXYZRoute&) = delete;
    GORelativeXYZRoute& operator=(const GORelativeXYZRoute&) = delete;

    // Whether the route converts the colours itself; otherwise (a context-dependent or missing
    // profile, no converter factory, changed settings) the functions above are to be asked.
    bool IsUsable() const;
    // Whether the engine space the parameters of the space the route was found for make (white
    // and black points, ranges, gammas, matrix, profile) is still the one the route was found
    // with: false once they are edited in place, or when they no longer read. The parameters are
    // read again only when the space's document has been edited since they were last read, and
    // at every call where some of them are objects of another document.
    bool IsCurrentFor(GOColorSpaceResource& space) const;
    // Whether the edits of the parameters last read all count in their space's document (false
    // for the device families, which have none).
    bool FollowsEditsOfItsDocument() const { return mEditsKnown; }
    // The components of a colour of the space into relative XYZ, as ConvertTintToXYZ: false,
    // xyz untouched, when the engine cannot convert it. A route into XYZ only.
    bool ToXYZ(const GTable<double>& components, double xyz[3]);
    // Relative XYZ into the space's components, as ConvertXYZToSpace: false, out empty, when the
    // engine cannot convert it. A route from XYZ only.
    bool FromXYZ(const double xyz[3], GTable<double>& out);

private:
    bool Run(const double* components, int32_t count, GTable<double>& out);

    bool mToXYZ;
    // The edit count of the space's document when its parameters were last read, if it has one
    // and it counts the edits of all of them.
    mutable bool mEditsKnown = false;
    mutable uint64_t mEditCount = 0;
    bool mUsable = false;
    uint64_t mSettingsGeneration = 0;
    uint64_t mFactoryGeneration = 0;
    GAutoPtr<GCColorSpace> mSpace;
    int32_t mComponentCount = 0;
    // The converter of the kept converters (which run colours as they are), or the one made from
    // a request (which limits them to the source's ranges first).
    GSmartPtr<GCConverter> mConverter;
    bool mClamps = true;
    bool mHasEffect = true;
    // Whether the converter writes one colour straight into a buffer (ConvertColors).
    bool mConvertsColors = false;
    // Scratch tables: a route is used from one thread at a time.
    GTable<double> mInput;
    GTable<double> mScratch;
};
