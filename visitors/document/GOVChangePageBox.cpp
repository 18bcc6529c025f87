/*
 * Computes a new box for a page, stores it and, if asked, moves or scales the content after it. In
 * per-page mode the type chooses between a given rectangle, a resize, another box and the bounds
 * of the selection. In the largest and smallest modes ChangeDocument measures the size that
 * ChangePage then applies, so it has to run before the pages. ChangePage works through BoxOf,
 * NewBox, Differs, SetBox and MoveContent in that order. PublishValues copies members out to the
 * named settings and LoadSettings copies them back.
 */
#include "visitors/document/GOVChangePageBox.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GCoordinateLimit.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace changepagebox {

const int32_t kVersion = 7;
const uint32_t kChangePageBoxFlags = 0x4020;
const int32_t kChangePageBoxPageKind = 3;
const int32_t kChangePageBoxPageContentKind = 6;
const int32_t kChangePageBoxSoftMaskContentKind = 10;
// The id of a per-page prototype is this number plus its box type. ConfigurationCreated subtracts
// it again to find the box, so both uses have to stay in step.
const int32_t kFirstPerPageID = 1043;
const int32_t kLargestID = 3115;
const int32_t kSmallestID = 3116;
const int32_t kNameMessage = 410120;
const int32_t kBoxWordBase = 410122;
const int32_t kResizeDescription = 410122;
const int32_t kResizeByDescription = 410631;
const int32_t kOtherBoxDescription = 410121;
const int32_t kSelectionDescription = 410670;
const int32_t kLargestName = 492200;
const int32_t kLargestDescription = 492201;
const int32_t kSmallestName = 492210;
const int32_t kSmallestDescription = 492211;
const int32_t kSelectionMessage = 4309570;
const int32_t kResizedByMessage = 4310015;
const int32_t kResizedToMessage = 4310016;
const int32_t kChangedMessage = 4308200;
const int32_t kFailureMessage = 4308204;
const int32_t kChangePageBoxBoxNameBase = 4308604;
const int32_t kAnticipatedFailureCategory = 15;
const int32_t kShrinkToFitID = 1054;
const int32_t kMoveContentID = 1056;
// Serves to compare page sizes in ChangeDocument and to recognise empty bounds. Whether a page is
// rewritten is decided with the precision setting instead.
const double kTolerance = 1.6e-5;
// Anchors that count as the same position.
const double kAnchorTolerance = 1.0;

// PublishDefaults, PublishValues and LoadSettings share these keys, so a new setting needs its key
// in all three. They are objects with static lifetime; a visitor constructed during the static
// initialisation of another source file could find them not yet built.
const GBuffer kTypeKey("Type");
const GBuffer kChangePageBoxBoxTypeKey("PageBoxType");
const GBuffer kBoxToTypeKey("PageBoxToType");
const GBuffer kLeftRectKey("LeftNewPageBoxRect");
const GBuffer kBottomRectKey("BottomNewPageBoxRect");
const GBuffer kRightRectKey("RightNewPageBoxRect");
const GBuffer kTopRectKey("TopNewPageBoxRect");
const GBuffer kTransformTypeKey("TransformType");
const GBuffer kMirrorKey("MirrorMargins");
const GBuffer kClipKey("JustClipTheBox");
const GBuffer kLeftAroundKey("LeftAround");
const GBuffer kRightAroundKey("RightAround");
const GBuffer kTopAroundKey("TopAround");
const GBuffer kBottomAroundKey("BottomAround");
const GBuffer kChangePageBoxPrecisionKey("Precision");
const GBuffer kAddMissingKey("AddMissingBox");
const GBuffer kIgnoreUserUnitKey("IgnoreUserUnit");
const GBuffer kOnlyIfPagesDifferKey("OnlyIfPagesDiffer");
const GBuffer kLeftResizeKey("LeftResize");
const GBuffer kRightResizeKey("RightResize");
const GBuffer kTopResizeKey("TopResize");
const GBuffer kBottomResizeKey("BottomResize");

// The argument's type becomes the type of the setting. Readers ask for an exact type: DoubleOrZero
// would give 0 for an edge stored as an integer, so edges have to be passed as double.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// A double setting; another type gives 0.
double DoubleOrZero(const GOVisitorBase& visitor, const GBuffer& key) {
    const double* v = GetValueAs<double>(visitor.GetSetting(key).Get());
    return v ? *v : 0;
}

// The anchor of a transform type: the centre, or the corner it names.
GPositionSupport::Position AnchorOf(int32_t transformType) {
    switch (transformType) {
    case GOVChangePageBox::kUpperLeft:
        return GPositionSupport::kTopLeft;
    case GOVChangePageBox::kUpperRight:
        return GPositionSupport::kTopRight;
    case GOVChangePageBox::kLowerLeft:
        return GPositionSupport::kBottomLeft;
    case GOVChangePageBox::kLowerRight:
        return GPositionSupport::kBottomRight;
    default:
        // Also reached by the transform types that name no corner, so an aligned rectangle is
        // centred when no transform is chosen.
        return GPositionSupport::kCentre;
    }
}

bool IsWiderThanTall(const GRectBase<double>& r) {
    // Strictly wider: a square counts as portrait. That makes no difference to the forms below,
    // since exchanging equal sides gives the same square.
    return r.mX1 - r.mX0 > r.mY1 - r.mY0;
}

