#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GONamedClipboard;
class GOVisitorRegistration;
class GrRecordConfiguration;

// "Paste objects from clipboard": places what a copy action earlier in the list put into the
// run's clipboard under a name onto every selected page, inside a page box shrunk by margins,
// anchored, repeated in rows and columns, skipping copies on an ignore region, in front of or
// behind the content; optionally as one shared XObject, optionally emptying the clipboard once
// it has been taken.
class GOVPasteFromNamedClipboard : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4841;
    using RepeatRecord = GOVAddGraphicElementsAndRepeatSupport::RepeatRecord;
    enum : int32_t {
        kNameTag = 1,
        kForegroundTag = 2,
        kPageBoxTag = 3,
        kLeftMarginTag = 4,
        kRightMarginTag = 5,
        kBottomMarginTag = 6,
        kTopMarginTag = 7,
        kUseIgnoreRegionTag = 8,
        kIgnoreLeftMarginTag = 9,
        kIgnoreRightMarginTag = 10,
        kIgnoreBottomMarginTag = 11,
        kIgnoreTopMarginTag = 12,
        kRelativeToObjectTag = 13,
        kRelativeToPageTag = 14,
        kRepeatTypeTag = 15,
        kDistributeTag = 17,
        kFixedNumberTag = 19,
        kDistanceTag = 21,
        kDistanceTypeTag = 23,
        kBetweenTypeTag = 25,
        kIgnorePageBoxTag = 27,
        kMoveToCornerTag = 28,
        kClearAfterPasteTag = 29,
        kEnsureXObjectTag = 30,
        kCenterHorizontalTag = 33,
        kCenterVerticalTag = 34,
    };

    GOVPasteFromNamedClipboard();
    // The settings only: no clipboard, id, records or strategy.
    GOVPasteFromNamedClipboard(const GOVPasteFromNamedClipboard& other);
    ~GOVPasteFromNamedClipboard() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void SetRunContext(GOVRunContext* context) override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t AddOnVisitDocument(GODocument* document, AddedObjects& added) override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The version a record of the current settings is written as.
    int32_t StoredVersion() const;
    // The stored name as the clipboard has it now, or "<Undefined>".
    GString DisplayName() const;
    uint32_t GetClipboardID() const { return mID; }
    // The clipboard of the run the action is attached to; null without one.
    GONamedClipboard* GetClipboard() const { return mClipboard.Get(); }

    GrRecordConfiguration* GetOverlapRecord() const { return mOverlapRecord; }
    GrRecordConfiguration* GetMarginsRecord() const { return mMarginsRecord; }
    GrRecordConfiguration* GetRegionRecord() const { return mRegionRecord; }

    GString mName;
    bool mForeground = true;
    GOPage::PageBoxType mPageBox = GOPage::kCropBox;
    double mLeftMargin = 0;
    double mRightMargin = 0;
    double mBottomMargin = 0;
    double mTopMargin = 0;
    bool mUseIgnoreRegion = false;
    double mIgnoreLeftMargin = 0;
    double mIgnoreRightMargin = 0;
    double mIgnoreBottomMargin = 0;
    double mIgnoreTopMargin = 0;
    int32_t mRelativeToObject = 0;
    int32_t mRelativeToPage = 0;
    RepeatRecord mHorizontal;
    RepeatRecord mVertical;
    GOPage::PageBoxType mIgnorePageBox = GOPage::kCropBox;
    bool mMoveObjectsToCorner = true;
    bool mClearClipboardAfterPaste = false;
    bool mEnsurePasteAsXObject = false;
    bool mUseCenterForMarginHorizontal = false;
    bool mUseCenterForMarginVertical = false;

private:
    void FindID();
    void TakeCurrentName();

    GSharedObject<GONamedClipboard> mClipboard;
    uint32_t mID = 0;
    std::unique_ptr<GOCloneStrategy> mCloneStrategy;
    GrRecordConfiguration* mOverlapRecord = nullptr;
    GrRecordConfiguration* mMarginsRecord = nullptr;
    GrRecordConfiguration* mRegionRecord = nullptr;
};

void CreatePasteFromNamedClipboard(GOVisitorRegistration&);
