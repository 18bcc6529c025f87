#pragma once

#include "core/containers/GDict.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <memory>

class GOText;
class GOTextBase;
class GtxEditTextGlyphBase;

// "Insert text": puts the text object made for a typed character onto the page, right behind
// the text it took its style from (or at the end of the first selected content when there is
// none), and points the character's glyph at the copy that now lives there. Made by the editable
// text alone: no creator, no settings.
class GtxEditTextAddVisitor : public GOVisitorBase {
public:
    static constexpr int32_t kNameMessage = 4510000;
    using TextMap = GDict<GOTextBase*, GtxEditTextGlyphBase*>;

    // The glyph and the text map are borrowed from the editable text; the source is not owned.
    // Resets the shared insertion position.
    GtxEditTextAddVisitor(GtxEditTextGlyphBase& glyph, std::unique_ptr<GOText> newText,
                          TextMap& textMap, GOTextBase* source);
    // Shares the new text; not yet placed.
    GtxEditTextAddVisitor(const GtxEditTextAddVisitor& other);
    ~GtxEditTextAddVisitor() override;

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    int32_t GetCategory() const override;
    bool ModifiesDocument() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    int32_t OperandCount() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    void PrepareRun() override;
    void FinishRun() override;

    void EnterContent(GOContent* content) override;

    // Where the next copy behind the same source goes in its content; -1 when not known. One
    // position for every visitor of the kind: they run on one thread, one table at a time.
    static int32_t GetInsertionPosition() { return sInsertionPosition; }
    bool IsDone() const { return mDone; }

private:
    void Place(GOTextBase* placed);

    static int32_t sInsertionPosition;

    GOProcessingStrategyDefault mStrategy;
    std::shared_ptr<GOText> mNewText;
    GOTextBase* mSource;
    GtxEditTextGlyphBase& mGlyph;
    TextMap& mTextMap;
    bool mDone = false;
};