// The lower-left corner kept, width and height exchanged when the form asks for it.
GRectBase<double> Exchanged(const GRectBase<double>& r) {
    // For example 10 20 110 70, which is 100 wide and 50 high, becomes 10 20 60 120.
    return GRectBase<double>(r.mX0, r.mY0, r.mX0 + (r.mY1 - r.mY0), r.mY0 + (r.mX1 - r.mX0));
}

GRectBase<double> PortraitForm(const GRectBase<double>& r) {
    return IsWiderThanTall(r) ? Exchanged(r) : r;
}

GRectBase<double> LandscapeForm(const GRectBase<double>& r) {
    return IsWiderThanTall(r) ? r : Exchanged(r);
}

// The rectangle oriented like the reference and moved so that its anchor falls on the
// reference's.
GRectBase<double> AlignedOn(const GRectBase<double>& rect, const GRectBase<double>& reference,
                            int32_t transformType) {
    // Orientation is settled before the anchors are taken, since exchanging the sides moves every
    // anchor but the lower-left one. Centred on 0 0 300 400, the rectangle 0 0 200 100 first
    // becomes 0 0 100 200; its centre moves from 50,100 to 150,200, which gives 100 100 200 300.
    // Only the size of the incoming rectangle matters, not its position.
    GRectBase<double> r = IsWiderThanTall(reference) ? LandscapeForm(rect) : PortraitForm(rect);
    const GPositionSupport::Position anchor = AnchorOf(transformType);
    const GPointBase<double> from = GetRotatedAnchorPoint(r, anchor, 0);
    const GPointBase<double> to = GetRotatedAnchorPoint(reference, anchor, 0);
    const double dx = to.mX - from.mX;
    const double dy = to.mY - from.mY;
    return GRectBase<double>(r.mX0 + dx, r.mY0 + dy, r.mX1 + dx, r.mY1 + dy);
}

bool IsZeroRect(const GRectBase<double>& r) {
    return std::fabs(r.mX0) <= kTolerance && std::fabs(r.mY0) <= kTolerance &&
           std::fabs(r.mX1) <= kTolerance && std::fabs(r.mY1) <= kTolerance;
}

// A message id of a text numbered from base by a stored value; false when a hostile value would
// take it out of the id range.
bool TextOf(int32_t base, int32_t offset, int32_t& out) {
    // The sum is made in 64 bits because it could overflow 32: 410122 plus 2147483647 is
    // 2147893769, which is rejected. On false, out is left as it was, so callers use it only after
    // true.
    const int64_t id = int64_t(base) + int64_t(offset);
    if (id < 0 || id > INT32_MAX)
        return false;
    out = int32_t(id);
    return true;
}

// The range test keeps a stored box type outside the known boxes from looking up some unrelated
// text; such a type yields an empty word.
void BoxWord(int32_t boxType, GString& out) {
    int32_t id = 0;
    if (boxType >= GOPage::kMediaBox && boxType <= GOPage::kBleedBox &&
        TextOf(kBoxWordBase, boxType, id))
        LookupLocalizedString(id, out);
    else
        out = GString();
}

} // namespace changepagebox

// Builds the largest and smallest prototypes. The rectangle starts as zeros and means nothing
// until ChangeDocument has measured the pages. Take care with the trailing flags: here
// ignoreUserUnit comes before adjust, in the per-page constructor it comes after.
GOVChangePageBox::GOVChangePageBox(int32_t mode, int32_t boxType, int32_t transformType,
                                   double precision, bool addMissingBox, bool ignoreUserUnit,
                                   bool adjust)
    : mMode(mode), mType(kGivenRect), mBoxType(boxType), mBoxToType(GOPage::kMediaBox),
      mRect(0, 0, 0, 0), mTransformType(transformType), mMirror(false), mClip(false),
      mPrecision(precision), mAddMissing(addMissingBox), mIgnoreUserUnit(ignoreUserUnit),
      mAdjust(adjust), mAlign(false) {
    SetDefaults();
    SetID(mode == kSmallest ? changepagebox::kSmallestID : changepagebox::kLargestID);
    PublishDefaults();
}

GOVChangePageBox::GOVChangePageBox(int32_t boxType, const GRectBase<double>& rect,
                                   int32_t transformType, bool mirrorMargins, double precision,
                                   bool addMissingBox, bool adjust, bool ignoreUserUnit, bool align)
    : mMode(kPerPage), mType(kGivenRect), mBoxType(boxType), mBoxToType(GOPage::kMediaBox),
      mRect(rect), mTransformType(transformType), mMirror(mirrorMargins), mClip(false),
      mPrecision(precision), mAddMissing(addMissingBox), mIgnoreUserUnit(ignoreUserUnit),
      mAdjust(adjust), mAlign(align) {
    // SetDefaults has to come before PublishDefaults, which declares the margins, resize distances
    // and pages-differ flag that only SetDefaults initialises.
    SetDefaults();
    SetID(changepagebox::kFirstPerPageID + boxType);
    PublishDefaults();
}

