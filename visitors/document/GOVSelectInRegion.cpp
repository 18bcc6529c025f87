#include "visitors/document/GOVSelectInRegion.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const int32_t kGOVSelectInRegionNameMessage = 410130;
const int32_t kGOVSelectInRegionDescriptionMessage = 410131;
const int32_t kGOVSelectInRegionInsideText = 471100;
const int32_t kGOVSelectInRegionOutsideText = 471101;
const uint32_t kGOVSelectInRegionFlags = 16384;
const uint32_t kGOVSelectInRegionAnnotationFlags = 17408;
const uint32_t kGOVSelectInRegionRotatedFlags = 201457632;
const uint32_t kGOVSelectInRegionBoxFlag = 32;
// The older single-number codes of the sources in tag 4.
const int32_t kGOVSelectInRegionOldRectangle = 6;
const int32_t kGOVSelectInRegionOldPrintingArea = 7;
const int32_t kGOVSelectInRegionOldAnchored = 8;
const int32_t kGOVSelectInRegionOldArtOrTrim = 9;
// The clip state of the sub-path tests.
const int32_t kGOVSelectInRegionClipNotAll = 0;
const int32_t kGOVSelectInRegionClipUntested = 1;
const int32_t kGOVSelectInRegionClipAllHit = 2;

const GBuffer kGOVSelectInRegionRectKey("Rect");
const GBuffer kGOVSelectInRegionPageBoxKey("PageBox");
const GBuffer kGOVSelectInRegionHitTypeKey("HitType");
const GBuffer kGOVSelectInRegionHandleAnnotsKey("HandleAnnots");
const GBuffer kGOVSelectInRegionHandleClipsKey("HandleClips");
const GBuffer kGOVSelectInRegionUseKey("Use");
const GBuffer kGOVSelectInRegionReferenceBoxKey("ReferenceBox");
const GBuffer kGOVSelectInRegionReferenceAnchorKey("ReferenceBoxAnchor");
const GBuffer kGOVSelectInRegionAreaAnchorKey("AreaAnchor");
const GBuffer kGOVSelectInRegionOffsetKey("Offset");
const GBuffer kGOVSelectInRegionAreaKey("Area");
const GBuffer kGOVSelectInRegionUsePageRotationKey("UsePageRotation");

template <class T>
GSharedObject<GValueImp> GOVSelectInRegionValue(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

bool GOVSelectInRegionIsZero(double v) {
    return std::fabs(v) <= 1e-6;
}

bool GOVSelectInRegionIsZeroRect(const GRectBase<double>& r) {
    return GOVSelectInRegionIsZero(r.mX0) && GOVSelectInRegionIsZero(r.mY0) &&
           GOVSelectInRegionIsZero(r.mX1) && GOVSelectInRegionIsZero(r.mY1);
}

GPointBase<double> GOVSelectInRegionAnchor(const GRectBase<double>& rect, int32_t code) {
    return GetRotatedAnchorPoint(rect, GPositionSupport::Position(code), 0);
}

} // namespace

GOVSelectInRegion::GOVSelectInRegion(int32_t pageBox, bool inside, bool overlap,
                                     bool handleAnnotations, bool handleClips)
    : GOVSelectInRegion(GRectBase<double>(), inside, overlap, handleAnnotations, handleClips) {
    mUse = kPageBox;
    mPageBox = pageBox;
    PublishDefaults();
}

GOVSelectInRegion::GOVSelectInRegion(const GRectBase<double>& rect, bool inside, bool overlap,
                                     bool handleAnnotations, bool handleClips)
    : mRect(rect), mPageBox(GOPage::kTrimBox), mHitType(GOVSelectHitElement::kHit),
      mHandleAnnots(handleAnnotations), mHandleClips(handleClips), mUse(kRectangle),
      mReferenceBox(GOPage::kMediaBox), mReferenceAnchor(0), mAreaAnchor(0),
      mUsePageRotation(true), mClipState(kGOVSelectInRegionClipUntested) {
    SetID(kVisitorID);
    SetHitType(inside, overlap);
    ConfigureHitTest();
    PublishDefaults();
    SetSubID(0);
}

