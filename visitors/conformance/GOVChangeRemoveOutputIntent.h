#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// "Remove Output Intents": takes the catalog's OutputIntents entry and, page by page, the
// pages' entries out of the document. Page contents are not walked.
class GOVChangeRemoveOutputIntent : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4936;
    enum : int32_t { kDocumentTag = 1, kPagesTag = 2 };

    GOVChangeRemoveOutputIntent(bool document, bool pages);
    // The record configurations are made per run: a copy starts without them.
    GOVChangeRemoveOutputIntent(const GOVChangeRemoveOutputIntent& other);
    ~GOVChangeRemoveOutputIntent() override;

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
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;
    void ConfigurationCreated() override;

    bool GetDocument() const { return mDocument; }
    bool GetPages() const { return mPages; }
    GrRecordConfiguration* GetDocumentConfiguration() const { return mDocumentRecord; }
    GrRecordConfiguration* GetPageConfiguration() const { return mPageRecord; }

private:
    bool mDocument;
    bool mPages;
    // Owned by the report database.
    GrRecordConfiguration* mDocumentRecord;
    GrRecordConfiguration* mPageRecord;
};

void CreateChangeRemoveOutputIntent(GOVisitorRegistration& registration);
