#pragma once

#include "visitors/document/GOVEmptyPageSettings.h"
#include "visitors/library/GOVDefaultRemovePages.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the pages the empty-page selection finds, never the only page of a document. The
// selection is made afresh from the settings at every expansion.
class GOVRemoveEmptyPages : public GOVDefaultRemovePages {
public:
    static constexpr int32_t kVisitorID = 1043;

    GOVRemoveEmptyPages(bool ignoreObjectsOutsidePageBox, int32_t pageBox,
                        bool ignoreWhiteAndInvisibleObjects);
    GOVRemoveEmptyPages(const GOVRemoveEmptyPages& other);
    ~GOVRemoveEmptyPages() override;

    bool GetIgnoreObjectsOutsidePageBox() const { return mSettings.mIgnoreOutside; }
    int32_t GetPageBox() const { return mSettings.mPageBox; }
    bool GetIgnoreWhiteAndInvisibleObjects() const { return mSettings.mIgnoreWhite; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // The selection between a copy and an AND of the selection stack's top, the removal, and
    // the copy taken off again.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

private:
    GOVEmptyPageSettings mSettings;
};

void CreateRemoveEmptyPages(GOVisitorRegistration& registration);
