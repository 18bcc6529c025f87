#pragma once

#include <cstdint>
#include <memory>

class GADoc;
class GOColorSpaceResource;
class GOColorSpec;
template <typename T>
class GSharedObject;

// One rule of a colour remap: which colours it acts on (a colour space, a specific colour, a
// colour range, a special colour range, every other colour, or a colour channel), what becomes of
// them (kept, replaced by a colour, converted to a colour space, or a channel moved), and what
// happens to overprint on the matched side. A fresh rule keeps DeviceRGB colours as they are.
// Colours are copied in and out; the rule owns its two.
class GOColorRemapRule {
public:
    enum SourceKind : int32_t {
        kSourceColorSpace = 1000,
        kSourceSpecificColor = 1001,
        kSourceColorRange = 1002,
        kSourceSpecialRange = 1003,
        kSourceAllOther = 1004,
        kSourceChannel = 1008,
    };
    enum TargetKind : int32_t {
        kTargetKeep = 2000,
        kTargetReplace = 2001,
        kTargetConvert = 2002,
        kTargetChannel = 2003,
    };
    // Channels of kSourceChannel and kTargetChannel; kProcessChannels only as a target.
    enum Channel : int32_t {
        kCyanChannel = 0,
        kMagentaChannel = 1,
        kYellowChannel = 2,
        kBlackChannel = 3,
        kSpotChannel = 4,
        kProcessChannels = 5,
    };
    enum SpecialRange : int32_t { kGrayRange = 3000, kBlackRange = 3001 };
    enum Overprint : int32_t { kOverprintOff = 0, kOverprintKeep = 1, kOverprintOn = 2 };

    GOColorRemapRule();
    GOColorRemapRule(const GOColorRemapRule& other);
    GOColorRemapRule& operator=(const GOColorRemapRule& other);
    ~GOColorRemapRule();

    // The colour-type codes of the rules (1 DeviceGray ... 11 the pattern family) and the
    // colour-space types of the model, one to one; an unknown value on either side gives 0.
    static int32_t ColorTypeToSpaceType(int32_t colorType);
    static int32_t SpaceTypeToColorType(int32_t spaceType);

    int32_t GetSourceKind() const { return mSourceKind; }
    void SetSourceKind(int32_t kind) { mSourceKind = kind; }
    int32_t GetSourceChannel() const { return mSourceChannel; }
    void SetSourceChannel(int32_t channel) { mSourceChannel = channel; }
    int32_t GetRangeColorType() const { return mRangeColorType; }
    // Percentages: min0, max0, min1, max1, min2, max2, min3, max3.
    void SetRanges(int32_t colorType, const double (&ranges)[8]);
    void GetRanges(double (&ranges)[8]) const;
    int32_t GetSpecialRange() const { return mSpecialRange; }
    void SetSpecialRange(int32_t range) { mSpecialRange = range; }
    int32_t GetSourceColorType() const { return mSourceColorType; }
    void SetSourceColorType(int32_t type) { mSourceColorType = type; }
    bool GetIncludeSeparationNone() const { return mIncludeSeparationNone; }
    void SetIncludeSeparationNone(bool on) { mIncludeSeparationNone = on; }
    bool GetIncludeSeparationAll() const { return mIncludeSeparationAll; }
    void SetIncludeSeparationAll(bool on) { mIncludeSeparationAll = on; }
    bool GetIncludeProcessSeparations() const { return mIncludeProcessSeparations; }
    void SetIncludeProcessSeparations(bool on) { mIncludeProcessSeparations = on; }
    int32_t GetTargetKind() const { return mTargetKind; }
    void SetTargetKind(int32_t kind) { mTargetKind = kind; }
    int32_t GetTargetChannel() const { return mTargetChannel; }
    void SetTargetChannel(int32_t channel) { mTargetChannel = channel; }
    int32_t GetTargetColorType() const { return mTargetColorType; }
    void SetTargetColorType(int32_t type) { mTargetColorType = type; }
    int32_t GetOverprint() const { return mOverprint; }
    void SetOverprint(int32_t overprint) { mOverprint = overprint; }
    bool GetIncludeICCBased() const { return mIncludeICCBased; }
    void SetIncludeICCBased(bool on) { mIncludeICCBased = on; }
    bool GetGrayToBlack() const { return mGrayToBlack; }
    void SetGrayToBlack(bool on) { mGrayToBlack = on; }

    // Copies of the colours out and in.
    void GetSourceColor(GOColorSpec& out) const;
    void SetSourceColor(const GOColorSpec& color);
    void GetTargetColor(GOColorSpec& out) const;
    void SetTargetColor(const GOColorSpec& color);
    // The colour holds a colour space.
    bool HasSourceColor() const;
    bool HasTargetColor() const;
    // With a space the colour becomes that space at a tint of 1; with null it becomes empty.
    void SetSourceColorSpace(GOColorSpaceResource* space);
    void SetTargetColorSpace(GOColorSpaceResource* space);
    // The colour's space when it is a Separation space; null otherwise.
    GSharedObject<GOColorSpaceResource> GetSourceSeparation() const;
    GSharedObject<GOColorSpaceResource> GetTargetSeparation() const;

    // Makes the colours' spaces resources of the document, equal resources merged.
    void MergeColorsInto(const GADoc& document);

    // A rule that needs a target colour and has none cannot run.
    bool NeedsTargetColor() const;

private:
    int32_t mSourceKind = kSourceColorSpace;
    int32_t mSourceChannel = kCyanChannel;
    std::unique_ptr<GOColorSpec> mSourceColor;
    int32_t mRangeColorType = 3;
    double mRanges[8] = {0, 100, 0, 100, 0, 100, 0, 100};
    int32_t mSpecialRange = kBlackRange;
    int32_t mSourceColorType = 2;
    bool mIncludeSeparationNone = true;
    bool mIncludeSeparationAll = true;
    bool mIncludeProcessSeparations = true;
    int32_t mTargetKind = kTargetKeep;
    int32_t mTargetChannel = kMagentaChannel;
    std::unique_ptr<GOColorSpec> mTargetColor;
    int32_t mTargetColorType = 3;
    int32_t mOverprint = kOverprintKeep;
    bool mIncludeICCBased = true;
    bool mGrayToBlack = false;
};
