/*
 * Adds a barcode to each visited page and reports success or failure. ExpandInto wraps a clone in
 * selection steps; the clone's PrepareRun moves its colours into the document, and AddOnVisitPage
 * has FillParameters collect the values, with Placement giving the rectangle, before the barcode
 * support builds the object. FinishRun moves the colours out to the scratch document again.
 * Settings exist as members and as published values, which PublishValues and LoadSettings copy in
 * either direction, while WriteSettings and ReadSettings exchange the members with a versioned
 * record.
 */
#include "visitors/marks/GOVAddBarcode.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/editing/GOVChangeGroup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVBarcodeParameters.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/services/GOVVariableTranslator.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {
namespace addbarcode {

const int32_t kNameMessage = 475780;
const int32_t kDescriptionMessage = 475781;
const int32_t kValueRequiredMessage = 475784;
const int32_t kAddedMessage = 4311950;
const int32_t kFailedMessage = 4311951;
const uint32_t kWorkflowFlags = 0x0C01F080;
// The highest version ReadSettings accepts and StoredVersions can append. A new stored field needs
// a higher number here, a condition in StoredVersions and a matching branch in both the writer and
// the reader.
const int32_t kVersion = 4;

// Each key is spelled once here and used by PublishDefaults, PublishValues and LoadSettings, so
// the three cannot drift apart in spelling.
#define AB_KEY(name, text) const GBuffer name(text)
AB_KEY(kTypeKey, "Type");
AB_KEY(kValueKey, "Value");
AB_KEY(kTranslateKey, "TranslateEscapeCharacters");
AB_KEY(kIgnoreCheckDigitsKey, "IgnoreCheckDigits");
AB_KEY(kReductionTypeKey, "ReductionType");
AB_KEY(kReductionAbsoluteKey, "ReductionAbsoluteValue");
AB_KEY(kReductionRelativeKey, "ReductionRelativeValue");
AB_KEY(kFontKey, "Font");
AB_KEY(kFontSizeKey, "FontSize");
AB_KEY(kCreateGroupKey, "CreateGroup");
AB_KEY(kCreateBackgroundKey, "ColorCreateBackground");
AB_KEY(kPositionSizeTypeKey, "PositionSizeType");
AB_KEY(kPositionTypeKey, "PositionType");
AB_KEY(kAbsoluteHorizontalKey, "PositionAbsoluteHorizontal");
AB_KEY(kAbsoluteVerticalKey, "PositionAbsoluteVertical");
AB_KEY(kAlignBarcodeKey, "PositionRelativeAlignBarcode");
AB_KEY(kAlignPageBoxKey, "PositionRelativeAlignPageBox");
AB_KEY(kPageBoxKey, "PositionRelativePageBox");
AB_KEY(kRelativeHorizontalKey, "PositionRelativeHorizontal");
AB_KEY(kRelativeVerticalKey, "PositionRelativeVertical");
AB_KEY(kSizeWidthKey, "SizeWidth");
AB_KEY(kSizeHeightKey, "SizeHeight");
AB_KEY(kSizeLockKey, "SizeLock");
AB_KEY(kRotationKey, "Rotation");
AB_KEY(kQuietZoneTypeKey, "QuietZoneType");
AB_KEY(kQuietZoneLeftKey, "QuietZoneLeft");
AB_KEY(kQuietZoneRightKey, "QuietZoneRight");
AB_KEY(kQuietZoneTopKey, "QuietZoneTop");
AB_KEY(kQuietZoneBottomKey, "QuietZoneBottom");
AB_KEY(kQuietZoneLockKey, "QuietZoneLock");
AB_KEY(kDataMatrixShapeKey, "DataMatrixShape");
AB_KEY(kDataMatrixSizeKey, "DataMatrixSize");
#undef AB_KEY

// The ten keys of a colour setting: the colour, then its nine percentages.
struct ColorKeys {
    // The base "ColorBackground" yields "ColorBackground" itself for the colour and names such as
    // "ColorBackground_Gray" for the percentages.
    explicit ColorKeys(const char* base)
        : color(base), gray(Suffixed(base, "_Gray")), red(Suffixed(base, "_Red")),
          green(Suffixed(base, "_Green")), blue(Suffixed(base, "_Blue")),
          cyan(Suffixed(base, "_Cyan")), magenta(Suffixed(base, "_Magenta")),
          yellow(Suffixed(base, "_Yellow")), black(Suffixed(base, "_Black")),
          tint(Suffixed(base, "_Tint")) {}
    static GBuffer Suffixed(const char* base, const char* suffix) {
        return GBuffer((std::string(base) + suffix).c_str());
    }
    GBuffer color, gray, red, green, blue, cyan, magenta, yellow, black, tint;
};

// Built on the first call and then shared by every instance of the visitor, so the ten strings are
// joined once only.
const ColorKeys& BackgroundKeys() {
    static const ColorKeys keys("ColorBackground");
    return keys;
}

const ColorKeys& ForegroundKeys() {
    static const ColorKeys keys("ColorForeground");
    return keys;
}

// Wraps a member for the settings table under its own C++ type. An enum member is therefore stored
// as that enum and not as an int32_t, and Take has to ask for the same type to find it.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Leaves the member as it is when GetValueAs yields nothing for the key, so a setting that is
// absent or of another type does not wipe a valid value.
template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// Only the black component varies: 0 gives no ink at all, the background default, and 1 gives
// solid black, the foreground default.
GOColorSpec Cmyk(double black) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return GOColorSpec();
    return GOColorSpec(factory->GetDeviceCMYKSpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{0.0, 0.0, 0.0, black}));
}

