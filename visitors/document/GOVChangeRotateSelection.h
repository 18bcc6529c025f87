#pragma once

#include "visitors/document/GOVGroupMatrixChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Turns the selected objects of each page as one group by an angle about an anchor of a page
// box, of the selection's box or of its visible area.
class GOVChangeRotateSelection : public GOVGroupMatrixChange {
public:
    static constexpr int32_t kVisitorID = 4309;
    // Pivot boxes besides the page boxes 1 to 5.
    enum : int32_t { kSelectionBox = 6, kVisibleArea = 7 };
    enum : int32_t {
        kSourceBoxTag = 1,
        kSourceAnchorPointTag = 2,
        kDegreesTag = 3,
        kUsePageRotationTag = 4
    };

    GOVChangeRotateSelection(double degrees, int32_t sourceAnchor, int32_t sourceBox,
                             bool usePageRotation);
    ~GOVChangeRotateSelection() override;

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
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

protected:
    GMatrix MakeMatrix(GOPage& page, bool& displaySpace) override;

private:
    double mDegrees;
    int32_t mSourceAnchor;
    int32_t mSourceBox;
    bool mUsePageRotation;
};

void CreateChangeRotateSelection(GOVisitorRegistration& registration);
