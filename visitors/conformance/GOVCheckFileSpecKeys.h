#pragma once

#include "visitors/conformance/GOCheckFileSpecEnums.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports, in one finding, the keys that embedded files' specifications lack (F, UF) or the
// PDF 2.0 keys that file specifications carry (EP, AFRelationship, Thumb), by "CheckCriteria".
class GOVCheckFileSpecKeys : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4753;
    enum : int32_t { kCriterionTag = 1 };

    explicit GOVCheckFileSpecKeys(
        GOCheckFileSpecEnums::CheckCriteria criterion = GOCheckFileSpecEnums::kMissingKeys);
    GOVCheckFileSpecKeys(const GOVCheckFileSpecKeys& other);
    ~GOVCheckFileSpecKeys() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Tag 1 with the version list [2] for the PDF 2.0 keys, [1] otherwise.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void EndOfDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    GOCheckFileSpecEnums::CheckCriteria GetCriterion() const { return mCriterion; }
    GrRecordConfiguration* GetConfiguration(int32_t criterion) const;

private:
    GOCheckFileSpecEnums::CheckCriteria mCriterion;
    GrRecordConfiguration* mMissingKeys;
    GrRecordConfiguration* mPDF20Keys;
};

void CreateCheckFileSpecKeys(GOVisitorRegistration& registration);