// The failure record is not taken over: it was created for the other visitor's configuration, and
// the copy gets its own in ConfigurationCreated. Until then the pointer is null and ChangePage
// skips it. A member added to the class has to be added to this list too, or clones lose it.
GOVChangePageBox::GOVChangePageBox(const GOVChangePageBox& other)
    : GOVDefaultChange(other), mMode(other.mMode), mType(other.mType), mBoxType(other.mBoxType),
      mBoxToType(other.mBoxToType), mRect(other.mRect), mTransformType(other.mTransformType),
      mMirror(other.mMirror), mClip(other.mClip), mLeftAround(other.mLeftAround),
      mRightAround(other.mRightAround), mTopAround(other.mTopAround),
      mBottomAround(other.mBottomAround), mPrecision(other.mPrecision),
      mAddMissing(other.mAddMissing), mIgnoreUserUnit(other.mIgnoreUserUnit),
      mOnlyIfPagesDiffer(other.mOnlyIfPagesDiffer), mLeftResize(other.mLeftResize),
      mRightResize(other.mRightResize), mTopResize(other.mTopResize),
      mBottomResize(other.mBottomResize), mAdjust(other.mAdjust), mAlign(other.mAlign),
      mPagesDiffer(other.mPagesDiffer), mFailure(nullptr) {}

GOVChangePageBox::~GOVChangePageBox() = default;

// Sets what both constructors have in common and leaves alone the members they take as arguments.
void GOVChangePageBox::SetDefaults() {
    using namespace changepagebox;
    mStrategy.RemoveKinds(GOObjectKindSet(kChangePageBoxPageContentKind) |
                          GOObjectKindSet(kChangePageBoxSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kChangePageBoxPageKind));
    SetFlags(kChangePageBoxFlags);
    mOnlyIfPagesDiffer = false;
    mLeftAround = mRightAround = mTopAround = mBottomAround = 0;
    mLeftResize = mRightResize = mTopResize = mBottomResize = 0;
    // True from the start, so that pages are changed when ChangeDocument makes no comparison.
    mPagesDiffer = true;
    mFailure = nullptr;
}

// The order is left, top, right, bottom, unlike the rectangles, which run left, bottom, right,
// top.
void GOVChangePageBox::GetResize(double& left, double& top, double& right, double& bottom) const {
    left = mLeftResize;
    top = mTopResize;
    right = mRightResize;
    bottom = mBottomResize;
}

GOVisitorBase* GOVChangePageBox::Clone() const {
    return new GOVChangePageBox(*this);
}

int32_t GOVChangePageBox::GetVersion() const {
    return changepagebox::kVersion;
}

void GOVChangePageBox::GetName(GString& out) const {
    using namespace changepagebox;
    // The largest and smallest modes have complete names of their own; only the per-page name has
    // a place for the box word.
    if (mMode == kLargest || mMode == kSmallest) {
        LookupLocalizedString(mMode == kLargest ? kLargestName : kSmallestName, out);
        return;
    }
    LookupLocalizedString(kNameMessage, out);
    GString word;
    BoxWord(mBoxType, word);
    out.ReplaceArgs(word);
}

void GOVChangePageBox::GetDescription(GString& out) const {
    using namespace changepagebox;
    if (mMode == kLargest || mMode == kSmallest) {
        LookupLocalizedString(mMode == kLargest ? kLargestDescription : kSmallestDescription, out);
        return;
    }
    GString word;
    BoxWord(mBoxType, word);
    switch (mType) {
    case kResize: {
        LookupLocalizedString(kResizeByDescription, out);
        // The four strings have to outlive the ReplaceArgs call, because the argument table holds
        // pointers to them and not copies.
        const GString left = FormatLength(mLeftResize, 2);
        const GString top = FormatLength(mTopResize, 2);
        const GString right = FormatLength(mRightResize, 2);
        const GString bottom = FormatLength(mBottomResize, 2);
        GTable<const GString*> args;
        // The cast gives the elements one common type: word is not const while the lengths are,
        // and the list would not compile otherwise. The order of the elements is the order of the
        // arguments in the text.
        for (const GString* arg :
             {static_cast<const GString*>(&word), &left, &top, &right, &bottom})
            args.Append(arg);
        out.ReplaceArgs(args);
        break;
    }
    case kOtherBox: {
        LookupLocalizedString(kOtherBoxDescription, out);
        GString other;
        BoxWord(mBoxToType, other);
        // Only the word for the other box is put in lower case, and only for Dutch; the word for
        // the changed box stays as looked up.
        if (GetCurrentLanguage() == GString("nlNL"))
            other.ToLower();
        out.ReplaceArgs(word, other);
        break;
    }
    case kSelection:
        LookupLocalizedString(kSelectionDescription, out);
        out.ReplaceArgs(word);
        break;
    default:
        LookupLocalizedString(kResizeDescription, out);
        out.ReplaceArgs(word);
        break;
    }
}

// Most types run as a single clone. The selection type is wrapped in operators, because the
// selection it measures consists of objects while the change itself is applied to pages.
void GOVChangePageBox::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // Ownership is released only after Append has returned, so an entry is still deleted if
    // appending throws.
    auto append = [&runList](std::unique_ptr<GOVisitorBase> entry) {
        runList.Append(entry.get());
        entry.release();
    };
    if (mType != kSelection) {
        append(std::unique_ptr<GOVisitorBase>(Clone()));
        return;
    }
    // The order of these entries is significant: the top selection is duplicated, the page
    // selector's entries follow, both are combined with or, the change runs on the result and the
    // top is removed at the end.
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kDuplicateTop));
    GOVSelectPageIfObjSel(true).ExpandInto(runList);
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kOr));
    append(std::unique_ptr<GOVisitorBase>(Clone()));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
}

