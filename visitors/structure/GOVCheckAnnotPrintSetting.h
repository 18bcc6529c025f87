#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports each annotation whose Print flag is set ("PrintSet" on) or clear (off), found by an
// attached print-setting select.
class GOVCheckAnnotPrintSetting : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3180;
    enum : int32_t { kPrintSetTag = 1 };

    explicit GOVCheckAnnotPrintSetting(bool printSet);
    GOVCheckAnnotPrintSetting(const GOVCheckAnnotPrintSetting& other);
    ~GOVCheckAnnotPrintSetting() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // A new value builds a new select at once.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;

    bool GetPrintSet() const { return mPrintSet; }

private:
    bool mPrintSet;
};

void CreateCheckAnnotPrintSetting(GOVisitorRegistration& registration);
