/*
 * Rewrites the boxes of a page that fails a layout check, in one of three ways chosen by mPurpose.
 * ChangePage asks GOPage::CheckBoxLayoutFirst and then hands the page to ChangeForScreen,
 * ChangeForPress or ChangeForPDFX, which return 0 or the changed code. The first two start from
 * ReferenceBox, the third from the media box. The settings reach the members through the
 * constructor, a tagged record or the published settings, so a new one has to be added to the
 * write, read, declare, set and load methods alike.
 */
#include "visitors/document/GOVChangePageBoxLayout.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVChangeCloseToPageEdge.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const int32_t kGOVChangePageBoxLayoutName = 405420;
const int32_t kGOVChangePageBoxLayoutMessage = 4308484;
const int32_t kGOVChangePageBoxLayoutVersion = 4;
const uint32_t kGOVChangePageBoxLayoutFlags = 0x20;
const int32_t kGOVChangePageBoxLayoutPageKind = 3;
const int32_t kGOVChangePageBoxLayoutPageContentKind = 6;
const int32_t kGOVChangePageBoxLayoutSoftMaskContentKind = 10;
// Returned by the three ChangeFor methods for a changed page; ChangePage counts an instance on
// this value alone.
const int32_t kGOVChangePageBoxLayoutChanged = 3;
// Edges of the press layout closer than this to their least offset are left alone.
const double kGOVChangePageBoxLayoutSlack = 1.0;

const GBuffer kGOVChangePageBoxLayoutPurposeKey("Purpose");
const GBuffer kGOVChangePageBoxLayoutMediaKey("MinMediaOffset");
const GBuffer kGOVChangePageBoxLayoutBleedKey("MinBleedOffset");
const GBuffer kGOVChangePageBoxLayoutCropKey("WhatWithCropBox");
const GBuffer kGOVChangePageBoxLayoutOrderKey("WantedBoxOrder");
const GBuffer kGOVChangePageBoxLayoutVersionKey("PDFXVersion");
const GBuffer kGOVChangePageBoxLayoutMissingTrimKey("SetMissingTrimBox");
const GBuffer kGOVChangePageBoxLayoutOffsetKeys[4] = {
    GBuffer("TrimBoxOffsetLeft"), GBuffer("TrimBoxOffsetRight"), GBuffer("TrimBoxOffsetTop"),
    GBuffer("TrimBoxOffsetBottom")};
const int32_t kGOVChangePageBoxLayoutOffsetTags[4] = {
    GOVChangePageBoxLayout::kTrimBoxOffsetLeftTag, GOVChangePageBoxLayout::kTrimBoxOffsetRightTag,
    GOVChangePageBoxLayout::kTrimBoxOffsetTopTag, GOVChangePageBoxLayout::kTrimBoxOffsetBottomTag};
// Index into mTrimOffsets and into the key and tag tables above. The constructor's initialiser
// follows the same order, so a change of order has to be made in all of them.
enum : int32_t { kLeftOffset = 0, kRightOffset = 1, kTopOffset = 2, kBottomOffset = 3 };

GSharedObject<GValueImp> ChangePageBoxLayoutOrderValue(const GTable<GOPage::PageBoxType>& order) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GOPage::PageBoxType>>(order));
}

// Whether inner lies within outer, edge by edge and exactly.
bool ChangePageBoxLayoutWithin(const GRectBase<double>& inner, const GRectBase<double>& outer) {
    // Equal edges count as within, but there is no tolerance: an edge that sticks out by 0.001
    // already fails.
    return inner.mX0 >= outer.mX0 && inner.mY0 >= outer.mY0 && inner.mX1 <= outer.mX1 &&
           inner.mY1 <= outer.mY1;
}

// Moves each edge of box that lies less than offset - 1 beyond the edge of inner to exactly
// offset beyond it; true when an edge moved.
bool ChangePageBoxLayoutGrowTo(GRectBase<double>& box, const GRectBase<double>& inner,
                               double offset) {
    // With an inner left edge at 100 and an offset of 10 the target is 90. A box edge at 95 moves
    // to 90, one at 90.5 stays because it is not above 91, and one at 70 stays too, since edges
    // only ever move outwards.
    bool moved = false;
    if (box.mX0 > inner.mX0 - offset + kGOVChangePageBoxLayoutSlack) {
        box.mX0 = inner.mX0 - offset;
        moved = true;
    }
    if (box.mY0 > inner.mY0 - offset + kGOVChangePageBoxLayoutSlack) {
        box.mY0 = inner.mY0 - offset;
        moved = true;
    }
    if (box.mX1 < inner.mX1 + offset - kGOVChangePageBoxLayoutSlack) {
        box.mX1 = inner.mX1 + offset;
        moved = true;
    }
    if (box.mY1 < inner.mY1 + offset - kGOVChangePageBoxLayoutSlack) {
        box.mY1 = inner.mY1 + offset;
        moved = true;
    }
    return moved;
}