GOVSelectInRegion::GOVSelectInRegion(const GOVSelectInRegion& other)
    : GOVDefaultSelect(other), mRect(other.mRect), mPageBox(other.mPageBox),
      mHitType(other.mHitType), mHandleAnnots(other.mHandleAnnots),
      mHandleClips(other.mHandleClips), mUse(other.mUse), mReferenceBox(other.mReferenceBox),
      mReferenceAnchor(other.mReferenceAnchor), mAreaAnchor(other.mAreaAnchor),
      mOffset(other.mOffset), mArea(other.mArea), mUsePageRotation(other.mUsePageRotation),
      mHit(std::make_unique<GOVSelectHitElement>(*other.mHit)),
      mClipState(kGOVSelectInRegionClipUntested) {}

GOVSelectInRegion::~GOVSelectInRegion() = default;

GOVisitorBase* GOVSelectInRegion::Clone() const {
    return new GOVSelectInRegion(*this);
}

int32_t GOVSelectInRegion::GetVersion() const {
    return 8;
}

void GOVSelectInRegion::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectInRegionNameMessage, out);
}

void GOVSelectInRegion::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVSelectInRegionDescriptionMessage, out);
    GString which;
    if (mHitType == GOVSelectHitElement::kInside || mHitType == GOVSelectHitElement::kHit)
        LookupLocalizedString(kGOVSelectInRegionInsideText, which);
    else if (mHitType == GOVSelectHitElement::kEncloses)
        which = GString("completely covering region");
    else
        LookupLocalizedString(kGOVSelectInRegionOutsideText, which);
    out.ReplaceArgs(which);
}

void GOVSelectInRegion::SetHitType(bool inside, bool overlap) {
    mHitType = (inside ? GOVSelectHitElement::kInside : GOVSelectHitElement::kNotHit) +
               (overlap ? 1 : 0);
}

void GOVSelectInRegion::ConfigureHitTest() {
    mHit = std::make_unique<GOVSelectHitElement>(GRectBase<double>(), false, false, mHandleAnnots);
    mHit->SetHitType(mHitType);
    mHit->SetClipMode(GOVSelectHitElement::kClipWhenMeeting);
    mHit->SetPrecise(true);
    UpdateFlags();
}

void GOVSelectInRegion::UpdateFlags() {
    uint32_t flags = mHandleAnnots ? kGOVSelectInRegionAnnotationFlags : kGOVSelectInRegionFlags;
    const bool placed = mUse == kRectangle || mUse == kAnchoredArea;
    if (mUsePageRotation && placed)
        flags = kGOVSelectInRegionRotatedFlags;
    if (!placed)
        flags += kGOVSelectInRegionBoxFlag;
    SetFlags(flags);
}

void GOVSelectInRegion::SetUse(int32_t use) {
    mUse = use;
    UpdateFlags();
    PublishValues();
}

void GOVSelectInRegion::UpdateVeriformateFlags() {
    mReferenceBox = GOPage::kMediaBox;
    SetFlags((mHandleAnnots ? kGOVSelectInRegionAnnotationFlags : kGOVSelectInRegionFlags) +
             kGOVSelectInRegionBoxFlag);
    PublishValues();
}

