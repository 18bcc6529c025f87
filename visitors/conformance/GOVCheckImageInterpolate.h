/*
 * Declares a check whose own configuration is a single bool, set through the constructor,
 * LoadSettings or ReadSettings and read back with GetInterpolateMustBe.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each image whose interpolation flag differs from "InterpolateMustBe".
class GOVCheckImageInterpolate : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4732;
    // Saved records hold the flag under this number, so a different number would no longer match
    // the records already written.
    enum : int32_t { kInterpolateTag = 1 };

    // With the default argument the check reports images that have interpolation switched on.
    explicit GOVCheckImageInterpolate(bool interpolateMustBe = false);
    GOVCheckImageInterpolate(const GOVCheckImageInterpolate& other);
    ~GOVCheckImageInterpolate() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckInlineImage(GOInlineImage* inlineImage) override;
    void CheckImage(GOImage* image) override;
    void ConfigurationCreated() override;

    bool GetInterpolateMustBe() const { return mInterpolateMustBe; }

private:
    bool mInterpolateMustBe;
};

void CreateCheckImageInterpolate(GOVisitorRegistration& registration);
