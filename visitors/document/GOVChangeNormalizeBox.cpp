/*
 * Trims four page boxes against the media box, one page at a time. ChangePage hands each kind to
 * NormalizeBox, which compares the box as stored with its clipped form and then leaves, rewrites
 * or removes it. A rewrite and a removal each count one instance, and ChangePage answers 3 when at
 * least one box changed, else 0. There are no settings, so nothing goes into or comes out of a
 * record.
 */
#include "visitors/document/GOVChangeNormalizeBox.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const uint32_t kGOVChangeNormalizeBoxFlags = 0x20;
const int32_t kGOVChangeNormalizeBoxName = 433350;
const int32_t kGOVChangeNormalizeBoxMessage = 4310440;
const int32_t kGOVChangeNormalizeBoxPageKind = 3;
const int32_t kGOVChangeNormalizeBoxPageContentKind = 6;
const int32_t kGOVChangeNormalizeBoxSoftMaskContentKind = 10;
const double kGOVChangeNormalizeBoxEpsilon = 1.6e-5;

// Absorbs rounding: edges of 612 and 612.00001 count as equal, so a box is not rewritten for such
// a difference.
bool GOVChangeNormalizeBoxNear(double a, double b) {
    return std::fabs(a - b) <= kGOVChangeNormalizeBoxEpsilon;
}

bool GOVChangeNormalizeBoxNearRect(const GRectBase<double>& a, const GRectBase<double>& b) {
    return GOVChangeNormalizeBoxNear(a.mX0, b.mX0) && GOVChangeNormalizeBoxNear(a.mY0, b.mY0) &&
           GOVChangeNormalizeBoxNear(a.mX1, b.mX1) && GOVChangeNormalizeBoxNear(a.mY1, b.mY1);
}

bool GOVChangeNormalizeBoxFinite(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// Finite and of exactly zero height, or else of exactly zero width.
bool GOVChangeNormalizeBoxDegenerate(const GRectBase<double>& r) {
    // The finite test is needed because an infinitely wide box of zero height would otherwise
    // pass. The comparison with zero is exact, so a box 0.00001 high is not degenerate.
    return GOVChangeNormalizeBoxFinite(r) && (r.mY1 - r.mY0 == 0 || r.mX1 - r.mX0 == 0);
}

} // namespace

GOVChangeNormalizeBox::GOVChangeNormalizeBox() {
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeNormalizeBoxPageContentKind) |
                          GOObjectKindSet(kGOVChangeNormalizeBoxSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangeNormalizeBoxPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeNormalizeBoxFlags);
}

GOVChangeNormalizeBox::~GOVChangeNormalizeBox() = default;

GOVisitorBase* GOVChangeNormalizeBox::Clone() const {
    return new GOVChangeNormalizeBox(*this);
}

void GOVChangeNormalizeBox::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeNormalizeBoxName, out);
}

void GOVChangeNormalizeBox::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeNormalizeBox::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeNormalizeBox::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeNormalizeBox::ConfigurationCreated() {
    SetMessage(kGOVChangeNormalizeBoxMessage);
}

bool GOVChangeNormalizeBox::NormalizeBox(GOPage& page, int32_t kind) {
    if (!page.HasBox(kind))
        return false;
    GRectBase<double> clipped = page.GetBox(kind, true, 0);
    const GRectBase<double> raw = page.GetBox(kind, false, 0);
    bool remove = false;
    // When clipping cut nothing off, the box goes only if it has no area. Otherwise the clipped
    // form decides: a crop box -10 0 700 792 on a media box 0 0 612 792 becomes 0 0 612 792.
    if (GOVChangeNormalizeBoxNearRect(clipped, raw)) {
        remove = GOVChangeNormalizeBoxDegenerate(raw);
    } else {
        // A box that does not meet the media box clips to nothing.
        if (!(clipped.mX0 <= clipped.mX1 && clipped.mY0 <= clipped.mY1))
            clipped = GRectBase<double>(0, 0, 0, 0);
        // The degenerate test catches a box that merely touches the media box and clips to a line,
        // such as 612 0 612 792.
        remove = GOVChangeNormalizeBoxNearRect(clipped, GRectBase<double>(0, 0, 0, 0)) ||
                 GOVChangeNormalizeBoxDegenerate(clipped);
        if (!remove) {
            page.SetBox(kind, clipped, false);
            AddOwnInstance();
            return true;
        }
    }
    if (!remove)
        return false;
    page.RemoveBox(kind);
    AddOwnInstance();
    return true;
}

int32_t GOVChangeNormalizeBox::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    bool changed = false;
    // The call stands left of || so that the remaining boxes are still processed once one has
    // changed.
    for (int32_t kind : {GOPage::kCropBox, GOPage::kTrimBox, GOPage::kBleedBox, GOPage::kArtBox})
        changed = NormalizeBox(*page, kind) || changed;
    return changed ? 3 : 0;
}

void CreateChangeNormalizeBox(GOVisitorRegistration&) {
    Register(new GOVChangeNormalizeBox());
}
