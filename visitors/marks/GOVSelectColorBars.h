#pragma once

#include "core/containers/GTable.h"
#include "visitors/fontsimages/GOVPatchGroups.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOElement;
class GOVisitorRegistration;

// "Select color bars": the paths and texts that lie on the page's colour bars (rows or columns
// of three to fifty square patches of one side range) or within a border around them, under the
// form matrix the bar was drawn with.
class GOVSelectColorBars : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4705;
    enum : int32_t { kMinPatchSizeTag = 1, kMaxPatchSizeTag = 2, kBorderTag = 3 };
    static constexpr int32_t kMinPatches = 3;
    static constexpr int32_t kMaxPatches = 50;

    GOVSelectColorBars(double minPatchSize, double maxPatchSize, double border);
    // The settings; the bars of a page are not copied.
    GOVSelectColorBars(const GOVSelectColorBars& other);
    ~GOVSelectColorBars() override;

    double GetMinPatchSize() const { return mMinPatchSize; }
    double GetMaxPatchSize() const { return mMaxPatchSize; }
    double GetBorder() const { return mBorder; }
    const PatchGroupList& GetBars() const { return mBars; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectOnLeavePage(GOPage* page) override;
    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;

private:
    bool SelectInBars(GOElement& element) const;

    double mMinPatchSize;
    double mMaxPatchSize;
    double mBorder;
    PatchGroupList mBars;
};

void CreateSelectColorBars(GOVisitorRegistration&);
