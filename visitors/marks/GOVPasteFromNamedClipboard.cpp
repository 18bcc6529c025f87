/*
 * Pastes the objects held under a clipboard name onto pages, inside a region made from a page box
 * and margins. SetRunContext supplies the clipboard and turns the name into an id; AddOnVisitPage
 * then fetches the objects, works out the region, lets GOVPlaceGraphicElements place them and
 * reports success or one of three failures. The settings live in members, stored as tagged fields
 * and published as keyed settings. The id depends on both name and clipboard, so FindID has to run
 * after either changes, and ConfigurationCreated has to run before the failure records are used.
 */
#include "visitors/marks/GOVPasteFromNamedClipboard.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOContentObject.h"
#include "model/content/GONamedClipboard.h"
#include "model/elements/GOXObject.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVPlaceGraphicElements.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
namespace pastefromnamedclipboard {

using Support = GOVAddGraphicElementsAndRepeatSupport;

const char* const kName = "Paste objects from clipboard";
// GetDescription fills %1 with the display name.
const char* const kDescription = "Paste objects from clipboard %1";
// %ClipboardName% refers to the record constant that ConfigurationCreated sets under the key
// "ClipboardName"; the two spellings must agree.
const char* const kPastedText = "Pasted objects from clipboard \"%ClipboardName%\"";
// Shown in place of an empty name. LoadSettings compares against it so that the placeholder is not
// taken for a real clipboard name.
const char* const kUndefinedName = "<Undefined>";
const char* const kUnknownText = "Line %1: Pasting from unknown clipboard";
const char* const kOverlapText = "Pasting objects from clipboard failed: graphic elements overlap "
                                 "when using maximum distance";
const char* const kMarginsText =
    "Pasting objects from clipboard failed: margins too large for page box";
const char* const kRegionText =
    "Pasting objects from clipboard failed: region too small to add graphic elements";
const char kEnglish[] = "enUS";
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kModificationFlags = 4;
// Newest settings layout. ReadSettings accepts 1 up to this number, and StoredVersion picks the
// one to write, which may be lower.
const int32_t kVersion = 3;
const int32_t kFailureCategory = 15;
const int32_t kPageContentKind = 6;

// Each key is used in three places, PublishDefaults, PublishValues and LoadSettings; a named
// constant keeps the spellings identical. The macro is undefined again after the list.
#define PFNC_KEY(name, text) const GBuffer name(text)
PFNC_KEY(kNameKey, "ClipboardName");
PFNC_KEY(kForegroundKey, "Foreground");
PFNC_KEY(kPageBoxKey, "RelativeToPageBox");
PFNC_KEY(kLeftMarginKey, "LeftMargin");
PFNC_KEY(kRightMarginKey, "RightMargin");
PFNC_KEY(kBottomMarginKey, "BottomMargin");
PFNC_KEY(kTopMarginKey, "TopMargin");
PFNC_KEY(kUseIgnoreRegionKey, "UseIgnoreRegion");
PFNC_KEY(kIgnoreLeftMarginKey, "IgnoreLeftMargin");
PFNC_KEY(kIgnoreRightMarginKey, "IgnoreRightMargin");
PFNC_KEY(kIgnoreBottomMarginKey, "IgnoreBottomMargin");
PFNC_KEY(kIgnoreTopMarginKey, "IgnoreTopMargin");
PFNC_KEY(kRelativeToObjectKey, "RelativeToObject");
PFNC_KEY(kRelativeToPageKey, "RelativeToPage");
PFNC_KEY(kHorizontalTypeKey, "HorizontalRepeatType");
PFNC_KEY(kHorizontalNumberKey, "HorizontalFixedNumber");
PFNC_KEY(kHorizontalDistanceKey, "HorizontalDistance");
PFNC_KEY(kHorizontalDistanceTypeKey, "HorizontalDistanceType");
PFNC_KEY(kHorizontalBetweenKey, "HorizontalDistanceBetweenType");
PFNC_KEY(kVerticalTypeKey, "VerticalRepeatType");
PFNC_KEY(kVerticalNumberKey, "VerticalFixedNumber");
PFNC_KEY(kVerticalDistanceKey, "VerticalDistance");
PFNC_KEY(kVerticalDistanceTypeKey, "VerticalDistanceType");
PFNC_KEY(kVerticalBetweenKey, "VerticalDistanceBetweenType");
PFNC_KEY(kIgnorePageBoxKey, "IgnorePageBox");
PFNC_KEY(kMoveToCornerKey, "MoveObjectsToCorner");
PFNC_KEY(kClearAfterPasteKey, "ClearClipboardAfterPaste");
PFNC_KEY(kEnsureXObjectKey, "EnsurePasteAsXObject");
PFNC_KEY(kCenterHorizontalKey, "UseCenterForMarginHorizontal");
PFNC_KEY(kCenterVerticalKey, "UseCenterForMarginVertical");
#undef PFNC_KEY

// Wraps a copy of the value under its exact type, which must be the type Take later asks for under
// the same key.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Leaves the member alone when the setting gives no value of type T, so LoadSettings changes just
// what it can read.
template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// Sets the distance alone; the other fields keep the defaults of RepeatRecord.
Support::RepeatRecord DefaultRepeat() {
    Support::RepeatRecord record;
    record.distance = 20;
    return record;
}

// One infinite edge is enough.
bool IsInfinite(const GRectBase<double>& box) {
    return std::isinf(box.mX0) || std::isinf(box.mY0) || std::isinf(box.mX1) || std::isinf(box.mY1);
}

// Returning infinity avoids subtracting two infinite edges, which could give NaN. An infinite edge
// in either direction makes both the width and the height infinite, so the margin tests in
// AddOnVisitPage can't reject such a box for finite margins.
double WidthOf(const GRectBase<double>& box) {
    return IsInfinite(box) ? std::numeric_limits<double>::infinity() : box.mX1 - box.mX0;
}

double HeightOf(const GRectBase<double>& box) {
    return IsInfinite(box) ? std::numeric_limits<double>::infinity() : box.mY1 - box.mY0;
}

// Reads one direction's group: offset 0 is horizontal and 1 vertical, matching the loop index in
// WriteSettings. Each tag constant therefore stands for two neighbouring tags, and the number
// after it must stay free for the vertical value.
void ReadRepeat(const GOTaggedRecord& record, int32_t offset, Support::RepeatRecord& r) {
    using P = GOVPasteFromNamedClipboard;
    int32_t number = 0;
    // The enumerations are read through a plain number and assigned only when the read succeeds,
    // so an absent field keeps the earlier choice.
    if (record.ReadLong(P::kRepeatTypeTag + offset, number))
        r.repeatType = static_cast<Support::RepeatType>(number);
    record.ReadBool(P::kDistributeTag + offset, r.distribute);
    record.ReadLong(P::kFixedNumberTag + offset, r.fixedNumber);
    record.ReadDouble(P::kDistanceTag + offset, r.distance);
    if (record.ReadLong(P::kDistanceTypeTag + offset, number))
        r.distanceType = static_cast<Support::DistanceType>(number);
    if (record.ReadLong(P::kBetweenTypeTag + offset, number))
        r.betweenType = static_cast<Support::DistanceBetweenType>(number);
}

} // namespace pastefromnamedclipboard
} // namespace

