/*
 * Works out one matrix per page and applies it to all of the page's content. The settings live as
 * members, record tags and named settings: ReadSettings fills the members and publishes them,
 * LoadSettings copies named settings back. ChangePage takes the frame from a page box less
 * margins, gets the content's rectangle from ContentBox and hands both to ComputeMatrix, which
 * picks the matrix by operation or reports that nothing needs to move. Only then does a nested
 * GOVChangeMatrix run over the selected objects, so frame, content box and matrix must share one
 * coordinate space.
 */
#include "visitors/editing/GOVChangeTransformPage.h"

#include "core/geometry/GPositionSupport.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOFormContent.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/output/GOVSelectInvisible.h"

#include <cmath>
#include <cstdio>

namespace changetransformpage {

const uint32_t kWorkflowFlags = 16384;
const int32_t kInnerMode = 1002;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const char kEnglish[] = "en";

const GBuffer kOperationKey("OperationType");
const GBuffer kReferenceRectKey("ReferenceRect");
const GBuffer kReferenceCornerKey("ReferenceCorner");
const GBuffer kTransformXKey("TransformX");
const GBuffer kTransformYKey("TransformY");
const GBuffer kPageBoxKey("PageBoxType");
const GBuffer kLeftKey("LeftMargin");
const GBuffer kRightKey("RightMargin");
const GBuffer kTopKey("TopMargin");
const GBuffer kBottomKey("BottomMargin");
const GBuffer kUsePageRotationKey("UsePageRotation");
const GBuffer kUseVisibleKey("UseVisibleObjects");
const GBuffer kHorizontallyKey("TransformHorizontally");
const GBuffer kVerticallyKey("TransformVertically");
const GBuffer kScaleAboutAnchorKey("ScaleXYUseAnchorPoint");

// A row is found by operation minus 1, so the rows must stay in the order of the Operation enum.
// GetDescription fills %1 and %2; a name between percent signs, such as %RequiredCorner%, matches
// the name under which ConfigurationCreated logs a value.
struct OperationTexts {
    const char* name;
    const char* description;
    const char* message;
};

// By operation, 1 to 12.
const OperationTexts kTexts[] = {
    {"Center page content", "Center page content", "Centered page content"},
    {"Move page content to corner", "Move page content to upper left",
     "Moved page content to the %RequiredCorner% corner of the media box"},
    {"Move page content to corner", "Move page content to upper right",
     "Moved page content to the %RequiredCorner% corner of the media box"},
    {"Move page content to corner", "Move page content to lower left",
     "Moved page content to the %RequiredCorner% corner of the media box"},
    {"Move page content to corner", "Move page content to lower right",
     "Moved page content to the %RequiredCorner% corner of the media box"},
    {"Shrink page content to fit", "Shrink page content to fit", "Shrank page content to fit"},
    {"Move page content", "Move page content by (%1, %2)", "Moved page content by %MoveDistance%"},
    {"Scale page content to fit", "Scale page content to fit", "Scaled page content to fit"},
    {"Scale page content", "Scale page content", "Scaled page content"},
    {"Flip content", "Flip content horizontally", "Flipped page content"},
    {"Flip content", "Flip content vertically", "Flipped page content"},
    {"Rotate content", "Rotate content %1 degrees", "Rotated page content"},
};

// The corner texts of the positioning messages, operations 2 to 5.
const int32_t kCornerTexts[] = {4309536, 4309538, 4309535, 4309537};
// Found by page box type minus 1; ConfigurationCreated lets only types 1 to 5 through.
const int32_t kBoxTexts[] = {4308605, 4308606, 4308607, 4308608, 4308609};

// The type T is part of the contract: LoadSettings asks for each value by type, so a setting has
// to be published with the type it is read back as. That is why the page box goes in as a
// PageBoxType and not as a plain integer.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// The corner code is cast without a range check, and the rotation is fixed at 0 because frame and
// content box are already in the space they are compared in.
GPointBase<double> Anchor(const GRectBase<double>& rect, int32_t code) {
    return GetRotatedAnchorPoint(rect, GPositionSupport::Position(code), 0);
}

// The result applies a first and b second. The flips and the rotation in ComputeMatrix rely on
// this order to shift to the origin, turn or mirror there, and shift back.
GMatrix Times(const GMatrix& a, const GMatrix& b) {
    GMatrix product = a;
    product.Concat(b);
    return product;
}

GMatrix Translation(double dx, double dy) {
    return GMatrix(1, 0, 0, 1, dx, dy);
}

// An infinite bound gives an infinite length at once, since subtracting two equal infinities would
// give NaN. The fitting operations then reject the content with their isfinite tests.
double Extent(double a, double b) {
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    return b - a;
}

// Four exact zeros stand for "no rectangle given", so the comparison has no tolerance; a rectangle
// with even one side off zero counts as given.
bool IsZeroRect(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

// The tolerance itself still counts as near. A NaN difference compares false and so counts as far
// apart.
bool Near(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

} // namespace changetransformpage

// Shared last step of the constructors. It has to run after the members are set, because
// PublishDefaults copies them into the settings. The two content kinds leave this visitor's own
// traversal, as ChangePage deals with a page's content in one go through nested visitors.
void GOVChangeTransformPage::Init() {
    if (auto* strategy = dynamic_cast<GOProcessingStrategyDefault*>(&GetProcessingStrategy()))
        strategy->RemoveKinds(GOObjectKindSet(changetransformpage::kPageContentKind) |
                              GOObjectKindSet(changetransformpage::kSoftMaskContentKind));
    PublishDefaults();
    SetFlags(changetransformpage::kWorkflowFlags);
}

GOVChangeTransformPage::GOVChangeTransformPage(const GPointBase<double>& distance,
                                               bool usePageRotation)
    : mOperation(kMove), mCorner(0), mPageBox(GOPage::kMediaBox), mTransformX(distance.mX),
      mTransformY(distance.mY), mScaleAboutAnchor(false), mLeft(0), mRight(0), mTop(0),
      mBottom(0), mUsePageRotation(usePageRotation), mUseVisibleObjects(true),
      mTransformHorizontally(true), mTransformVertically(true) {
    SetID(1056);
    Init();
}

// The factors are plain ratios, 1.0 for unchanged size; only the published settings show them as
// percentages.
GOVChangeTransformPage::GOVChangeTransformPage(double scaleX, double scaleY, int32_t corner,
                                               int32_t pageBox, bool usePageRotation,
                                               bool scaleAboutFrameAnchor)
    : mOperation(kScale), mCorner(corner), mPageBox(pageBox), mTransformX(scaleX),
      mTransformY(scaleY), mScaleAboutAnchor(scaleAboutFrameAnchor), mLeft(0), mRight(0),
      mTop(0), mBottom(0), mUsePageRotation(usePageRotation), mUseVisibleObjects(true),
      mTransformHorizontally(true), mTransformVertically(true) {
    SetID(2018);
    Init();
}

GOVChangeTransformPage::GOVChangeTransformPage(int32_t operation, int32_t corner,
                                               const GRectBase<double>& reference,
                                               int32_t pageBox, bool usePageRotation)
    : mOperation(operation), mReference(reference), mCorner(corner), mPageBox(pageBox),
      mTransformX(0), mTransformY(0), mScaleAboutAnchor(false), mLeft(0), mRight(0), mTop(0),
      mBottom(0), mUsePageRotation(usePageRotation), mUseVisibleObjects(true),
      mTransformHorizontally(true), mTransformVertically(true) {
    // Indexed by the operation itself, with 0 for operations that get no id here. The table ends
    // at 11, so the bound in the test below must follow its length; rotation, 12, lies outside and
    // gets its id from CreateChangeTransformPage.
    static const int32_t kIds[] = {0, 1049, 1051, 1053, 1050, 1052, 1054, 0, 2017, 0, 2067, 2067};
    if (operation >= 1 && operation <= 11 && kIds[operation] != 0)
        SetID(kIds[operation]);
    Init();
}

GOVChangeTransformPage::GOVChangeTransformPage(const GOVChangeTransformPage& other) = default;

GOVChangeTransformPage::~GOVChangeTransformPage() = default;

GOVisitorBase* GOVChangeTransformPage::Clone() const {
    return new GOVChangeTransformPage(*this);
}

// The highest record version ReadSettings understands. WriteSettings often writes a lower one, so
// a new field needs a new number here, in the version choice and in the read limit.
int32_t GOVChangeTransformPage::GetVersion() const {
    return 7;
}

// An operation outside 1 to 12 gives an empty name. That can happen, since ReadSettings takes the
// number as stored and LoadSettings falls back to 0.
void GOVChangeTransformPage::GetName(GString& out) const {
    out = mOperation >= 1 && mOperation <= 12
              ? GString(changetransformpage::kTexts[mOperation - 1].name)
              : GString();
}

void GOVChangeTransformPage::GetDescription(GString& out) const {
    if (mOperation < 1 || mOperation > 12) {
        out = GString();
        return;
    }
    out = GString(changetransformpage::kTexts[mOperation - 1].description);
    // Only the move and the rotation have placeholders in their description. For a rotation
    // mTransformX is the angle, so 90 reads "Rotate content 90.0 degrees".
    if (mOperation == kMove) {
        out.ReplaceArgs(FormatLength(mTransformX, 1), FormatLength(mTransformY, 1));
    } else if (mOperation == kRotate) {
        char number[64];
        // snprintf cuts the text at the buffer's size, so a huge angle is shortened and cannot
        // overrun it.
        std::snprintf(number, sizeof number, "%.1f", mTransformX);
        out.ReplaceArgs(GString(number));
    }
}

// With both directions off, a positioning operation could shift content along neither axis. The
// check does not look at the operation, and the %1 stays in the text as it is not filled here.
bool GOVChangeTransformPage::Validate(GString& why) const {
    if (mTransformHorizontally || mTransformVertically)
        return true;
    why = GString("Line %1: Page content should be transformed horizontally or vertically");
    return false;
}

void GOVChangeTransformPage::WriteSettings(const GOTaggedRecord& record) const {
    const bool margins = mLeft != 0 || mRight != 0 || mTop != 0 || mBottom != 0;
    // Picks the lowest version that still holds every setting that differs from what ReadSettings
    // assumes for an absent field, testing the newest field first. Margins alone give 3; margins
    // with page rotation off give 4. The constructors turn visible objects on, so an otherwise
    // plain instance is written as 6.
    const int32_t version = mScaleAboutAnchor                                ? 7
                            : mUseVisibleObjects                             ? 6
                            : !mTransformHorizontally || !mTransformVertically ? 5
                            : !mUsePageRotation                              ? 4
                            : margins                                        ? 3
                                                                             : 2;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kOperationTag, mOperation);
    record.WriteRect(kReferenceRectTag, mReference);
    record.WriteLong(kReferenceCornerTag, mCorner);
    record.WriteDouble(kTransformXTag, mTransformX);
    record.WriteDouble(kTransformYTag, mTransformY);
    record.WriteLong(kPageBoxTypeTag, mPageBox);
    // These thresholds mirror those in ReadSettings. A version includes the fields of all lower
    // ones, so the two methods must be changed together.
    if (version >= 3) {
        record.WriteDouble(kLeftMarginTag, mLeft);
        record.WriteDouble(kRightMarginTag, mRight);
        record.WriteDouble(kTopMarginTag, mTop);
        record.WriteDouble(kBottomMarginTag, mBottom);
    }
    if (version >= 4)
        record.WriteBool(kUsePageRotationTag, mUsePageRotation);
    if (version >= 5) {
        record.WriteBool(kTransformHorizontallyTag, mTransformHorizontally);
        record.WriteBool(kTransformVerticallyTag, mTransformVertically);
    }
    if (version >= 6)
        record.WriteBool(kUseVisibleObjectsTag, mUseVisibleObjects);
    if (version >= 7)
        record.WriteBool(kScaleAboutAnchorTag, mScaleAboutAnchor);
}

bool GOVChangeTransformPage::ReadSettings(const GOTaggedRecord& record) {
    // Defaults for fields that a lower version leaves out. They must agree with the tests that
    // choose the version in WriteSettings: visible objects are off here although the constructors
    // turn them on, because a record below version 6 is written only when they are off.
    mLeft = mRight = mTop = mBottom = 0;
    mScaleAboutAnchor = false;
    mUsePageRotation = true;
    mUseVisibleObjects = false;
    mTransformHorizontally = mTransformVertically = true;
    const int32_t version = ReadVersions(record);
    // Outside 0 to 7 the block is skipped: margins and switches keep the defaults just set, and
    // the page box keeps its earlier value. The common fields below are read whatever the version.
    if (version >= 0 && version <= 7) {
        if (version >= 3) {
            record.ReadDouble(kLeftMarginTag, mLeft);
            record.ReadDouble(kRightMarginTag, mRight);
            record.ReadDouble(kTopMarginTag, mTop);
            record.ReadDouble(kBottomMarginTag, mBottom);
        }
        if (version >= 4)
            record.ReadBool(kUsePageRotationTag, mUsePageRotation);
        if (version >= 5) {
            record.ReadBool(kTransformHorizontallyTag, mTransformHorizontally);
            record.ReadBool(kTransformVerticallyTag, mTransformVertically);
        }
        if (version >= 6)
            record.ReadBool(kUseVisibleObjectsTag, mUseVisibleObjects);
        if (version >= 7)
            record.ReadBool(kScaleAboutAnchorTag, mScaleAboutAnchor);
        if (!record.ReadLong(kPageBoxTypeTag, mPageBox))
            mPageBox = GOPage::kMediaBox;
    }
    record.ReadLong(kOperationTag, mOperation);
    record.ReadRect(kReferenceRectTag, mReference);
    if (!record.ReadLong(kReferenceCornerTag, mCorner))
        mCorner = 0;
    // Whether each distance was present is remembered, because the move case below must tell an
    // absent distance from a stored zero.
    const bool hasX = record.ReadDouble(kTransformXTag, mTransformX);
    const bool hasY = record.ReadDouble(kTransformYTag, mTransformY);
    if (!hasX)
        mTransformX = 0;
    if (!hasY)
        mTransformY = 0;
    // Fitting always measures the page: clearing the rectangle makes ContentBox ignore a stored
    // one.
    if (mOperation == kShrinkToFit || mOperation == kScaleToFit)
        mReference = GRectBase<double>(0, 0, 0, 0);
    // A move record without either distance carries it in the reference rectangle's first corner:
    // a rectangle starting at (10, 20) moves the content by 10 and 20. If just one distance is
    // present, the other stays 0.
    if (mOperation == kMove && !hasX && !hasY) {
        mTransformX = mReference.mX0;
        mTransformY = mReference.mY0;
    }
    // Published last, so that the named settings show the values after the fallbacks above.
    PublishValues();
    return true;
}

void GOVChangeTransformPage::PublishDefaults() {
    using namespace changetransformpage;
    // Scale factors are published as percentages, so 0.5 appears as 50. Distances and angles pass
    // through unchanged, which makes the meaning of both transform settings depend on the
    // operation.
    const double percent = mOperation == kScale ? 100 : 1;
    DeclareSetting(kOperationKey, Value(mOperation));
    DeclareSetting(kReferenceRectKey, Value(mReference));
    DeclareSetting(kReferenceCornerKey, Value(mCorner));
    DeclareSetting(kTransformXKey, Value(mTransformX * percent));
    DeclareSetting(kTransformYKey, Value(mTransformY * percent));
    DeclareSetting(kPageBoxKey, Value(GOPage::PageBoxType(mPageBox)));
    DeclareSetting(kLeftKey, Value(mLeft));
    DeclareSetting(kRightKey, Value(mRight));
    DeclareSetting(kTopKey, Value(mTop));
    DeclareSetting(kBottomKey, Value(mBottom));
    DeclareSetting(kUsePageRotationKey, Value(mUsePageRotation));
    DeclareSetting(kUseVisibleKey, Value(mUseVisibleObjects));
    DeclareSetting(kHorizontallyKey, Value(mTransformHorizontally));
    DeclareSetting(kVerticallyKey, Value(mTransformVertically));
    DeclareSetting(kScaleAboutAnchorKey, Value(mScaleAboutAnchor));
}

// Writes the same keys with the same types as PublishDefaults. The percentage factor is worked out
// afresh, because ReadSettings may have changed the operation since the defaults were declared.
void GOVChangeTransformPage::PublishValues() {
    using namespace changetransformpage;
    const double percent = mOperation == kScale ? 100 : 1;
    SetSetting(kOperationKey, Value(mOperation));
    SetSetting(kReferenceRectKey, Value(mReference));
    SetSetting(kReferenceCornerKey, Value(mCorner));
    SetSetting(kTransformXKey, Value(mTransformX * percent));
    SetSetting(kTransformYKey, Value(mTransformY * percent));
    SetSetting(kPageBoxKey, Value(GOPage::PageBoxType(mPageBox)));
    SetSetting(kLeftKey, Value(mLeft));
    SetSetting(kRightKey, Value(mRight));
    SetSetting(kTopKey, Value(mTop));
    SetSetting(kBottomKey, Value(mBottom));
    SetSetting(kUsePageRotationKey, Value(mUsePageRotation));
    SetSetting(kUseVisibleKey, Value(mUseVisibleObjects));
    SetSetting(kHorizontallyKey, Value(mTransformHorizontally));
    SetSetting(kVerticallyKey, Value(mTransformVertically));
    SetSetting(kScaleAboutAnchorKey, Value(mScaleAboutAnchor));
}

void GOVChangeTransformPage::LoadSettings() {
    using namespace changetransformpage;
    // The operation is read first because it decides how both transform values are scaled back. If
    // it is missing it becomes 0, which matches no operation; the other members keep their value
    // when their setting is missing.
    const int32_t* operation = GetValueAs<int32_t>(GetSetting(kOperationKey).Get());
    mOperation = operation ? *operation : 0;
    const double percent = mOperation == kScale ? 100 : 1;
    if (const auto* v = GetValueAs<GRectBase<double>>(GetSetting(kReferenceRectKey).Get()))
        mReference = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kReferenceCornerKey).Get()))
        mCorner = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kTransformXKey).Get()))
        mTransformX = *v / percent;
    if (const auto* v = GetValueAs<double>(GetSetting(kTransformYKey).Get()))
        mTransformY = *v / percent;
    if (const auto* v = GetValueAs<GOPage::PageBoxType>(GetSetting(kPageBoxKey).Get()))
        mPageBox = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kLeftKey).Get()))
        mLeft = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kRightKey).Get()))
        mRight = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kTopKey).Get()))
        mTop = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kBottomKey).Get()))
        mBottom = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kUsePageRotationKey).Get()))
        mUsePageRotation = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kUseVisibleKey).Get()))
        mUseVisibleObjects = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kHorizontallyKey).Get()))
        mTransformHorizontally = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kVerticallyKey).Get()))
        mTransformVertically = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kScaleAboutAnchorKey).Get()))
        mScaleAboutAnchor = *v;
}