// Picks the version from the features in use, not simply the newest, so a plain configuration
// keeps a low number. Later tests override earlier ones: a resize of 10 on both sides with the
// user unit ignored gives 2, the same with 10 left and 12 right gives 6, and alignment makes
// either of them 7.
int32_t GOVChangePageBox::StoredVersion() const {
    int32_t version = mOnlyIfPagesDiffer ? 5 : mType == kSelection ? 4 : !mIgnoreUserUnit ? 3 : 2;
    if (mMode == kPerPage && mType == kResize &&
        (mLeftResize != mRightResize || mTopResize != mBottomResize))
        version = 6;
    if (mAlign)
        version = 7;
    return version;
}

void GOVChangePageBox::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    // The mode is not part of the record; it comes from the prototype whose settings are being
    // read or written.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kTypeTag, mType);
    record.WriteLong(kBoxTypeTag, mBoxType);
    record.WriteLong(kBoxToTypeTag, mBoxToType);
    record.WriteRect(kRectTag, mRect);
    record.WriteLong(kTransformTypeTag, mTransformType);
    record.WriteBool(kMirrorTag, mMirror);
    record.WriteBool(kClipTag, mClip);
    record.WriteDouble(kLeftAroundTag, mLeftAround);
    record.WriteDouble(kRightAroundTag, mRightAround);
    record.WriteDouble(kTopAroundTag, mTopAround);
    record.WriteDouble(kBottomAroundTag, mBottomAround);
    record.WriteDouble(kPrecisionTag, mPrecision);
    record.WriteBool(kAddMissingTag, mAddMissing);
    record.WriteBool(kIgnoreUserUnitTag, mIgnoreUserUnit);
    record.WriteBool(kAdjustTag, mAdjust);
    record.WriteBool(kOnlyIfPagesDifferTag, mOnlyIfPagesDiffer);
    // Before version 6 a resize is one horizontal and one vertical distance. StoredVersion gives 6
    // or more when the sides of a per-page resize differ, so left and top are enough here.
    if (version < 6) {
        record.WriteDoublePair(kResizePairTag, mLeftResize, mTopResize);
    } else {
        record.WriteDouble(kLeftResizeTag, mLeftResize);
        record.WriteDouble(kTopResizeTag, mTopResize);
        record.WriteDouble(kRightResizeTag, mRightResize);
        record.WriteDouble(kBottomResizeTag, mBottomResize);
    }
    if (version == 7)
        record.WriteBool(kAlignTag, mAlign);
}

// Accepts records of versions 1 to 7 and ends by publishing the members, so the named settings
// agree with what was read.
bool GOVChangePageBox::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    mOnlyIfPagesDiffer = false;
    // An unknown version is not an error: the current members stay, apart from the pages-differ
    // flag already cleared above, and are published as they are.
    if (version < 1 || version > 7) {
        PublishValues();
        return true;
    }
    record.ReadLong(kTypeTag, mType);
    record.ReadLong(kBoxTypeTag, mBoxType);
    record.ReadLong(kBoxToTypeTag, mBoxToType);
    record.ReadRect(kRectTag, mRect);
    if (version < 6) {
        double horizontal = 0;
        double vertical = 0;
        if (record.ReadDoublePair(kResizePairTag, horizontal, vertical)) {
            // The older pair is spread over both sides: 10 and 5 become 10 left and right, 5 top
            // and bottom.
            mLeftResize = mRightResize = horizontal;
            mTopResize = mBottomResize = vertical;
        }
    } else {
        record.ReadDouble(kLeftResizeTag, mLeftResize);
        record.ReadDouble(kTopResizeTag, mTopResize);
        record.ReadDouble(kRightResizeTag, mRightResize);
        record.ReadDouble(kBottomResizeTag, mBottomResize);
    }
    // Reset first, so that an earlier value does not survive when the record supplies none.
    mTransformType = 0;
    record.ReadLong(kTransformTypeTag, mTransformType);
    // Version 1 has none of these entries, so they get fixed values here. Adjust becomes true,
    // whereas the registered prototypes start with false.
    if (version == 1) {
        mMirror = false;
        mClip = false;
        mPrecision = 0.1;
        mLeftAround = mRightAround = mTopAround = mBottomAround = 0;
        mAddMissing = true;
        mIgnoreUserUnit = true;
        mAdjust = true;
    } else {
        record.ReadBool(kMirrorTag, mMirror);
        record.ReadBool(kClipTag, mClip);
        record.ReadDouble(kLeftAroundTag, mLeftAround);
        record.ReadDouble(kRightAroundTag, mRightAround);
        record.ReadDouble(kTopAroundTag, mTopAround);
        record.ReadDouble(kBottomAroundTag, mBottomAround);
        record.ReadDouble(kPrecisionTag, mPrecision);
        record.ReadBool(kAddMissingTag, mAddMissing);
        // Set before the read as the value for a record without this entry; adjust below is
        // treated the same way.
        mIgnoreUserUnit = true;
        record.ReadBool(kIgnoreUserUnitTag, mIgnoreUserUnit);
        mAdjust = true;
        record.ReadBool(kAdjustTag, mAdjust);
    }
    if (version >= 5)
        record.ReadBool(kOnlyIfPagesDifferTag, mOnlyIfPagesDiffer);
    if (version == 7)
        record.ReadBool(kAlignTag, mAlign);
    PublishValues();
    return true;
}

