#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports an Info dictionary that breaks the PDF 2.0 rule (mode 1: keys other than the two
// dates) or the PDF/X-6 rule (mode 2: an Info dictionary only beside a catalog PieceInfo, and
// then holding nothing but ModDate). Other modes check nothing.
class GOVCheckInfoDictCompliance : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4962;
    enum : int32_t { kModeTag = 1 };

    explicit GOVCheckInfoDictCompliance(int32_t mode);
    GOVCheckInfoDictCompliance(const GOVCheckInfoDictCompliance& other);
    ~GOVCheckInfoDictCompliance() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    // The deprecated-keys record is the own one; the present and other-keys records follow.
    void ConfigurationCreated() override;

    int32_t GetMode() const { return mMode; }
    GrRecordConfiguration* GetPresentConfiguration() const { return mPresent; }
    GrRecordConfiguration* GetOtherKeysConfiguration() const { return mOtherKeys; }

private:
    int32_t mMode;
    // Owned by the report database.
    GrRecordConfiguration* mPresent;
    GrRecordConfiguration* mOtherKeys;
};

void CreateCheckInfoDictCompliance(GOVisitorRegistration& registration);