void GOVChangeTransformPage::ConfigurationCreated() {
    using namespace changetransformpage;
    // Guards the index into kTexts below.
    if (mOperation < 1 || mOperation > 12)
        return;
    SetRecordCustomText(GetRecordConfiguration(), GBuffer(kEnglish),
                        GString(kTexts[mOperation - 1].message));
    // Only the four corner moves have a corner in their message. Operation 4, for example, takes
    // the third entry, at index 2.
    if (mOperation >= kUpperLeft && mOperation <= kLowerRight)
        LogOwnStringIDNoInstance(GName("RequiredCorner"), kCornerTexts[mOperation - kUpperLeft]);
    if (!HasRecordConfiguration())
        return;
    SetRectConstant(GetRecordConfiguration(), GName("RequiredRectangle"), mReference);
    // The page box comes from a record or a setting unchecked, so the range test protects the
    // table lookup.
    if (mPageBox >= 1 && mPageBox <= 5)
        LogOwnStringIDNoInstance(GName("PageBoxType"), kBoxTexts[mPageBox - 1]);
    // The margins, left, right, top and bottom, as one rectangle.
    SetRectConstant(GetRecordConfiguration(), GName("Scale"),
                    GRectBase<double>(mLeft, mRight, mTop, mBottom));
}

// Writes out only when it returns true; on false the caller must not use it. Frame and content
// have to be in the same space.
bool GOVChangeTransformPage::ComputeMatrix(const GRectBase<double>& frame,
                                           const GRectBase<double>& content, GMatrix& out) const {
    using namespace changetransformpage;
    GMatrix m;
    switch (mOperation) {
    case kCenter:
    case kUpperLeft:
    case kUpperRight:
    case kLowerLeft:
    case kLowerRight: {
        // Turns the operation into a corner code: operation 4 is at index 3 and gives code 1. The
        // same code is used on both rectangles, so the shift from q to p lays one corner, or the
        // centre, on the other.
        static const int32_t kAnchors[] = {0, 2, 4, 1, 3};
        const int32_t anchor = kAnchors[mOperation - kCenter];
        const GPointBase<double> p = Anchor(frame, anchor);
        const GPointBase<double> q = Anchor(content, anchor);
        // Content stays only if it is near on both axes. An offset of (0.6, 0.5) is left alone,
        // while (5, 0.5) is corrected in full on both. The test ignores the direction switches; if
        // these cancel the whole shift, the identity test at the end returns false.
        if (Near(p.mX, q.mX, kCentringTolerance) && Near(p.mY, q.mY, kCentringTolerance))
            return false;
        m = Translation(mTransformHorizontally ? p.mX - q.mX : 0,
                        mTransformVertically ? p.mY - q.mY : 0);
        break;
    }
    case kShrinkToFit:
    case kScaleToFit: {
        const double w = Extent(content.mX0, content.mX1);
        const double h = Extent(content.mY0, content.mY1);
        // No content, or content with a side that is zero or infinite, has no factor to fit by.
        if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)))
            return false;
        // The smaller ratio keeps the proportions and fits both sides: content of 1200 by 1000 in
        // a frame of 600 by 800 gives the smaller of 0.5 and 0.8, so it becomes 600 by 500.
        const double s = std::fmin(Extent(frame.mX0, frame.mX1) / w,
                                   Extent(frame.mY0, frame.mY1) / h);
        // Margins larger than the page box give a frame of zero or negative size, and so a factor
        // that would collapse or mirror the content.
        if (!std::isfinite(s) || !(s > 0))
            return false;
        // Shrinking never enlarges: a factor of 2 leaves m as it is, while scaling to fit applies
        // it.
        if (mOperation == kScaleToFit || s < 1)
            m = GMatrix(s, 0, 0, s, 0, 0);
        // The shift is taken from the content after scaling, since scaling about the origin also
        // moves it. It applies even when shrinking left the size alone, so content that already
        // fits is still brought to the corner.
        GRectBase<double> mapped = content;
        mapped.Transform(m);
        const GPointBase<double> p = Anchor(frame, mCorner);
        const GPointBase<double> q = Anchor(mapped, mCorner);
        m.Concat(Translation(p.mX - q.mX, p.mY - q.mY));
        break;
    }
    case kMove:
        // Neither frame nor content box matters here.
        m = Translation(mTransformX, mTransformY);
        break;
    case kScale: {
        m = GMatrix(mTransformX, 0, 0, mTransformY, 0, 0);
        // Decides which point the scaling keeps. With frame (0, 0, 600, 800), content (100, 100,
        // 300, 300), factors 0.5 and the lower left corner, mapping the frame needs no shift and
        // the content lands at (50, 50, 150, 150). Mapping the content instead shifts it by -50 on
        // both axes, to (0, 0, 100, 100).
        GRectBase<double> mapped = mScaleAboutAnchor ? frame : content;
        mapped.Transform(m);
        const GPointBase<double> p = Anchor(frame, mCorner);
        const GPointBase<double> q = Anchor(mapped, mCorner);
        m.Concat(Translation(p.mX - q.mX, p.mY - q.mY));
        break;
    }
    case kFlipHorizontally:
    case kFlipVertically: {
        // Mirrors about the centre of the frame, not of the content. With a frame from 0 to 600, a
        // point at x 100 goes to -200, then 200, then 500.
        const double cx = (frame.mX0 + frame.mX1) / 2;
        const double cy = (frame.mY0 + frame.mY1) / 2;
        const GMatrix mirror = mOperation == kFlipHorizontally ? GMatrix(-1, 0, 0, 1, 0, 0)
                                                               : GMatrix(1, 0, 0, -1, 0, 0);
        m = Times(Times(Translation(-cx, -cy), mirror), Translation(cx, cy));
        break;
    }
    case kRotate: {
        // Turns about the chosen corner of the frame, with mTransformX as the angle; mTransformY
        // has no part in it.
        const GPointBase<double> p = Anchor(frame, mCorner);
        m = Times(Times(Translation(-p.mX, -p.mY), GMatrix(GMatrix::kRotation, mTransformX)),
                  Translation(p.mX, p.mY));
        break;
    }
    default:
        return false;
    }
    // A matrix that would change next to nothing counts as no change, so ChangePage neither
    // touches the page nor reports it. A move by (0, 0) ends here.
    if (m.IsNearlyEqual(GMatrix()))
        return false;
    out = m;
    return true;
}