// Declares the settings, and so has to run once before PublishValues sets them. Adjust and align
// have no named setting; they come only from the constructors and the record.
void GOVChangePageBox::PublishDefaults() {
    using namespace changepagebox;
    DeclareSetting(kTypeKey, Value<int32_t>(mType));
    // Box types are published under the page box type and not as plain integers, which is what
    // LoadBoxType is used for when they are read back.
    DeclareSetting(kChangePageBoxBoxTypeKey, Value(GOPage::PageBoxType(mBoxType)));
    DeclareSetting(kBoxToTypeKey, Value(GOPage::PageBoxType(mBoxToType)));
    DeclareSetting(kLeftRectKey, Value(mRect.mX0));
    DeclareSetting(kBottomRectKey, Value(mRect.mY0));
    DeclareSetting(kRightRectKey, Value(mRect.mX1));
    DeclareSetting(kTopRectKey, Value(mRect.mY1));
    DeclareSetting(kTransformTypeKey, Value<int32_t>(mTransformType));
    DeclareSetting(kMirrorKey, Value(mMirror));
    DeclareSetting(kClipKey, Value(mClip));
    DeclareSetting(kLeftAroundKey, Value(mLeftAround));
    DeclareSetting(kRightAroundKey, Value(mRightAround));
    DeclareSetting(kTopAroundKey, Value(mTopAround));
    DeclareSetting(kBottomAroundKey, Value(mBottomAround));
    DeclareSetting(kChangePageBoxPrecisionKey, Value(mPrecision));
    DeclareSetting(kAddMissingKey, Value(mAddMissing));
    DeclareSetting(kIgnoreUserUnitKey, Value(mIgnoreUserUnit));
    DeclareSetting(kOnlyIfPagesDifferKey, Value(mOnlyIfPagesDiffer));
    DeclareSetting(kLeftResizeKey, Value(mLeftResize));
    DeclareSetting(kRightResizeKey, Value(mRightResize));
    DeclareSetting(kTopResizeKey, Value(mTopResize));
    DeclareSetting(kBottomResizeKey, Value(mBottomResize));
}

// Has to list the same keys with the same value types as PublishDefaults, or LoadSettings would
// find values it cannot read.
void GOVChangePageBox::PublishValues() {
    using namespace changepagebox;
    SetSetting(kTypeKey, Value<int32_t>(mType));
    SetSetting(kChangePageBoxBoxTypeKey, Value(GOPage::PageBoxType(mBoxType)));
    SetSetting(kBoxToTypeKey, Value(GOPage::PageBoxType(mBoxToType)));
    SetSetting(kLeftRectKey, Value(mRect.mX0));
    SetSetting(kBottomRectKey, Value(mRect.mY0));
    SetSetting(kRightRectKey, Value(mRect.mX1));
    SetSetting(kTopRectKey, Value(mRect.mY1));
    SetSetting(kTransformTypeKey, Value<int32_t>(mTransformType));
    SetSetting(kMirrorKey, Value(mMirror));
    SetSetting(kClipKey, Value(mClip));
    SetSetting(kLeftAroundKey, Value(mLeftAround));
    SetSetting(kRightAroundKey, Value(mRightAround));
    SetSetting(kTopAroundKey, Value(mTopAround));
    SetSetting(kBottomAroundKey, Value(mBottomAround));
    SetSetting(kChangePageBoxPrecisionKey, Value(mPrecision));
    SetSetting(kAddMissingKey, Value(mAddMissing));
    SetSetting(kIgnoreUserUnitKey, Value(mIgnoreUserUnit));
    SetSetting(kOnlyIfPagesDifferKey, Value(mOnlyIfPagesDiffer));
    SetSetting(kLeftResizeKey, Value(mLeftResize));
    SetSetting(kRightResizeKey, Value(mRightResize));
    SetSetting(kTopResizeKey, Value(mTopResize));
    SetSetting(kBottomResizeKey, Value(mBottomResize));
}

// The way back from named settings to members, needed after SetSetting for a changed value to take
// effect. Adjust and align keep their present values.
void GOVChangePageBox::LoadSettings() {
    using namespace changepagebox;
    pageboxselect::LoadLongOrZero(*this, kTypeKey, mType);
    pageboxselect::LoadBoxType(*this, kChangePageBoxBoxTypeKey, mBoxType);
    pageboxselect::LoadBoxType(*this, kBoxToTypeKey, mBoxToType);
    const double left = DoubleOrZero(*this, kLeftRectKey);
    const double bottom = DoubleOrZero(*this, kBottomRectKey);
    const double right = DoubleOrZero(*this, kRightRectKey);
    const double top = DoubleOrZero(*this, kTopRectKey);
    // Edges may arrive in either order: left 600 and right 0 give a rectangle from 0 to 600.
    // Without this the width would be negative, and the orientation test and the alignment would
    // go wrong.
    mRect = GRectBase<double>(std::min(left, right), std::min(bottom, top), std::max(left, right),
                              std::max(bottom, top));
    pageboxselect::LoadLongOrZero(*this, kTransformTypeKey, mTransformType);
    pageboxselect::LoadBool(*this, kMirrorKey, mMirror);
    pageboxselect::LoadBool(*this, kClipKey, mClip);
    pageboxselect::LoadDouble(*this, kLeftAroundKey, mLeftAround);
    pageboxselect::LoadDouble(*this, kRightAroundKey, mRightAround);
    pageboxselect::LoadDouble(*this, kTopAroundKey, mTopAround);
    pageboxselect::LoadDouble(*this, kBottomAroundKey, mBottomAround);
    pageboxselect::LoadDouble(*this, kChangePageBoxPrecisionKey, mPrecision);
    pageboxselect::LoadBool(*this, kAddMissingKey, mAddMissing);
    pageboxselect::LoadBool(*this, kIgnoreUserUnitKey, mIgnoreUserUnit);
    pageboxselect::LoadBool(*this, kOnlyIfPagesDifferKey, mOnlyIfPagesDiffer);
    pageboxselect::LoadDouble(*this, kLeftResizeKey, mLeftResize);
    pageboxselect::LoadDouble(*this, kRightResizeKey, mRightResize);
    pageboxselect::LoadDouble(*this, kTopResizeKey, mTopResize);
    pageboxselect::LoadDouble(*this, kBottomResizeKey, mBottomResize);
}

