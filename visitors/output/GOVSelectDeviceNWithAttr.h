#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Selects the objects that paint in a DeviceN space of a chosen kind (plain DeviceN, NChannel or
// both) carrying every one of a chosen set of attribute entries. Paths and text are judged by
// the paints chosen, shadings and images always. The DeviceN-attribute check builds one as the
// finder of what it reports.
class GOVSelectDeviceNWithAttr : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4376;
    enum : int32_t { kAttributesTag = 1, kDeviceNTypeTag = 2, kFillTag = 3, kStrokeTag = 4 };
    // Values of "DeviceNType".
    enum : int32_t { kPlainDeviceN = 1, kNChannel = 2, kBothKinds = 3 };
    // Bits of "Attributes".
    enum : int32_t {
        kColorantsBit = 1,
        kProcessBit = 2,
        kMixingHintsBit = 4,
        kSoliditiesBit = 8,
        kPrintingOrderBit = 16,
        kDotGainBit = 32,
    };

    GOVSelectDeviceNWithAttr(bool fill, bool stroke, int32_t deviceNType, int32_t attributes);
    GOVSelectDeviceNWithAttr(const GOVSelectDeviceNWithAttr& other);
    ~GOVSelectDeviceNWithAttr() override;

    bool GetFill() const { return mFill; }
    bool GetStroke() const { return mStroke; }
    int32_t GetDeviceNType() const { return mDeviceNType; }
    int32_t GetAttributes() const { return mAttributes; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // False without fill and stroke.
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    bool MatchesAttributes(GOColorSpaceResource* space) const;

private:
    bool mFill;
    bool mStroke;
    int32_t mDeviceNType;
    int32_t mAttributes;
};

// Registers the prototype: fill and stroke, plain DeviceN, process and mixing hints.
void CreateSelectDeviceNWithAttr(GOVisitorRegistration&);
