/*
 * Declares the page scaling check, whose four settings are fixed at construction and can later be
 * replaced by ReadSettings or LoadSettings. The getters return the members, not the published
 * settings, so they show a changed setting only after LoadSettings has run.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports pages by their page scaling factor (UserUnit): pages that have one ("CheckIsUsed"),
// optionally only those whose factor equals or differs from "Factor", or pages that have none.
class GOVCheckScalingFactor : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3306;
    // These numbers identify the values inside a stored record, so renumbering them would make
    // existing records read into the wrong members.
    enum : int32_t { kFactorTag = 1, kCheckEqualTag = 2, kCheckIsUsedTag = 3, kCheckFactorTag = 4 };

    GOVCheckScalingFactor(int32_t factor = 1, bool checkEqual = false, bool checkIsUsed = true,
                          bool checkFactor = false);
    GOVCheckScalingFactor(const GOVCheckScalingFactor& other);
    ~GOVCheckScalingFactor() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckPage(GOPage* page) override;
    void ConfigurationCreated() override;

    int32_t GetFactor() const { return mFactor; }
    bool GetCheckEqual() const { return mCheckEqual; }
    bool GetCheckIsUsed() const { return mCheckIsUsed; }
    bool GetCheckFactor() const { return mCheckFactor; }

private:
    // Takes part in the check only while mCheckIsUsed and mCheckFactor are both true; the same
    // holds for mCheckEqual.
    int32_t mFactor;
    bool mCheckEqual;
    bool mCheckIsUsed;
    bool mCheckFactor;
};

void CreateCheckScalingFactor(GOVisitorRegistration& registration);
