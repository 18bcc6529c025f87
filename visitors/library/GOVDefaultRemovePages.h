#pragma once

#include "visitors/framework/GOVDefaultRemoveBase.h"

#include <cstdint>

class GString;
class GrRecordConfiguration;

// Removes every selected page, never the last one of the document, and keeps the open action on
// the page it showed. The removal is reported under the document, since the page goes; a page
// kept because it is the only one is reported as a failure at the report mode's level.
class GOVDefaultRemovePages : public GOVDefaultRemoveBase {
public:
    static constexpr int32_t kVisitorID = 2076;
    // The category of the refusal.
    static constexpr int32_t kRefusalCategory = 15;

    GOVDefaultRemovePages();
    // Shares nothing of the original's record configurations: a copy makes its own.
    GOVDefaultRemovePages(const GOVDefaultRemovePages& other);
    ~GOVDefaultRemovePages() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t ModificationFlags() const override;
    // No settings: the record holds the identity header only.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // The record of the pages kept because each was the only one; null before the run.
    GrRecordConfiguration* GetRefusalConfiguration() const { return mRefused; }

    // 1 when the page went, 0 when it is the document's only page.
    int32_t RemovePage(GOPage* page) override;

protected:
    // The removal record with the message, and the refusal record; for removals that report
    // under a message of their own.
    void CreateRecordConfigurations(int32_t removedMessage);

private:
    GrRecordConfiguration* mRemoved = nullptr;
    GrRecordConfiguration* mRefused = nullptr;
};

// Registers the prototype: 0.
void CreateDefaultRemovePages();
