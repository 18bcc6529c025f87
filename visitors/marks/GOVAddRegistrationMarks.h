#pragma once

#include "core/geometry/GPointBase.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Draws four registration targets on every selected page that has a trim box, one outside the
// middle of each side, in the "InDesign" or the "QuarkXPress" style: rings, a cross, a disc and
// knock-out lines as separate paths in the registration colour, white underlays before the black
// strokes, appended to the page and marked as last added.
class GOVAddRegistrationMarks : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4711;
    enum MarkStyle : int32_t { kInDesign = 0, kQuarkXPress = 1 };
    enum : int32_t { kMarkStyleTag = 0 };
    // Paths of one target of each style.
    static constexpr int32_t kInDesignPaths = 10;
    static constexpr int32_t kQuarkXPressPaths = 7;

    explicit GOVAddRegistrationMarks(int32_t style);
    ~GOVAddRegistrationMarks() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The centres of the four targets, in drawing order, for the page's boxes; false when the
    // page has no trim box or the style draws nothing.
    static bool TargetCentres(GOPage& page, int32_t style, GPointBase<double> (&centres)[4]);

    int32_t GetMarkStyle() const { return mMarkStyle; }

private:
    int32_t mMarkStyle;
};

void CreateAddRegistrationMarks(GOVisitorRegistration& registration);
