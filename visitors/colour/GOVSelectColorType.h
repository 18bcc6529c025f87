#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOColorSpec;
class GString;
template <typename T>
class GTable;

// Selects objects of one element type whose colour is of one colour type (RGB, CMYK, indexed,
// device, calibrated, gray, Lab, ICC based, pattern, spot, near-gray, near-black, NChannel). It
// has no id of its own: the colour-type check builds one as its candidate finder.
class GOVSelectColorType : public GOVDefaultSelect {
public:
    enum : int32_t { kTextAndLineArt = 0, kImages = 1, kAnyObject = 2, kTransparencyGroups = 3 };
    enum : int32_t {
        kRGB = 0,
        kCMYK = 1,
        kIndexed = 2,
        kDevice = 3,
        kCalibrated = 4,
        kUnknown = 5,
        kGray = 6,
        kCalGray = 7,
        kCalRGB = 8,
        kLab = 9,
        kICCBased = 10,
        kPattern = 11,
        kSpot = 12,
        kNearGray = 13,
        kNearBlack = 14,
        kNChannel = 15,
    };

    GOVSelectColorType(int32_t elementType, int32_t colorType, bool ownerFlag,
                       bool ignoreDeviceNProcessColors);
    GOVSelectColorType(const GOVSelectColorType& other);
    ~GOVSelectColorType() override;

    int32_t GetElementType() const { return mElementType; }
    int32_t GetColorType() const { return mColorType; }
    bool GetOwnerFlag() const { return mOwnerFlag; }
    bool GetIgnoreDeviceNProcessColors() const { return mIgnoreDeviceNProcess; }
    bool GetSpecialColorRangeIncludesICC() const { return mIncludesICC; }
    int32_t GetICCBasedColorType() const { return mICCBasedType; }
    void SetSpecialColorRangeIncludesICC(bool on);

    // Whether the colour (a space, with a value or without) is of the colour type.
    bool MatchesColor(const GOColorSpec& color) const;
    // The value tests of types 13 and 14.
    bool IsNeutralValue(const GOColorSpec& color) const;
    bool IsNeutralImage(GOImageInterface& image) const;
    // Appends the spot colorant names of the colour's space (with the DeviceN flag off every
    // DeviceN colorant other than "None" and "All") as text.
    void CollectColorantNames(const GOColorSpec& color, GTable<GString>& names) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;

private:
    bool MatchesSpace(GOColorSpaceResource* space) const;
    bool SelectPaints(bool filled, bool stroked, const GOColorSpec& fill,
                      const GOColorSpec& stroke) const;
    // The profile kind of an ICCBased space; 0 when it cannot be read.
    static int32_t ProfileKind(GOColorSpaceResource* space);

    int32_t mElementType;
    int32_t mColorType;
    bool mOwnerFlag;
    bool mIgnoreDeviceNProcess;
    bool mIncludesICC;
    int32_t mICCBasedType;
};
