#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GOClippingObject;
class GOTextBase;
class GOTextBaselineWalk;
class GOTextClippingGroup;
class GtxEditText;

// "Stop text editing": writes an edited text back compactly, line by line. Each character's text
// is merged into the one before it when the two could have been one text (same kind, matrices,
// graphics state, marked content and baseline), the gap between them becoming a positioning
// adjustment; a text that starts a new run is kept with the edited layout's spacings. The kept
// texts are handed out in line order. Made by the editable text alone, which it reads when it is
// made: no creator, no settings.
class GtxEditTextJoinGlyphs : public GOVisitorBase {
public:
    static constexpr int32_t kNameMessage = 4510002;

    // One line of the edited text: its texts in glyph order, its number, the texts kept (a kept
    // text joined later into the one before it becomes null) and, for each kept text, the index
    // of the nearest kept text before it that is still there (-1 for none).
    struct LineGroup {
        std::vector<GOTextBase*> mTexts;
        int32_t mLine = 0;
        std::vector<GOTextBase*> mKept;
        std::vector<int32_t> mPreviousKept;
    };

    // The out table is the caller's and receives the kept texts at the run's end.
    GtxEditTextJoinGlyphs(GtxEditText& text, GTable<GOTextBase*>& outTexts);
    GtxEditTextJoinGlyphs(const GtxEditTextJoinGlyphs& other);
    ~GtxEditTextJoinGlyphs() override;

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    void FinishRun() override;

    void VisitText(GOText* text) override;
    void VisitClipText(GOClipText* clipText) override;
    // Clip texts join only within the text clipping group that holds both: the group whose
    // members are being visited. On entering a group, before any of its members is visited (so
    // that every clip text joined can still leave it), the kept clip texts of every line already
    // joined that are members of it and follow each other are joined, and then every line that
    // starts with a member of it. Leaving a group also takes off any group entered inside it
    // that was not left because a member's visit failed.
    void EnterTextClippingGroup(GOTextClippingGroup* group) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* group) override;

    void SetLogChanges(bool log) { mLogChanges = log; }
    // Whether the baseline of the text being joined into is carried along as it grows (the
    // default) or walked again over all its glyphs for every join, as a reference for tests; the
    // joins are the same either way.
    static void SetBaselinesCarried(bool carried);
    double GetCharacterSpacingFactor() const { return mCharacterFactor; }
    double GetWordSpacingFactor() const { return mWordFactor; }
    const std::map<const GOTextBase*, LineGroup>& GetGroups() const { return mGroups; }

    // Only a line's first text starts the work, once per line.
    void JoinFor(GOTextBase* textPart);
    void JoinLine(LineGroup& group);
    // Merges next into previous when the two could have been one text.
    bool CanJoin(GOTextBase* previous, GOTextBase* next);
    // Takes a joined text out of the page: a plain text from its content, a clip text from its
    // text clipping group (replaced by nothing).
    void Remove(GOTextBase* text);
    // Whether both texts are clip texts of the innermost text clipping group being visited.
    bool InSameClipGroup(GOTextBase* previous, GOTextBase* next) const;
    // Joins, in every line group, the kept clip texts of the innermost group that follow each
    // other. Looks only at the group's members.
    void JoinKeptClipTexts();
    void Append(GOTextBase* previous, GOTextBase* next, double adjustment, bool& previousWasSpace);
    // The gap as a text-positioning adjustment of next, in thousandths of its font size.
    static double GapToAdjustment(const GPointBase<double>& gap, bool previousWasSpace,
                                  GOTextBase* next);

private:
    // The baseline walk of the text joined into: the one kept while the text only grew by the
    // joins, else a new one.
    GOTextBaselineWalk& PreviousWalk(const GOTextBase& previous);

    GOProcessingStrategyDefault mStrategy;
    std::map<const GOTextBase*, LineGroup> mGroups;
    GMatrix mRotation;
    GTable<GOTextBase*>& mOutTexts;
    bool mPreviousWasSpace = false;
    double mCharacterFactor = 0;
    double mWordFactor = 0;
    bool mLogChanges = true;
    // A text clipping group being visited and its members.
    struct ClipGroupEntry {
        GOTextClippingGroup* mGroup = nullptr;
        std::unordered_set<const GOClippingObject*> mMembers;
    };
    // The text clipping groups being visited, innermost last.
    std::vector<ClipGroupEntry> mClipGroups;
    // The lines already joined.
    std::unordered_set<const LineGroup*> mJoinedLines;
    // Where each kept clip text is: its line and its index among the line's kept texts.
    std::unordered_map<const GOTextBase*, std::pair<LineGroup*, int32_t>> mKeptClipPlaces;
    // Whether a kept text ends with a space (its last character code the one byte 32).
    std::map<const GOTextBase*, bool> mEndsWithSpace;
    // The walk of the text the texts of a line or group are being joined into (GOTextBase's
    // GetBaseline walks every glyph again, which a line built glyph by glyph would pay once per
    // glyph).
    std::unique_ptr<GOTextBaselineWalk> mPreviousWalk;

    static bool sBaselinesCarried;
};
