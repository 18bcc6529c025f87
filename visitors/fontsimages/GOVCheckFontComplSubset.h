#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <vector>

class GOFontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the texts and clipping texts whose embedded font is not a subset although subsets
// are required (id 1184), or is one although complete fonts are (id 1185). The composite flag
// only chooses the texts of the composite-font variant. A font still waiting for the subset the
// embed-font fix gathers is kept and judged when the document is left: one instance naming all
// such fonts, one name per text.
class GOVCheckFontComplSubset : public GOVDefaultCheck {
public:
    enum : int32_t { kMustBeSubsettedTag = 1, kCompositeTag = 2 };
    static constexpr int32_t kSubsetID = 1184;
    static constexpr int32_t kCompleteID = 1185;

    GOVCheckFontComplSubset(bool mustBeSubsetted, bool composite);
    // The settings and the pending fonts copied; the record not.
    GOVCheckFontComplSubset(const GOVCheckFontComplSubset& other);
    ~GOVCheckFontComplSubset() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void LeaveDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    bool GetMustBeSubsetted() const { return mMustBeSubsetted; }
    bool GetComposite() const { return mComposite; }
    int32_t GetPendingCount() const { return int32_t(mPendingFonts.size()); }
    // Null before the logging base made its configuration, and for another id.
    GrRecordConfiguration* GetConfiguration() const { return mConfiguration; }

private:
    void ClearPendingFonts();

    bool mMustBeSubsetted;
    bool mComposite;
    std::vector<GSharedObject<GOFontResource>> mPendingFonts;
    GrRecordConfiguration* mConfiguration;
};

void CreateCheckFontComplSubset(GOVisitorRegistration& registration);
