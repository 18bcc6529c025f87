#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GtxEditText;
class GtxReflowRecord;

// "Move text": carries the moves a relayout of an editable text recorded for its glyphs over to
// the text objects the glyphs stand for. Each glyph's commands are carried out once and then
// dropped from the record. Made by the editable text alone: no creator, no settings.
class GtxEditTextReflowVisitor : public GOVDefaultChange {
public:
    static constexpr int32_t kNameMessage = 4510001;

    // The text is borrowed; the record is shared with the clones.
    GtxEditTextReflowVisitor(GtxEditText& text, std::shared_ptr<GtxReflowRecord> record);
    GtxEditTextReflowVisitor(const GtxEditTextReflowVisitor& other);
    ~GtxEditTextReflowVisitor() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    int32_t ModificationFlags() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // Moves the text's owning object by the glyph's translations: 3 when it moved, else 0.
    int32_t ChangeTextBase(GOTextBase* textBase) override;

    const std::shared_ptr<GtxReflowRecord>& GetRecord() const { return mRecord; }

private:
    GtxEditText& mText;
    std::shared_ptr<GtxReflowRecord> mRecord;
};
