#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// "Check if Output Intents are used": reports the document when the catalog's OutputIntents is
// a non-empty array and, page by page, the pages whose own OutputIntents is one.
class GOVCheckOutputIntent : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4937;
    enum : int32_t { kDocumentTag = 1, kPagesTag = 2 };

    GOVCheckOutputIntent(bool document, bool pages);
    // Shares the PDF/X state; the record configurations are made per run, so a copy starts
    // without them.
    GOVCheckOutputIntent(const GOVCheckOutputIntent& other);
    ~GOVCheckOutputIntent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // False, with the reason, when neither the document nor the pages are chosen.
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void ConfigurationCreated() override;

    bool GetDocument() const { return mDocument; }
    bool GetPages() const { return mPages; }
    GrRecordConfiguration* GetDocumentConfiguration() const { return mDocumentRecord; }
    GrRecordConfiguration* GetPageConfiguration() const { return mPageRecord; }

private:
    void Report(GrRecordConfiguration* configuration);

    bool mDocument;
    bool mPages;
    // Owned by the report database.
    GrRecordConfiguration* mDocumentRecord;
    GrRecordConfiguration* mPageRecord;
};

void CreateCheckOutputIntent(GOVisitorRegistration& registration);
