#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpec;
class GOVisitorRegistration;

// "Select color range": selects paths, text and image masks whose fill or stroke colour lies,
// component by component, within ranges in one colour space (gray, RGB, calibrated gray or
// RGB, CMYK, a Separation by name or any spot colour, a DeviceN of process colorants),
// optionally after converting the colour to the device space of the test.
class GOVSelectColorRange : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1229;
    enum : int32_t { kFill = 1, kStroke = 2, kFillOrStroke = 3 };
    static constexpr double kTolerance = 0.000016;

    GOVSelectColorRange();
    GOVSelectColorRange(double start1, double end1, int32_t checkWhat, int32_t spaceType);
    // A Separation test; the colorant by choice: 0 Cyan, 1 Magenta, 2 Yellow, 3 Black, 4 the
    // given name, any other none.
    GOVSelectColorRange(double start1, double end1, int32_t checkWhat, bool allSpotColors,
                        int32_t colorantChoice, const GBuffer& name);
    GOVSelectColorRange(double start1, double end1, double start2, double end2, double start3,
                        double end3, int32_t checkWhat, int32_t spaceType);
    // DeviceN when the flag is set, else DeviceCMYK.
    GOVSelectColorRange(double start1, double end1, double start2, double end2, double start3,
                        double end3, double start4, double end4, int32_t checkWhat, bool deviceN,
                        bool allowSpotColorsInDeviceN);
    GOVSelectColorRange(const GOVSelectColorRange& other);
    ~GOVSelectColorRange() override;

    int32_t GetColorSpaceType() const { return mSpaceType; }
    int32_t GetCheckWhat() const { return mCheckWhat; }
    double GetRangeStart(int32_t i) const { return mFrom[i]; }
    double GetRangeEnd(int32_t i) const { return mTo[i]; }
    bool GetCheckConvertedValues() const { return mConverted; }
    bool GetSelectAllSpotColors() const { return mAllSpots; }
    const GBuffer& GetColorantName() const { return mName; }
    bool GetAllowSpotColorsInDeviceN() const { return mAllowSpots; }
    void SetCheckConvertedValues(bool on);

    // Whether the colour lies in the ranges; the colour kind chooses the colour-management
    // setting of a conversion.
    virtual bool IsColorInRange(const GOColorSpec& color, int32_t colorKind) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    void Finish();
    bool InRange(int32_t i, double value) const;
    bool SelectPaints(bool filled, bool stroked, const GOColorSpec& fill,
                      const GOColorSpec& stroke) const;

    double mFrom[4];
    double mTo[4];
    int32_t mCheckWhat;
    int32_t mSpaceType;
    bool mConverted;
    bool mAllSpots;
    GBuffer mName;
    bool mAllowSpots;
};

void CreateSelectColorRange(GOVisitorRegistration&);