void GOVSelectInRegion::WriteSettings(const GOTaggedRecord& record) const {
    using H = GOVSelectHitElement;
    record.WriteRect(kRectTag, mRect);
    record.WriteBool(kInsideTag, mHitType == H::kInside || mHitType == H::kHit);
    record.WriteBool(kOverlapTag, mHitType == H::kHit || mHitType == H::kNotInside);
    int32_t source = mPageBox;
    switch (mUse) {
    case kPrintingArea:
        source = kGOVSelectInRegionOldPrintingArea;
        break;
    case kRectangle:
        source = kGOVSelectInRegionOldRectangle;
        break;
    case kAnchoredArea:
        source = kGOVSelectInRegionOldAnchored;
        break;
    case kArtOrTrimBox:
        source = kGOVSelectInRegionOldArtOrTrim;
        break;
    default:
        break;
    }
    record.WriteLong(kSourceTag, source);
    const bool placement = mUse == kAnchoredArea || (mUse == kPageBox && mPageBox >= 8) ||
                           mReferenceBox != GOPage::kMediaBox || mReferenceAnchor != 0 ||
                           mAreaAnchor != 0 || !GOVSelectInRegionIsZeroRect(mArea) ||
                           !GOVSelectInRegionIsZero(mOffset.mX) ||
                           !GOVSelectInRegionIsZero(mOffset.mY);
    const int32_t version = mUse == kArtOrTrimBox          ? 8
                            : mHandleClips                 ? 7
                            : mHitType == H::kEncloses     ? 6
                            : !mUsePageRotation            ? 5
                            : placement                    ? 4
                            : mHandleAnnots                ? 3
                                                           : 1;
    if (version > 2)
        record.WriteBool(kHandleAnnotsTag, mHandleAnnots);
    if (version > 3) {
        record.WriteLong(kReferenceBoxTag, mReferenceBox);
        record.WriteLong(kReferenceAnchorTag, mReferenceAnchor);
        record.WriteLong(kAreaAnchorTag, mAreaAnchor);
        record.WriteDoublePair(kOffsetTag, mOffset.mX, mOffset.mY);
        record.WriteRect(kAreaTag, mArea);
    }
    if (version > 4)
        record.WriteBool(kUsePageRotationTag, mUsePageRotation);
    if (version > 5)
        record.WriteLong(kHitTypeTag, mHitType);
    if (version > 6)
        record.WriteBool(kHandleClipsTag, mHandleClips);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVSelectInRegion::ReadSettings(const GOTaggedRecord& record) {
    mUse = kRectangle;
    mReferenceBox = GOPage::kMediaBox;
    mReferenceAnchor = 0;
    mAreaAnchor = 0;
    mOffset = GPointBase<double>();
    mArea = GRectBase<double>();
    mHandleAnnots = false;
    mHandleClips = false;
    mUsePageRotation = true;
    const int32_t version = ReadVersions(record);
    if (version >= 0) {
        bool hitTypeRead = false;
        auto placement = [&]() {
            record.ReadLong(kReferenceBoxTag, mReferenceBox);
            record.ReadLong(kReferenceAnchorTag, mReferenceAnchor);
            record.ReadLong(kAreaAnchorTag, mAreaAnchor);
            record.ReadDoublePair(kOffsetTag, mOffset.mX, mOffset.mY);
            record.ReadRect(kAreaTag, mArea);
            record.ReadBool(kHandleAnnotsTag, mHandleAnnots);
        };
        if (version >= 7)
            record.ReadBool(kHandleClipsTag, mHandleClips);
        if (version >= 6) {
            int32_t hitType = 0;
            if (record.ReadLong(kHitTypeTag, hitType)) {
                mHitType = hitType;
                hitTypeRead = true;
            }
        }
        if (version >= 5)
            record.ReadBool(kUsePageRotationTag, mUsePageRotation);
        if (version >= 4)
            placement();
        else if (version == 3)
            record.ReadBool(kHandleAnnotsTag, mHandleAnnots);
        record.ReadRect(kRectTag, mRect);
        if (!hitTypeRead) {
            bool inside = true;
            bool overlap = false;
            if (!record.ReadBool(kInsideTag, inside))
                inside = true;
            if (!record.ReadBool(kOverlapTag, overlap))
                overlap = false;
            SetHitType(inside, overlap);
        }
        int32_t source = 0;
        if (!record.ReadLong(kSourceTag, source))
            source = 0;
        mPageBox = GOPage::kMediaBox;
        switch (source) {
        case kGOVSelectInRegionOldRectangle:
            mUse = kRectangle;
            break;
        case kGOVSelectInRegionOldPrintingArea:
            mUse = kPrintingArea;
            break;
        case kGOVSelectInRegionOldAnchored:
            mUse = kAnchoredArea;
            break;
        case kGOVSelectInRegionOldArtOrTrim:
            mUse = kArtOrTrimBox;
            break;
        default:
            mUse = kPageBox;
            mPageBox = source;
        }
    }
    ConfigureHitTest();
    PublishValues();
    return true;
}

void GOVSelectInRegion::PublishDefaults() {
    DeclareSetting(kGOVSelectInRegionRectKey, GOVSelectInRegionValue(mRect));
    DeclareSetting(kGOVSelectInRegionPageBoxKey, GOVSelectInRegionValue(mPageBox));
    DeclareSetting(kGOVSelectInRegionHitTypeKey, GOVSelectInRegionValue(mHitType));
    DeclareSetting(kGOVSelectInRegionHandleAnnotsKey, GOVSelectInRegionValue(mHandleAnnots));
    DeclareSetting(kGOVSelectInRegionHandleClipsKey, GOVSelectInRegionValue(mHandleClips));
    DeclareSetting(kGOVSelectInRegionUseKey, GOVSelectInRegionValue(mUse));
    DeclareSetting(kGOVSelectInRegionReferenceBoxKey, GOVSelectInRegionValue(mReferenceBox));
    DeclareSetting(kGOVSelectInRegionReferenceAnchorKey,
                   GOVSelectInRegionValue(mReferenceAnchor));
    DeclareSetting(kGOVSelectInRegionAreaAnchorKey, GOVSelectInRegionValue(mAreaAnchor));
    DeclareSetting(kGOVSelectInRegionOffsetKey, GOVSelectInRegionValue(mOffset));
    DeclareSetting(kGOVSelectInRegionAreaKey, GOVSelectInRegionValue(mArea));
    DeclareSetting(kGOVSelectInRegionUsePageRotationKey,
                   GOVSelectInRegionValue(mUsePageRotation));
    UpdateFlags();
}

void GOVSelectInRegion::PublishValues() {
    SetSetting(kGOVSelectInRegionRectKey, GOVSelectInRegionValue(mRect));
    SetSetting(kGOVSelectInRegionPageBoxKey, GOVSelectInRegionValue(mPageBox));
    SetSetting(kGOVSelectInRegionHitTypeKey, GOVSelectInRegionValue(mHitType));
    SetSetting(kGOVSelectInRegionHandleAnnotsKey, GOVSelectInRegionValue(mHandleAnnots));
    SetSetting(kGOVSelectInRegionHandleClipsKey, GOVSelectInRegionValue(mHandleClips));
    SetSetting(kGOVSelectInRegionUseKey, GOVSelectInRegionValue(mUse));
    SetSetting(kGOVSelectInRegionReferenceBoxKey, GOVSelectInRegionValue(mReferenceBox));
    SetSetting(kGOVSelectInRegionReferenceAnchorKey, GOVSelectInRegionValue(mReferenceAnchor));
    SetSetting(kGOVSelectInRegionAreaAnchorKey, GOVSelectInRegionValue(mAreaAnchor));
    SetSetting(kGOVSelectInRegionOffsetKey, GOVSelectInRegionValue(mOffset));
    SetSetting(kGOVSelectInRegionAreaKey, GOVSelectInRegionValue(mArea));
    SetSetting(kGOVSelectInRegionUsePageRotationKey, GOVSelectInRegionValue(mUsePageRotation));
    UpdateFlags();
}

void GOVSelectInRegion::LoadSettings() {
    if (const auto* v = GetValueAs<GRectBase<double>>(GetSetting(kGOVSelectInRegionRectKey).Get()))
        mRect = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVSelectInRegionPageBoxKey).Get()))
        mPageBox = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVSelectInRegionHitTypeKey).Get()))
        mHitType = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVSelectInRegionHandleAnnotsKey).Get()))
        mHandleAnnots = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVSelectInRegionHandleClipsKey).Get()))
        mHandleClips = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVSelectInRegionUseKey).Get()))
        mUse = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVSelectInRegionReferenceBoxKey).Get()))
        mReferenceBox = *v;
    if (const auto* v =
            GetValueAs<int32_t>(GetSetting(kGOVSelectInRegionReferenceAnchorKey).Get()))
        mReferenceAnchor = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVSelectInRegionAreaAnchorKey).Get()))
        mAreaAnchor = *v;
    if (const auto* v =
            GetValueAs<GPointBase<double>>(GetSetting(kGOVSelectInRegionOffsetKey).Get()))
        mOffset = *v;
    if (const auto* v = GetValueAs<GRectBase<double>>(GetSetting(kGOVSelectInRegionAreaKey).Get()))
        mArea = *v;
    if (const auto* v =
            GetValueAs<bool>(GetSetting(kGOVSelectInRegionUsePageRotationKey).Get()))
        mUsePageRotation = *v;
    ConfigureHitTest();
}

