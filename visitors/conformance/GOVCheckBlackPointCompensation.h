#pragma once

#include "core/localization/GTriState.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the page-content elements that set black-point compensation at all, or whose setting
// (0 off, 1 default or not set, 2 on) differs from the wanted one.
class GOVCheckBlackPointCompensation : public GOVDefaultCheck,
                                       public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4955;
    enum : int32_t { kAnyTag = 1, kUseTag = 2 };

    GOVCheckBlackPointCompensation();
    GOVCheckBlackPointCompensation(const GOVCheckBlackPointCompensation& other);
    ~GOVCheckBlackPointCompensation() override;

    bool GetAny() const { return mAny; }
    GTriState GetUse() const { return mUse; }
    void SetAny(bool any) { mAny = any; }
    void SetUse(GTriState use) { mUse = use; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    bool mAny;
    GTriState mUse;
};

// Registers the prototype: any setting reported.
void CreateCheckBlackPointCompensation(GOVisitorRegistration&);
