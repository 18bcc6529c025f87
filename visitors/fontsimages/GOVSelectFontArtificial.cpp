/*
 * Finds faked bold, italic or outline text along a path chosen by mArtificialType. For bold,
 * SelectPage collects the texts of a page, compares them in pairs and stores the hits in mMarked,
 * which SelectText only looks up, so the page has to be visited before its texts. Italic is passed
 * on to one shared GOVSelectSkewed, and outline is decided from the paint of the single text. The
 * type is also mirrored in the sub ID and in the ArtificialType setting, and both have to follow
 * when it changes.
 */
#include "visitors/fontsimages/GOVSelectFontArtificial.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOText.h"
#include "visitors/document/GOVSelectSkewed.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVCollectChars.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
namespace selectfontartificial {

const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kArtificialTypeKey("ArtificialType");

GSharedObject<GValueImp> TypeValue(int32_t type) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(type));
}

// The holder starts out null and is filled either by InstallSkewedSelect or by the first call of
// SkewedSelect.
std::unique_ptr<GOVSelectSkewed>& SkewedInstance() {
    static std::unique_ptr<GOVSelectSkewed> sSkewed;
    return sSkewed;
}

// A null colour equals nothing, not even another null, so a text in two colours or without paint
// is never paired.
bool SameColor(const GOColorSpec* a, const GOColorSpec* b) {
    return a && b && *a == *b;
}

GOVSelectFontArtificial::GlyphBox BoxOf(const GOVCollectChars::GlyphItem& item) {
    return {item.mLeft, item.mRight, item.mTop, item.mBottom};
}

// Whether one text is an offset copy of the other: some glyph of one matches the same glyph of
// the other.
bool IsOffsetCopy(const GOVCollectChars::TextRecord& r, const GOText& rText,
                  const GOVCollectChars::TextRecord& s, const GOText& sText) {
    // True when one text can supply the stroke and the other the fill, for example a filled text
    // with a stroked copy on top. It matters only for glyphs that lie at the same place.
    const bool mixedPaint = (rText.IsTextStroked() && sText.IsTextFilled()) ||
                            (rText.IsTextFilled() && sText.IsTextStroked());
    for (int32_t i = 0; i < r.mGlyphs.GetCount(); ++i) {
        const GOVCollectChars::GlyphItem& a = r.mGlyphs[i];
        // A box without width or height has no area to overlap with, so it can prove nothing about
        // an offset.
        if (a.mRight - a.mLeft == 0 || a.mTop - a.mBottom == 0)
            continue;
        for (int32_t j = 0; j < s.mGlyphs.GetCount(); ++j) {
            const GOVCollectChars::GlyphItem& b = s.mGlyphs[j];
            if (b.mRight - b.mLeft == 0 || b.mTop - b.mBottom == 0)
                continue;
            if (!(a.mCode == b.mCode))
                continue;
            const GOVSelectFontArtificial::GlyphBox boxA = BoxOf(a);
            const GOVSelectFontArtificial::GlyphBox boxB = BoxOf(b);
            const double aw = boxA.mRight - boxA.mLeft;
            const double ah = boxA.mTop - boxA.mBottom;
            // Boxes whose edges differ by at most a thousandth of a's size count as the same
            // place; for a glyph 500 wide that is 0.5. The first such pair settles the answer for
            // both texts. This test has to come before AreOffsetBoxes, which would accept
            // identical boxes and so report a plain duplicate as bold.
            if (std::fabs(boxB.mLeft - boxA.mLeft) <= 0.001 * aw &&
                std::fabs(boxB.mRight - boxA.mRight) <= 0.001 * aw &&
                std::fabs(boxB.mTop - boxA.mTop) <= 0.001 * ah &&
                std::fabs(boxB.mBottom - boxA.mBottom) <= 0.001 * ah)
                return mixedPaint;
            if (GOVSelectFontArtificial::AreOffsetBoxes(boxA, boxB))
                return true;
        }
    }
    return false;
}

} // namespace selectfontartificial
} // namespace

GOVSelectFontArtificial::GOVSelectFontArtificial(int32_t artificialType)
    : mArtificialType(artificialType) {
    // The member is already set by the initializer list, so the declared default and the sub ID
    // both start from the requested type.
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectfontartificial::kWorkflowFlags);
    SetSubIDFromType();
}