// One endless side is enough. Left and bottom are tested against minus infinity, right and top
// against plus infinity, the directions in which a box without limits extends.
bool HasEndlessEdge(const GRectBase<double>& box) {
    const double inf = std::numeric_limits<double>::infinity();
    return box.mX0 == -inf || box.mY0 == -inf || box.mX1 == inf || box.mY1 == inf;
}

// The anchor point of a rectangle (left, bottom, right, top).
void AnchorOf(const GRectBase<double>& box, int32_t anchor, double& x, double& y) {
    // Y grows upwards, so the top is mY1. For a box of (0, 0, 600, 800), kTopMiddle gives (300,
    // 800); a position outside the eight cases gives the centre, (300, 400).
    const double cx = (box.mX0 + box.mX1) / 2;
    const double cy = (box.mY0 + box.mY1) / 2;
    switch (anchor) {
    case GPositionSupport::kBottomLeft:
        x = box.mX0, y = box.mY0;
        break;
    case GPositionSupport::kTopLeft:
        x = box.mX0, y = box.mY1;
        break;
    case GPositionSupport::kBottomRight:
        x = box.mX1, y = box.mY0;
        break;
    case GPositionSupport::kTopRight:
        x = box.mX1, y = box.mY1;
        break;
    case GPositionSupport::kLeftMiddle:
        x = box.mX0, y = cy;
        break;
    case GPositionSupport::kTopMiddle:
        x = cx, y = box.mY1;
        break;
    case GPositionSupport::kRightMiddle:
        x = box.mX1, y = cy;
        break;
    case GPositionSupport::kBottomMiddle:
        x = cx, y = box.mY0;
        break;
    default:
        x = cx, y = cy;
        break;
    }
}

// How far the lower-left corner lies from the anchor point of a w x h barcode.
void CornerFromAnchor(int32_t anchor, double w, double h, double& dx, double& dy) {
    // The counterpart of AnchorOf for the barcode itself: adding the offset to an anchor point
    // gives the lower-left corner. For 100 x 40, kTopRight gives (-100, -40), kLeftMiddle gives
    // (0, -20) and the default, the centre, gives (-50, -20). Both switches must treat the
    // positions alike, or equal alignments would no longer meet.
    switch (anchor) {
    case GPositionSupport::kBottomLeft:
        dx = 0, dy = 0;
        break;
    case GPositionSupport::kTopLeft:
        dx = 0, dy = -h;
        break;
    case GPositionSupport::kBottomRight:
        dx = -w, dy = 0;
        break;
    case GPositionSupport::kTopRight:
        dx = -w, dy = -h;
        break;
    case GPositionSupport::kLeftMiddle:
        dx = 0, dy = -h / 2;
        break;
    case GPositionSupport::kTopMiddle:
        dx = -w / 2, dy = -h;
        break;
    case GPositionSupport::kRightMiddle:
        dx = -w, dy = -h / 2;
        break;
    case GPositionSupport::kBottomMiddle:
        dx = -w / 2, dy = 0;
        break;
    default:
        dx = -w / 2, dy = -h / 2;
        break;
    }
}

} // namespace addbarcode
} // namespace

namespace ab = addbarcode;

// The keys are declared before the colours have their values, so PublishValues has to follow once
// both are set; without it the published colours would differ from the members.
GOVAddBarcode::GOVAddBarcode() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(ab::kWorkflowFlags);
    mBackground = ab::Cmyk(0);
    mForeground = ab::Cmyk(1);
    PublishValues();
}

// A member added to the class must be added to this list too. ExpandInto runs a clone and not the
// configured object, so a forgotten member would silently run with its default.
GOVAddBarcode::GOVAddBarcode(const GOVAddBarcode& other)
    : GOVDefaultAdd(other), mType(other.mType), mValue(other.mValue),
      mTranslateEscapeCharacters(other.mTranslateEscapeCharacters),
      mIgnoreCheckDigits(other.mIgnoreCheckDigits), mReductionType(other.mReductionType),
      mReductionAbsoluteValue(other.mReductionAbsoluteValue),
      mReductionRelativeValue(other.mReductionRelativeValue), mFont(other.mFont),
      mFontSize(other.mFontSize), mCreateGroup(other.mCreateGroup),
      mCreateBackground(other.mCreateBackground), mBackground(other.mBackground),
      mForeground(other.mForeground), mPositionSizeType(other.mPositionSizeType),
      mPositionType(other.mPositionType), mAbsoluteHorizontal(other.mAbsoluteHorizontal),
      mAbsoluteVertical(other.mAbsoluteVertical), mAlignBarcode(other.mAlignBarcode),
      mAlignPageBox(other.mAlignPageBox), mPageBox(other.mPageBox),
      mRelativeHorizontal(other.mRelativeHorizontal), mRelativeVertical(other.mRelativeVertical),
      mSizeWidth(other.mSizeWidth), mSizeHeight(other.mSizeHeight), mSizeLock(other.mSizeLock),
      mRotation(other.mRotation), mQuietZoneType(other.mQuietZoneType),
      mQuietZoneLeft(other.mQuietZoneLeft), mQuietZoneRight(other.mQuietZoneRight),
      mQuietZoneTop(other.mQuietZoneTop), mQuietZoneBottom(other.mQuietZoneBottom),
      mQuietZoneLock(other.mQuietZoneLock), mDataMatrixShape(other.mDataMatrixShape),
      mDataMatrixSize(other.mDataMatrixSize) {}

