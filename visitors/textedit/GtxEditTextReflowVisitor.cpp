/*
 * Carries out on the page the translations a relayout recorded per glyph. For a text object met,
 * ChangeTextBase looks up the glyph through the editable text's map, then the glyph's commands in
 * the record, and moves the owning object once per translate command. The record is shared between
 * clones, so a glyph served by one copy is finished for the others too.
 */
#include "visitors/textedit/GtxEditTextReflowVisitor.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxTranslateCommand.h"

namespace {

constexpr int32_t kReflowContentKinds = 7;
constexpr int32_t kReflowClipKinds = 47;
constexpr uint32_t kReflowWorkflowFlags = 0x4000;

} // namespace

GtxEditTextReflowVisitor::GtxEditTextReflowVisitor(GtxEditText& text,
                                                   std::shared_ptr<GtxReflowRecord> record)
    : mText(text), mRecord(std::move(record)) {
    mStrategy.AddKinds(GOObjectKindSet(kReflowContentKinds) | GOObjectKindSet(kReflowClipKinds));
    SetFlags(kReflowWorkflowFlags);
}

GtxEditTextReflowVisitor::GtxEditTextReflowVisitor(const GtxEditTextReflowVisitor& other)
    : GOVDefaultChange(other), mText(other.mText), mRecord(other.mRecord) {}

GtxEditTextReflowVisitor::~GtxEditTextReflowVisitor() = default;

GOVisitorBase* GtxEditTextReflowVisitor::Clone() const {
    return new GtxEditTextReflowVisitor(*this);
}

void GtxEditTextReflowVisitor::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GtxEditTextReflowVisitor::GetDescription(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

bool GtxEditTextReflowVisitor::Validate(GString&) const {
    return true;
}

int32_t GtxEditTextReflowVisitor::ModificationFlags() const {
    return 4;
}

void GtxEditTextReflowVisitor::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(Clone());
}

void GtxEditTextReflowVisitor::WriteSettings(const GOTaggedRecord&) const {}

bool GtxEditTextReflowVisitor::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// A null text, a missing record, a text no glyph stands for and a glyph without commands all give
// 0 and leave the page as it is.
int32_t GtxEditTextReflowVisitor::ChangeTextBase(GOTextBase* textBase) {
    if (!textBase || !mRecord)
        return 0;
    GtxEditTextGlyphBase* const* glyph = mText.GetTextMap().Find(textBase);
    if (!glyph)
        return 0;
    const GtxReflowRecord::CommandList* commands = mRecord->Find(*glyph);
    if (!commands)
        return 0;
    int32_t changed = 0;
    GOObject* object = textBase->GetObject();
    // Moves add up: commands (5, 0) and (0, -3) shift the object by (5, -3) in total. Kinds other
    // than 0 are skipped, which keeps the cast below valid.
    for (int32_t i = 0; object && i < commands->GetCount(); ++i) {
        const GtxEditTextReflowCommand* command = (*commands)[i];
        if (command->GetCommandKind() != 0)
            continue;
        const auto* move = static_cast<const GtxTranslateCommand*>(command);
        GOVChangeMatrix change(GMatrix(1, 0, 0, 1, move->mDx, move->mDy), false,
                               GOVChangeMatrix::kVisitorID);
        object->Process(change);
        changed = 3;
    }
    // Dropping the entry makes a second meeting with the same text return 0 instead of moving it
    // twice.
    mRecord->Remove(*glyph);
    return changed;
}
