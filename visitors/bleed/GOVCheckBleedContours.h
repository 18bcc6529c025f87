#pragma once

#include "visitors/bleed/GOVDefaultBleedAroundContour.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Checks the geometry of the contours the user selected as line art, without looking at the
// artwork: each contour must be valid, the contours must not cross themselves or one another,
// and neither may their bleed outlines, which lie "Offset" beyond them. A valid page gives no
// finding; the findings about the contours say the check could not be made.
class GOVCheckBleedContours : public GOVDefaultBleedAroundContour<GOVDefaultCheck> {
public:
    static constexpr int32_t kVisitorID = 4924;
    enum : int32_t { kOffsetTag = 0 };
    // 3 mm in points.
    static constexpr double kDefaultOffset = 3 * 2.834645669291339;

    GOVCheckBleedContours();
    ~GOVCheckBleedContours() override;

    double GetOffset() const { return mOffset; }
    void SetOffset(double offset) { mOffset = offset; }

    // Of the configurations made when the record configuration was created.
    enum Finding : int32_t {
        kNotLineArt = 0,
        kNotClosed,
        kTooFewNodes,
        kFilled,
        kNoLineArt,
        kSelfCrossing,
        kCrossing,
        kBleedSelfCrossing,
        kBleedCrossing,
        kFindingCount
    };
    GrRecordConfiguration* GetConfiguration(int32_t finding) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    bool IsComputerVisionAvailable() const override;
    void CheckPage(GOPage* page) override;

private:
    double mOffset;
    GrRecordConfiguration* mConfigurations[kFindingCount];
};

// Registers the prototype with the creator's values.
void CreateCheckBleedContours(GOVisitorRegistration&);
