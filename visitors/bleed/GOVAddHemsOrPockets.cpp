/*
 * Folds mirrored copies of a page's artwork outward over its trim edges, so that the bleed area
 * beyond a hemmed side shows the artwork reflected at that side. AddOnVisitPage does the work: it
 * moves the page content into one form cut at the hemmed trim edges, sets the four mirror
 * matrices, clones the form for corners and sides, and stacks the clones beneath the artwork in a
 * knockout group. The matrices must be set before any clone is made, because the side and corner
 * makers read them from the members. The forms added on a page are remembered by address until the
 * page is left, which lets EnterForm count them.
 */
#include "visitors/bleed/GOVAddHemsOrPockets.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
namespace hems {

const int32_t kName = 476390;
const int32_t kAddedMessage = 4312660;
const uint32_t kFlags = 0xC01F080;
const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kSoftMaskContentKind = 10;
const double kMaxOverlap = 0.25;

// By side code: left, bottom, right, top.
const GBuffer kHemKeys[4] = {GBuffer("HemLeft"), GBuffer("HemBottom"), GBuffer("HemRight"),
                             GBuffer("HemTop")};
// Indexed by side code like the keys above, so both tables must keep the same order.
const int32_t kHemTags[4] = {GOVAddHemsOrPockets::kHemLeftTag, GOVAddHemsOrPockets::kHemBottomTag,
                             GOVAddHemsOrPockets::kHemRightTag, GOVAddHemsOrPockets::kHemTopTag};
const GBuffer kCornersKey("HemCorners");
const GBuffer kTrimMarginKey("TrimMargin");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

bool IsFinite(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// An infinite bound gives an infinite extent at once, because subtracting two infinities of the
// same sign would give NaN.
double Extent(double a, double b) {
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    return b - a;
}

// The order of the arguments matters: the result is the first matrix concatenated with the second.
GMatrix Product(const GMatrix& first, const GMatrix& then) {
    GMatrix product = first;
    product.Concat(then);
    return product;
}

// The inverse; the identity for a matrix whose determinant is below 1e-30 in magnitude.
GMatrix InverseOf(const GMatrix& m) {
    if (std::fabs(m.mA * m.mD - m.mB * m.mC) < 1e-30)
        return GMatrix();
    GMatrix inverse;
    m.Inverted(inverse);
    return inverse;
}

// The bounding box of the rectangle's corners mapped through the matrix.
GRectBase<double> Mapped(const GRectBase<double>& r, const GMatrix& m) {
    const double xs[2] = {r.mX0, r.mX1};
    const double ys[2] = {r.mY0, r.mY1};
    // Starts inverted, so that the first corner sets all four edges. Taking minima and maxima
    // keeps the result ordered under mirrors and rotations: the box (0, 0, 10, 20) through the
    // matrix (0, 1, -1, 0, 0, 0) gives (-20, 0, 0, 10).
    GRectBase<double> out(HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    for (double x : xs)
        for (double y : ys) {
            const double px = m.mA * x + m.mC * y + m.mE;
            const double py = m.mB * x + m.mD * y + m.mF;
            out.mX0 = std::min(out.mX0, px);
            out.mY0 = std::min(out.mY0, py);
            out.mX1 = std::max(out.mX1, px);
            out.mY1 = std::max(out.mY1, py);
        }
    return out;
}

// The box's edge of the side set to the other box's edge of that side.
void TakeEdge(GRectBase<double>& box, int32_t side, const GRectBase<double>& from) {
    // The other three edges stay as they are. A code other than left, bottom or right is treated
    // as top, so callers must pass a valid side.
    switch (side) {
    case GOVAddHemsOrPockets::kLeft:
        box.mX0 = from.mX0;
        break;
    case GOVAddHemsOrPockets::kBottom:
        box.mY0 = from.mY0;
        break;
    case GOVAddHemsOrPockets::kRight:
        box.mX1 = from.mX1;
        break;
    default:
        box.mY1 = from.mY1;
        break;
    }
}

// Whether the bleed box reaches beyond the trim box on the side (exact comparisons).
bool BleedBeyond(int32_t side, const GRectBase<double>& trim, const GRectBase<double>& bleed) {
    switch (side) {
    case GOVAddHemsOrPockets::kLeft:
        return bleed.mX0 < trim.mX0;
    case GOVAddHemsOrPockets::kBottom:
        return bleed.mY0 < trim.mY0;
    case GOVAddHemsOrPockets::kRight:
        return trim.mX1 < bleed.mX1;
    default:
        return trim.mY1 < bleed.mY1;
    }
}

} // namespace hems
} // namespace

// The members are initialised before PublishDefaults runs, since it declares the settings with
// their current values.
GOVAddHemsOrPockets::GOVAddHemsOrPockets()
    : mHems{true, true, true, true}, mHemCorners(true), mTrimMargin(0) {
    mStrategy.RemoveKinds(GOObjectKindSet(hems::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(hems::kPageContentKind) |
                       GOObjectKindSet(hems::kFormContentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(hems::kFlags);
}

// The added forms are copied as addresses; neither visitor owns them, as the page content does.
GOVAddHemsOrPockets::GOVAddHemsOrPockets(const GOVAddHemsOrPockets& other)
    : GOVDefaultAdd(other), mHems{other.mHems[0], other.mHems[1], other.mHems[2], other.mHems[3]},
      mHemCorners(other.mHemCorners),
      mTrimMargin(other.mTrimMargin), mSideMatrices{other.mSideMatrices[0], other.mSideMatrices[1],
                                                    other.mSideMatrices[2], other.mSideMatrices[3]},
      mAddedForms(other.mAddedForms) {}

GOVAddHemsOrPockets::~GOVAddHemsOrPockets() = default;

bool GOVAddHemsOrPockets::GetHem(int32_t side) const {
    return side >= 0 && side < 4 && mHems[side];
}

void GOVAddHemsOrPockets::SetHem(int32_t side, bool on) {
    if (side >= 0 && side < 4)
        mHems[side] = on;
}

// An out-of-range side is clamped rather than rejected, so that a reference can be returned: -1
// gives side 0 and 7 gives side 3.
const GMatrix& GOVAddHemsOrPockets::GetSideMatrix(int32_t side) const {
    return mSideMatrices[std::min(3, std::max(0, side))];
}

// The overlap by which a mirrored copy reaches back inside the trim edge: a thousandth of the trim
// diagonal, at most 0.25. A trim of 120 by 160 has the diagonal 200 and gives 0.2; one of 300 by
// 400 would give 0.5 and is held to 0.25. Infinite or NaN extents give the maximum.
double GOVAddHemsOrPockets::OverlapOf(const GRectBase<double>& trim) {
    const double w = hems::Extent(trim.mX0, trim.mX1);
    const double h = hems::Extent(trim.mY0, trim.mY1);
    if (std::isinf(w) || std::isinf(h))
        return hems::kMaxOverlap;
    const double d = std::sqrt(w * w + h * h);
    return std::isnan(d) ? hems::kMaxOverlap : std::min(hems::kMaxOverlap, d / 1000);
}

GOVisitorBase* GOVAddHemsOrPockets::Clone() const {
    return new GOVAddHemsOrPockets(*this);
}

void GOVAddHemsOrPockets::GetName(GString& out) const {
    LookupLocalizedString(hems::kName, out);
}

void GOVAddHemsOrPockets::GetDescription(GString& out) const {
    GetName(out);
}

void GOVAddHemsOrPockets::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t side = 0; side < 4; ++side)
        record.WriteBool(hems::kHemTags[side], mHems[side]);
    record.WriteBool(kHemCornersTag, mHemCorners);
    record.WriteDouble(kTrimMarginTag, mTrimMargin);
}

bool GOVAddHemsOrPockets::ReadSettings(const GOTaggedRecord& record) {
    // Back to the constructor's values first, so that nothing of the earlier state survives when
    // the version is not 1 and the tags are skipped.
    for (bool& hem : mHems)
        hem = true;
    mHemCorners = true;
    mTrimMargin = 0;
    if (ReadVersions(record) == 1) {
        // A tag that is absent or of another type leaves false or 0, as the readers of the
        // numeric records do.
        auto readBool = [&record](int32_t tag, bool& out) {
            if (!record.ReadBool(tag, out))
                out = false;
        };
        for (int32_t side = 0; side < 4; ++side)
            readBool(hems::kHemTags[side], mHems[side]);
        readBool(kHemCornersTag, mHemCorners);
        if (!record.ReadDouble(kTrimMarginTag, mTrimMargin))
            mTrimMargin = 0;
    }
    // The members were changed directly, so the published settings must be brought in line with
    // them.
    PublishValues();
    return true;
}

void GOVAddHemsOrPockets::PublishDefaults() {
    for (int32_t side = 0; side < 4; ++side)
        DeclareSetting(hems::kHemKeys[side], hems::BoolValue(mHems[side]));
    DeclareSetting(hems::kCornersKey, hems::BoolValue(mHemCorners));
    DeclareSetting(hems::kTrimMarginKey, hems::DoubleValue(mTrimMargin));
}

void GOVAddHemsOrPockets::PublishValues() {
    for (int32_t side = 0; side < 4; ++side)
        SetSetting(hems::kHemKeys[side], hems::BoolValue(mHems[side]));
    SetSetting(hems::kCornersKey, hems::BoolValue(mHemCorners));
    SetSetting(hems::kTrimMarginKey, hems::DoubleValue(mTrimMargin));
}

// The reverse of PublishValues. Unlike ReadSettings, a setting that is missing or of another type
// leaves the member's present value.
void GOVAddHemsOrPockets::LoadSettings() {
    auto loadBool = [this](const GBuffer& key, bool& out) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            out = *value;
    };
    for (int32_t side = 0; side < 4; ++side)
        loadBool(hems::kHemKeys[side], mHems[side]);
    loadBool(hems::kCornersKey, mHemCorners);
    if (const double* value = GetValueAs<double>(GetSetting(hems::kTrimMarginKey).Get()))
        mTrimMargin = *value;
}

void GOVAddHemsOrPockets::ConfigurationCreated() {
    SetMessage(hems::kAddedMessage);
}

// The margin moves the trim edges only: with a margin of 5, a trim from 0 to 500 becomes 5 to 495
// while the bleed box stays. Hems therefore fold at the inset edge, and a positive margin can make
// room for a hem even where the bleed and trim boxes coincide.
void GOVAddHemsOrPockets::InnerBoxes(GOPage& page, GRectBase<double>& trim,
                                     GRectBase<double>& bleed) const {
    trim = page.GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace);
    trim.mX0 += mTrimMargin;
    trim.mY0 += mTrimMargin;
    trim.mX1 -= mTrimMargin;
    trim.mY1 -= mTrimMargin;
    bleed = page.GetBox(GOPage::kBleedBox, true, GOPage::kPageMatrixSpace);
}