// Chooses the report message by mode and type and sets up a second record, used when a new box
// cannot be stored.
void GOVChangePageBox::ConfigurationCreated() {
    using namespace changepagebox;
    const bool perPage = mMode == kPerPage;
    int32_t message = kChangedMessage;
    if (perPage && mType == kSelection)
        message = kSelectionMessage;
    else if (perPage && mType == kResize)
        message = kResizedByMessage;
    else if (perPage && mType == kOtherBox)
        message = kResizedToMessage;
    SetMessage(message);
    // The per-page prototypes name the box of their id, the others the box they change.
    const int32_t box = perPage ? GetID() - kFirstPerPageID : mBoxType;
    int32_t text = 0;
    if (TextOf(kChangePageBoxBoxNameBase, box, text))
        LogOwnStringIDNoInstance(GName("BoxType"), text);
    // Takes the severity of the visitor itself. The result may be null, and for that reason it is
    // tested here and again in ChangePage.
    mFailure = CreateRecordConfiguration(GetSeverity(), kAnticipatedFailureCategory);
    if (mFailure) {
        SetRecordMessage(mFailure, kFailureMessage);
        if (TextOf(kChangePageBoxBoxNameBase, mBoxType, text))
            LogStringIDInRecord(mFailure, GName("BoxType"), text);
    }
}

// Gives the box in the space in which the settings are applied: the page's own coordinates when
// the user unit is ignored, otherwise those of the page matrix. With a matrix that doubles
// lengths, 0 0 100 100 comes back as 0 0 200 200. Boxes compared or combined with each other all
// have to come from here or be transformed alike.
GRectBase<double> GOVChangePageBox::BoxOf(const GOPage& page, int32_t boxType, bool clip) const {
    GRectBase<double> box = page.GetBox(boxType, clip, 0);
    if (!mIgnoreUserUnit) {
        GMatrix view;
        page.GetPageMatrix(view);
        box.Transform(view);
    }
    return box;
}

// Only measures, which is why the answer is always 0. It leaves the common size in mRect for the
// largest and smallest modes, and the outcome of the comparison in mPagesDiffer.
int32_t GOVChangePageBox::ChangeDocument(GODocument* document) {
    using namespace changepagebox;
    if (document == nullptr)
        return 0;
    const int32_t count = document->GetPageCount();
    if (count <= 0)
        return 0;
    // Per-page work needs the document only for the pages-differ condition; without it the pages
    // are not walked here.
    if (mMode == kPerPage && !mOnlyIfPagesDiffer)
        return 0;
    // Sizes are compared in portrait form, so pages of 612 by 792 and 792 by 612 count as equal.
    GRectBase<double> running = PortraitForm(BoxOf(*document->GetPage(0), mBoxType, true));
    bool marked = false;
    for (int32_t i = 1; i < count; ++i) {
        const GRectBase<double> box = PortraitForm(BoxOf(*document->GetPage(i), mBoxType, true));
        const double width = box.mX1 - box.mX0;
        const double height = box.mY1 - box.mY0;
        const double runningWidth = running.mX1 - running.mX0;
        const double runningHeight = running.mY1 - running.mY0;
        bool takeWidth = false;
        bool takeHeight = false;
        if (mMode == kPerPage) {
            takeWidth = std::fabs(width - runningWidth) > kTolerance;
            takeHeight = std::fabs(height - runningHeight) > kTolerance;
        } else {
            const bool larger = mMode == kLargest;
            // Width and height are judged separately, so the result need not be the size of an
            // existing page. Pages of 600 by 800 and 500 by 900 give 600 by 900 as largest and 500
            // by 800 as smallest.
            takeWidth = larger ? width > runningWidth : width < runningWidth;
            takeHeight = larger ? height > runningHeight : height < runningHeight;
        }
        if (takeWidth) {
            // Both edges are taken together to keep the width. The horizontal and vertical edges
            // may then stem from different pages, which does no harm, as AlignedOn uses only the
            // size.
            running.mX0 = box.mX0;
            running.mX1 = box.mX1;
        }
        if (takeHeight) {
            running.mY0 = box.mY0;
            running.mY1 = box.mY1;
        }
        marked = marked || takeWidth || takeHeight;
    }
    if (mMode != kPerPage)
        mRect = running;
    // In per-page mode a document with a single page never enters the loop, so with this condition
    // set its page stays unchanged.
    if (mOnlyIfPagesDiffer)
        mPagesDiffer = marked;
    return 0;
}

