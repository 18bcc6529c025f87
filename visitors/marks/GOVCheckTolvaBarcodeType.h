#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectTolvaBarcodeType;
class GOVisitorRegistration;

// Reports each page-piece barcode form whose type is not the expected one, with its type name.
// Its candidates come from a type selection with the match flag clear, whose one setting,
// "BarcodeType", is the check's too: settings, record and version are the selection's.
class GOVCheckTolvaBarcodeType : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4853;

    GOVCheckTolvaBarcodeType();
    GOVCheckTolvaBarcodeType(const GOVCheckTolvaBarcodeType& other);
    ~GOVCheckTolvaBarcodeType() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckForm(GOForm* form) override;

    GOVSelectTolvaBarcodeType& GetTypeSelection() const;
};

void CreateCheckTolvaBarcodeType(GOVisitorRegistration&);
