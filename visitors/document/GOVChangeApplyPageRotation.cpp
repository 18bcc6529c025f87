/*
 * Turns a page's rotation into plain geometry. ChangePage takes one matrix from the page while the
 * rotation is still set, runs each box the page has through it, sends the same matrix over the
 * contents with a nested matrix change, and clears the rotation last. A page whose matrix is the
 * identity is left as it is.
 */
#include "visitors/document/GOVChangeApplyPageRotation.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOFormContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <cmath>

namespace {

const int32_t kGOVChangeApplyPageRotationName = 494150;
const int32_t kGOVChangeApplyPageRotationMessage = 4310035;
const uint32_t kGOVChangeApplyPageRotationFlags = 0xC01FFE0;
const int32_t kGOVChangeApplyPageRotationPageKind = 3;
const int32_t kGOVChangeApplyPageRotationInnerMode = 1002;
// The comparison tolerance of matrix entries, absolute.
const double kGOVChangeApplyPageRotationTolerance = 1.6e-5;

// Subtracting 1 from the two diagonal entries lets all six be tested against 0. A half turn has mA
// = -1, gives -2 and fails at once; a NaN entry fails too.
bool ApplyPageRotationIsIdentity(const GMatrix& m) {
    const double entries[6] = {m.mA - 1, m.mB, m.mC, m.mD - 1, m.mE, m.mF};
    for (double entry : entries)
        if (!(std::fabs(entry) <= kGOVChangeApplyPageRotationTolerance))
            return false;
    return true;
}

} // namespace

GOVChangeApplyPageRotation::GOVChangeApplyPageRotation() {
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangeApplyPageRotationPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeApplyPageRotationFlags);
}

GOVChangeApplyPageRotation::~GOVChangeApplyPageRotation() = default;

GOVisitorBase* GOVChangeApplyPageRotation::Clone() const {
    return new GOVChangeApplyPageRotation(*this);
}

void GOVChangeApplyPageRotation::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeApplyPageRotationName, out);
}

void GOVChangeApplyPageRotation::GetDescription(GString& out) const {
    GetName(out);
}

// There are no settings here, so nothing is written and reading accepts whatever record comes.
void GOVChangeApplyPageRotation::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeApplyPageRotation::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeApplyPageRotation::ConfigurationCreated() {
    SetMessage(kGOVChangeApplyPageRotationMessage);
}

int32_t GOVChangeApplyPageRotation::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    // The turn by -/Rotate, then the shift back onto the media box's lower-left corner.
    GMatrix m;
    page->GetRotationMatrix(m);
    if (ApplyPageRotationIsIdentity(m))
        return 0;
    // The matrix was taken before the loop, so rewriting the media box cannot shift the boxes
    // after it. With a quarter turn, a 612 by 792 box becomes 792 by 612.
    for (int32_t box = GOPage::kMediaBox; box <= GOPage::kBleedBox; ++box) {
        if (!page->HasBox(box))
            continue;
        GRectBase<double> r = page->GetBox(box, false, 0);
        r.Transform(m);
        page->SetBox(box, r, false);
    }
    {
        GProgressSection section(0.0);
        // Every object of the page turns with its boxes, whatever the list selected before.
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVChangeMatrix change(m, false, kGOVChangeApplyPageRotationInnerMode);
        // In PDF a form's content is drawn through the form's matrix, so turning both would apply
        // the rotation twice.
        if (auto* strategy =
                dynamic_cast<GOProcessingStrategyDefault*>(&change.GetProcessingStrategy()))
            strategy->RemoveKinds(GOObjectKindSet(GOFormContent::kKind));
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        page->Process(all);
        page->Process(change);
        page->Process(removeTop);
    }
    // Left in place, the rotation would turn the already turned content again on display.
    page->SetRotate(0);
    AddOwnInstance();
    return 3;
}

void CreateChangeApplyPageRotation(GOVisitorRegistration&) {
    Register(new GOVChangeApplyPageRotation());
}
