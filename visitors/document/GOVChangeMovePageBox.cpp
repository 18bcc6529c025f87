/*
 * Shifts one page box without resizing it, by aligning an anchor with another box, by placing its
 * lower corner at a given point, or by a fixed distance. The move type selects which of the other
 * parameters count. Parameters pass from a record through ReadSettings into the fields and the
 * published settings, and LoadSettings brings them back from the settings. ChangePage does the
 * work on one page: it reads the box, derives the displacement, and writes the box only if the
 * move is noticeable and the result finite.
 */
#include "visitors/document/GOVChangeMovePageBox.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>

namespace {

const uint32_t kGOVChangeMovePageBoxFlags = 0x4020;
const int32_t kGOVChangeMovePageBoxName = 473550;
// Descriptions and finding messages by move type.
const int32_t kGOVChangeMovePageBoxDescriptions[] = {473552, 473551, 473560};
// Both arrays are indexed directly by mMoveType, so a new move type needs an entry in each, and
// the index must be checked first.
const int32_t kGOVChangeMovePageBoxMessages[] = {4310641, 4310640, 4310642};
// Box names of the descriptions and of the reports, each + box kind.
const int32_t kGOVChangeMovePageBoxDescriptionBoxNames = 471006;
const int32_t kGOVChangeMovePageBoxReportBoxNames = 4308604;
const int32_t kGOVChangeMovePageBoxAnchorTexts = 4309534;
const int32_t kGOVChangeMovePageBoxPageKind = 3;
const int32_t kGOVChangeMovePageBoxPageContentKind = 6;
const int32_t kGOVChangeMovePageBoxSoftMaskContentKind = 10;

const GBuffer kGOVChangeMovePageBoxMoveTypeKey("MoveType");
const GBuffer kGOVChangeMovePageBoxSourceBoxKey("SourceBox");
const GBuffer kGOVChangeMovePageBoxTargetBoxKey("TargetBox");
const GBuffer kGOVChangeMovePageBoxAnchorPointKey("AnchorPoint");
const GBuffer kGOVChangeMovePageBoxNewOriginXKey("NewOriginX");
const GBuffer kGOVChangeMovePageBoxNewOriginYKey("NewOriginY");
const GBuffer kGOVChangeMovePageBoxUseRotationKey("UseRotation");
const GBuffer kGOVChangeMovePageBoxXTranslationKey("XTranslation");
const GBuffer kGOVChangeMovePageBoxYTranslationKey("YTranslation");

// The type of the argument becomes the type of the stored value. That is why the publishing
// methods cast box and anchor numbers to their enum types: LoadSettings asks for those enums, not
// for int32_t.
template <class T>
GSharedObject<GValueImp> GOVChangeMovePageBoxValue(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Returns the text by value so that it can be passed straight to ReplaceArgs.
GString GOVChangeMovePageBoxText(int32_t id) {
    GString text;
    LookupLocalizedString(id, text);
    return text;
}

} // namespace

GOVChangeMovePageBox::GOVChangeMovePageBox()
    : mMoveType(kAlignAnchor), mSourceBox(GOPage::kBleedBox), mTargetBox(GOPage::kMediaBox),
      mAnchorPoint(GPositionSupport::kBottomLeft), mNewOriginX(0), mNewOriginY(0),
      mUseRotation(true), mXTranslation(0), mYTranslation(0) {
    // Only page boxes are changed, so the page content and soft mask content kinds are dropped
    // from the strategy and the page kind is added.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeMovePageBoxPageContentKind) |
                          GOObjectKindSet(kGOVChangeMovePageBoxSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangeMovePageBoxPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeMovePageBoxFlags);
    // The fields already hold their defaults here, and these are the values that get declared.
    PublishDefaults();
}

GOVChangeMovePageBox::~GOVChangeMovePageBox() = default;

GOVisitorBase* GOVChangeMovePageBox::Clone() const {
    return new GOVChangeMovePageBox(*this);
}

void GOVChangeMovePageBox::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeMovePageBoxName, out);
}

