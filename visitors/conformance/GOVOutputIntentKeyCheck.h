#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOOutputIntent;
class GrRecordConfiguration;
template <typename T>
class GTable;

// A check that reports the document, on its own record, when one of the catalog's output
// intents has a given entry, and each page, on a record for pages, when one of the page's has
// it. Only the entry's presence counts. Page contents are not walked.
class GOVOutputIntentKeyCheck : public GOVDefaultCheck {
public:
    ~GOVOutputIntentKeyCheck() override;

    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetPageConfiguration() const { return mPageRecord; }

protected:
    // What the subclass looks for and the messages of its name and of its two records.
    struct Messages {
        int32_t name;
        int32_t document;
        int32_t page;
    };
    GOVOutputIntentKeyCheck(int32_t visitorID, bool (GOOutputIntent::*hasKey)() const,
                            const Messages& messages);
    // The record configuration for pages is made per run: a copy starts without it.
    GOVOutputIntentKeyCheck(const GOVOutputIntentKeyCheck& other);

private:
    bool AnyHasKey(const GTable<GOOutputIntent*>& intents) const;

    bool (GOOutputIntent::*mHasKey)() const;
    Messages mMessages;
    // Owned by the report database.
    GrRecordConfiguration* mPageRecord;
};