GOVAddBarcode::~GOVAddBarcode() = default;

GOVisitorBase* GOVAddBarcode::Clone() const {
    return new GOVAddBarcode(*this);
}

int32_t GOVAddBarcode::GetVersion() const {
    return ab::kVersion;
}

void GOVAddBarcode::GetName(GString& out) const {
    LookupLocalizedString(ab::kNameMessage, out);
}

// The type number is used directly as an index into the support's list of names. Without a support
// object, or with a number outside the list, the name is empty, which GetDescription and the
// report records take as it is.
GString GOVAddBarcode::TypeName() const {
    GOVBarcodeSupport* support = GOVBarcodeSupport::Instance();
    if (support == nullptr)
        return GString();
    const GTable<GString>& names = support->GetTypeNames();
    // The built-in encoder lists no types, so the default type names nothing.
    if (mType < 0 || mType >= names.GetCount())
        return GString();
    return names[mType];
}

void GOVAddBarcode::GetDescription(GString& out) const {
    LookupLocalizedString(ab::kDescriptionMessage, out);
    out.ReplaceArgs(TypeName());
}

// An empty value is accepted when a variable is bound to "Value", since the binding can supply the
// text later. The reason is written only on failure; on success "why" keeps what it held.
bool GOVAddBarcode::Validate(GString& why) const {
    if (mValue.IsEmpty() && GetVariableBindings().Find(GName("Value")) == nullptr) {
        LookupLocalizedString(ab::kValueRequiredMessage, why);
        return false;
    }
    return true;
}

// The steps work on a stack of selections, so each one that puts a selection on top needs a later
// one that removes or combines it. The first three handle the last-added flags over everything and
// leave the incoming selection on top again.
void GOVAddBarcode::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    // A barcode with its own position and size needs no selected objects, so the clone runs on the
    // selection as it stands. One placed from the selection also needs the pages that hold
    // selected objects; these are joined to a duplicate, which is dropped after the clone has run.
    if (mPositionSizeType != kFromSelection) {
        runList.Append(Clone());
    } else {
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
        runList.Append(new GOVSelectPageIfObjSel(true));
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
        runList.Append(Clone());
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    }
    // Grouping is a separate step after the clone, because the barcode has to be on the page
    // before it can be selected as last added. It relies on the flag step at the head of the list,
    // which ran before anything was added.
    if (mCreateGroup) {
        runList.Append(new GOVSelectLastAdded());
        runList.Append(new GOVChangeGroup());
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    }
}

// Replaces both colours by deep copies whose resources belong to the given document. A colour
// without a colour space has nothing to copy and is skipped. The copy is built in a separate spec
// and assigned at the end, so the source stays whole while it is being read.
void GOVAddBarcode::CloneColorsInto(const GADoc& doc) {
    for (GOColorSpec* color : {&mBackground, &mForeground}) {
        if (color->GetColorSpace() == nullptr)
            continue;
        GOCloneStrategyDeepRes strategy(doc, false);
        GOColorSpec copy;
        copy.CloneInto(*color, strategy);
        *color = copy;
    }
}

// The colours must belong to the document that receives the barcode before the first page is
// visited, as FillParameters hands them on unchanged. Without a current document they stay where
// they are.
void GOVAddBarcode::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    if (GODocument* document = GOContextStack::CurrentDocument())
        CloneColorsInto(document->GetPDFDoc());
}

// Moving the colours to the shared scratch document ends their tie to the processed one, so this
// object can outlive that document or run again on another.
void GOVAddBarcode::FinishRun() {
    CloneColorsInto(GetSharedScratchDoc());
    GOVDefaultAdd::FinishRun();
}

// Two records are used: the visitor's own for barcodes added, and a second one for pages where
// none could be made. Either may be null, so each use is guarded. Both carry the type name, so
// that a failure also tells which kind of barcode was wanted.
void GOVAddBarcode::ConfigurationCreated() {
    SetMessage(ab::kAddedMessage);
    mAdded = GetRecordConfiguration();
    mFailed = CreateRecordConfiguration(GetReportMode(), GetCategory());
    if (mFailed)
        SetRecordMessage(mFailed, ab::kFailedMessage);
    const GName key("BarcodeType");
    const GString name = TypeName();
    for (GrRecordConfiguration* record : {mAdded, mFailed})
        if (record)
            AddReportStringValue(record, key, name);
}

// The stored rotation is an enum value and not an angle. ReadSettings casts it from a plain
// number, and one that matches none of the three turns counts as no rotation.
int32_t GOVAddBarcode::RotationDegrees() const {
    switch (mRotation) {
    case kRotate90:
        return 90;
    case kRotate180:
        return 180;
    case kRotate270:
        return 270;
    default:
        return 0;
    }
}