// The marks are left out of the copy: a clone starts with an empty mMarked and selects no bold
// text until its own SelectPage has run.
GOVSelectFontArtificial::GOVSelectFontArtificial(const GOVSelectFontArtificial& other)
    : GOVDefaultSelect(other), mArtificialType(other.mArtificialType) {}

GOVSelectFontArtificial::~GOVSelectFontArtificial() = default;

GOVisitorBase* GOVSelectFontArtificial::Clone() const {
    return new GOVSelectFontArtificial(*this);
}

// Bold gets sub ID 1 and every other type gets 0, so italic and outline cannot be told apart by
// it.
void GOVSelectFontArtificial::SetSubIDFromType() {
    SetSubID(mArtificialType == kBold ? 1 : 0);
}

void GOVSelectFontArtificial::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kArtificialTypeTag, mArtificialType);
}

// The sub ID and the published setting are derived from the member, so both are renewed after the
// read.
bool GOVSelectFontArtificial::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kArtificialTypeTag, mArtificialType);
    SetSubIDFromType();
    PublishValues();
    return true;
}

void GOVSelectFontArtificial::PublishDefaults() {
    DeclareSetting(selectfontartificial::kArtificialTypeKey,
                   selectfontartificial::TypeValue(mArtificialType));
}

void GOVSelectFontArtificial::PublishValues() {
    SetSetting(selectfontartificial::kArtificialTypeKey,
               selectfontartificial::TypeValue(mArtificialType));
}

void GOVSelectFontArtificial::LoadSettings() {
    // A null value leaves the type and its sub ID as they were.
    if (const int32_t* type =
            GetValueAs<int32_t>(GetSetting(selectfontartificial::kArtificialTypeKey).Get())) {
        mArtificialType = *type;
        SetSubIDFromType();
    }
}

// The result points to a colour reached through the text, so the caller must not delete it.
const GOColorSpec* GOVSelectFontArtificial::GetPaintColor(const GOText& text) {
    const bool filled = text.IsTextFilled();
    const bool stroked = text.IsTextStroked();
    if (filled && stroked)
        return text.GetFillColor() == text.GetStrokeColor() ? &text.GetFillColor() : nullptr;
    if (filled)
        return &text.GetFillColor();
    if (stroked)
        return &text.GetStrokeColor();
    return nullptr;
}

bool GOVSelectFontArtificial::AreOffsetBoxes(const GlyphBox& a, const GlyphBox& b) {
    const double aw = a.mRight - a.mLeft;
    const double ah = a.mTop - a.mBottom;
    const double bw = b.mRight - b.mLeft;
    const double bh = b.mTop - b.mBottom;
    // Each edge may move by less than a quarter of the mean glyph size. Two boxes 8 wide give a
    // tolerance of 2, so a shift of 1.9 passes and a shift of 2 fails.
    const double xTolerance = (aw + bw) / 2 / 4;
    const double yTolerance = (ah + bh) / 2 / 4;
    if (!(std::fabs(a.mLeft - b.mLeft) < xTolerance &&
          std::fabs(a.mRight - b.mRight) < xTolerance && std::fabs(a.mTop - b.mTop) < yTolerance &&
          std::fabs(a.mBottom - b.mBottom) < yTolerance))
        return false;
    const double ix0 = std::max(a.mLeft, b.mLeft);
    const double ix1 = std::min(a.mRight, b.mRight);
    const double iy0 = std::max(a.mBottom, b.mBottom);
    const double iy1 = std::min(a.mTop, b.mTop);
    // Boxes that merely touch are rejected. Past this point the overlap and the union both have a
    // positive width and height, which the divisions below rely on.
    if (ix1 <= ix0 || iy1 <= iy0)
        return false;
    const auto inside = [](const GlyphBox& inner, const GlyphBox& outer) {
        return inner.mLeft > outer.mLeft && inner.mRight < outer.mRight &&
               inner.mBottom > outer.mBottom && inner.mTop < outer.mTop;
    };
    // A box strictly within the other is accepted without the overlap shares below; the edge
    // tolerance has already limited the difference in size.
    if (inside(a, b) || inside(b, a))
        return true;
    const double uw = std::max(a.mRight, b.mRight) - std::min(a.mLeft, b.mLeft);
    const double uh = std::max(a.mTop, b.mTop) - std::min(a.mBottom, b.mBottom);
    const double iw = ix1 - ix0;
    const double ih = iy1 - iy0;
    // The longer side of the union must be covered by more than 85%, while the shorter side gets
    // more slack the more elongated the union is. For a union 10 wide and 5 high the height share
    // is 0.85 - 0.05 * 2 = 0.75, so the overlap must be wider than 8.5 and higher than 3.75. A
    // square union asks for 85% of the width and 80% of the height.
    if (uh <= uw)
        return iw > 0.85 * uw && ih > (0.85 - 0.05 * uw / uh) * uh;
    return iw > (0.85 - 0.05 * uh / uw) * uw && ih > 0.85 * uh;
}