GRectBase<double> GOVSelectInRegion::RegionOf(const GOPage& page) const {
    const int32_t view = GOPage::kPageMatrixSpace;
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    switch (mUse) {
    case kPageBox:
        return page.GetBox(mPageBox, false, view);
    case kPrintingArea: {
        const int32_t box = page.HasBox(GOPage::kBleedBox) ? GOPage::kBleedBox
                            : page.HasBox(GOPage::kArtBox) ? GOPage::kArtBox
                                                           : GOPage::kTrimBox;
        return page.GetBox(box, false, view);
    }
    case kArtOrTrimBox:
        return page.GetBox(page.HasBox(GOPage::kArtBox) ? GOPage::kArtBox : GOPage::kTrimBox,
                           false, view);
    case kRectangle: {
        const GRectBase<double> media =
            page.GetBox(GOPage::kMediaBox, false, mUsePageRotation ? view : 0);
        const GPointBase<double> origin =
            GOVSelectInRegionAnchor(media, GPositionSupport::kBottomLeft);
        GMatrix t(1, 0, 0, 1, origin.mX, origin.mY);
        if (!mUsePageRotation)
            t.Concat(pageMatrix);
        GRectBase<double> region = mRect;
        region.Transform(t);
        return region;
    }
    case kAnchoredArea: {
        const GRectBase<double> reference =
            page.GetBox(mReferenceBox, false, mUsePageRotation ? view : 0);
        const GPointBase<double> target = GOVSelectInRegionAnchor(reference, mReferenceAnchor);
        const GPointBase<double> own = GOVSelectInRegionAnchor(mArea, mAreaAnchor);
        GMatrix t(1, 0, 0, 1, target.mX + mOffset.mX - own.mX, target.mY + mOffset.mY - own.mY);
        if (!mUsePageRotation)
            t.Concat(pageMatrix);
        GRectBase<double> region = mArea;
        region.Transform(t);
        return region;
    }
    default:
        return GRectBase<double>(0, 0, 0, 0);
    }
}

