#pragma once

#include "visitors/fontsimages/GOVCheckPlacement.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports objects whose x axis, as the page shows it, compares with the angle as asked.
class GOVCheckRotated : public GOVCheckPlacementBase {
public:
    static constexpr int32_t kVisitorID = 1124;

    GOVCheckRotated(int32_t angle, int32_t compareRotation, bool normalize, bool ignoreAligned);
    // The form profile items use: folded angles below the angle when the flag is set, else
    // every angle that is not 0.
    GOVCheckRotated(int32_t angle, bool flag);
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    int32_t GetVersion() const override;
    // The lowest version that holds the settings, with its tags.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    int32_t mAngle;
    int32_t mCompareRotation;
    bool mNormalize;
    bool mIgnoreAligned;

private:
    void AttachSelect();
};

void CreateCheckRotated(GOVisitorRegistration&);