void GOVChangeMovePageBox::GetDescription(GString& out) const {
    // An unknown move type would index past the description array, so the plain name serves
    // instead.
    if (mMoveType < kAlignAnchor || mMoveType > kTranslate) {
        GetName(out);
        return;
    }
    LookupLocalizedString(kGOVChangeMovePageBoxDescriptions[mMoveType], out);
    const GString source =
        GOVChangeMovePageBoxText(kGOVChangeMovePageBoxDescriptionBoxNames + mSourceBox);
    // Each text takes the source box first; the other two arguments depend on the move type. Their
    // order must match the placeholders of the localized text.
    switch (mMoveType) {
    case kAlignAnchor:
        out.ReplaceArgs(
            source, GOVChangeMovePageBoxText(kGOVChangeMovePageBoxAnchorTexts + mAnchorPoint),
            GOVChangeMovePageBoxText(kGOVChangeMovePageBoxDescriptionBoxNames + mTargetBox));
        break;
    case kMoveOrigin:
        out.ReplaceArgs(source, FormatLength(mNewOriginX, 4), FormatLength(mNewOriginY, 4));
        break;
    // Only kTranslate arrives here, since the check at the top has turned away other values.
    default:
        out.ReplaceArgs(source, FormatLength(mXTranslation, 4), FormatLength(mYTranslation, 4));
        break;
    }
}

// Writes all nine values whatever the move type, so parameters the current type ignores survive
// being stored and read again.
void GOVChangeMovePageBox::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMoveTypeTag, mMoveType);
    record.WriteLong(kSourceBoxTag, mSourceBox);
    record.WriteLong(kTargetBoxTag, mTargetBox);
    record.WriteLong(kAnchorPointTag, mAnchorPoint);
    record.WriteDouble(kNewOriginXTag, mNewOriginX);
    record.WriteDouble(kNewOriginYTag, mNewOriginY);
    record.WriteBool(kUseRotationTag, mUseRotation);
    record.WriteDouble(kXTranslationTag, mXTranslation);
    record.WriteDouble(kYTranslationTag, mYTranslation);
}

bool GOVChangeMovePageBox::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kMoveTypeTag, mMoveType);
    record.ReadLong(kSourceBoxTag, mSourceBox);
    record.ReadLong(kTargetBoxTag, mTargetBox);
    record.ReadLong(kAnchorPointTag, mAnchorPoint);
    record.ReadDouble(kNewOriginXTag, mNewOriginX);
    record.ReadDouble(kNewOriginYTag, mNewOriginY);
    record.ReadBool(kUseRotationTag, mUseRotation);
    record.ReadDouble(kXTranslationTag, mXTranslation);
    record.ReadDouble(kYTranslationTag, mYTranslation);
    // Without this the settings would still hold the values from before the read, and LoadSettings
    // would restore those.
    PublishValues();
    return true;
}

void GOVChangeMovePageBox::PublishDefaults() {
    DeclareSetting(kGOVChangeMovePageBoxMoveTypeKey, GOVChangeMovePageBoxValue(mMoveType));
    DeclareSetting(kGOVChangeMovePageBoxSourceBoxKey,
                   GOVChangeMovePageBoxValue(GOPage::PageBoxType(mSourceBox)));
    DeclareSetting(kGOVChangeMovePageBoxTargetBoxKey,
                   GOVChangeMovePageBoxValue(GOPage::PageBoxType(mTargetBox)));
    DeclareSetting(kGOVChangeMovePageBoxAnchorPointKey,
                   GOVChangeMovePageBoxValue(GPositionSupport::Position(mAnchorPoint)));
    DeclareSetting(kGOVChangeMovePageBoxNewOriginXKey, GOVChangeMovePageBoxValue(mNewOriginX));
    DeclareSetting(kGOVChangeMovePageBoxNewOriginYKey, GOVChangeMovePageBoxValue(mNewOriginY));
    DeclareSetting(kGOVChangeMovePageBoxUseRotationKey, GOVChangeMovePageBoxValue(mUseRotation));
    DeclareSetting(kGOVChangeMovePageBoxXTranslationKey, GOVChangeMovePageBoxValue(mXTranslation));
    DeclareSetting(kGOVChangeMovePageBoxYTranslationKey, GOVChangeMovePageBoxValue(mYTranslation));
}