// Takes the box by value, so the caller's rectangle keeps its coordinates.
GRectBase<double> ChangePageBoxLayoutMapped(GRectBase<double> box, const GMatrix& matrix) {
    box.Transform(matrix);
    return box;
}

} // namespace

GOVChangePageBoxLayout::GOVChangePageBoxLayout(int32_t purpose, double minMediaOffset,
                                               double minBleedOffset, int32_t cropRule,
                                               const GTable<GOPage::PageBoxType>* order,
                                               int32_t pdfxVersion, bool setMissingTrimBox,
                                               double trimLeft, double trimRight, double trimTop,
                                               double trimBottom)
    : mPurpose(purpose), mMinMediaOffset(minMediaOffset), mMinBleedOffset(minBleedOffset),
      mCropRule(cropRule), mPDFXVersion(pdfxVersion),
      mSetMissingTrimBox(setMissingTrimBox), mTrimOffsets{trimLeft, trimRight, trimTop,
                                                          trimBottom} {
    if (order != nullptr)
        mOrder = *order;
    else
        mOrder = GTable<GOPage::PageBoxType>{GOPage::kArtBox, GOPage::kTrimBox, GOPage::kCropBox,
                                             GOPage::kBleedBox, GOPage::kMediaBox};
    // ChangePage works on a page's boxes alone, so the two content kinds leave the strategy and
    // the page kind joins it.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangePageBoxLayoutPageContentKind) |
                          GOObjectKindSet(kGOVChangePageBoxLayoutSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangePageBoxLayoutPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePageBoxLayoutFlags);
    // Comes last, because it declares the settings with the values the members hold at this
    // moment.
    PublishDefaults();
}

GOVChangePageBoxLayout::~GOVChangePageBoxLayout() = default;

GOVisitorBase* GOVChangePageBoxLayout::Clone() const {
    return new GOVChangePageBoxLayout(*this);
}

int32_t GOVChangePageBoxLayout::GetVersion() const {
    return kGOVChangePageBoxLayoutVersion;
}

void GOVChangePageBoxLayout::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangePageBoxLayoutName, out);
}

void GOVChangePageBoxLayout::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePageBoxLayout::WriteSettings(const GOTaggedRecord& record) const {
    // The version written follows from the PDF/X version in the settings, not from GetVersion.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{GOVCheckPageBoxLayout::RecordVersionOf(mPDFXVersion)});
    record.WriteLong(kPurposeTag, mPurpose);
    record.WriteDouble(kMinMediaOffsetTag, mMinMediaOffset);
    record.WriteDouble(kMinBleedOffsetTag, mMinBleedOffset);
    record.WriteLong(kWhatWithCropBoxTag, mCropRule);
    // Writes kOrderLength entries whatever the table holds: a shorter order is filled up with 0, a
    // longer one is cut.
    for (int32_t i = 0; i < kOrderLength; ++i)
        record.WriteLong(kFirstOrderTag + i, i < mOrder.GetCount() ? mOrder[i] : 0);
    record.WriteLong(kPDFXVersionTag, mPDFXVersion);
    record.WriteBool(kSetMissingTrimBoxTag, mSetMissingTrimBox);
    for (int32_t i = 0; i < 4; ++i)
        record.WriteDouble(kGOVChangePageBoxLayoutOffsetTags[i], mTrimOffsets[i]);
}