// Gives the rectangle for the barcode in the space of the page matrix. It is taken either from the
// clipped bounds of the selection or from the size settings, with the lower-left corner given
// directly or worked out from a page box.
GRectBase<double> GOVAddBarcode::Placement(GOPage& page) const {
    if (mPositionSizeType == kFromSelection) {
        GRectBase<double> box(0, 0, 0, 0);
        // The visitor writes its result through the pointer, so the box is filled in by Process.
        // The page matrix then brings it into the space that the relative branch below requests
        // from GetBox.
        GOVGetClippedBoundingBox measure(true, &box);
        page.Process(measure);
        GMatrix pageMatrix;
        page.GetPageMatrix(pageMatrix);
        box.Transform(pageMatrix);
        // If any side is endless, both upper edges are set to infinity, the one form
        // FillParameters checks for. A box endless in just one direction is thus treated as
        // endless in both.
        if (ab::HasEndlessEdge(box)) {
            const double inf = std::numeric_limits<double>::infinity();
            return GRectBase<double>(box.mX0, box.mY0, inf, inf);
        }
        return box;
    }
    const double w = mSizeWidth;
    const double h = mSizeHeight;
    double x = mAbsoluteHorizontal;
    double y = mAbsoluteVertical;
    if (mPositionType != kAbsolute) {
        // Example: a page box of (0, 0, 600, 800), both alignments kTopRight, a size of 100 x 50
        // and offsets of -10 and -10. The anchor is (600, 800), the corner offset (-100, -50), so
        // x is 490, y is 740 and the result is (490, 740, 590, 790).
        const GRectBase<double> box = page.GetBox(mPageBox, true, GOPage::kPageMatrixSpace);
        ab::AnchorOf(box, mAlignPageBox, x, y);
        double dx = 0;
        double dy = 0;
        ab::CornerFromAnchor(mAlignBarcode, w, h, dx, dy);
        x += dx + mRelativeHorizontal;
        y += dy + mRelativeVertical;
    }
    return GRectBase<double>(x, y, x + w, y + h);
}

void GOVAddBarcode::FillParameters(GOPage& page, GOVBarcodeParameters& out) const {
    const GRectBase<double> place = Placement(page);
    // The variables are expanded in the copy and not in mValue, because the text can differ from
    // page to page and the next page needs the unexpanded value again.
    out.mValue = mValue;
    GOVVariableTranslator::Instance().ExpandForPage(&page, out.mValue);
    out.mTranslateEscapeCharacters = mTranslateEscapeCharacters;
    out.mIgnoreCheckDigits = mIgnoreCheckDigits;
    out.mFont = mFont;
    out.mFontSize = mFontSize;
    out.mCreateBackground = mCreateBackground;
    out.mBackground = mBackground;
    out.mForeground = mForeground;
    // The support receives a single reduction number; the flag tells whether it is the absolute or
    // the relative one. The value of the unused kind is not passed on.
    out.mReductionIsAbsolute = mReductionType == kReductionAbsolute;
    out.mReduction = out.mReductionIsAbsolute ? mReductionAbsoluteValue : mReductionRelativeValue;
    out.mX = place.mX0;
    out.mY = place.mY0;
    // An endless size is passed as infinity outright instead of being subtracted, since infinity
    // minus infinity would be NaN.
    const double inf = std::numeric_limits<double>::infinity();
    const bool endless = place.mX1 == inf && place.mY1 == inf;
    out.mWidth = endless ? inf : place.mX1 - place.mX0;
    out.mHeight = endless ? inf : place.mY1 - place.mY0;
    out.mRotation = RotationDegrees();
    // The four margins are always filled in, even with the default quiet zone; the flag tells the
    // support which of the two applies.
    out.mDefaultQuietZone = mQuietZoneType == kQuietZoneDefault;
    out.mQuietZoneLeft = mQuietZoneLeft;
    out.mQuietZoneRight = mQuietZoneRight;
    out.mQuietZoneTop = mQuietZoneTop;
    out.mQuietZoneBottom = mQuietZoneBottom;
}

// Builds the barcode first and touches the page's content only if that worked. Every failure ends
// in the same branch: no support object, no barcode created, or a page without content. It returns
// 0 then, and kAdded on success.
int32_t GOVAddBarcode::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    GOVBarcodeParameters parameters;
    FillParameters(*page, parameters);
    GOVBarcodeSupport* support = GOVBarcodeSupport::Instance();
    GString why;
    std::unique_ptr<GOContentObject> barcode;
    if (support != nullptr) {
        // The Data Matrix options are passed only for types that have them; for the others the
        // pointer is null, so the shape and size settings have no effect. The options are local to
        // this block and must not be kept beyond the call.
        GOVDataMatrixOptions options;
        const bool withOptions = support->HasDataMatrixOptions(mType);
        if (withOptions) {
            options.mRectangular = mDataMatrixShape == kRectangular;
            options.mSize = mDataMatrixSize;
        }
        barcode =
            support->CreateBarcode(*page, mType, parameters, withOptions ? &options : nullptr, why);
    }
    GOContent* content = barcode ? page->GetContent() : nullptr;
    // A barcode that was created for a page without content is released here by its unique_ptr.
    // The text in "why" can be empty, as it is filled by CreateBarcode alone and that call may not
    // have taken place.
    if (content == nullptr) {
        if (mFailed && IsRecordEnabled(mFailed)) {
            AddInstance(mFailed);
            const GName key("BarcodeError");
            // The failure is counted in any case, but the error text is attached only if the
            // report asks for this key.
            if (IsKeyEnabled(mFailed, key))
                AddValue(mFailed, key, GrValueRef(new GrValueString(why)));
        }
        return 0;
    }
    // The move hands ownership to the content, so the plain pointer needed for the added list and
    // the context is taken first. Appending puts the barcode after all existing content and thus
    // on top of it.
    GOContentObject* borrowed = barcode.get();
    content->Append(std::move(barcode));
    added.Append(borrowed);
    // While the barcode is on the context stack, the reported instance refers to it and not just
    // to the page. The token must be popped before returning, or later reports would still see
    // this object.
    const GOContextStack::Token token = GOContextStack::PushObject(borrowed, 0);
    AddOwnInstance();
    GOContextStack::Pop(token);
    return kAdded;
}

