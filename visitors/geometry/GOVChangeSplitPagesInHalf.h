#pragma once

#include "core/containers/GSet.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>

class GOPage;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Cuts each selected page in two: a copy of the page goes right after it, and the media box of
// each of the two becomes one half of a chosen box, the other boxes rearranged so that each half
// has the same margins on the cut side as on its outer side. The cut runs vertically,
// horizontally or by the box's orientation, as the page is displayed.
class GOVChangeSplitPagesInHalf : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4789;
    enum SplitDirection : int32_t { kHorizontally = 0, kVertically = 1, kByOrientation = 2 };
    enum : int32_t { kSplitDirectionTag = 1, kPageBoxTypeTag = 2 };
    using PageSet = GSet<int32_t>;

    GOVChangeSplitPagesInHalf();
    // The inserted pages and the shared set of produced pages come along; the record
    // configurations do not.
    GOVChangeSplitPagesInHalf(const GOVChangeSplitPagesInHalf& other);
    ~GOVChangeSplitPagesInHalf() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // A select-all, the last-added marks cleared, the selection dropped, a clone of this visitor
    // and the marking of the pages it produced as the last added ones.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void FinishRun() override;

    int32_t GetSplitDirection() const { return mSplitDirection; }
    int32_t GetPageBoxType() const { return mPageBoxType; }
    const std::shared_ptr<PageSet>& GetProducedPages() const { return mProduced; }
    // The findings of vertical and of horizontal cuts.
    GrRecordConfiguration* GetVerticalRecord() const { return mVerticalRecord; }
    GrRecordConfiguration* GetHorizontalRecord() const { return mHorizontalRecord; }

    // The split of the page; 1 when it was split, 0 when skipped.
    int32_t AddOnLeavePage(GOPage* page, AddedObjects& added) override;

private:
    void SplitVertically(GOPage& left, GOPage& right);
    void SplitHorizontally(GOPage& top, GOPage& bottom);
    void MatchTrimAndBleed(GOPage& page);

    int32_t mSplitDirection;
    int32_t mPageBoxType;
    PageSet mInserted;
    std::shared_ptr<PageSet> mProduced;
    GrRecordConfiguration* mVerticalRecord;
    GrRecordConfiguration* mHorizontalRecord;
};

void CreateChangeSplitPagesInHalf(GOVisitorRegistration& registration);
