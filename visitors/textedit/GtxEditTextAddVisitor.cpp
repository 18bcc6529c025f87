/*
 * Puts a copy of one new text object into a selected content and binds an editable glyph to it.
 * ExpandInto queues select and flag steps with a clone behind them; EnterContent then picks the
 * place for the copy, and Place ties the glyph, the text map and the change reports to it. The
 * insertion position is static, so one visitor can continue where another stopped, until a
 * construction or a FinishRun sets it back to -1.
 */
#include "visitors/textedit/GtxEditTextAddVisitor.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"

namespace {

constexpr int32_t kAddContentKinds = 7;
constexpr int32_t kAddClipKinds = 47;
constexpr uint32_t kAddWorkflowFlags = 0x1f000;

// Null counts as not plain, so callers may pass the result of a failed lookup.
bool IsPlainText(const GOObject* object) {
    return object && object->GetKindSet().Intersects(GOObjectKindSet(GOText::kKind));
}

} // namespace

// Negative means no position is known yet; otherwise it is the child index for the next insertion.
int32_t GtxEditTextAddVisitor::sInsertionPosition = -1;

GtxEditTextAddVisitor::GtxEditTextAddVisitor(GtxEditTextGlyphBase& glyph,
                                             std::unique_ptr<GOText> newText, TextMap& textMap,
                                             GOTextBase* source)
    : mNewText(std::move(newText)), mSource(source), mGlyph(glyph), mTextMap(textMap) {
    // Only this constructor drops the position; the copy constructor leaves it alone, so cloning
    // does not disturb an insertion sequence.
    sInsertionPosition = -1;
    mStrategy.AddKinds(GOObjectKindSet(kAddContentKinds) | GOObjectKindSet(kAddClipKinds));
    SetFlags(kAddWorkflowFlags);
}

GtxEditTextAddVisitor::GtxEditTextAddVisitor(const GtxEditTextAddVisitor& other)
    : GOVisitorBase(other), mStrategy(other.mStrategy), mNewText(other.mNewText),
      mSource(other.mSource), mGlyph(other.mGlyph), mTextMap(other.mTextMap) {}

GtxEditTextAddVisitor::~GtxEditTextAddVisitor() = default;

GOVisitorBase* GtxEditTextAddVisitor::Clone() const {
    return new GtxEditTextAddVisitor(*this);
}

int32_t GtxEditTextAddVisitor::GetKind() const {
    return 7;
}

int32_t GtxEditTextAddVisitor::GetCategory() const {
    return 0;
}

bool GtxEditTextAddVisitor::ModifiesDocument() const {
    return true;
}

void GtxEditTextAddVisitor::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GtxEditTextAddVisitor::GetDescription(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

bool GtxEditTextAddVisitor::Validate(GString&) const {
    return true;
}

int32_t GtxEditTextAddVisitor::ModificationFlags() const {
    return 4;
}

int32_t GtxEditTextAddVisitor::OperandCount() const {
    return 1;
}

void GtxEditTextAddVisitor::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kSelectAll).ExpandInto(runList);
    GOVSetLastAdded(0).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    runList.Append(Clone());
}

void GtxEditTextAddVisitor::WriteSettings(const GOTaggedRecord&) const {}

bool GtxEditTextAddVisitor::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Clearing mDone lets the same visitor place a text again in a later run.
void GtxEditTextAddVisitor::PrepareRun() {
    GOVisitorBase::PrepareRun();
    mDone = false;
}

void GtxEditTextAddVisitor::FinishRun() {
    GOVisitorBase::FinishRun();
    sInsertionPosition = -1;
}

// Runs for each content entered, but mDone limits it to one placement per run. A source that no
// longer yields a plain text object stops the placement, whereas having no source at all is
// allowed.
void GtxEditTextAddVisitor::EnterContent(GOContent* content) {
    if (!content || !content->IsSelected() || mDone || !mNewText)
        return;
    GOObject* sourceObject = mSource ? mSource->GetObject() : nullptr;
    if (mSource && !IsPlainText(sourceObject))
        return;
    GOGraphicsState state;
    mNewText->FillGraphicsState(state);
    // The content takes ownership of a copy, so mNewText stays available for another run.
    auto copy = std::make_unique<GOText>(static_cast<const GOTextBase&>(*mNewText), state);
    copy->SetTextMatrix(mNewText->GetTextMatrix());
    copy->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    // The raw pointer is taken now because the moves below leave copy empty.
    GOText* placed = copy.get();
    if (sInsertionPosition < 0 && mSource) {
        // Only the content that holds the source takes the copy.
        if (!content->InsertRelative(mSource->GetContentObject(), std::move(copy), false))
            return;
        // The search runs after the insertion, so the index already counts the new child. With the
        // source found at 4, the position becomes 5; the next text goes in at 5 and leaves 6.
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* child = content->GetAt(i);
            if (IsPlainText(child) && child == sourceObject) {
                sInsertionPosition = i + 1;
                break;
            }
        }
    } else if (sInsertionPosition < 0) {
        content->Append(std::move(copy));
    } else {
        // The position may exceed this content's count: position 5 with 3 children inserts at 3
        // and leaves 4.
        const int32_t at = std::min(sInsertionPosition, content->GetCount());
        content->InsertAt(at, std::move(copy));
        sInsertionPosition = at + 1;
    }
    Place(placed);
}

// Call only once the content owns the text, since the glyph and the map keep plain pointers to it.
void GtxEditTextAddVisitor::Place(GOTextBase* placed) {
    mDone = true;
    mGlyph.Rebind(placed);
    mTextMap.Set(placed, &mGlyph);
    GRectBase<double> box;
    placed->GetBoundingRect(box, 1);
    if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
        notifier->Notify(box, box);
    GOVChangeLoggerNull::Instance()->LogChangedArea(*this, box, box);
}