namespace pfnc = pastefromnamedclipboard;

// Both repeat records are initialised before the body because PublishDefaults declares their
// values.
GOVPasteFromNamedClipboard::GOVPasteFromNamedClipboard()
    : mHorizontal(pfnc::DefaultRepeat()), mVertical(pfnc::DefaultRepeat()) {
    SetID(kVisitorID);
    SetFlags(pfnc::kWorkflowFlags);
    mStrategy.AddKinds(GOObjectKindSet(pfnc::kPageContentKind));
    PublishDefaults();
}

// Copies the settings by hand, so a new setting must be added here or clones lose it. The
// clipboard, the id, the clone strategy and the failure records are left out on purpose of the
// list: a copy gets them from SetRunContext, the visit methods and ConfigurationCreated, and
// pastes nothing until it has an id.
GOVPasteFromNamedClipboard::GOVPasteFromNamedClipboard(const GOVPasteFromNamedClipboard& other)
    : GOVDefaultAdd(other), mName(other.mName), mForeground(other.mForeground),
      mPageBox(other.mPageBox), mLeftMargin(other.mLeftMargin), mRightMargin(other.mRightMargin),
      mBottomMargin(other.mBottomMargin), mTopMargin(other.mTopMargin),
      mUseIgnoreRegion(other.mUseIgnoreRegion), mIgnoreLeftMargin(other.mIgnoreLeftMargin),
      mIgnoreRightMargin(other.mIgnoreRightMargin), mIgnoreBottomMargin(other.mIgnoreBottomMargin),
      mIgnoreTopMargin(other.mIgnoreTopMargin), mRelativeToObject(other.mRelativeToObject),
      mRelativeToPage(other.mRelativeToPage), mHorizontal(other.mHorizontal),
      mVertical(other.mVertical), mIgnorePageBox(other.mIgnorePageBox),
      mMoveObjectsToCorner(other.mMoveObjectsToCorner),
      mClearClipboardAfterPaste(other.mClearClipboardAfterPaste),
      mEnsurePasteAsXObject(other.mEnsurePasteAsXObject),
      mUseCenterForMarginHorizontal(other.mUseCenterForMarginHorizontal),
      mUseCenterForMarginVertical(other.mUseCenterForMarginVertical) {}

