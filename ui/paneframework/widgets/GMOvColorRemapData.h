#pragma once

#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorSpec.h"

#include <cstdint>

class GOColorRemapRule;
class GOColorSpaceResource;

// The editing model of the colour-remap rule editor. It changes a rule's source and target only
// as a whole (kind, colour space, colour, ranges together) and remembers per colour space the
// colour or the ranges the user set last, so switching back and forth brings them back. The
// plain switches of the rule are written by the panes directly on GetRule().
//
// Colour-space keys: 0 any other space (Separation, ICCBased, DeviceN...), 1 DeviceGray,
// 2 DeviceRGB, 3 DeviceCMYK, 4 CalGray, 5 CalRGB, 6 Lab. Range spaces 1 to 5 are device gray,
// RGB, CMYK, calibrated gray, calibrated RGB.
class GMOvColorRemapData {
public:
    static constexpr int32_t kKeyCount = 7;
    static constexpr int32_t kRangeSpaceCount = 5;
    // The colour-space choices of a colour-space source and of a colour-space target.
    static constexpr int32_t kSourceChoices[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    static constexpr int32_t kTargetChoices[7] = {1, 2, 3, 4, 5, 6, 8};
    // The target colour-space choice of a separation.
    static constexpr int32_t kSeparationChoice = 8;

    // The rule is borrowed and must outlive the data; it is not changed here.
    explicit GMOvColorRemapData(GOColorRemapRule* rule);
    ~GMOvColorRemapData();
    GMOvColorRemapData(const GMOvColorRemapData&) = delete;
    GMOvColorRemapData& operator=(const GMOvColorRemapData&) = delete;

    GOColorRemapRule* GetRule() const { return mRule; }
    int32_t GetSourceType() const;
    int32_t GetTargetType() const;
    void SetSourceType(int32_t type);
    void SetTargetType(int32_t type);
    // A colour without space becomes full tint of the default separation; a Separation colour
    // without value gets tint 0. The copy is also remembered under its key.
    void SetSourceColor(const GOColorSpec& colour);
    void SetTargetColor(const GOColorSpec& colour);
    // The colour remembered under the key (0 to 6) becomes the source or target colour.
    void SelectSourceColorSpace(int32_t key);
    void SelectTargetColorSpace(int32_t key);
    // Full tint of the Separation of a picked colour (or of the Separation under an Indexed
    // colour); other colours are ignored. The colour-space fields stay as they are.
    void SetSourceSpotFrom(const GOColorSpec& colour);
    void SetTargetSpotFrom(const GOColorSpec& colour);
    // The range space (1 to 5) with the ranges remembered for it.
    void SetRangeColorSpace(int32_t rangeSpace);
    // Minimum and maximum of four components, in percent; remembered for the range space.
    void SetRanges(int32_t rangeSpace, const double (&values)[8]);
    // Target colour-space choice; the separation choice makes the remembered separation colour
    // the target colour.
    void SetTargetColorSpace(int32_t key);
    // The colour becomes the remembered separation colour and the target colour.
    void SetTargetSeparationColor(const GOColorSpec& colour);

    GOColorSpaceResource* GetDefaultSeparationSpace() const { return mDefaultSeparation.Get(); }

    static int32_t ColorSpaceKeyOf(const GOColorSpec& colour);
    // The Separation "Black" (DeviceCMYK 0, 0, 0, 1) made for editors of remap rules.
    static GOColorSpaceResource* CreateDefaultSeparationSpace();

private:
    // A copy of the colour with a space, and with a value when it is a Separation.
    GOColorSpec Normalised(const GOColorSpec& colour) const;
    // The clone of the Separation of the colour, or null when it has none.
    GSharedObject<GOColorSpaceResource> SpotOf(const GOColorSpec& colour) const;

    GOColorRemapRule* mRule;
    GSharedObject<GOColorSpaceResource> mDefaultSeparation;
    GOColorSpec mSourceColors[kKeyCount];
    GOColorSpec mTargetColors[kKeyCount];
    GOColorSpec mSeparationColor;
    GSharedObject<GOColorSpaceResource> mSourceSpot;
    GSharedObject<GOColorSpaceResource> mTargetSpot;
    double mRanges[kRangeSpaceCount][8] = {};
};