// Uses the same keys and value types as PublishDefaults; the two and LoadSettings have to be
// changed together.
void GOVChangeMovePageBox::PublishValues() {
    SetSetting(kGOVChangeMovePageBoxMoveTypeKey, GOVChangeMovePageBoxValue(mMoveType));
    SetSetting(kGOVChangeMovePageBoxSourceBoxKey,
               GOVChangeMovePageBoxValue(GOPage::PageBoxType(mSourceBox)));
    SetSetting(kGOVChangeMovePageBoxTargetBoxKey,
               GOVChangeMovePageBoxValue(GOPage::PageBoxType(mTargetBox)));
    SetSetting(kGOVChangeMovePageBoxAnchorPointKey,
               GOVChangeMovePageBoxValue(GPositionSupport::Position(mAnchorPoint)));
    SetSetting(kGOVChangeMovePageBoxNewOriginXKey, GOVChangeMovePageBoxValue(mNewOriginX));
    SetSetting(kGOVChangeMovePageBoxNewOriginYKey, GOVChangeMovePageBoxValue(mNewOriginY));
    SetSetting(kGOVChangeMovePageBoxUseRotationKey, GOVChangeMovePageBoxValue(mUseRotation));
    SetSetting(kGOVChangeMovePageBoxXTranslationKey, GOVChangeMovePageBoxValue(mXTranslation));
    SetSetting(kGOVChangeMovePageBoxYTranslationKey, GOVChangeMovePageBoxValue(mYTranslation));
}

void GOVChangeMovePageBox::LoadSettings() {
    const auto* moveType = GetValueAs<int32_t>(GetSetting(kGOVChangeMovePageBoxMoveTypeKey).Get());
    // The move type falls back to 0 when its setting gives no int32_t, whereas the fields below
    // keep their present value in that case.
    mMoveType = moveType ? *moveType : 0;
    if (const auto* v =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kGOVChangeMovePageBoxSourceBoxKey).Get()))
        mSourceBox = *v;
    if (const auto* v =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kGOVChangeMovePageBoxTargetBoxKey).Get()))
        mTargetBox = *v;
    if (const auto* v = GetValueAs<GPositionSupport::Position>(
            GetSetting(kGOVChangeMovePageBoxAnchorPointKey).Get()))
        mAnchorPoint = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeMovePageBoxNewOriginXKey).Get()))
        mNewOriginX = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeMovePageBoxNewOriginYKey).Get()))
        mNewOriginY = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVChangeMovePageBoxUseRotationKey).Get()))
        mUseRotation = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeMovePageBoxXTranslationKey).Get()))
        mXTranslation = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeMovePageBoxYTranslationKey).Get()))
        mYTranslation = *v;
}

void GOVChangeMovePageBox::ConfigurationCreated() {
    // An unknown move type sets no message, because it has no entry in the array.
    if (mMoveType >= kAlignAnchor && mMoveType <= kTranslate)
        SetMessage(kGOVChangeMovePageBoxMessages[mMoveType]);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // All parameters are logged, including those the chosen move type does not use. A translation,
    // for instance, still reports the target box and anchor.
    LogOwnStringIDNoInstance(GName("BoxType"), kGOVChangeMovePageBoxReportBoxNames + mSourceBox);
    LogOwnStringIDNoInstance(GName("BoxTypeTarget"),
                             kGOVChangeMovePageBoxReportBoxNames + mTargetBox);
    LogOwnStringIDNoInstance(GName("AnchorPoint"), kGOVChangeMovePageBoxAnchorTexts + mAnchorPoint);
    LogNumberWithUnit(configuration, GName("PositionX"), mNewOriginX);
    LogNumberWithUnit(configuration, GName("PositionY"), mNewOriginY);
    LogNumberWithUnit(configuration, GName("TranslationX"), mXTranslation);
    LogNumberWithUnit(configuration, GName("TranslationY"), mYTranslation);
    LogBool(GName("UsePageRotation"), mUseRotation);
}