void GOVAddHemsOrPockets::SetSideMatrix(int32_t side, const GRectBase<double>& trim,
                                        double overlap) {
    if (side < 0 || side > 3)
        return;
    // Each mirror lands the trim edge the overlap inside itself, so that no gap opens at the fold.
    // For a right edge at 500 and an overlap of 0.25, x becomes 999.75 - x: 500 goes to 499.75 and
    // 490 to 509.75. Left and bottom add the overlap instead, because inside lies in the other
    // direction there.
    GMatrix mirror;
    switch (side) {
    case kRight:
        mirror = GMatrix(-1, 0, 0, 1, 2 * trim.mX1 - overlap, 0);
        break;
    case kTop:
        mirror = GMatrix(1, 0, 0, -1, 0, 2 * trim.mY1 - overlap);
        break;
    case kLeft:
        mirror = GMatrix(-1, 0, 0, 1, 2 * trim.mX0 + overlap, 0);
        break;
    default:
        mirror = GMatrix(1, 0, 0, -1, 0, 2 * trim.mY0 + overlap);
        break;
    }
    const GMatrix& display = GOContextStack::TopPageMatrix();
    // The mirror is expressed in page matrix space but is used as a form matrix, so it is wrapped
    // between the page matrix and its inverse.
    mSideMatrices[side] = hems::Product(hems::Product(display, mirror), hems::InverseOf(display));
}