GOVSelectSkewed& GOVSelectFontArtificial::SkewedSelect() {
    std::unique_ptr<GOVSelectSkewed>& skewed = selectfontartificial::SkewedInstance();
    if (!skewed)
        skewed.reset(new GOVSelectSkewed());
    return *skewed;
}

// Resetting destroys the former object, so a reference obtained from SkewedSelect must not be kept
// across this call.
void GOVSelectFontArtificial::InstallSkewedSelect() {
    selectfontartificial::SkewedInstance().reset(new GOVSelectSkewed());
}

// Gathers the bold marks for SelectText. The page itself is never selected, so the result is false
// even when marks were made.
bool GOVSelectFontArtificial::SelectPage(GOPage* page) {
    if (mArtificialType != kBold || !page)
        return false;
    // The marks are bare pointers to texts of one page, so those of the page before are dropped
    // first.
    mMarked.clear();
    GTable<GOVCollectChars::TextRecord> rows;
    GOVCollectChars collector(&rows);
    page->Process(collector);
    for (int32_t i = 0; i < rows.GetCount(); ++i) {
        const GOText* rText = dynamic_cast<const GOText*>(rows[i].mText);
        if (!rText || (!rText->IsTextFilled() && !rText->IsTextStroked()))
            continue;
        const GOColorSpec* rColor = GetPaintColor(*rText);
        if (!rColor)
            continue;
        // Starting at i + 1 tests each pair once, and a hit marks both texts, so the earlier row
        // needs no second look. The work grows with the square of the number of texts.
        for (int32_t j = i + 1; j < rows.GetCount(); ++j) {
            const GOText* sText = dynamic_cast<const GOText*>(rows[j].mText);
            if (!sText || !selectfontartificial::SameColor(rColor, GetPaintColor(*sText)))
                continue;
            if (selectfontartificial::IsOffsetCopy(rows[i], *rText, rows[j], *sText)) {
                mMarked.insert(rText);
                mMarked.insert(sText);
            }
        }
        // A text filled and stroked in one colour is thickened by its own outline and counts as
        // bold without any copy.
        if (!mMarked.count(rText) && rText->IsTextFilled() && rText->IsTextStroked() &&
            rText->GetFillColor() == rText->GetStrokeColor())
            mMarked.insert(rText);
    }
    return false;
}

bool GOVSelectFontArtificial::SelectText(GOText* text) {
    if (!text)
        return false;
    switch (mArtificialType) {
    case kBold:
        return mMarked.count(text) != 0;
    case kItalic:
        return SkewedSelect().SelectElement(text);
    case kOutline:
        // A stroke in the fill colour is left out here, because that look belongs to the bold
        // type.
        return text->IsTextStroked() &&
               (!text->IsTextFilled() || !(text->GetFillColor() == text->GetStrokeColor()));
    default:
        return false;
    }
}

// Clipping texts can only be picked as italic; the bold marks hold GOText objects alone.
bool GOVSelectFontArtificial::SelectClipText(GOClipText* clipText) {
    return mArtificialType == kItalic && clipText && SkewedSelect().SelectClipText(clipText);
}

// The shared skewed select is renewed before the bold variant is registered; the other types are
// reached by changing the type through the settings.
void CreateSelectFontArtificial(GOVisitorRegistration&) {
    GOVSelectFontArtificial::InstallSkewedSelect();
    Register(new GOVSelectFontArtificial(GOVSelectFontArtificial::kBold));
}
