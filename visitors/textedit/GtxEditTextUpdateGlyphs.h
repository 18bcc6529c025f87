#pragma once

#include "core/containers/GSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <memory>

class GOObject;
class GOTextBase;
class GtxEditText;
class GtxEditTextGlyphBase;
class GtxGatherTextItemsVisitor;
class GtxTextInfoReport;

// Brings an editable text's glyphs back in step with the page after the page changed: every
// text a glyph stands for is measured again where it now is, and the glyphs whose texts are no
// longer on the page go, the caret and the selection moving back over them. Made by the editable
// text alone: no creator, no settings, no name.
class GtxEditTextUpdateGlyphs : public GOVisitorBase {
public:
    // The text is borrowed.
    explicit GtxEditTextUpdateGlyphs(GtxEditText& text);
    // Shares the report and the gatherer; the expected texts start empty.
    GtxEditTextUpdateGlyphs(const GtxEditTextUpdateGlyphs& other);
    ~GtxEditTextUpdateGlyphs() override;

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    // No category; it reads the page and changes only the editable text.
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

    void VisitPage(GOPage* page) override;
    void VisitText(GOText* text) override;
    void VisitClipText(GOClipText* clipText) override;
    void LeavePage(GOPage* page) override;

    // The text's owner was met: the glyph takes its new place and metrics (not its cap height).
    void UpdateGlyph(GOTextBase* textPart, GtxEditTextGlyphBase* glyph);

private:
    void UpdateFor(GOTextBase* textPart);

    GOProcessingStrategyDefault mStrategy;
    GtxEditText& mText;
    std::shared_ptr<GtxTextInfoReport> mReport;
    std::shared_ptr<GtxGatherTextItemsVisitor> mGather;
    GSet<const GOObject*> mExpected;
};