bool GOVChangePageBoxLayout::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    mPDFXVersion = 0;
    mPurpose = 0;
    mMinMediaOffset = 0;
    mMinBleedOffset = 0;
    mCropRule = 0;
    record.ReadLong(kPurposeTag, mPurpose);
    record.ReadDouble(kMinMediaOffsetTag, mMinMediaOffset);
    record.ReadDouble(kMinBleedOffsetTag, mMinBleedOffset);
    record.ReadLong(kWhatWithCropBoxTag, mCropRule);
    mOrder.RemoveAll();
    for (int32_t i = 0; i < kOrderLength; ++i) {
        // Any number is accepted here, since ReferenceBox passes over values outside its range of
        // box types.
        int32_t box = 0;
        record.ReadLong(kFirstOrderTag + i, box);
        mOrder.Append(static_cast<GOPage::PageBoxType>(box));
    }
    // A record below version 2 gives a PDF/X version of 0 and leaves mSetMissingTrimBox and the
    // trim offsets as they were.
    if (version >= 2) {
        record.ReadLong(kPDFXVersionTag, mPDFXVersion);
        mSetMissingTrimBox = false;
        record.ReadBool(kSetMissingTrimBoxTag, mSetMissingTrimBox);
        for (int32_t i = 0; i < 4; ++i) {
            mTrimOffsets[i] = 0;
            record.ReadDouble(kGOVChangePageBoxLayoutOffsetTags[i], mTrimOffsets[i]);
        }
    }
    // The published settings have to follow the members, or a later LoadSettings would bring the
    // old values back.
    PublishValues();
    return true;
}

void GOVChangePageBoxLayout::PublishDefaults() {
    DeclareSetting(kGOVChangePageBoxLayoutPurposeKey, pageboxselect::LongValue(mPurpose));
    DeclareSetting(kGOVChangePageBoxLayoutMediaKey, pageboxselect::DoubleValue(mMinMediaOffset));
    DeclareSetting(kGOVChangePageBoxLayoutBleedKey, pageboxselect::DoubleValue(mMinBleedOffset));
    DeclareSetting(kGOVChangePageBoxLayoutCropKey, pageboxselect::LongValue(mCropRule));
    DeclareSetting(kGOVChangePageBoxLayoutOrderKey, ChangePageBoxLayoutOrderValue(mOrder));
    DeclareSetting(kGOVChangePageBoxLayoutVersionKey, pageboxselect::LongValue(mPDFXVersion));
    for (int32_t i = 0; i < 4; ++i)
        DeclareSetting(kGOVChangePageBoxLayoutOffsetKeys[i],
                       pageboxselect::DoubleValue(mTrimOffsets[i]));
    DeclareSetting(kGOVChangePageBoxLayoutMissingTrimKey,
                   pageboxselect::BoolValue(mSetMissingTrimBox));
}

void GOVChangePageBoxLayout::PublishValues() {
    SetSetting(kGOVChangePageBoxLayoutPurposeKey, pageboxselect::LongValue(mPurpose));
    SetSetting(kGOVChangePageBoxLayoutMediaKey, pageboxselect::DoubleValue(mMinMediaOffset));
    SetSetting(kGOVChangePageBoxLayoutBleedKey, pageboxselect::DoubleValue(mMinBleedOffset));
    SetSetting(kGOVChangePageBoxLayoutCropKey, pageboxselect::LongValue(mCropRule));
    SetSetting(kGOVChangePageBoxLayoutOrderKey, ChangePageBoxLayoutOrderValue(mOrder));
    SetSetting(kGOVChangePageBoxLayoutVersionKey, pageboxselect::LongValue(mPDFXVersion));
    for (int32_t i = 0; i < 4; ++i)
        SetSetting(kGOVChangePageBoxLayoutOffsetKeys[i],
                   pageboxselect::DoubleValue(mTrimOffsets[i]));
    SetSetting(kGOVChangePageBoxLayoutMissingTrimKey, pageboxselect::BoolValue(mSetMissingTrimBox));
}

void GOVChangePageBoxLayout::LoadSettings() {
    pageboxselect::LoadLong(*this, kGOVChangePageBoxLayoutPurposeKey, mPurpose);
    pageboxselect::LoadDouble(*this, kGOVChangePageBoxLayoutMediaKey, mMinMediaOffset);
    pageboxselect::LoadDouble(*this, kGOVChangePageBoxLayoutBleedKey, mMinBleedOffset);
    pageboxselect::LoadLong(*this, kGOVChangePageBoxLayoutCropKey, mCropRule);
    // When GetValueAs yields null, the present order is kept.
    if (const auto* order = GetValueAs<GTable<GOPage::PageBoxType>>(
            GetSetting(kGOVChangePageBoxLayoutOrderKey).Get()))
        mOrder = *order;
    pageboxselect::LoadLongOrZero(*this, kGOVChangePageBoxLayoutVersionKey, mPDFXVersion);
    for (int32_t i = 0; i < 4; ++i)
        pageboxselect::LoadDouble(*this, kGOVChangePageBoxLayoutOffsetKeys[i], mTrimOffsets[i]);
    pageboxselect::LoadBool(*this, kGOVChangePageBoxLayoutMissingTrimKey, mSetMissingTrimBox);
}

