#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GOClipPath;
class GOFontResource;
class GOPath;
class GOPathSegments;
class GOTextBase;
class GOTextIterator;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Replaces each selected text by one path per glyph, drawn from the glyph outlines of its font,
// and text that clips (clip texts, and whole text clipping groups) by a clip path of the same
// outlines. Text whose font cannot be used stays text and is reported with the reason; Type 3
// text is left alone without a report.
class GOVChangeTextToOutlines : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4302;
    enum : int32_t { kOutlineNotdefTag = 1 };
    // The reasons TestFont answers: -1 the font serves, 0 leave the text silently, otherwise the
    // message reported.
    enum Reason : int32_t {
        kConvertible = -1,
        kSilent = 0,
        kPartialClip = 4309986,
        kNotAvailable = 4309987,
        kNotPermitted = 4309988,
        kCorruptFont = 4309989,
        kUnsplittable = 4309993,
    };

    GOVChangeTextToOutlines();
    // The flags copied; caches, lists and stacks start empty.
    GOVChangeTextToOutlines(const GOVChangeTextToOutlines& other);
    ~GOVChangeTextToOutlines() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void FinishRun() override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    // Every kind of content routes to EnterContent and LeaveContent.
    void EnterContent(GOContent* content) override;
    void LeaveContent(GOContent* content) override;
    void EnterPageContent(GOPageContent* content) override;
    void LeavePageContent(GOPageContent* content) override;
    void EnterFormContent(GOFormContent* content) override;
    void LeaveFormContent(GOFormContent* content) override;
    void EnterType3GlyphContent(GOType3GlyphContent* content) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* content) override;
    void EnterTilingPatternContent(GOTilingPatternContent* content) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* content) override;
    void EnterTextClippingGroup(GOTextClippingGroup* group) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* group) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeClipText(GOClipText* clipText) override;

    virtual void SetConverted(bool converted);
    // Whether the font's glyph outlines may replace its text; the reason says why not.
    virtual bool TestFont(GOFontResource* font, int32_t& reason);
    // The current glyph's outline when it may be converted; null outline: the font has none.
    virtual bool AcceptGlyph(GOTextIterator& glyphs, const GOPathSegments*& outline);

    bool GetOutlineNotdef() const { return mOutlineNotdef; }
    GrRecordConfiguration* GetSuccessRecord() const { return mSuccess; }
    GrRecordConfiguration* GetFailureRecord() const { return mFailure; }

private:
    void PushPairList();
    // Puts the paths of the content's converted texts before them and removes the texts.
    void FlushPairList(GOContent* content);
    void ReportFailure(int32_t reason, GOFontResource* font);
    // The clip path of the clip text's outlines (identity matrix), or null when it stays text.
    GSharedObject<GOClipPath> BuildClipPath(GOClipText& clipText);

    bool mConverted = false;
    bool mOutlineNotdef = true;
    bool mCheckPermissions = true;
    std::map<GOFontResource*, std::pair<GSharedObject<GOFontResource>, int32_t>> mVerdicts;
    std::vector<std::vector<std::pair<GOText*, std::unique_ptr<GOPath>>>> mPairLists;
    std::vector<GOText*> mTextsToDelete;
    GrRecordConfiguration* mSuccess = nullptr;
    GrRecordConfiguration* mFailure = nullptr;
    int32_t mGroupDepth = 0;
    std::vector<GSharedObject<GOClipPath>> mGroupClipPaths;
};

void CreateChangeTextToOutlines(GOVisitorRegistration&);
