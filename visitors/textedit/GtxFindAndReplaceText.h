#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOObject;
class GOTextBase;
class GOVisitorRegistration;
class GrRecordConfiguration;

// The fix "Find and replace text": on every page it finds the search text in the selected text,
// line by line, and writes the replacement into the codes of the texts in their own fonts; the
// texts after a changed one move along its line. Texts left without codes are removed by the
// actions it puts behind itself in a run list. Failures (an encoding that cannot hold the
// replacement, a font without the glyphs, a licence that forbids editing) leave the text as it
// was and are reported with the font's name.
class GtxFindAndReplaceText : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4909;
    enum : int32_t { kTextToFindTag = 1, kReplacementTag = 2, kCaseSensitiveTag = 3 };

    // The texts left without codes, shared with the select action behind the visitor.
    class RemovalSet : public GRefCount {
    public:
        RemovalSet() : mObjects(5) {}
        void Add(const GOObject* object) { mObjects.Add(object); }
        bool Contains(const GOObject* object) const { return mObjects.Contains(object); }
        void Clear() { mObjects.RemoveAll(); }
        int32_t GetCount() const { return mObjects.Count(); }

    private:
        GSet<const GOObject*> mObjects;
    };

    GtxFindAndReplaceText();
    GtxFindAndReplaceText(const GString& textToFind, const GString& replacement,
                          bool caseSensitive);
    // Copies the settings and shares the removal set; the page state starts empty.
    GtxFindAndReplaceText(const GtxFindAndReplaceText& other);
    ~GtxFindAndReplaceText() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // A clone with a removal set of its own, a select of that set's objects, a remove and the
    // selection's pop.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    GrObjectIDPtr RemovedObjectID() override;

    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;

    const GString& GetTextToFind() const { return mTextToFind; }
    const GString& GetReplacement() const { return mReplacement; }
    bool GetCaseSensitive() const { return mCaseSensitive; }
    const GSharedObject<RemovalSet>& GetRemovalSet() const { return mRemovalSet; }
    // The failure records (encoding, missing characters, licence); null before they are made.
    GrRecordConfiguration* GetFailureRecord(int32_t state) const;

private:
    void ReplaceOnPage(GOPage& page);

    GString mTextToFind;
    GString mReplacement;
    bool mCaseSensitive;
    GDict<GOTextBase*, int32_t> mTextState;
    GSharedObject<RemovalSet> mRemovalSet;
    GDict<const GOObject*, GRectBase<double>> mOldBounds;
    // Not owned: the report database holds them.
    GrRecordConfiguration* mFailureRecords[3];
};

void CreateFindAndReplaceText(GOVisitorRegistration& registration);
