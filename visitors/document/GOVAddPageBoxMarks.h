#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Draws trim and bleed marks at the corners of each selected page's trim and bleed boxes, in the
// "InDesign" (corner marks) or "QuarkXPress" (edge marks from the mark area) style: every set a
// white underlay path under a thin black one, in the registration colour, appended to the page
// and marked as last added.
class GOVAddPageBoxMarks : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4703;
    enum MarkStyle : int32_t { kInDesign = 0, kQuarkXPress = 1 };
    enum : int32_t { kAddTrimMarksTag = 0, kAddBleedMarksTag = 1, kMarkStyleTag = 2 };

    GOVAddPageBoxMarks(bool trimMarks, bool bleedMarks, int32_t style);
    ~GOVAddPageBoxMarks() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // Where the edge marks of the "QuarkXPress" style start: the media box when the bleed box,
    // grown by 23, holds it, else the media box cut by that grown box (nothing when they do not
    // meet); the trim box grown by 23 when the bleed box reaches more than 23 beyond it.
    static GRectBase<double> MarkArea(const GRectBase<double>& media,
                                      const GRectBase<double>& bleed,
                                      const GRectBase<double>& trim);

    bool GetAddTrimMarks() const { return mAddTrimMarks; }
    bool GetAddBleedMarks() const { return mAddBleedMarks; }
    int32_t GetMarkStyle() const { return mMarkStyle; }

private:
    bool mAddTrimMarks;
    bool mAddBleedMarks;
    int32_t mMarkStyle;
};

void CreateAddPageBoxMarks(GOVisitorRegistration& registration);
