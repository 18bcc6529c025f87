#pragma once

#include "graphics/colour/GCObjectInfo.h"

class GCConverter;

// A conversion from a source to a target with its options. The request is its source, so it can
// be handed wherever the source's object info is asked for.
class GCConversionRequest : public GCSourceObjectInfo {
public:
    // The target takes the source's object class and has no components yet. Intents 1 to 4 are
    // perceptual, saturation, relative and absolute colorimetric; any other value leaves the
    // intent to the profile.
    GCConversionRequest(const GCSourceObjectInfo& source, const GCColorSpace& targetSpace,
                        const GSharedObject<GCICCProfile>& targetProfile, int32_t intent);
    GCConversionRequest(const GCConversionRequest&) = delete;
    GCConversionRequest& operator=(const GCConversionRequest&) = delete;
    ~GCConversionRequest() override;

    GCSourceObjectInfo& GetSource() { return *this; }
    const GCSourceObjectInfo& GetSource() const { return *this; }
    GCObjectInfo& GetTarget() { return mTarget; }
    const GCObjectInfo& GetTarget() const { return mTarget; }

    GSharedObject<GCICCProfile> GetDeviceLink() const { return mDeviceLink; }
    // A device link replaces both profiles: the source's and the target's are dropped.
    void SetDeviceLink(const GSharedObject<GCICCProfile>& deviceLink);

    // Converts the source components into the target through the installed factory's converter
    // (the engine's device formulas when no factory is installed). With an effect the source
    // components are clamped into their ranges, converted and stored in the target: true.
    // Without one they are copied into the target, and the answer is whether the target's space
    // differs from the source's. Without a converter for the pair the target is left without
    // components: false. The converter is released on every path; what the converter raises
    // passes to the caller.
    // A converter without effect copies only when the source has as many components as the
    // target's space; otherwise it converts them.
    bool ConvertColor();
    // The same through the factory's ICC converter; a converter without effect copies the
    // components and answers false. Without a factory, or with one that has no ICC engine,
    // GCSimpleException kEngineUnavailable; the factory's other exceptions pass as they are.
    bool ConvertColorICC();

    // How a conversion fared, for callers that tell a pair without converter from a converter
    // that changes nothing.
    enum Outcome : int32_t {
        // No converter for the pair: the target has no components.
        kNotConverted = -1,
        // The target holds the source components and means the same by them.
        kUnchanged = 0,
        kConverted = 1,
    };
    // ConvertColor and ConvertColorICC with the outcome: true is kConverted.
    Outcome ConvertColorOutcome();
    Outcome ConvertColorICCOutcome();

    int32_t GetIntent() const { return mIntent; }
    bool GetBlackPointCompensation() const { return mBlackPointCompensation; }
    void SetBlackPointCompensation(bool on) { mBlackPointCompensation = on; }
    // A request of full precision has the engine evaluate every colour rather than interpolate
    // in its precalculated grid: for colours written into documents, not for images or
    // rendering, which convert many colours and keep the faster grid. Off by default.
    bool GetFullPrecision() const { return mFullPrecision; }
    void SetFullPrecision(bool on) { mFullPrecision = on; }

private:
    Outcome RunConverter(GCConverter* converter, bool changeWithoutEffect);

    GCObjectInfo mTarget;
    GSharedObject<GCICCProfile> mDeviceLink;
    int32_t mIntent;
    bool mBlackPointCompensation;
    bool mFullPrecision = false;
};
