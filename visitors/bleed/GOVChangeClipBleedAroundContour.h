#pragma once

#include "visitors/bleed/GOVDefaultBleedAroundContour.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Cuts the artwork of a page back to its contour, the selected line art or the trim box: the
// contour goes onto the page as one stroked path on top, the objects with some area inside the
// contour are selected and the make-clip fix turns that path into their clip.
class GOVChangeClipBleedAroundContour : public GOVDefaultBleedAroundContour<GOVDefaultChange> {
public:
    static constexpr int32_t kVisitorID = 4926;
    enum : int32_t { kUseTrimBoxTag = 0 };

    GOVChangeClipBleedAroundContour();
    ~GOVChangeClipBleedAroundContour() override;

    bool GetUseTrimBox() const { return mUseTrimBox; }
    void SetUseTrimBox(bool use) { mUseTrimBox = use; }

    // Of the configurations made when the record configuration was created.
    enum Finding : int32_t {
        kClipped = 0,
        kNotLineArt,
        kNotClosed,
        kTooFewNodes,
        kFilled,
        kNoLineArt,
        kSelfCrossing,
        kCrossing,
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
    int32_t ChangePage(GOPage* page) override;

private:
    bool mUseTrimBox;
    GrRecordConfiguration* mConfigurations[kFindingCount];
};

// Registers the prototype with the creator's values.
void CreateChangeClipBleedAroundContour(GOVisitorRegistration&);