GOVPasteFromNamedClipboard::~GOVPasteFromNamedClipboard() = default;

GOVisitorBase* GOVPasteFromNamedClipboard::Clone() const {
    return new GOVPasteFromNamedClipboard(*this);
}

int32_t GOVPasteFromNamedClipboard::GetVersion() const {
    return pfnc::kVersion;
}

int32_t GOVPasteFromNamedClipboard::ModificationFlags() const {
    return pfnc::kModificationFlags;
}

void GOVPasteFromNamedClipboard::GetName(GString& out) const {
    out = GString(pfnc::kName);
}

// A resolved id wins over the stored name, so a clipboard renamed in the meantime appears under
// its current name. With no clipboard or no id the stored name is used, and an empty result
// becomes the placeholder.
GString GOVPasteFromNamedClipboard::DisplayName() const {
    GString name = mName;
    if (mClipboard.Get() && mID != 0)
        name = mClipboard.Get()->GetName(mID);
    return name.IsEmpty() ? GString(pfnc::kUndefinedName) : name;
}

void GOVPasteFromNamedClipboard::GetDescription(GString& out) const {
    out = GString(pfnc::kDescription);
    out.ReplaceArgs(DisplayName());
}

// An id of 0 means the name was not resolved. AddOnVisitPage would then return without adding or
// reporting anything, so the reason is given here, ahead of the repeat settings.
bool GOVPasteFromNamedClipboard::Validate(GString& why) const {
    if (mID == 0) {
        why = GString(pfnc::kUnknownText);
        return false;
    }
    return pfnc::Support::ValidateRepeat(mHorizontal, mVertical, mMoveObjectsToCorner,
                                         mRelativeToObject, mRelativeToPage, why);
}

// The order of the list matters: the three selection steps come before the paste itself. The
// method is const and puts a clone in the list instead of this object.
void GOVPasteFromNamedClipboard::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

// Must be called again whenever mName or mClipboard changes, since the id is only a cached lookup.
// Without a clipboard it is 0, which the rest of the class treats as unresolved.
void GOVPasteFromNamedClipboard::FindID() {
    mID = mClipboard.Get() ? mClipboard.Get()->FindId(mName) : 0;
}

void GOVPasteFromNamedClipboard::TakeCurrentName() {
    // A copy action that renamed its clipboard renames it here too.
    if (mClipboard.Get() && mID != 0)
        mName = mClipboard.Get()->GetName(mID);
}

// The clipboard is replaced first because the id has to come from the new one. A null context
// drops the clipboard and, through FindID, resets the id to 0.
void GOVPasteFromNamedClipboard::SetRunContext(GOVRunContext* context) {
    mClipboard = context ? context->GetNamedClipboard() : GSharedObject<GONamedClipboard>();
    FindID();
}

// Picks the lowest layout that can hold the settings in use. With both centre flags off and the
// XObject flag on it is 2; with either centre flag on it is 3, whatever the XObject flag says.
int32_t GOVPasteFromNamedClipboard::StoredVersion() const {
    if (mUseCenterForMarginHorizontal || mUseCenterForMarginVertical)
        return 3;
    return mEnsurePasteAsXObject ? 2 : 1;
}

