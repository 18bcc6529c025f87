#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOOCConfigDict;
class GOOCGroup;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Judges a document's optional content as a print workflow sees it, once at the end of the
// document: whether there are layers, alternate configurations, configurations without a name or
// with a shared name, layers missing from an order and application-specific usage entries. Every
// finding marks the shared PDF/X state as violated, also when nothing is logged.
class GOVCheckOptionalContent : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3244;
    // The bits of "ChecksToPerform" (4 means nothing).
    enum : int32_t {
        kLayersListed = 1,
        kPropertiesPresent = 2,
        kMissingName = 8,
        kDuplicateNames = 16,
        kMissingFromOrder = 32,
        kApplicationUsage = 64,
        kAlternateConfigs = 128,
    };
    enum : int32_t { kFlagTag = 1, kChecksTag = 2 };

    GOVCheckOptionalContent();
    explicit GOVCheckOptionalContent(int32_t checksToPerform);
    // The layers item's flag: 3 when set, else 1.
    explicit GOVCheckOptionalContent(bool propertiesPresent);
    GOVCheckOptionalContent(const GOVCheckOptionalContent& other);
    ~GOVCheckOptionalContent() override;

    int32_t GetChecksToPerform() const { return mChecksToPerform; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // 1 stores nothing (version 1), 3 the bool (version 2), any other value the long (version 4
    // with bit 128, else 3).
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void EndOfDocument(GODocument* document) override;
    // The own record is the one of layers present; one more per kind of finding.
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetAlternateConfiguration() const { return mAlternate; }
    GrRecordConfiguration* GetMissingNameConfiguration() const { return mMissingName; }
    GrRecordConfiguration* GetDuplicateConfiguration() const { return mDuplicate; }
    GrRecordConfiguration* GetMissingFromOrderConfiguration() const { return mMissingFromOrder; }
    GrRecordConfiguration* GetApplicationUsageConfiguration() const { return mApplicationUsage; }

private:
    void Init();
    void CheckLayersPresent(GODocument& document);
    void CheckAlternateConfigs(GODocument& document);
    void CheckMissingName(const GTable<GOOCConfigDict*>& configs);
    void CheckDuplicateNames(const GTable<GOOCConfigDict*>& configs);
    void CheckMissingFromOrder(const GTable<GOOCConfigDict*>& configs,
                               const GTable<GOOCGroup*>& groups);
    void CheckApplicationUsage(const GTable<GOOCConfigDict*>& configs);

    int32_t mChecksToPerform;
    // Owned by the report database.
    GrRecordConfiguration* mAlternate;
    GrRecordConfiguration* mMissingName;
    GrRecordConfiguration* mDuplicate;
    GrRecordConfiguration* mMissingFromOrder;
    GrRecordConfiguration* mApplicationUsage;
};

void CreateCheckOptionalContent(GOVisitorRegistration& registration);