// Works out the target in the space of BoxOf, without changing the page. The steps build on each
// other: first the basic box, then mirroring, then clipping, then the margins around a selection.
GRectBase<double> GOVChangePageBox::NewBox(GOPage& page, const GRectBase<double>& current) const {
    using namespace changepagebox;
    GRectBase<double> box = current;
    if (mMode == kPerPage) {
        switch (mType) {
        case kGivenRect:
            // Without alignment the rectangle is used exactly as given; with it, only its size
            // counts and the current box determines orientation and position.
            box = mAlign ? AlignedOn(mRect, current, mTransformType) : mRect;
            break;
        case kResize:
            // Positive distances enlarge and negative ones shrink. From 0 0 600 800, left 10,
            // bottom 5, right 20 and top 0 lead to -10 -5 620 800.
            box = GRectBase<double>(current.mX0 - mLeftResize, current.mY0 - mBottomResize,
                                    current.mX1 + mRightResize, current.mY1 + mTopResize);
            break;
        case kOtherBox:
            box = BoxOf(page, mBoxToType, true);
            break;
        case kSelection: {
            GRectBase<double> bounds(0, 0, 0, 0);
            {
                // Lives only for this nested pass over the page, hence the extra block.
                GProgressSection section(0.0);
                GOVGetClippedBoundingBox collector(true, &bounds);
                page.Process(collector);
            }
            // Bounds that are still zero mean the collector found nothing. The page's own box then
            // stands in, in untransformed coordinates because the transform follows below; the
            // result equals the current box.
            if (IsZeroRect(bounds))
                bounds = page.GetBox(mBoxType, true, 0);
            if (!mIgnoreUserUnit) {
                GMatrix view;
                page.GetPageMatrix(view);
                bounds.Transform(view);
            }
            box = bounds;
            break;
        }
        default:
            // An unknown type keeps the current box as the starting point.
            break;
        }
    } else {
        // The rectangle is the one measured by ChangeDocument; it is turned to the orientation of
        // each page, so landscape pages stay landscape.
        box = AlignedOn(mRect, current, mTransformType);
    }
    // Swaps the left and right margins on pages with an odd index. With a media box from 0 to 600
    // and a box from 50 to 500, the new edges are 100 and 550, so margins of 50 and 100 change
    // places and the width remains 450. Both edges are computed before either is assigned, since
    // each depends on the old box.
    if (mMirror && mBoxType != GOPage::kMediaBox && page.GetPageIndex() % 2 == 1) {
        const GRectBase<double> media = BoxOf(page, GOPage::kMediaBox, false);
        const double left = media.mX0 + (media.mX1 - box.mX1);
        const double right = media.mX1 - (box.mX0 - media.mX0);
        box.mX0 = left;
        box.mX1 = right;
    }
    // A box-to type of 0 turns clipping off.
    if (mClip && mBoxToType != 0)
        box.Intersect(BoxOf(page, mBoxToType, true));
    // Margins are added after clipping, so they can reach beyond the box clipped to. They too are
    // skipped when the box-to type is 0.
    if (mMode == kPerPage && mType == kSelection && mBoxToType != 0 &&
        !(mLeftAround == 0 && mRightAround == 0 && mTopAround == 0 && mBottomAround == 0)) {
        box.mX0 -= mLeftAround;
        box.mX1 += mRightAround;
        box.mY0 -= mBottomAround;
        box.mY1 += mTopAround;
    }
    return box;
}

// Decides whether the page is touched at all. With a precision of 0.1, 612.05 against 612 is no
// difference, while 612.5 is one.
bool GOVChangePageBox::Differs(const GOPage& page, const GRectBase<double>& current,
                               const GRectBase<double>& box) const {
    // A missing box is written even if the computed one equals what GetBox reports, because
    // otherwise it would never be added.
    if (mAddMissing && !page.HasBox(mBoxType))
        return true;
    const GOVComparator comparator(GComparatorBase::kNotEqual, GOVComparator::kCoordinatesUnit,
                                   GOVComparator::kTolerance, mPrecision);
    // The largest and smallest modes look at the size alone, so a page that already has it is left
    // where it is. Per-page mode compares all four edges, so a mere shift counts as a change.
    if (mMode != kPerPage)
        return comparator.Compare(box.mX1 - box.mX0, current.mX1 - current.mX0) ||
               comparator.Compare(box.mY1 - box.mY0, current.mY1 - current.mY0);
    return comparator.Compare(box.mX0, current.mX0) || comparator.Compare(box.mY0, current.mY0) ||
           comparator.Compare(box.mX1, current.mX1) || comparator.Compare(box.mY1, current.mY1);
}