void GOVPasteFromNamedClipboard::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    // The name is stored as UTF-8 bytes with an explicit length, and ReadSettings decodes it with
    // the same encoding.
    const std::string name = GString::ToStdString(mName, GUtf8EncodingGet());
    record.WriteString(kNameTag, GBuffer(name.data(), int32_t(name.size())), false);
    record.WriteBool(kForegroundTag, mForeground);
    record.WriteLong(kPageBoxTag, mPageBox);
    record.WriteDouble(kLeftMarginTag, mLeftMargin);
    record.WriteDouble(kRightMarginTag, mRightMargin);
    record.WriteDouble(kBottomMarginTag, mBottomMargin);
    record.WriteDouble(kTopMarginTag, mTopMargin);
    record.WriteBool(kUseIgnoreRegionTag, mUseIgnoreRegion);
    record.WriteDouble(kIgnoreLeftMarginTag, mIgnoreLeftMargin);
    record.WriteDouble(kIgnoreRightMarginTag, mIgnoreRightMargin);
    record.WriteDouble(kIgnoreBottomMarginTag, mIgnoreBottomMargin);
    record.WriteDouble(kIgnoreTopMarginTag, mIgnoreTopMargin);
    record.WriteLong(kRelativeToObjectTag, mRelativeToObject);
    record.WriteLong(kRelativeToPageTag, mRelativeToPage);
    // Horizontal must stay first: the index is the tag offset, and ReadRepeat reads 0 as
    // horizontal and 1 as vertical.
    const RepeatRecord* groups[] = {&mHorizontal, &mVertical};
    for (int32_t i = 0; i < 2; ++i) {
        record.WriteLong(kRepeatTypeTag + i, groups[i]->repeatType);
        record.WriteBool(kDistributeTag + i, groups[i]->distribute);
        record.WriteLong(kFixedNumberTag + i, groups[i]->fixedNumber);
        record.WriteDouble(kDistanceTag + i, groups[i]->distance);
        record.WriteLong(kDistanceTypeTag + i, groups[i]->distanceType);
        record.WriteLong(kBetweenTypeTag + i, groups[i]->betweenType);
    }
    record.WriteLong(kIgnorePageBoxTag, mIgnorePageBox);
    record.WriteBool(kMoveToCornerTag, mMoveObjectsToCorner);
    record.WriteBool(kClearAfterPasteTag, mClearClipboardAfterPaste);
    // Version 3 includes the version 2 field, so a record with a centre flag also stores the
    // XObject flag, even when that is false.
    if (version >= 2)
        record.WriteBool(kEnsureXObjectTag, mEnsurePasteAsXObject);
    if (version >= 3) {
        record.WriteBool(kCenterHorizontalTag, mUseCenterForMarginHorizontal);
        record.WriteBool(kCenterVerticalTag, mUseCenterForMarginVertical);
    }
    // Must be the same version that decided the optional fields above, because ReadSettings uses
    // the version to decide which of them to read.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVPasteFromNamedClipboard::ReadSettings(const GOTaggedRecord& record) {
    // Layouts 1 and 2 lack some or all of these three flags. Clearing them first keeps a value
    // from an earlier read from surviving in an object that is read again.
    mEnsurePasteAsXObject = false;
    mUseCenterForMarginHorizontal = false;
    mUseCenterForMarginVertical = false;
    const int32_t version = ReadVersions(record);
    // With a version outside 1 to 3 no field is read, and the members other than the three flags
    // above stay as they were.
    if (version >= 1 && version <= pfnc::kVersion) {
        GBuffer name;
        if (record.ReadString(kNameTag, name))
            mName = GString(name, GUtf8EncodingGet(), true);
        int32_t number = 0;
        record.ReadBool(kForegroundTag, mForeground);
        if (record.ReadLong(kPageBoxTag, number))
            mPageBox = static_cast<GOPage::PageBoxType>(number);
        record.ReadDouble(kLeftMarginTag, mLeftMargin);
        record.ReadDouble(kRightMarginTag, mRightMargin);
        record.ReadDouble(kBottomMarginTag, mBottomMargin);
        record.ReadDouble(kTopMarginTag, mTopMargin);
        record.ReadBool(kUseIgnoreRegionTag, mUseIgnoreRegion);
        record.ReadDouble(kIgnoreLeftMarginTag, mIgnoreLeftMargin);
        record.ReadDouble(kIgnoreRightMarginTag, mIgnoreRightMargin);
        record.ReadDouble(kIgnoreBottomMarginTag, mIgnoreBottomMargin);
        record.ReadDouble(kIgnoreTopMarginTag, mIgnoreTopMargin);
        record.ReadLong(kRelativeToObjectTag, mRelativeToObject);
        record.ReadLong(kRelativeToPageTag, mRelativeToPage);
        pfnc::ReadRepeat(record, 0, mHorizontal);
        pfnc::ReadRepeat(record, 1, mVertical);
        if (record.ReadLong(kIgnorePageBoxTag, number))
            mIgnorePageBox = static_cast<GOPage::PageBoxType>(number);
        record.ReadBool(kMoveToCornerTag, mMoveObjectsToCorner);
        record.ReadBool(kClearAfterPasteTag, mClearClipboardAfterPaste);
        // Mirrors the conditions in WriteSettings: version 1 reads none of the three flags,
        // version 2 the first, version 3 all of them.
        if (version >= 2)
            record.ReadBool(kEnsureXObjectTag, mEnsurePasteAsXObject);
        if (version >= 3) {
            record.ReadBool(kCenterHorizontalTag, mUseCenterForMarginHorizontal);
            record.ReadBool(kCenterVerticalTag, mUseCenterForMarginVertical);
        }
    }
    // Has to come before PublishValues, which replaces mName by the name belonging to mID. With
    // the id of the previous name still in place, the name just read would be overwritten.
    FindID();
    PublishValues();
    return true;
}

