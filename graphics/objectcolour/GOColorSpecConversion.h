#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>

class GFunction;
class GOColorSpaceResource;
class GOColorSpec;
class GOColorValue;
class GOShadingResource;

// How one colour is converted: the conversion object type, ICC profiles or the engine's device
// formulas, the rendering intent and black-point compensation, and the object's transfer,
// undercolour-removal and black-generation functions (borrowed; the table may be empty).
struct GOTintConversionSettings {
    int32_t mObjectType = 0;
    bool mColorManaged = false;
    int32_t mIntent = 0;
    bool mBlackPointCompensation = false;
    // Set for colours written into documents: the engine evaluates every colour instead of
    // interpolating in its precalculated grid (see GCConversionRequest::SetFullPrecision).
    bool mFullPrecision = false;
    const GTable<GFunction*>* mTransfer = nullptr;
    GFunction* mUndercolorRemoval = nullptr;
    GFunction* mBlackGeneration = nullptr;
};

// Exception ids of a colour-managed conversion that lacks the profile of a side.
enum GOMissingProfileError : int32_t {
    kGONoGrayProfile = 1121011,
    kGONoRGBProfile = 1121012,
    kGONoCMYKProfile = 1121013,
    kGONoLabProfile = 1121014,
    kGOWrongColorSpaceArgument = 1112023,
};

// One colour into the target space, owned by the caller; empty when it cannot be converted
// (coloured patterns, spaces the engine cannot represent). A colour of an uncoloured tiling
// pattern comes back in a pattern space over the target. Colour-managed conversions without
// the profile of a side (and no device link) raise GOSimpleException 1121011 to 1121014.
void ConvertTintValue(GAutoPtr<GOColorSpec>& out, const GOColorSpec& source,
                      GOColorSpaceResource& target, int32_t objectType, bool colorManaged,
                      int32_t intent, bool blackPointCompensation,
                      const GTable<GFunction*>& transfer, GFunction* undercolorRemoval,
                      GFunction* blackGeneration);
// The same, also telling whether the colour changed.
void ConvertTintValueImp(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                         GOColorSpaceResource& target, int32_t objectType, bool colorManaged,
                         int32_t intent, bool blackPointCompensation,
                         const GTable<GFunction*>& transfer, GFunction* undercolorRemoval,
                         GFunction* blackGeneration);
void ConvertTintValueImp(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                         GOColorSpaceResource& target, const GOTintConversionSettings& settings);

// A colour of a device space (DeviceGray, DeviceRGB, DeviceCMYK) into a device space under colour
// management without transfer functions, as ConvertTintValueImp converts it: value receives the
// new value, as the target adopts it, when the colour changed; it is left empty when the colour
// did not change or the target takes no such value. The profiles chosen
// and the converter are kept for the colours that follow while the settings, the converter
// factories and the kinds, object type, intent and compensation stay the same. False, nothing
// done, where ConvertTintValueImp is to be asked instead: other spaces or values, a side without
// a profile or with one an output intent could give, a converter without a path of its own for
// single colours.
bool ConvertDeviceTintValue(std::unique_ptr<GOColorValue>& value, const GOColorSpec& source,
                            GOColorSpaceResource& target, int32_t objectType, int32_t intent,
                            bool blackPointCompensation, bool fullPrecision = false);
// As ConvertDeviceTintValue, with the converted components in place of a value: count receives
// how many (those of the target's device kind: 1, 3 or 4), or 0 when the colour did not change.
// For callers that write the components into a value they hold.
bool ConvertDeviceTintComponents(double* converted, int32_t& count, const GOColorSpec& source,
                                 GOColorSpaceResource& target, int32_t objectType, int32_t intent,
                                 bool blackPointCompensation, bool fullPrecision = false);

// Into a Separation space or a one-colorant DeviceN space: a copy for the same space, else the
// tint from the colour's lightness in the reference space (1 - gray without one). Empty, the
// flag untouched, for other targets. The flag may be null.
void ConvertToSingleColorant(GAutoPtr<GOColorSpec>& out, bool* changed, const GOColorSpec& source,
                             GOColorSpaceResource& target,
                             const GSharedObject<GOColorSpaceResource>& reference,
                             const GOTintConversionSettings& settings);
// The first component of the colour in the reference space; without one the gray level in
// DeviceGray times 100. 0, success false, when it cannot be converted.
double ConvertToLightness(const GOColorSpec& source,
                          const GSharedObject<GOColorSpaceResource>& reference,
                          const GOTintConversionSettings& settings, bool& success);
// The lightness of the space's colour at full tint (every component 1, or 0 in additive spaces).
double GetFullTintLightness(GOColorSpaceResource& space,
                            const GSharedObject<GOColorSpaceResource>& reference,
                            const GOTintConversionSettings& settings, bool& success);
// The tint that gives a colour of the lightness with a colorant of the full-tint lightness.
double TintFromLightness(double lightness, double fullTintLightness);
// Throws the missing-profile exception of the engine kind.
[[noreturn]] void RaiseMissingProfileError(int32_t engineKind);

// Whether the shading's colours must be converted for the target.
bool ShadingNeedsConversion(GOShadingResource& shading, GOColorSpaceResource& target);