bool GOVSelectInRegion::SelectPage(GOPage* page) {
    GRectBase<double> region(0, 0, 0, 0);
    try {
        region = RegionOf(*page);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
    mHit->SetTarget(region);
    mClipState = kGOVSelectInRegionClipUntested;
    return false;
}

bool GOVSelectInRegion::SelectAnnotation(GOAnnotation* annotation) {
    return mHandleAnnots && mHit->SelectAnnotation(annotation);
}

bool GOVSelectInRegion::SelectElement(GOElement* element) {
    return mHit->SelectElement(element);
}

bool GOVSelectInRegion::SelectClipText(GOClipText* clipText) {
    return mHandleClips && mHit->SelectClipText(clipText);
}

bool GOVSelectInRegion::SelectSubPath(GOSubPath* subPath) {
    auto* clip = dynamic_cast<GOClipPath*>(subPath->GetOwnerPath());
    if (clip == nullptr)
        return mHit->SelectSubPath(subPath);
    if (mClipState == kGOVSelectInRegionClipUntested) {
        mClipState = kGOVSelectInRegionClipNotAll;
        if (mHandleClips) {
            bool all = true;
            for (int32_t i = 0; i < clip->GetSubPathCount() && all; ++i)
                all = mHit->SelectSubPath(clip->GetSubPath(i));
            mClipState = all ? kGOVSelectInRegionClipAllHit : kGOVSelectInRegionClipNotAll;
        }
    }
    return mClipState == kGOVSelectInRegionClipAllHit;
}

bool GOVSelectInRegion::SelectClipPath(GOClipPath*) {
    const bool selected = mHandleClips && mClipState != kGOVSelectInRegionClipNotAll;
    mClipState = kGOVSelectInRegionClipUntested;
    return selected;
}

void CreateSelectInRegion(GOVisitorRegistration&) {
    Register(new GOVSelectInRegion(GOPage::kTrimBox, true, true, false, false));
}