// Lists version 1 and each later version whose feature is in use, in ascending order. A square
// barcode of size 0 whose value contains a variable, without escape translation, gives {1, 3}.
// Version 3 adds no field; it marks the variable in the value.
GTable<int32_t> GOVAddBarcode::StoredVersions() const {
    GTable<int32_t> versions{1};
    if (mTranslateEscapeCharacters)
        versions.Append(2);
    if (GOVVariableTranslator::Instance().ContainsVariable(mValue))
        versions.Append(3);
    if (mDataMatrixShape != kSquare || mDataMatrixSize != 0)
        versions.Append(4);
    return versions;
}

// Writes only what the current choices make meaningful: positions for kPositionAndSize, margins
// for kQuietZoneGiven, a background colour if there is one. ReadSettings fills the gaps with the
// values from ResetForRead, so changes to the conditions here concern both methods.
void GOVAddBarcode::WriteSettings(const GOTaggedRecord& record) const {
    const GTable<int32_t> versions = StoredVersions();
    // The list is ascending, so its last entry is the highest version. The blocks at the end
    // compare against it; {1, 3} therefore also writes the escape setting, as false.
    const int32_t last = versions[versions.GetCount() - 1];
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    record.WriteLong(kTypeTag, mType);
    record.WriteText(kValueTag, mValue);
    record.WriteBool(kIgnoreCheckDigitsTag, mIgnoreCheckDigits);
    record.WriteLong(kReductionTypeTag, mReductionType);
    // Both kinds of reduction share one tag, and the type written just before tells which one it
    // holds. The value of the inactive kind is not stored and comes back as 0.
    record.WriteDouble(kReductionTag, mReductionType == kReductionAbsolute
                                          ? mReductionAbsoluteValue
                                          : mReductionRelativeValue);
    GAObject font;
    if (!mFont.IsNull()) {
        // The font's dictionary goes with the record into the record's file.
        GOCloneStrategyDeepRes strategy(record.GetDoc(), false);
        GSharedObject<GOResource> copy(strategy.CloneResource(mFont.Get()));
        if (!copy.IsNull())
            font = copy->GetPDFObject();
    }
    // The tag is set even without a font; ReadSettings accepts a dictionary only and otherwise
    // leaves the font null.
    record.Set(kFontTag, font);
    record.WriteDouble(kFontSizeTag, mFontSize);
    record.WriteBool(kCreateGroupTag, mCreateGroup);
    record.WriteLong(kPositionSizeTypeTag, mPositionSizeType);
    if (mPositionSizeType == kPositionAndSize) {
        record.WriteLong(kPositionTypeTag, mPositionType);
        if (mPositionType == kRelative) {
            record.WriteLong(kAlignBarcodeTag, mAlignBarcode);
            record.WriteLong(kAlignPageBoxTag, mAlignPageBox);
            record.WriteLong(kPageBoxTag, mPageBox);
        }
        // The horizontal and vertical tags hold either the offsets or the absolute position. The
        // position type decides, and the reader needs it first to choose the right members.
        const bool relative = mPositionType != kAbsolute;
        record.WriteDouble(kHorizontalTag, relative ? mRelativeHorizontal : mAbsoluteHorizontal);
        record.WriteDouble(kVerticalTag, relative ? mRelativeVertical : mAbsoluteVertical);
        record.WriteDouble(kSizeWidthTag, mSizeWidth);
        record.WriteDouble(kSizeHeightTag, mSizeHeight);
        record.WriteBool(kSizeLockTag, mSizeLock);
    }
    record.WriteLong(kRotationTag, mRotation);
    record.WriteLong(kQuietZoneTypeTag, mQuietZoneType);
    if (mQuietZoneType == kQuietZoneGiven) {
        record.WriteDouble(kQuietZoneLeftTag, mQuietZoneLeft);
        record.WriteDouble(kQuietZoneRightTag, mQuietZoneRight);
        record.WriteDouble(kQuietZoneTopTag, mQuietZoneTop);
        record.WriteDouble(kQuietZoneBottomTag, mQuietZoneBottom);
        record.WriteBool(kQuietZoneLockTag, mQuietZoneLock);
    }
    record.WriteBool(kCreateBackgroundTag, mCreateBackground);
    GOObjectRepository* repository = record.GetRepository();
    int32_t tag = GOVisitorIdentity::kMaxID;
    const GBuffer base(std::to_string(kVisitorID).c_str());
    // The background colour is written only if a background is created, and always ahead of the
    // foreground. ReadSettings makes the same calls under the same condition and from the same
    // starting tag; the two sequences must stay in step.
    if (mCreateBackground)
        record.WriteColorSetting(repository, tag, base, mBackground);
    record.WriteColorSetting(repository, tag, base, mForeground);
    if (last >= 2)
        record.WriteBool(kTranslateEscapesTag, mTranslateEscapeCharacters);
    if (last >= 4) {
        record.WriteLong(kDataMatrixShapeTag, mDataMatrixShape);
        record.WriteLong(kDataMatrixSizeTag, mDataMatrixSize);
    }
}

