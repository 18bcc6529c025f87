#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets ("SetPrint" on) or clears the Print flag of each selected annotation; annotations whose
// flag is as wanted stay untouched and unreported.
class GOVChangeAnnotPrintSetting : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3181;
    enum : int32_t { kSetPrintTag = 1 };

    explicit GOVChangeAnnotPrintSetting(bool setPrint);
    GOVChangeAnnotPrintSetting(const GOVChangeAnnotPrintSetting& other);
    ~GOVChangeAnnotPrintSetting() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;

    bool GetSetPrint() const { return mSetPrint; }

private:
    bool mSetPrint;
};

void CreateChangeAnnotPrintSetting(GOVisitorRegistration& registration);