std::unique_ptr<GOForm> GOVAddHemsOrPockets::CopyOf(GOPage& page, GOForm& artwork,
                                                    const GMatrix& matrix) {
    GOCloneStrategyDeepClipping strategy(page.GetDocument()->GetPDFDoc());
    std::unique_ptr<GOObject> object = artwork.Clone(strategy);
    auto* form = dynamic_cast<GOForm*>(object.get());
    if (form == nullptr)
        return nullptr;
    // The cast pointer refers to the same object, so the first owner must let go before the second
    // takes over; otherwise it would be deleted twice. A clone that is not a form is freed by the
    // first owner on return.
    object.release();
    std::unique_ptr<GOForm> copy(form);
    copy->SetMatrix(matrix);
    return copy;
}

// Called after CopyOf has set the mirror matrix; the box is given in page matrix space, not in the
// form's own coordinates.
void GOVAddHemsOrPockets::ShowOnly(GOForm& copy, const GRectBase<double>& box) {
    copy.SetBBoxInSpace(box, GOPage::kPageMatrixSpace);
    GOVSetLastAdded mark(1);
    copy.Process(mark);
}

std::unique_ptr<GOForm> GOVAddHemsOrPockets::MakeSideHem(GOPage& page, GOForm& artwork,
                                                         int32_t side) {
    std::unique_ptr<GOForm> hem = CopyOf(page, artwork, GetSideMatrix(side));
    if (!hem)
        return nullptr;
    GRectBase<double> trim;
    GRectBase<double> bleed;
    InnerBoxes(page, trim, bleed);
    GRectBase<double> box;
    // The artwork was cut at the trim edge, so the mirrored box starts the overlap inside it. With
    // a right trim edge at 500, a bleed edge at 509 and an overlap of 0.25, the strip runs from
    // 499.75 to 509 and shows the artwork from 490.75 to 500.
    hem->GetBBox(box, GOPage::kPageMatrixSpace);
    // The strip from the bleed edge to where the mirrored copy begins, along the trim edge.
    hems::TakeEdge(box, side, bleed);
    if (side == kLeft || side == kRight) {
        box.mY0 = trim.mY0;
        box.mY1 = trim.mY1;
    } else {
        box.mX0 = trim.mX0;
        box.mX1 = trim.mX1;
    }
    ShowOnly(*hem, box);
    return hem;
}