// A given rectangle is returned as it is, without the page matrix, so it must already be in the
// frame's space. Otherwise the page is measured.
GRectBase<double> GOVChangeTransformPage::ContentBox(GOPage& page) const {
    if (!changetransformpage::IsZeroRect(mReference))
        return mReference;
    GRectBase<double> box;
    if (mUseVisibleObjects) {
        // The order matters: select the invisible objects, negate that selection, measure, then
        // take the selection off again so that it does not remain for the visitors ChangePage runs
        // next.
        GOVSelectInvisible invisible;
        GOVSelectOperator negation(GOVSelectOperator::kNot);
        GOVGetFixedBoundingBox measure(true, false, nullptr, nullptr);
        measure.SetUseClipping(true);
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        page.Process(invisible);
        page.Process(negation);
        page.Process(measure);
        page.Process(removeTop);
        measure.GetBoundingBox(box);
    } else {
        GOVGetFixedBoundingBox measure(false, false, nullptr, nullptr);
        page.Process(measure);
        measure.GetBoundingBox(box);
    }
    // Brings the measured box into the space ChangePage asks the frame in. An all-zero box is
    // passed on untouched, because a page matrix with an offset would move it away from zero.
    if (mUsePageRotation && !changetransformpage::IsZeroRect(box)) {
        GMatrix pageMatrix;
        page.GetPageMatrix(pageMatrix);
        box.Transform(pageMatrix);
    }
    return box;
}

