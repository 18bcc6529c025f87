#pragma once

#include "core/geometry/GRectBase.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GOVisitorRegistration;

// "Add background": a rectangle of one colour behind the content of each selected page, over a
// page box or over what the selected objects cover; in that case it goes directly before the
// first top-level object holding selected content, so that what comes earlier stays below it.
class GOVAddBackground : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4306;
    // "BoxSize": the area of the selection, or a page box.
    enum : int32_t {
        kSelectionArea = 0,
        kMediaBoxArea = 1,
        kCropBoxArea = 2,
        kTrimBoxArea = 3,
        kBleedBoxArea = 4,
        kArtBoxArea = 5,
    };
    enum : int32_t { kBoxSizeTag = 1 };

    GOVAddBackground();
    // Copies "BoxSize" and the colour.
    GOVAddBackground(const GOVAddBackground& other);
    ~GOVAddBackground() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The area the background covers on the page, in its user space; all zero for nothing.
    GRectBase<double> Area(GOPage& page, GOContentObject*& before) const;
    // DeviceGray 1.
    static GOColorSpec White();
    static bool IsWhite(const GOColorSpec& color);

    int32_t mBoxSize = kSelectionArea;
    GOColorSpec mColor;
};

void CreateAddBackground(GOVisitorRegistration&);