// Publishes the display name and not mName, so an empty name is declared as the placeholder. The
// types wrapped here must match the members that LoadSettings passes to Take.
void GOVPasteFromNamedClipboard::PublishDefaults() {
    DeclareSetting(pfnc::kNameKey, pfnc::Value(DisplayName()));
    DeclareSetting(pfnc::kForegroundKey, pfnc::Value(mForeground));
    DeclareSetting(pfnc::kPageBoxKey, pfnc::Value(mPageBox));
    DeclareSetting(pfnc::kLeftMarginKey, pfnc::Value(mLeftMargin));
    DeclareSetting(pfnc::kRightMarginKey, pfnc::Value(mRightMargin));
    DeclareSetting(pfnc::kBottomMarginKey, pfnc::Value(mBottomMargin));
    DeclareSetting(pfnc::kTopMarginKey, pfnc::Value(mTopMargin));
    DeclareSetting(pfnc::kUseIgnoreRegionKey, pfnc::Value(mUseIgnoreRegion));
    DeclareSetting(pfnc::kIgnoreLeftMarginKey, pfnc::Value(mIgnoreLeftMargin));
    DeclareSetting(pfnc::kIgnoreRightMarginKey, pfnc::Value(mIgnoreRightMargin));
    DeclareSetting(pfnc::kIgnoreBottomMarginKey, pfnc::Value(mIgnoreBottomMargin));
    DeclareSetting(pfnc::kIgnoreTopMarginKey, pfnc::Value(mIgnoreTopMargin));
    DeclareSetting(pfnc::kRelativeToObjectKey, pfnc::Value(mRelativeToObject));
    DeclareSetting(pfnc::kRelativeToPageKey, pfnc::Value(mRelativeToPage));
    // The repeat groups go through the shared support code, once per direction; the five keys keep
    // the same order in the declare, publish and load calls.
    pfnc::Support::DeclareRepeatSettings(
        *this, pfnc::kHorizontalTypeKey, pfnc::kHorizontalNumberKey, pfnc::kHorizontalDistanceKey,
        pfnc::kHorizontalDistanceTypeKey, pfnc::kHorizontalBetweenKey, mHorizontal);
    pfnc::Support::DeclareRepeatSettings(*this, pfnc::kVerticalTypeKey, pfnc::kVerticalNumberKey,
                                         pfnc::kVerticalDistanceKey, pfnc::kVerticalDistanceTypeKey,
                                         pfnc::kVerticalBetweenKey, mVertical);
    DeclareSetting(pfnc::kIgnorePageBoxKey, pfnc::Value(mIgnorePageBox));
    DeclareSetting(pfnc::kMoveToCornerKey, pfnc::Value(mMoveObjectsToCorner));
    DeclareSetting(pfnc::kClearAfterPasteKey, pfnc::Value(mClearClipboardAfterPaste));
    DeclareSetting(pfnc::kEnsureXObjectKey, pfnc::Value(mEnsurePasteAsXObject));
    DeclareSetting(pfnc::kCenterHorizontalKey, pfnc::Value(mUseCenterForMarginHorizontal));
    DeclareSetting(pfnc::kCenterVerticalKey, pfnc::Value(mUseCenterForMarginVertical));
}