// Makes the content follow the box by running another visitor on the page. It has to be called
// after SetBox, since it reads the new box from the page, and with the old box saved beforehand.
// When that visitor cannot be created, the content stays and the new box remains in place.
void GOVChangePageBox::MoveContent(GOPage& page, const GRectBase<double>& oldBox) {
    using namespace changepagebox;
    std::unique_ptr<GOVisitorBase> transform;
    if (mTransformType == kShrinkToFit) {
        transform.reset(CreateVisitor(kShrinkToFitID));
        if (!transform)
            return;
        transform->SetSetting(GBuffer("ReferenceRect"), Value(oldBox));
        transform->SetSetting(GBuffer("PageBoxType"), Value(GOPage::PageBoxType(mBoxType)));
        // The old and new boxes are read without the page matrix, so the helper must not apply the
        // page rotation either.
        transform->SetSetting(GBuffer("UsePageRotation"), Value(false));
    } else if (mTransformType >= kKeepCentred && mTransformType <= kLowerRight) {
        const GRectBase<double> newBox = page.GetBox(mBoxType, true, 0);
        const GPositionSupport::Position anchor = AnchorOf(mTransformType);
        const GPointBase<double> from = GetRotatedAnchorPoint(oldBox, anchor, 0);
        const GPointBase<double> to = GetRotatedAnchorPoint(newBox, anchor, 0);
        // Centring from 0 0 600 800 to 0 0 700 900 moves the centre from 300,400 to 350,450, so
        // the content shifts by 50 in both directions.
        const double dx = to.mX - from.mX;
        const double dy = to.mY - from.mY;
        // Skips the move when both distances are at most 1; if one is larger, both are applied in
        // full. Written as a negation so that distances that are not numbers also end here.
        if (!(std::fabs(dx) > kAnchorTolerance || std::fabs(dy) > kAnchorTolerance))
            return;
        transform.reset(CreateVisitor(kMoveContentID));
        if (!transform)
            return;
        transform->SetSetting(GBuffer("TransformX"), Value(dx));
        transform->SetSetting(GBuffer("TransformY"), Value(dy));
        // The anchors are in the page's own coordinates.
        transform->SetSetting(GBuffer("UsePageRotation"), Value(false));
    } else {
        return;
    }
    // The settings above are only named values until this call copies them into the helper's
    // members, so it has to come before Process.
    transform->LoadSettings();
    GProgressSection section(0.0);
    page.Process(*transform);
}

// Logs what was demanded, in a form that depends on the type: four distances, the name of the
// other box, or the box written. A selection logs nothing. ChangePage has to set mLastBox first.
void GOVChangePageBox::LogDimensions() {
    using namespace changepagebox;
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* own = GetRecordConfiguration();
    const GName key("RequiredDimensions");
    // The largest and smallest modes report like a given rectangle, whatever type is stored.
    const int32_t type = mMode == kPerPage ? mType : kGivenRect;
    if (type == kResize) {
        // The rectangle merely carries four distances here, in the order left, top, right, bottom;
        // it is not a box.
        LogRectInRecord(own, key,
                        GRectBase<double>(mLeftResize, mTopResize, mRightResize, mBottomResize));
    } else if (type == kOtherBox) {
        int32_t text = 0;
        if (TextOf(kChangePageBoxBoxNameBase, mBoxToType, text))
            LogStringID(own, key, text);
    } else if (type != kSelection) {
        LogRectInRecord(own, key, mLastBox);
    }
}

// Changes one page and answers 3, or 0 when it was left alone. All tests come before SetBox, so a
// refused page keeps both its box and its content.
int32_t GOVChangePageBox::ChangePage(GOPage* page) {
    if (page == nullptr || !mPagesDiffer)
        return 0;
    // The same box is read twice on purpose: oldBox in the page's own coordinates for MoveContent,
    // current in the space where the new box is computed and compared.
    const GRectBase<double> oldBox = page->GetBox(mBoxType, true, 0);
    const GRectBase<double> current = BoxOf(*page, mBoxType, true);
    GRectBase<double> box = NewBox(*page, current);
    if (!Differs(*page, current, box))
        return 0;
    // NewBox worked in the space of the page matrix, while SetBox takes the page's own
    // coordinates, so the box is carried back by the inverse. The determinant is tested first
    // because a matrix with a zero determinant has no inverse.
    if (!mIgnoreUserUnit) {
        GMatrix view;
        page->GetPageMatrix(view);
        const double determinant = view.mA * view.mD - view.mB * view.mC;
        if (std::fabs(determinant) >= 1e-30) {
            view.Invert();
            box.Transform(view);
        }
    }
    // Tested after the way back, since it is these coordinates that would be stored. A box beyond
    // the limit is counted in the failure record, if there is one and it is enabled.
    if (!IsWithinCoordinateLimit(box)) {
        if (mFailure && IsRecordEnabled(mFailure))
            AddInstance(mFailure);
        return 0;
    }
    page->SetBox(mBoxType, box, mAdjust);
    MoveContent(*page, oldBox);
    // The box as computed, in the page's own coordinates, kept for LogDimensions.
    mLastBox = box;
    AddOwnInstance();
    LogDimensions();
    return 3;
}

// Registers one per-page prototype for each box from media to bleed, then the largest and smallest
// ones for the media box. All add a missing box, ignore the user unit, compare with a precision of
// 0.1 and leave adjust off.
void CreateChangePageBox(GOVisitorRegistration&) {
    // 612 by 792 points is 8.5 by 11 inches at 72 points to the inch.
    const GRectBase<double> letter(0, 0, 612, 792);
    for (int32_t box = GOPage::kMediaBox; box <= GOPage::kBleedBox; ++box)
        Register(new GOVChangePageBox(box, letter, GOVChangePageBox::kNoTransform, false, 0.1, true,
                                      false, true, false));
    Register(new GOVChangePageBox(GOVChangePageBox::kLargest, GOPage::kMediaBox,
                                  GOVChangePageBox::kNoTransform, 0.1, true, true, false));
    Register(new GOVChangePageBox(GOVChangePageBox::kSmallest, GOPage::kMediaBox,
                                  GOVChangePageBox::kNoTransform, 0.1, true, true, false));
}