// Called before each read, so that a size or margin the record does not hold gets the value given
// here and not one left from an earlier read.
void GOVAddBarcode::ResetForRead() {
    mType = 13;
    mValue = GString();
    mTranslateEscapeCharacters = false;
    mIgnoreCheckDigits = false;
    mReductionType = kReductionRelative;
    mReductionAbsoluteValue = 0;
    mReductionRelativeValue = 0;
    mFont = GSharedObject<GOFontResource>();
    mFontSize = 10.0;
    mCreateGroup = true;
    mCreateBackground = true;
    mBackground = ab::Cmyk(0);
    mForeground = ab::Cmyk(1);
    mPositionSizeType = kPositionAndSize;
    mPositionType = kAbsolute;
    mAbsoluteHorizontal = 0;
    mAbsoluteVertical = 0;
    mRelativeHorizontal = 0;
    mRelativeVertical = 0;
    mSizeWidth = 99.2126;
    mSizeHeight = 73.7008;
    mSizeLock = false;
    mRotation = kRotate0;
    mQuietZoneType = kQuietZoneDefault;
    mQuietZoneLeft = mQuietZoneRight = mQuietZoneTop = mQuietZoneBottom = 0;
    mQuietZoneLock = true;
    mDataMatrixShape = kSquare;
    mDataMatrixSize = 0;
}

// Returns true in every case. A version outside 1 to 4 is not interpreted further: the values from
// ResetForRead are published and the remaining tags are not looked at.
bool GOVAddBarcode::ReadSettings(const GOTaggedRecord& record) {
    ResetForRead();
    const int32_t version = ReadVersions(record);
    if (version < 1 || version > ab::kVersion) {
        PublishValues();
        return true;
    }
    // The enum members cannot be read directly, so their numbers pass through "number" and are
    // cast only when the tag was found. A missing tag thus leaves the member alone.
    int32_t number = 0;
    double real = 0;
    if (version >= 4) {
        if (record.ReadLong(kDataMatrixShapeTag, number))
            mDataMatrixShape = static_cast<DataMatrixShape>(number);
        record.ReadLong(kDataMatrixSizeTag, mDataMatrixSize);
    }
    if (version >= 2)
        record.ReadBool(kTranslateEscapesTag, mTranslateEscapeCharacters);
    record.ReadLong(kTypeTag, mType);
    record.ReadText(kValueTag, mValue);
    record.ReadBool(kIgnoreCheckDigitsTag, mIgnoreCheckDigits);
    if (record.ReadLong(kReductionTypeTag, number))
        mReductionType = static_cast<WidthReductionType>(number);
    // Depends on the reduction type read just above: with kReductionAbsolute, a stored 2.5 goes to
    // mReductionAbsoluteValue, otherwise to mReductionRelativeValue.
    if (record.ReadDouble(kReductionTag, real)) {
        if (mReductionType == kReductionAbsolute)
            mReductionAbsoluteValue = real;
        else
            mReductionRelativeValue = real;
    }
    GAObject font;
    if (record.Get(kFontTag, font) && font.GetType() == GAObjectImp::kDict) {
        if (GOObjectFactory* factory = GOObjectFactory::Instance()) {
            // The font is copied deep into the shared scratch document, so that it does not depend
            // on the file the record came from. If the copy is not a font resource, the cast gives
            // null and no font is set.
            GOCloneStrategyDeepRes strategy(GetSharedScratchDoc(), false);
            if (GOResource* stored = factory->GetFontResource(font))
                mFont = GSharedObject<GOFontResource>(
                    dynamic_cast<GOFontResource*>(strategy.CloneResource(stored)));
        }
    }
    record.ReadDouble(kFontSizeTag, mFontSize);
    record.ReadBool(kCreateGroupTag, mCreateGroup);
    if (record.ReadLong(kPositionSizeTypeTag, number))
        mPositionSizeType = static_cast<PositionSizeType>(number);
    if (record.ReadLong(kPositionTypeTag, number))
        mPositionType = static_cast<PositionType>(number);
    if (record.ReadLong(kAlignBarcodeTag, number))
        mAlignBarcode = static_cast<GPositionSupport::Position>(number);
    if (record.ReadLong(kAlignPageBoxTag, number))
        mAlignPageBox = static_cast<GPositionSupport::Position>(number);
    if (record.ReadLong(kPageBoxTag, number))
        mPageBox = static_cast<GOPage::PageBoxType>(number);
    // Must come after the position type has been read, as the two tags below go to different
    // members for an absolute and a relative position.
    const bool relative = mPositionType != kAbsolute;
    record.ReadDouble(kHorizontalTag, relative ? mRelativeHorizontal : mAbsoluteHorizontal);
    record.ReadDouble(kVerticalTag, relative ? mRelativeVertical : mAbsoluteVertical);
    record.ReadDouble(kSizeWidthTag, mSizeWidth);
    record.ReadDouble(kSizeHeightTag, mSizeHeight);
    record.ReadBool(kSizeLockTag, mSizeLock);
    if (record.ReadLong(kRotationTag, number))
        mRotation = static_cast<RotationType>(number);
    if (record.ReadLong(kQuietZoneTypeTag, number))
        mQuietZoneType = static_cast<QuietZoneType>(number);
    record.ReadDouble(kQuietZoneLeftTag, mQuietZoneLeft);
    record.ReadDouble(kQuietZoneRightTag, mQuietZoneRight);
    record.ReadDouble(kQuietZoneTopTag, mQuietZoneTop);
    record.ReadDouble(kQuietZoneBottomTag, mQuietZoneBottom);
    record.ReadBool(kQuietZoneLockTag, mQuietZoneLock);
    // This flag has to be known before the colours are read: it tells whether the record holds a
    // background colour in front of the foreground one.
    record.ReadBool(kCreateBackgroundTag, mCreateBackground);
    GOObjectRepository* repository = record.GetRepository();
    int32_t tag = GOVisitorIdentity::kMaxID;
    bool found = false;
    if (mCreateBackground)
        record.ReadColorSetting(repository, tag, mBackground, found);
    record.ReadColorSetting(repository, tag, mForeground, found);
    // The members were changed directly, so the settings are brought into line at the end, after
    // the last read.
    PublishValues();
    return true;
}