void GOVChangePageBoxLayout::ConfigurationCreated() {
    SetMessage(kGOVChangePageBoxLayoutMessage);
    // A result of 0 means there is no layout name to log.
    if (const int32_t name = GOVCheckPageBoxLayout::LayoutNameMessage(mPurpose, mPDFXVersion))
        LogOwnStringIDNoInstance(GName("BoxLayoutType"), name);
}

// The null test has to stand first, since the check dereferences the page. A check result of 0
// ends the work before any box is touched, so such a page is neither written nor counted.
int32_t GOVChangePageBoxLayout::ChangePage(GOPage* page) {
    if (page == nullptr ||
        GOPage::CheckBoxLayoutFirst(*page, mPurpose, mMinMediaOffset, mMinBleedOffset, mCropRule,
                                    mPDFXVersion) == 0)
        return 0;
    int32_t result = 0;
    switch (mPurpose) {
    case GOPage::kLayoutNoBoxes:
        result = ChangeForScreen(*page);
        break;
    case GOPage::kLayoutDistances:
        result = ChangeForPress(*page);
        break;
    case GOPage::kLayoutPDFX:
        result = ChangeForPDFX(*page);
        break;
    default:
        return 0;
    }
    if (result == kGOVChangePageBoxLayoutChanged)
        AddOwnInstance();
    return result;
}

// Picks the first box in mOrder that the page holds. With the default order, a page with trim,
// bleed and media boxes but no art box gives its trim box.
GRectBase<double> GOVChangePageBoxLayout::ReferenceBox(const GOPage& page) const {
    for (int32_t i = 0; i < mOrder.GetCount(); ++i) {
        const int32_t box = mOrder[i];
        if (box >= GOPage::kMediaBox && box <= GOPage::kBleedBox && page.HasBox(box))
            return page.GetBox(box, true, 0);
    }
    // An order without a box the page holds: the page keeps its size.
    return page.GetBox(GOPage::kMediaBox, false, 0);
}

// Leaves the page with its media box and, if it had one, its crop box, both at the reference; a
// missing crop box is not added.
int32_t GOVChangePageBoxLayout::ChangeForScreen(GOPage& page) const {
    // Copied before anything is written, because the reference may be the trim, art or bleed box
    // that is removed below.
    const GRectBase<double> reference = ReferenceBox(page);
    bool changed = false;
    if (!page.GetBox(GOPage::kMediaBox, false, 0).IsNearlyEqual(reference)) {
        page.SetBox(GOPage::kMediaBox, reference, false);
        changed = true;
    }
    if (page.HasBox(GOPage::kCropBox) &&
        !page.GetBox(GOPage::kCropBox, false, 0).IsNearlyEqual(reference)) {
        page.SetBox(GOPage::kCropBox, reference, false);
        changed = true;
    }
    for (int32_t box : {GOPage::kTrimBox, GOPage::kArtBox, GOPage::kBleedBox}) {
        if (page.HasBox(box)) {
            page.RemoveBox(box);
            changed = true;
        }
    }
    return changed ? kGOVChangePageBoxLayoutChanged : 0;
}