int32_t GOVChangeTransformPage::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    GProgressSection section(0.0);
    GRectBase<double> frame =
        page->GetBox(mPageBox, true, mUsePageRotation ? GOPage::kPageMatrixSpace : 0);
    // Positive margins pull the sides inwards and negative ones push them out. A box (0, 0, 600,
    // 800) with left 10, right 20, top 30 and bottom 40 becomes (10, 40, 580, 770). With page
    // rotation in use the sides are those of the page after its page matrix.
    frame.mX0 += mLeft;
    frame.mX1 -= mRight;
    frame.mY0 += mBottom;
    frame.mY1 -= mTop;
    GMatrix m;
    // The content is measured for every operation, even for moves, flips and rotations, which do
    // not read the box.
    if (!ComputeMatrix(frame, ContentBox(*page), m))
        return 0;
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    // The rotation flag travels with the matrix, since it tells in which space m was worked out.
    GOVChangeMatrix change(m, mUsePageRotation, changetransformpage::kInnerMode);
    // Leaves out the content of forms. A form is moved as a whole, so changing the objects inside
    // it too would apply the matrix to them twice.
    if (auto* strategy =
            dynamic_cast<GOProcessingStrategyDefault*>(&change.GetProcessingStrategy()))
        strategy->RemoveKinds(GOObjectKindSet(GOFormContent::kKind));
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // The selection is put on before the change and removed after it, which leaves the selection
    // stack as it was found.
    page->Process(all);
    page->Process(change);
    page->Process(removeTop);
    AddOwnInstance();
    return 3;
}

void CreateChangeTransformPage(GOVisitorRegistration&) {
    const GRectBase<double> none(0, 0, 0, 0);
    // Operations 7, 9 and 12 are absent because they need distances, factors or an id of their own
    // and are built below. Operation 11 is absent because it shares its id with 10.
    for (int32_t operation : {1, 2, 3, 4, 5, 6, 8, 10})
        Register(new GOVChangeTransformPage(operation, 0, none, GOPage::kMediaBox, true));
    Register(new GOVChangeTransformPage(1.0, 1.0, 0, GOPage::kMediaBox, true, false));
    Register(new GOVChangeTransformPage(GPointBase<double>(0, 0), true));
    auto* rotate = new GOVChangeTransformPage(GOVChangeTransformPage::kRotate, 0, none,
                                              GOPage::kMediaBox, true);
    // The constructor gives rotation no id and an angle of 0. The angle is set as a named setting,
    // and LoadSettings then copies it to mTransformX; as the operation is not a scale, 90 is not
    // divided by 100.
    rotate->SetID(2068);
    rotate->SetSetting(changetransformpage::kTransformXKey, changetransformpage::Value(90.0));
    rotate->LoadSettings();
    Register(rotate);
}