void GOVPasteFromNamedClipboard::PublishValues() {
    // Refreshes mName from the clipboard first, so the stored name and the published one agree
    // after a rename.
    TakeCurrentName();
    SetSetting(pfnc::kNameKey, pfnc::Value(DisplayName()));
    SetSetting(pfnc::kForegroundKey, pfnc::Value(mForeground));
    SetSetting(pfnc::kPageBoxKey, pfnc::Value(mPageBox));
    SetSetting(pfnc::kLeftMarginKey, pfnc::Value(mLeftMargin));
    SetSetting(pfnc::kRightMarginKey, pfnc::Value(mRightMargin));
    SetSetting(pfnc::kBottomMarginKey, pfnc::Value(mBottomMargin));
    SetSetting(pfnc::kTopMarginKey, pfnc::Value(mTopMargin));
    SetSetting(pfnc::kUseIgnoreRegionKey, pfnc::Value(mUseIgnoreRegion));
    SetSetting(pfnc::kIgnoreLeftMarginKey, pfnc::Value(mIgnoreLeftMargin));
    SetSetting(pfnc::kIgnoreRightMarginKey, pfnc::Value(mIgnoreRightMargin));
    SetSetting(pfnc::kIgnoreBottomMarginKey, pfnc::Value(mIgnoreBottomMargin));
    SetSetting(pfnc::kIgnoreTopMarginKey, pfnc::Value(mIgnoreTopMargin));
    SetSetting(pfnc::kRelativeToObjectKey, pfnc::Value(mRelativeToObject));
    SetSetting(pfnc::kRelativeToPageKey, pfnc::Value(mRelativeToPage));
    pfnc::Support::PublishRepeatSettings(
        *this, pfnc::kHorizontalTypeKey, pfnc::kHorizontalNumberKey, pfnc::kHorizontalDistanceKey,
        pfnc::kHorizontalDistanceTypeKey, pfnc::kHorizontalBetweenKey, mHorizontal);
    pfnc::Support::PublishRepeatSettings(*this, pfnc::kVerticalTypeKey, pfnc::kVerticalNumberKey,
                                         pfnc::kVerticalDistanceKey, pfnc::kVerticalDistanceTypeKey,
                                         pfnc::kVerticalBetweenKey, mVertical);
    SetSetting(pfnc::kIgnorePageBoxKey, pfnc::Value(mIgnorePageBox));
    SetSetting(pfnc::kMoveToCornerKey, pfnc::Value(mMoveObjectsToCorner));
    SetSetting(pfnc::kClearAfterPasteKey, pfnc::Value(mClearClipboardAfterPaste));
    SetSetting(pfnc::kEnsureXObjectKey, pfnc::Value(mEnsurePasteAsXObject));
    SetSetting(pfnc::kCenterHorizontalKey, pfnc::Value(mUseCenterForMarginHorizontal));
    SetSetting(pfnc::kCenterVerticalKey, pfnc::Value(mUseCenterForMarginVertical));
}

// The reverse of PublishValues, from the keyed settings back to the members.
void GOVPasteFromNamedClipboard::LoadSettings() {
    // Starts from what is being displayed, so a name setting that can't be read counts as
    // unchanged.
    GString name = DisplayName();
    pfnc::Take(*this, pfnc::kNameKey, name);
    // Only a real edit reaches mName. If mName is empty, the setting holds "<Undefined>"; it
    // equals the display name, and mName stays empty instead of becoming that text.
    if (!(name == DisplayName()) && !(name == GString(pfnc::kUndefinedName)))
        mName = name;
    pfnc::Take(*this, pfnc::kForegroundKey, mForeground);
    pfnc::Take(*this, pfnc::kPageBoxKey, mPageBox);
    pfnc::Take(*this, pfnc::kLeftMarginKey, mLeftMargin);
    pfnc::Take(*this, pfnc::kRightMarginKey, mRightMargin);
    pfnc::Take(*this, pfnc::kBottomMarginKey, mBottomMargin);
    pfnc::Take(*this, pfnc::kTopMarginKey, mTopMargin);
    pfnc::Take(*this, pfnc::kUseIgnoreRegionKey, mUseIgnoreRegion);
    pfnc::Take(*this, pfnc::kIgnoreLeftMarginKey, mIgnoreLeftMargin);
    pfnc::Take(*this, pfnc::kIgnoreRightMarginKey, mIgnoreRightMargin);
    pfnc::Take(*this, pfnc::kIgnoreBottomMarginKey, mIgnoreBottomMargin);
    pfnc::Take(*this, pfnc::kIgnoreTopMarginKey, mIgnoreTopMargin);
    pfnc::Take(*this, pfnc::kRelativeToObjectKey, mRelativeToObject);
    pfnc::Take(*this, pfnc::kRelativeToPageKey, mRelativeToPage);
    pfnc::Support::LoadRepeatSettings(
        *this, pfnc::kHorizontalTypeKey, pfnc::kHorizontalNumberKey, pfnc::kHorizontalDistanceKey,
        pfnc::kHorizontalDistanceTypeKey, pfnc::kHorizontalBetweenKey, mHorizontal);
    pfnc::Support::LoadRepeatSettings(*this, pfnc::kVerticalTypeKey, pfnc::kVerticalNumberKey,
                                      pfnc::kVerticalDistanceKey, pfnc::kVerticalDistanceTypeKey,
                                      pfnc::kVerticalBetweenKey, mVertical);
    pfnc::Take(*this, pfnc::kIgnorePageBoxKey, mIgnorePageBox);
    pfnc::Take(*this, pfnc::kMoveToCornerKey, mMoveObjectsToCorner);
    pfnc::Take(*this, pfnc::kClearAfterPasteKey, mClearClipboardAfterPaste);
    pfnc::Take(*this, pfnc::kEnsureXObjectKey, mEnsurePasteAsXObject);
    pfnc::Take(*this, pfnc::kCenterHorizontalKey, mUseCenterForMarginHorizontal);
    pfnc::Take(*this, pfnc::kCenterVerticalKey, mUseCenterForMarginVertical);
    // Comes last because the name may have changed above; the old id would still lead to the
    // former clipboard entry.
    FindID();
}