// Works from the inside out, each box measured from the one before, so the steps cannot be
// swapped. Take offsets of 10 for bleed and 20 for media, an identity page matrix and lengths that
// convert one to one. A reference of 100, 100, 400, 500 then gives a missing bleed box 90, 90,
// 410, 510, and a media box equal to the reference grows to 70, 70, 430, 530.
int32_t GOVChangePageBoxLayout::ChangeForPress(GOPage& page) const {
    const GRectBase<double> reference = ReferenceBox(page);
    bool changed = false;
    if (!page.HasBox(GOPage::kTrimBox) ||
        !page.GetBox(GOPage::kTrimBox, true, 0).IsNearlyEqual(reference)) {
        page.SetBox(GOPage::kTrimBox, reference, false);
        changed = true;
    }
    // The least offsets are compared in page matrix space, so the reference is mapped there, and a
    // grown box goes back through the inverse before it is stored.
    GMatrix display;
    page.GetPageMatrix(display);
    GMatrix inverse;
    display.Inverted(inverse);
    const GRectBase<double> shownReference = ChangePageBoxLayoutMapped(reference, display);
    GRectBase<double> bleed;
    if (page.HasBox(GOPage::kBleedBox)) {
        GRectBase<double> shown = page.GetBox(GOPage::kBleedBox, true, GOPage::kPageMatrixSpace);
        if (ChangePageBoxLayoutGrowTo(shown, shownReference, mMinBleedOffset)) {
            page.SetBox(GOPage::kBleedBox, ChangePageBoxLayoutMapped(shown, inverse), false);
            changed = true;
        }
        // Read back in user space whether or not it grew, since the media box is measured from it
        // below.
        bleed = page.GetBox(GOPage::kBleedBox, false, 0);
    } else {
        // A new box is built directly in user space, so here the offset is converted instead of
        // the rectangle.
        const double grow = PageLengthToUserSpace(mMinBleedOffset);
        bleed = GRectBase<double>(reference.mX0 - grow, reference.mY0 - grow, reference.mX1 + grow,
                                  reference.mY1 + grow);
        page.SetBox(GOPage::kBleedBox, bleed, false);
        changed = true;
    }
    GRectBase<double> shownMedia = page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    if (ChangePageBoxLayoutGrowTo(shownMedia, ChangePageBoxLayoutMapped(bleed, display),
                                  mMinMediaOffset)) {
        page.SetBox(GOPage::kMediaBox, ChangePageBoxLayoutMapped(shownMedia, inverse), false);
        changed = true;
    }
    // Read after the growth above, so that the crop box is compared with the final media box.
    const GRectBase<double> media = page.GetBox(GOPage::kMediaBox, false, 0);
    // The trim rule adds a crop box where there is none. The media rule touches only an existing
    // one and lets it differ by the slack of 1. Under other rules the crop box is not adjusted
    // here.
    if (mCropRule == GOPage::kCropEqualsTrim) {
        if (!page.HasBox(GOPage::kCropBox) ||
            !page.GetBox(GOPage::kCropBox, true, 0).IsNearlyEqual(reference)) {
            page.SetBox(GOPage::kCropBox, reference, false);
            changed = true;
        }
    } else if (mCropRule == GOPage::kCropEqualsMedia && page.HasBox(GOPage::kCropBox)) {
        const GRectBase<double> crop = page.GetBox(GOPage::kCropBox, true, 0);
        if (!IsNearlyEqualQuad(crop.mX0, crop.mY0, crop.mX1, crop.mY1, media.mX0, media.mY0,
                               media.mX1, media.mY1, kGOVChangePageBoxLayoutSlack, false)) {
            page.SetBox(GOPage::kCropBox, media, false);
            changed = true;
        }
    }
    // Goes after the trim box has taken over the reference, which may have come from this very
    // box. Its removal alone is enough to report a change.
    const bool hadArt = page.HasBox(GOPage::kArtBox);
    if (hadArt)
        page.RemoveBox(GOPage::kArtBox);
    if (!changed && !hadArt)
        return 0;
    // Reached only after a change, and has to stay last: the values read back and stored are those
    // the page gives with its final media box.
    for (int32_t box : {GOPage::kCropBox, GOPage::kTrimBox, GOPage::kBleedBox})
        if (page.HasBox(box))
            page.SetBox(box, page.GetBox(box, true, 0), false);
    return kGOVChangePageBoxLayoutChanged;
}