// Returns 0 on each path that leaves the page as it was, and 3 once the box has been written.
int32_t GOVChangeMovePageBox::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    // With rotation in use, boxes are read in the space of the page matrix, so the displacement
    // follows the page as displayed. The same space must serve for both boxes, or their anchors
    // could not be subtracted.
    const int32_t space = mUseRotation ? GOPage::kPageMatrixSpace : 0;
    GRectBase<double> s = page->GetBox(mSourceBox, false, space);
    double dx = 0;
    double dy = 0;
    switch (mMoveType) {
    case kAlignAnchor: {
        const GRectBase<double> t = page->GetBox(mTargetBox, false, space);
        const auto anchor = GPositionSupport::Position(mAnchorPoint);
        // The rotation argument is 0 because any rotation is already contained in the coordinates
        // of s and t. Example with the bottom left anchor: s from (10, 10) to (110, 60) and t from
        // (0, 0) to (200, 100) give dx = -10 and dy = -10, so s ends up from (0, 0) to (100, 50).
        const GPointBase<double> to = GetRotatedAnchorPoint(t, anchor, 0);
        const GPointBase<double> from = GetRotatedAnchorPoint(s, anchor, 0);
        dx = to.mX - from.mX;
        dy = to.mY - from.mY;
        break;
    }
    case kMoveOrigin:
        // The new origin is where the corner (mX0, mY0) lands, in the space chosen above. With mX0
        // = 20 and a new origin of 5, dx is -15.
        dx = mNewOriginX - s.mX0;
        dy = mNewOriginY - s.mY0;
        break;
    case kTranslate:
        dx = mXTranslation;
        dy = mYTranslation;
        break;
    // An unknown move type keeps the displacement at zero and leaves through the comparison below.
    default:
        break;
    }
    const GOVComparator same(GComparatorBase::kEqual, GOVComparator::kCoordinatesUnit,
                             GOVComparator::kTolerance, kTolerance);
    // Both directions must be within the tolerance to count as no move; a shift along one axis
    // alone is still carried out.
    if (same.Compare(dx, 0) && same.Compare(dy, 0))
        return 0;
    // A displacement that is no number moves nothing.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return 0;
    // Opposite edges get the same shift, which keeps width and height.
    s.mX0 += dx;
    s.mX1 += dx;
    s.mY0 += dy;
    s.mY1 += dy;
    // Takes the box from page matrix space back to the page's own coordinates before it is
    // written. On a page shown turned 90 degrees clockwise and unscaled, a move of 10 to the right
    // thus becomes 10 upward in those coordinates.
    if (mUseRotation) {
        GMatrix display;
        page->GetPageMatrix(display);
        GMatrix inverse;
        display.Inverted(inverse);
        s.Transform(inverse);
    }
    // A box moved beyond the finite numbers is not written.
    if (!std::isfinite(s.mX0) || !std::isfinite(s.mY0) || !std::isfinite(s.mX1) ||
        !std::isfinite(s.mY1))
        return 0;
    page->SetBox(mSourceBox, s, false);
    // Follows all the early returns, so a page whose box stays put adds no instance.
    AddOwnInstance();
    return 3;
}

void CreateChangeMovePageBox(GOVisitorRegistration&) {
    // The registered instance carries the constructor's defaults: align the bleed box with the
    // media box at the bottom left, with rotation in use.
    Register(new GOVChangeMovePageBox());
}
