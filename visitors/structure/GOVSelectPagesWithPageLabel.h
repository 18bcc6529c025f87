#pragma once

#include "core/containers/GTable.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/content/GOPageLabel.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages by their page labels: a label text of a list, or a number style, prefix and
// range of label numbers (bounds may count from the end of the label's run) with an even/odd
// filter. Everything on a selected page is selected, and the document when any page is.
class GOVSelectPagesWithPageLabel : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4889;
    enum Mode : int32_t { kListMode = 0, kComponentMode = 1 };
    enum : int32_t {
        kModeTag = 1,
        kListTag = 2,
        kListCaseSensitiveTag = 3,
        kNumberStyleActiveTag = 4,
        kNumberStyleTag = 5,
        kPrefixActiveTag = 6,
        kPrefixTag = 7,
        kPrefixCaseSensitiveTag = 8,
        kRangeActiveTag = 9,
        kRangeTag = 10,
        kRangeEvenTag = 11,
        kRangeOddTag = 12,
    };

    GOVSelectPagesWithPageLabel();
    GOVSelectPagesWithPageLabel(const GOVSelectPagesWithPageLabel& other);
    ~GOVSelectPagesWithPageLabel() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    void VisitDocument(GODocument* document) override;
    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    Mode mMode;
    GTable<GString> mList;
    bool mListCaseSensitive;
    bool mNumberStyleActive;
    GOPageLabel::NumberStyle mNumberStyle;
    bool mPrefixActive;
    GString mPrefix;
    bool mPrefixCaseSensitive;
    bool mRangeActive;
    GRange mRange;
    bool mRangeEven;
    bool mRangeOdd;

private:
    void ResetRunState() override;
    bool Matches(const GOPageLabel& label) const;

    bool mHasLabels;
    bool mAnySelected;
    bool mLatest;
    GOPageLabel mLabel;
    GOPageLabel mPrevious;
    GTable<int32_t> mRunEnds;
    int32_t mRun;
    GTable<GString> mLowerList;
    GString mLowerPrefix;
};

void CreateSelectPagesWithPageLabel(GOVisitorRegistration& registration);

QZV_VALUE_TYPE_CODE(1062, GOVSelectPagesWithPageLabel::Mode);