void GOVPasteFromNamedClipboard::ConfigurationCreated() {
    GrRecordConfiguration* record = GetRecordConfiguration();
    // The success text names the clipboard by placeholder, and the constant set below supplies the
    // name.
    SetRecordCustomText(record, GBuffer(pfnc::kEnglish), GString(pfnc::kPastedText));
    const GName key("ClipboardName");
    // The value object is created only when a record exists and both it and the key are enabled,
    // so a disabled report costs no allocation.
    if (record && IsRecordEnabled(record) && IsKeyEnabled(record, key))
        SetRecordConstant(record, key, new GrValueString(mName));
    const int32_t mode = GetReportMode();
    // Pointers to the members let one loop fill all three. The records and the texts are paired by
    // index, so both arrays must keep the order overlap, margins, region.
    GrRecordConfiguration** records[] = {&mOverlapRecord, &mMarginsRecord, &mRegionRecord};
    const char* const texts[] = {pfnc::kOverlapText, pfnc::kMarginsText, pfnc::kRegionText};
    for (int32_t i = 0; i < 3; ++i) {
        *records[i] = CreateRecordConfiguration(mode, pfnc::kFailureCategory);
        // Creation can yield null, and then there is no record to give a text to.
        if (*records[i])
            SetRecordCustomText(*records[i], GBuffer(pfnc::kEnglish), GString(texts[i]));
    }
}

// Prepares the clone strategy for this document before its pages are visited. Assigning a new one
// destroys that of the document before, so pages don't use a strategy made for another document.
// It returns 0 because nothing is added at this stage.
int32_t GOVPasteFromNamedClipboard::AddOnVisitDocument(GODocument* document, AddedObjects&) {
    if (document != nullptr)
        mCloneStrategy = std::make_unique<GOCloneStrategyShallow>(document->GetPDFDoc());
    return 0;
}

