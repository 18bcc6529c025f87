#pragma once

#include "core/containers/GSet.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOObject;
class GOVisitorRegistration;

// The select "Select text by key phrase": on every page, the texts and clipping texts that hold
// a part of an occurrence of the phrase, where an occurrence may run across the texts and lines
// of one paragraph block.
class GtxSelectFindText : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4767;
    enum : int32_t { kTextToFindTag = 1, kCaseSensitiveTag = 2 };

    GtxSelectFindText();
    GtxSelectFindText(const GString& textToFind, bool caseSensitive);
    // The settings; the page's findings start empty.
    GtxSelectFindText(const GtxSelectFindText& other);
    ~GtxSelectFindText() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectTextBase(GOTextBase* textBase) override;
    bool SelectOnLeavePage(GOPage* page) override;

    const GString& GetTextToFind() const { return mTextToFind; }
    bool GetCaseSensitive() const { return mCaseSensitive; }
    // The objects of the texts the current page's occurrences cover.
    int32_t GetFoundCount() const { return mFound.Count(); }

private:
    GString mTextToFind;
    bool mCaseSensitive;
    GSet<const GOObject*> mFound;
};

void CreateSelectFindText(GOVisitorRegistration& registration);