// Never writes the media box, so the copy taken first holds throughout. The trim or art box is
// settled first, then boxes are cut to the media box, and only then are bleed and crop measured
// against the result.
int32_t GOVChangePageBoxLayout::ChangeForPDFX(GOPage& page) const {
    const GRectBase<double> media = page.GetBox(GOPage::kMediaBox, false, 0);
    const bool sixth = mPDFXVersion == 8 || mPDFXVersion == 9;
    const bool nested = (mPDFXVersion >= 2 && mPDFXVersion <= 5) || sixth;
    const bool hasTrim = page.HasBox(GOPage::kTrimBox);
    const bool hasArt = page.HasBox(GOPage::kArtBox);
    bool changed = false;
    bool makeTrim = false;
    // In versions 8 and 9 an art box does not replace a trim box, so a page with only an art box
    // still needs one. In the others an art box can stand in for a missing trim box, but goes when
    // both are there.
    if (sixth) {
        makeTrim = !hasTrim;
    } else if (hasTrim) {
        if (hasArt) {
            page.RemoveBox(GOPage::kArtBox);
            changed = true;
        }
    } else {
        makeTrim = !hasArt;
    }
    if (makeTrim) {
        // Nothing has been written on this path yet, so returning 0 leaves the page as it was.
        if (!mSetMissingTrimBox)
            return 0;
        // The offsets run inwards, with bottom on mY0 and top on mY1. Where lengths convert one to
        // one, a media box of 0, 0, 612, 792 with left 10, right 20, top 30 and bottom 40 gives
        // 10, 40, 592, 762.
        page.SetBox(
            GOPage::kTrimBox,
            GRectBase<double>(
                media.mX0 + PageLengthToUserSpace(mTrimOffsets[kLeftOffset]),
                media.mY0 + PageLengthToUserSpace(mTrimOffsets[kBottomOffset]),
                media.mX1 - PageLengthToUserSpace(mTrimOffsets[kRightOffset]),
                media.mY1 - PageLengthToUserSpace(mTrimOffsets[kTopOffset])),
            false);
        changed = true;
    }
    if (nested) {
        for (int32_t code :
             {GOPage::kArtBox, GOPage::kTrimBox, GOPage::kBleedBox, GOPage::kCropBox}) {
            if (!page.HasBox(code))
                continue;
            GRectBase<double> box = page.GetBox(code, false, 0);
            if (ChangePageBoxLayoutWithin(box, media))
                continue;
            // Keeps the overlap: in a media box of 0, 0, 600, 800, a bleed box of -10, -10, 610,
            // 790 becomes 0, 0, 600, 790.
            box = GRectBase<double>(std::fmax(box.mX0, media.mX0), std::fmax(box.mY0, media.mY0),
                                    std::fmin(box.mX1, media.mX1), std::fmin(box.mY1, media.mY1));
            // A box that misses the media box, or only touches its edge, has no area left and is
            // stored as a default rectangle.
            if (box.mX0 >= box.mX1 || box.mY0 >= box.mY1)
                box = GRectBase<double>();
            page.SetBox(code, box, false);
            changed = true;
        }
    }
    // One of the two exists by now: a page with neither was given a trim box above or has already
    // left the method.
    const GRectBase<double> finished =
        page.GetBox(page.HasBox(GOPage::kTrimBox) ? GOPage::kTrimBox : GOPage::kArtBox, false, 0);
    // A bleed box that does not enclose the finished box is replaced by it, not grown around it.
    if (page.HasBox(GOPage::kBleedBox) &&
        !ChangePageBoxLayoutWithin(finished, page.GetBox(GOPage::kBleedBox, false, 0))) {
        page.SetBox(GOPage::kBleedBox, finished, false);
        changed = true;
    }
    if (page.HasBox(GOPage::kCropBox)) {
        const GRectBase<double> crop = page.GetBox(GOPage::kCropBox, false, 0);
        bool toMedia = !ChangePageBoxLayoutWithin(finished, crop);
        // The bleed box is read again because the step above may have replaced it. Outside the
        // nested versions the crop box only has to enclose the finished box.
        if (nested && page.HasBox(GOPage::kBleedBox) &&
            !ChangePageBoxLayoutWithin(page.GetBox(GOPage::kBleedBox, false, 0), crop))
            toMedia = true;
        if (toMedia) {
            page.SetBox(GOPage::kCropBox, media, false);
            changed = true;
        }
    }
    return changed ? kGOVChangePageBoxLayoutChanged : 0;
}

// Registers a single prototype. The null order selects the default sequence, and the crop rule
// matters only to the check, as ChangeForScreen does not read it.
void CreateChangePageBoxLayout(GOVisitorRegistration&) {
    Register(new GOVChangePageBoxLayout(GOPage::kLayoutNoBoxes, 0, 0, GOPage::kCropEqualsMedia,
                                        nullptr, 0, false, 0, 0, 0, 0));
}