// Runs in fixed stages: fetch the objects, check the margins, build the regions, place the
// objects, report. It returns kAdded only when placing succeeds; each early return gives 0.
int32_t GOVPasteFromNamedClipboard::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    GONamedClipboard* clipboard = mClipboard.Get();
    // These cases add nothing and log nothing; an unresolved name is what Validate reports.
    if (page == nullptr || clipboard == nullptr || mID == 0)
        return 0;
    // Covers a page visit that was not preceded by a visit of its document. A strategy that
    // already exists is kept.
    if (!mCloneStrategy && page->GetDocument() != nullptr)
        mCloneStrategy = std::make_unique<GOCloneStrategyShallow>(page->GetDocument()->GetPDFDoc());
    if (!mCloneStrategy)
        return 0;
    GONamedClipboard::ObjectList objects;
    // As an XObject the clipboard content arrives as at most one object; otherwise as a list of
    // its objects. The code below handles both the same way through the list.
    if (mEnsurePasteAsXObject) {
        std::unique_ptr<GOXObject> xobject;
        clipboard->GetAsXObject(xobject, mID, *mCloneStrategy);
        if (xobject)
            objects.emplace_back(std::move(xobject));
    } else {
        clipboard->GetObjects(objects, mID, *mCloneStrategy);
    }
    if (objects.empty())
        return 0;
    if (mClearClipboardAfterPaste) {
        GONamedClipboard::ObjectList none;
        clipboard->Store(none, mID);
    }
    // Both boxes are taken in the page matrix space, so the regions built from them share one
    // coordinate system.
    const GRectBase<double> box = page->GetBox(mPageBox, true, GOPage::kPageMatrixSpace);
    const GRectBase<double> ignoreBox =
        page->GetBox(mIgnorePageBox, true, GOPage::kPageMatrixSpace);
    // Margins that exactly fill the box pass and leave a region of no width or height; only a
    // larger sum fails. A box 200 wide with margins of 120 and 100 is rejected, since 200 < 220.
    if (pfnc::WidthOf(box) < mLeftMargin + mRightMargin ||
        pfnc::HeightOf(box) < mBottomMargin + mTopMargin) {
        AddInstance(mMarginsRecord);
        return 0;
    }
    // The ignore margins matter only when the ignore region is in use, so unused values can't make
    // the paste fail. Both tests report the same record.
    if (mUseIgnoreRegion && (pfnc::WidthOf(ignoreBox) < mIgnoreLeftMargin + mIgnoreRightMargin ||
                             pfnc::HeightOf(ignoreBox) < mIgnoreBottomMargin + mIgnoreTopMargin)) {
        AddInstance(mMarginsRecord);
        return 0;
    }
    // Moves each edge inwards by its margin. A box of 0,0,600,800 with left 20, right 30, bottom
    // 40 and top 50 gives 20,40,570,750.
    GRectBase<double> region(box.mX0 + mLeftMargin, box.mY0 + mBottomMargin, box.mX1 - mRightMargin,
                             box.mY1 - mTopMargin);
    // Stays all zero when unused; mUseIgnoreRegion is passed along with it, so the placing code
    // can tell that apart from a real region.
    GRectBase<double> ignoreRegion(0, 0, 0, 0);
    if (mUseIgnoreRegion)
        ignoreRegion = GRectBase<double>(
            ignoreBox.mX0 + mIgnoreLeftMargin, ignoreBox.mY0 + mIgnoreBottomMargin,
            ignoreBox.mX1 - mIgnoreRightMargin, ignoreBox.mY1 - mIgnoreTopMargin);
    // Plain pointers for the placing call. The unique pointers in objects keep ownership, so this
    // table is valid only while that list lives, which is until this method returns.
    GTable<GOContentObject*> taken;
    for (const std::unique_ptr<GOContentObject>& object : objects)
        taken.Append(object.get());
    if (mUseCenterForMarginHorizontal || mUseCenterForMarginVertical) {
        GRectBase<double> bounds(0, 0, 0, 0);
        // Writes through the pointer into bounds, which collects the extent of the whole list as
        // each object is processed in turn.
        GOVGetClippedBoundingBox measure(false, false, &bounds);
        for (const std::unique_ptr<GOContentObject>& object : objects)
            object->Process(measure);
        if (mUseCenterForMarginHorizontal) {
            // Half the width of the pasted objects, whatever their position: bounds from 10 to 50
            // give 30 - 10 = 20.
            const double h = (bounds.mX0 + bounds.mX1) / 2 - bounds.mX0;
            region.mX0 = region.mX0 + mLeftMargin - h;
            region.mX1 = region.mX1 - mRightMargin + h;
        }
        if (mUseCenterForMarginVertical) {
            // The same for the height, on its own flag, so one direction can be centred without
            // the other.
            const double v = (bounds.mY0 + bounds.mY1) / 2 - bounds.mY0;
            region.mY0 = region.mY0 + mBottomMargin - v;
            region.mY1 = region.mY1 - mTopMargin + v;
        }
    }
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    GTable<GOContentObject*> placed;
    // Placing reports its outcome through placed and status; the switch below decides on status
    // alone.
    int32_t status = pfnc::Support::kPlaced;
    GOVPlaceGraphicElements::PlaceGraphicElements(
        *page, taken, pageMatrix, region, mUseIgnoreRegion, ignoreRegion, mForeground, mHorizontal,
        mVertical, mMoveObjectsToCorner, mRelativeToObject, mRelativeToPage, placed, status);
    // Done before the status is looked at, so the caller learns of each object in placed even when
    // a failure is reported.
    for (int32_t i = 0; i < placed.GetCount(); ++i)
        added.Append(placed[i]);
    // Success logs the visitor's own record, with the clipboard name in its text. An overlap has
    // its own failure record, and any other status is reported as a region that is too small.
    switch (status) {
    case pfnc::Support::kPlaced:
        AddOwnInstance();
        return kAdded;
    case pfnc::Support::kCopiesOverlap:
        AddInstance(mOverlapRecord);
        return 0;
    default:
        AddInstance(mRegionRecord);
        return 0;
    }
}

// The signature is the one the creator table in GOVMarksVisitors expects; the registration
// argument itself isn't used.
void CreatePasteFromNamedClipboard(GOVisitorRegistration&) {
    Register(new GOVPasteFromNamedClipboard());
}
