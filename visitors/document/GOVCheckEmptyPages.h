#pragma once

#include "visitors/document/GOVEmptyPageSettings.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the pages the empty-page selection finds: "Page is empty", or "Page is empty inside"
// the chosen box when only objects touching that box count and the page has it; "visually"
// empty when pages are judged by rendering. The selection is rebuilt from the settings by the
// constructor and by ReadSettings.
class GOVCheckEmptyPages : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1191;

    GOVCheckEmptyPages(bool ignoreObjectsOutsidePageBox, int32_t pageBox,
                       bool ignoreWhiteAndInvisibleObjects);
    // The copy starts without record configurations.
    GOVCheckEmptyPages(const GOVCheckEmptyPages& other);
    ~GOVCheckEmptyPages() override;

    bool GetIgnoreObjectsOutsidePageBox() const { return mSettings.mIgnoreOutside; }
    int32_t GetPageBox() const { return mSettings.mPageBox; }
    bool GetIgnoreWhiteAndInvisibleObjects() const { return mSettings.mIgnoreWhite; }
    // The record of "Page is empty inside %PageBox%"; null before the run.
    GrRecordConfiguration* GetBoxConfiguration() const { return mBoxRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    void BuildSelection();

    GOVEmptyPageSettings mSettings;
    // Owned by the report database.
    GrRecordConfiguration* mBoxRecord;
};

void CreateCheckEmptyPages(GOVisitorRegistration& registration);