// Declares every key with the member's present value, which also fixes the type under which Take
// looks it up later. The constructor calls this before PublishValues sets the same keys.
void GOVAddBarcode::PublishDefaults() {
    DeclareSetting(ab::kTypeKey, ab::Value(mType));
    DeclareSetting(ab::kValueKey, ab::Value(mValue));
    DeclareSetting(ab::kTranslateKey, ab::Value(mTranslateEscapeCharacters));
    DeclareSetting(ab::kIgnoreCheckDigitsKey, ab::Value(mIgnoreCheckDigits));
    DeclareSetting(ab::kReductionTypeKey, ab::Value(mReductionType));
    DeclareSetting(ab::kReductionAbsoluteKey, ab::Value(mReductionAbsoluteValue));
    DeclareSetting(ab::kReductionRelativeKey, ab::Value(mReductionRelativeValue));
    DeclareSetting(ab::kFontKey, ab::Value(mFont));
    DeclareSetting(ab::kFontSizeKey, ab::Value(mFontSize));
    DeclareSetting(ab::kCreateGroupKey, ab::Value(mCreateGroup));
    DeclareSetting(ab::kCreateBackgroundKey, ab::Value(mCreateBackground));
    const ab::ColorKeys& b = ab::BackgroundKeys();
    DeclareColorSetting(b.color, b.gray, b.red, b.green, b.blue, b.cyan, b.magenta, b.yellow,
                        b.black, b.tint, mBackground);
    const ab::ColorKeys& f = ab::ForegroundKeys();
    DeclareColorSetting(f.color, f.gray, f.red, f.green, f.blue, f.cyan, f.magenta, f.yellow,
                        f.black, f.tint, mForeground);
    DeclareSetting(ab::kPositionSizeTypeKey, ab::Value(mPositionSizeType));
    DeclareSetting(ab::kPositionTypeKey, ab::Value(mPositionType));
    DeclareSetting(ab::kAbsoluteHorizontalKey, ab::Value(mAbsoluteHorizontal));
    DeclareSetting(ab::kAbsoluteVerticalKey, ab::Value(mAbsoluteVertical));
    DeclareSetting(ab::kAlignBarcodeKey, ab::Value(mAlignBarcode));
    DeclareSetting(ab::kAlignPageBoxKey, ab::Value(mAlignPageBox));
    DeclareSetting(ab::kPageBoxKey, ab::Value(mPageBox));
    DeclareSetting(ab::kRelativeHorizontalKey, ab::Value(mRelativeHorizontal));
    DeclareSetting(ab::kRelativeVerticalKey, ab::Value(mRelativeVertical));
    DeclareSetting(ab::kSizeWidthKey, ab::Value(mSizeWidth));
    DeclareSetting(ab::kSizeHeightKey, ab::Value(mSizeHeight));
    DeclareSetting(ab::kSizeLockKey, ab::Value(mSizeLock));
    DeclareSetting(ab::kRotationKey, ab::Value(mRotation));
    DeclareSetting(ab::kQuietZoneTypeKey, ab::Value(mQuietZoneType));
    DeclareSetting(ab::kQuietZoneLeftKey, ab::Value(mQuietZoneLeft));
    DeclareSetting(ab::kQuietZoneRightKey, ab::Value(mQuietZoneRight));
    DeclareSetting(ab::kQuietZoneTopKey, ab::Value(mQuietZoneTop));
    DeclareSetting(ab::kQuietZoneBottomKey, ab::Value(mQuietZoneBottom));
    DeclareSetting(ab::kQuietZoneLockKey, ab::Value(mQuietZoneLock));
    DeclareSetting(ab::kDataMatrixShapeKey, ab::Value(mDataMatrixShape));
    DeclareSetting(ab::kDataMatrixSizeKey, ab::Value(mDataMatrixSize));
}

