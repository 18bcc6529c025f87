#pragma once

#include "core/localization/GTriState.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects the objects whose graphics state sets black-point compensation on or off, or whose
// setting (the element's codes: 0 off, 1 default or not set, 2 on) equals a wanted one.
class GOVSelectBlackPointCompensation : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4954;
    enum : int32_t { kAnyTag = 1, kUseTag = 2 };

    GOVSelectBlackPointCompensation();
    GOVSelectBlackPointCompensation(bool any, GTriState use);
    GOVSelectBlackPointCompensation(const GOVSelectBlackPointCompensation& other);
    ~GOVSelectBlackPointCompensation() override;

    bool GetAny() const { return mAny; }
    GTriState GetUse() const { return mUse; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;

private:
    bool mAny;
    GTriState mUse;
};

// Registers the prototype: any setting selected.
void CreateSelectBlackPointCompensation(GOVisitorRegistration&);
