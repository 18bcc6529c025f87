/*
 * Gives an object inside a tiling pattern's content the selection state of the object that paints
 * with the pattern, and gives objects elsewhere a fixed answer taken from mSelectAction. Both
 * selection callbacks ignore their argument and return Answer, which has PatternParent search the
 * context stack. The result therefore depends on where the walk stands, and the painting object's
 * selection must be settled before its pattern content is visited.
 */
#include "visitors/output/GOVSelectTilingPatternContentsFromParent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOTilingPatternContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selecttilingpatterncontentsfromparent {

const int32_t kNameMessage = 474195;
const GBuffer kSelectActionKey("SelectAction");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// The object that paints with the innermost tiling pattern being walked; null outside pattern
// contents (or when the content that holds the painting object is not on the stack).
GOObject* PatternParent(bool& insidePattern) {
    static const GOObjectKindSet kTilingContent(GOTilingPatternContent::kKind);
    insidePattern = false;
    // Leaves early when no tiling pattern is being walked, which spares the scan of the stack.
    if (GOContextStack::GetTilingCount() <= 0)
        return nullptr;
    // Searching from the top down finds the innermost pattern when patterns are nested. The loop
    // stops at 1 because the painting object belongs to the content one level below. With a page
    // at 0, a pattern at 1 and a form at 2, the match is 1 and the page's current object is the
    // parent.
    for (int32_t i = GOContextStack::GetContentDepth() - 1; i >= 1; --i) {
        const GOContent* content = GOContextStack::ContentAt(i);
        if (content && content->GetKindSet().Intersects(kTilingContent)) {
            // Set before the holder is looked up, so that the caller can tell an object outside
            // patterns from one inside a pattern whose parent cannot be found.
            insidePattern = true;
            const GOContent* holder = GOContextStack::ContentAt(i - 1);
            return holder ? holder->GetCurrent() : nullptr;
        }
    }
    return nullptr;
}

} // namespace selecttilingpatterncontentsfromparent
} // namespace

GOVSelectTilingPatternContentsFromParent::GOVSelectTilingPatternContentsFromParent(
    int32_t selectAction)
    : mSelectAction(selectAction) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(0);
}

GOVSelectTilingPatternContentsFromParent::GOVSelectTilingPatternContentsFromParent(
    const GOVSelectTilingPatternContentsFromParent& other) = default;

GOVSelectTilingPatternContentsFromParent::~GOVSelectTilingPatternContentsFromParent() = default;

GOVisitorBase* GOVSelectTilingPatternContentsFromParent::Clone() const {
    return new GOVSelectTilingPatternContentsFromParent(*this);
}

void GOVSelectTilingPatternContentsFromParent::GetName(GString& out) const {
    LookupLocalizedString(selecttilingpatterncontentsfromparent::kNameMessage, out);
}

void GOVSelectTilingPatternContentsFromParent::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSelectTilingPatternContentsFromParent::OperandCount() const {
    return 1;
}

void GOVSelectTilingPatternContentsFromParent::PublishDefaults() {
    DeclareSetting(selecttilingpatterncontentsfromparent::kSelectActionKey,
                   selecttilingpatterncontentsfromparent::LongValue(mSelectAction));
}

void GOVSelectTilingPatternContentsFromParent::PublishValues() {
    SetSetting(selecttilingpatterncontentsfromparent::kSelectActionKey,
               selecttilingpatterncontentsfromparent::LongValue(mSelectAction));
}

void GOVSelectTilingPatternContentsFromParent::LoadSettings() {
    // Without a stored value the current action is kept.
    if (const int32_t* action = GetValueAs<int32_t>(
            GetSetting(selecttilingpatterncontentsfromparent::kSelectActionKey).Get()))
        mSelectAction = *action;
}

void GOVSelectTilingPatternContentsFromParent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSelectActionTag, mSelectAction);
}

bool GOVSelectTilingPatternContentsFromParent::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kSelectActionTag, mSelectAction);
    PublishValues();
    return true;
}

bool GOVSelectTilingPatternContentsFromParent::Answer() const {
    bool insidePattern = false;
    const GOObject* parent = selecttilingpatterncontentsfromparent::PatternParent(insidePattern);
    // An unknown parent counts as not selected; mSelectAction is not consulted inside a pattern.
    if (insidePattern)
        return parent && parent->IsSelected();
    // Any non-zero action selects, not just 1.
    return mSelectAction != 0;
}

bool GOVSelectTilingPatternContentsFromParent::SelectObject(GOObject*) {
    return Answer();
}

// Works the answer out afresh instead of remembering the one from entry, so it reflects the
// parent's selection at the time of leaving.
bool GOVSelectTilingPatternContentsFromParent::SelectOnLeaveObject(GOObject*) {
    return Answer();
}

void CreateSelectTilingPatternContentsFromParent(GOVisitorRegistration&) {
    Register(new GOVSelectTilingPatternContentsFromParent(1));
}