// Handles the same keys as PublishDefaults, but sets values on keys already declared. A key left
// out here would show its old value after ReadSettings.
void GOVAddBarcode::PublishValues() {
    SetSetting(ab::kTypeKey, ab::Value(mType));
    SetSetting(ab::kValueKey, ab::Value(mValue));
    SetSetting(ab::kTranslateKey, ab::Value(mTranslateEscapeCharacters));
    SetSetting(ab::kIgnoreCheckDigitsKey, ab::Value(mIgnoreCheckDigits));
    SetSetting(ab::kReductionTypeKey, ab::Value(mReductionType));
    SetSetting(ab::kReductionAbsoluteKey, ab::Value(mReductionAbsoluteValue));
    SetSetting(ab::kReductionRelativeKey, ab::Value(mReductionRelativeValue));
    SetSetting(ab::kFontKey, ab::Value(mFont));
    SetSetting(ab::kFontSizeKey, ab::Value(mFontSize));
    SetSetting(ab::kCreateGroupKey, ab::Value(mCreateGroup));
    SetSetting(ab::kCreateBackgroundKey, ab::Value(mCreateBackground));
    const ab::ColorKeys& b = ab::BackgroundKeys();
    PublishColorSetting(b.color, b.gray, b.red, b.green, b.blue, b.cyan, b.magenta, b.yellow,
                        b.black, b.tint, mBackground);
    const ab::ColorKeys& f = ab::ForegroundKeys();
    PublishColorSetting(f.color, f.gray, f.red, f.green, f.blue, f.cyan, f.magenta, f.yellow,
                        f.black, f.tint, mForeground);
    SetSetting(ab::kPositionSizeTypeKey, ab::Value(mPositionSizeType));
    SetSetting(ab::kPositionTypeKey, ab::Value(mPositionType));
    SetSetting(ab::kAbsoluteHorizontalKey, ab::Value(mAbsoluteHorizontal));
    SetSetting(ab::kAbsoluteVerticalKey, ab::Value(mAbsoluteVertical));
    SetSetting(ab::kAlignBarcodeKey, ab::Value(mAlignBarcode));
    SetSetting(ab::kAlignPageBoxKey, ab::Value(mAlignPageBox));
    SetSetting(ab::kPageBoxKey, ab::Value(mPageBox));
    SetSetting(ab::kRelativeHorizontalKey, ab::Value(mRelativeHorizontal));
    SetSetting(ab::kRelativeVerticalKey, ab::Value(mRelativeVertical));
    SetSetting(ab::kSizeWidthKey, ab::Value(mSizeWidth));
    SetSetting(ab::kSizeHeightKey, ab::Value(mSizeHeight));
    SetSetting(ab::kSizeLockKey, ab::Value(mSizeLock));
    SetSetting(ab::kRotationKey, ab::Value(mRotation));
    SetSetting(ab::kQuietZoneTypeKey, ab::Value(mQuietZoneType));
    SetSetting(ab::kQuietZoneLeftKey, ab::Value(mQuietZoneLeft));
    SetSetting(ab::kQuietZoneRightKey, ab::Value(mQuietZoneRight));
    SetSetting(ab::kQuietZoneTopKey, ab::Value(mQuietZoneTop));
    SetSetting(ab::kQuietZoneBottomKey, ab::Value(mQuietZoneBottom));
    SetSetting(ab::kQuietZoneLockKey, ab::Value(mQuietZoneLock));
    SetSetting(ab::kDataMatrixShapeKey, ab::Value(mDataMatrixShape));
    SetSetting(ab::kDataMatrixSizeKey, ab::Value(mDataMatrixSize));
}

// The way back from settings to members, key for key the reverse of PublishValues. A member
// without a line here would ignore changes made through its setting.
void GOVAddBarcode::LoadSettings() {
    ab::Take(*this, ab::kTypeKey, mType);
    ab::Take(*this, ab::kValueKey, mValue);
    ab::Take(*this, ab::kTranslateKey, mTranslateEscapeCharacters);
    ab::Take(*this, ab::kIgnoreCheckDigitsKey, mIgnoreCheckDigits);
    ab::Take(*this, ab::kReductionTypeKey, mReductionType);
    ab::Take(*this, ab::kReductionAbsoluteKey, mReductionAbsoluteValue);
    ab::Take(*this, ab::kReductionRelativeKey, mReductionRelativeValue);
    ab::Take(*this, ab::kFontKey, mFont);
    ab::Take(*this, ab::kFontSizeKey, mFontSize);
    ab::Take(*this, ab::kCreateGroupKey, mCreateGroup);
    ab::Take(*this, ab::kCreateBackgroundKey, mCreateBackground);
    const ab::ColorKeys& b = ab::BackgroundKeys();
    LoadColorSetting(b.color, b.gray, b.red, b.green, b.blue, b.cyan, b.magenta, b.yellow, b.black,
                     b.tint, mBackground);
    const ab::ColorKeys& f = ab::ForegroundKeys();
    LoadColorSetting(f.color, f.gray, f.red, f.green, f.blue, f.cyan, f.magenta, f.yellow, f.black,
                     f.tint, mForeground);
    ab::Take(*this, ab::kPositionSizeTypeKey, mPositionSizeType);
    ab::Take(*this, ab::kPositionTypeKey, mPositionType);
    ab::Take(*this, ab::kAbsoluteHorizontalKey, mAbsoluteHorizontal);
    ab::Take(*this, ab::kAbsoluteVerticalKey, mAbsoluteVertical);
    ab::Take(*this, ab::kAlignBarcodeKey, mAlignBarcode);
    ab::Take(*this, ab::kAlignPageBoxKey, mAlignPageBox);
    ab::Take(*this, ab::kPageBoxKey, mPageBox);
    ab::Take(*this, ab::kRelativeHorizontalKey, mRelativeHorizontal);
    ab::Take(*this, ab::kRelativeVerticalKey, mRelativeVertical);
    ab::Take(*this, ab::kSizeWidthKey, mSizeWidth);
    ab::Take(*this, ab::kSizeHeightKey, mSizeHeight);
    ab::Take(*this, ab::kSizeLockKey, mSizeLock);
    ab::Take(*this, ab::kRotationKey, mRotation);
    ab::Take(*this, ab::kQuietZoneTypeKey, mQuietZoneType);
    ab::Take(*this, ab::kQuietZoneLeftKey, mQuietZoneLeft);
    ab::Take(*this, ab::kQuietZoneRightKey, mQuietZoneRight);
    ab::Take(*this, ab::kQuietZoneTopKey, mQuietZoneTop);
    ab::Take(*this, ab::kQuietZoneBottomKey, mQuietZoneBottom);
    ab::Take(*this, ab::kQuietZoneLockKey, mQuietZoneLock);
    ab::Take(*this, ab::kDataMatrixShapeKey, mDataMatrixShape);
    ab::Take(*this, ab::kDataMatrixSizeKey, mDataMatrixSize);
}

// Creates one instance with default settings and registers it; the parameter is not used here.
void CreateAddBarcode(GOVisitorRegistration&) {
    Register(new GOVAddBarcode());
}