std::unique_ptr<GOForm> GOVAddHemsOrPockets::MakeCornerHem(GOPage& page, GOForm& artwork,
                                                           int32_t side) {
    // The following side code is the neighbouring side, wrapping from top to left, so four values
    // cover the four corners.
    const int32_t next = (side + 1) % 4;
    std::unique_ptr<GOForm> corner =
        CopyOf(page, artwork, hems::Product(GetSideMatrix(side), GetSideMatrix(next)));
    if (!corner)
        return nullptr;
    GRectBase<double> trim;
    GRectBase<double> bleed;
    InnerBoxes(page, trim, bleed);
    GRectBase<double> box;
    corner->GetBBox(box, GOPage::kPageMatrixSpace);
    // The two outer edges go to the bleed box; the two inner ones stay where the doubly mirrored
    // artwork begins, the overlap inside each trim edge.
    hems::TakeEdge(box, side, bleed);
    hems::TakeEdge(box, next, bleed);
    ShowOnly(*corner, box);
    return corner;
}

int32_t GOVAddHemsOrPockets::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    // Addresses of an earlier page's forms must not match new ones.
    mAddedForms.clear();
    if (page == nullptr || page->GetDocument() == nullptr)
        return 0;
    GProgressSection section(0.0);
    GRectBase<double> trim;
    GRectBase<double> bleed;
    InnerBoxes(*page, trim, bleed);
    bool sides[4];
    bool any = false;
    for (int32_t side = 0; side < 4; ++side) {
        // A side needs both its switch and room between the inset trim edge and the bleed edge.
        sides[side] = mHems[side] && hems::BleedBeyond(side, trim, bleed);
        any = any || sides[side];
    }
    if (!any)
        return 0;
    const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, false, 0);
    // A page whose boxes are not finite would get forms without a box that a file can hold.
    if (!hems::IsFinite(media) || !hems::IsFinite(trim) || !hems::IsFinite(bleed))
        return 0;
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return 0;
    GODocument& document = *page->GetDocument();

    // Hemmed sides are cut at the trim edge, which hides old bleed there; the others keep the
    // media edge. The edges are combined in page matrix space and the result is then mapped back
    // through the inverse page matrix.
    GRectBase<double> kept = page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    for (int32_t side = 0; side < 4; ++side)
        if (sides[side])
            hems::TakeEdge(kept, side, trim);
    kept = hems::Mapped(kept, hems::InverseOf(GOContextStack::TopPageMatrix()));

    auto artwork = std::make_unique<GOForm>(document, kept);
    artwork->MakeTransparencyGroup();
    GOContent* into = artwork->GetContent();
    if (into == nullptr)
        return 0;
    // Taking the first element each time keeps the drawing order. Up to here the page content is
    // untouched, so the earlier returns leave the page as it was.
    while (content->GetCount() > 0)
        into->Append(content->RemoveAt(0));
    // The plain pointer stays valid while ownership passes to the page content and later to the
    // container.
    GOForm* f1 = artwork.get();
    content->Append(std::move(artwork));

    auto container = std::make_unique<GOForm>(document, media);
    container->MakeTransparencyGroup();
    // In a knockout group a later element replaces the earlier ones beneath it instead of blending
    // with them, so overlapping copies don't show through each other.
    container->SetKnockout(true);
    GOContent* hemsContent = container->GetContent();

    const double overlap = OverlapOf(trim);
    for (int32_t side : {kRight, kTop, kLeft, kBottom})
        SetSideMatrix(side, trim, overlap);

    auto place = [&](std::unique_ptr<GOForm> form) {
        if (!form || hemsContent == nullptr)
            return;
        // Recorded before the move, after which the local owner is empty.
        added.Append(form.get());
        mAddedForms.insert(form.get());
        hemsContent->Append(std::move(form));
    };
    // Corners go in first and so lie beneath the side strips. A corner needs both adjoining sides,
    // since the artwork is cut at the trim edge only on hemmed sides.
    if (mHemCorners)
        for (int32_t side = 0; side < 4; ++side)
            if (sides[side] && sides[(side + 1) % 4])
                place(MakeCornerHem(*page, *f1, side));
    for (int32_t side = 0; side < 4; ++side)
        if (sides[side])
            place(MakeSideHem(*page, *f1, side));

    // The artwork goes in last, on top of the hems, so that it covers the overlap.
    std::unique_ptr<GOContentObject> moved = content->Remove(f1);
    if (hemsContent != nullptr && moved)
        hemsContent->Append(std::move(moved));
    content->Append(std::move(container));
    content->SetChanged();
    return kAdded;
}

// Counts the corner and side hems as they are visited; the container and the artwork form are not
// in the set.
void GOVAddHemsOrPockets::EnterForm(GOForm* form) {
    if (form != nullptr && mAddedForms.count(form) != 0)
        AddOwnInstance();
}

void GOVAddHemsOrPockets::LeavePage(GOPage* page) {
    GOVDefaultAdd::LeavePage(page);
    mAddedForms.clear();
}

void CreateAddHemsOrPockets(GOVisitorRegistration&) {
    Register(new GOVAddHemsOrPockets());
}
