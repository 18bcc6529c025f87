/*
 * Scales a page so that a chosen source box reaches a target size, given per direction as an
 * absolute size, a percentage or in proportion to the other direction. ChangePage does the main
 * work: it derives the factors from the displayed box, rewrites the page boxes and then deals with
 * the content. Content is either scaled at once by a GOVChangeTransformPage, or ChangePage leaves
 * a matrix in force that the methods for elements, annotations and clips apply as they are
 * visited. LeavePage ends that state. The settings live in fields that are mirrored in a versioned
 * record and in keyed settings.
 */
#include "visitors/geometry/GOVChangeScaleEntirePage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/editing/GOVChangeTransformPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

const uint32_t kGOVChangeScaleEntirePageFlags = 0x4020;
const int32_t kGOVChangeScaleEntirePageName = 410645;
const int32_t kGOVChangeScaleEntirePageInvalid = 475051;
const int32_t kGOVChangeScaleEntirePageMessage = 4310565;
const int32_t kGOVChangeScaleEntirePagePageText = 4310566;
const int32_t kGOVChangeScaleEntirePageBoxesText = 4310567;
const int32_t kGOVChangeScaleEntirePageBoxNames = 4308604;
const int32_t kGOVChangeScaleEntirePagePageKind = 3;
const int32_t kGOVChangeScaleEntirePageMatrixKindLeftOut = 7;
const int32_t kGOVChangeScaleEntirePageMatrixMode = 1002;

const GBuffer kGOVChangeScaleEntirePageSourceBoxKey("SourceBox");
const GBuffer kGOVChangeScaleEntirePageWidthKey("TargetPageWidth");
const GBuffer kGOVChangeScaleEntirePageHeightKey("TargetPageheight");
const GBuffer kGOVChangeScaleEntirePageBoxesKey("ScaleBoxesNonProportionally");
const GBuffer kGOVChangeScaleEntirePageContentKey("ScaleContent");
const GBuffer kGOVChangeScaleEntirePageContentNonPropKey("ScaleContentNonProportionally");
const GBuffer kGOVChangeScaleEntirePageWidthPercentKey("TargetPageWidthPercent");
const GBuffer kGOVChangeScaleEntirePageHeightPercentKey("TargetPageHeightPercent");
const GBuffer kGOVChangeScaleEntirePageWidthModeKey("WidthScaleMode");
const GBuffer kGOVChangeScaleEntirePageHeightModeKey("HeightScaleMode");

template <class T>
GSharedObject<GValueImp> GOVChangeScaleEntirePageValue(T value) {
    // The argument's type becomes the type of the stored value, and LoadSettings has to ask for
    // that same type. This is why mSourceBox is cast to PageBoxType before it is passed in.
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

bool GOVChangeScaleEntirePageIsOne(double factor) {
    return std::fabs(factor - 1) <= GOVChangeScaleEntirePage::kEpsilon;
}

double GOVChangeScaleEntirePageExtent(double a, double b) {
    // Subtracting two infinities could give NaN, so an unbounded box gets an infinite extent.
    // ChangePage then arrives at a factor of 0 or NaN, which GOVChangeScaleEntirePageUsable
    // refuses.
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    return b - a;
}

// The scale by (sx, sy) about the point.
GMatrix GOVChangeScaleEntirePageAbout(double sx, double sy, double x, double y) {
    // The point moves to the origin, the scale is applied and the point moves back, so (x, y)
    // itself stays fixed. With factors of 2 about (10, 10), the point (15, 10) goes to (20, 10).
    GMatrix m(1, 0, 0, 1, -x, -y);
    m.Concat(GMatrix(sx, 0, 0, sy, 0, 0));
    m.Concat(GMatrix(1, 0, 0, 1, x, y));
    return m;
}

bool GOVChangeScaleEntirePageFinite(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

bool GOVChangeScaleEntirePageUsable(double factor) {
    // Zero would flatten the page and a negative factor would mirror it; NaN and infinity fail the
    // first test.
    return std::isfinite(factor) && factor > 0;
}

} // namespace

GOVChangeScaleEntirePage::GOVChangeScaleEntirePage()
    : mSourceBox(GOPage::kCropBox), mTargetWidth(100), mTargetHeight(100),
      mBoxesNonProportional(false), mScaleContent(true), mContentNonProportional(false),
      mWidthPercent(1.0), mHeightPercent(1.0), mWidthMode(kAbsolute), mHeightMode(kAbsolute),
      mContentMatrixInForce(false) {
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangeScaleEntirePagePageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeScaleEntirePageFlags);
    // Must come after the fields are set, since the defaults are declared from their current
    // values.
    PublishDefaults();
}

// Copies the settings but no page state: a clone has no content matrix in force until its own
// ChangePage sets one.
GOVChangeScaleEntirePage::GOVChangeScaleEntirePage(const GOVChangeScaleEntirePage& other)
    : GOVDefaultChange(other), mSourceBox(other.mSourceBox), mTargetWidth(other.mTargetWidth),
      mTargetHeight(other.mTargetHeight), mBoxesNonProportional(other.mBoxesNonProportional),
      mScaleContent(other.mScaleContent), mContentNonProportional(other.mContentNonProportional),
      mWidthPercent(other.mWidthPercent), mHeightPercent(other.mHeightPercent),
      mWidthMode(other.mWidthMode), mHeightMode(other.mHeightMode), mContentMatrixInForce(false) {}

GOVChangeScaleEntirePage::~GOVChangeScaleEntirePage() = default;

GOVisitorBase* GOVChangeScaleEntirePage::Clone() const {
    return new GOVChangeScaleEntirePage(*this);
}

int32_t GOVChangeScaleEntirePage::GetVersion() const {
    return 4;
}

// Picks the lowest record version that can hold the current settings. Two absolute modes need
// version 1, or 2 when the content is not scaled; two percent modes need 3; a mixed or
// proportional pair, such as absolute width with proportional height, needs 4.
int32_t GOVChangeScaleEntirePage::GetStoredVersion() const {
    if (mWidthMode == mHeightMode && (mWidthMode == kAbsolute || mWidthMode == kPercent)) {
        if (mWidthMode == kPercent)
            return 3;
        return mScaleContent ? 1 : 2;
    }
    return 4;
}

void GOVChangeScaleEntirePage::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeScaleEntirePageName, out);
}

void GOVChangeScaleEntirePage::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeScaleEntirePage::Validate(GString& why) const {
    // A proportional direction borrows its factor from the other one, so at least one direction
    // must have a size of its own.
    if (mWidthMode == kProportional && mHeightMode == kProportional) {
        LookupLocalizedString(kGOVChangeScaleEntirePageInvalid, why);
        return false;
    }
    return true;
}

void GOVChangeScaleEntirePage::WriteSettings(const GOTaggedRecord& record) const {
    // The version decides which tags follow, and ReadSettings relies on the same split. A new
    // field needs a matching branch in both methods and in GetStoredVersion.
    const int32_t version = GetStoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kSourceBoxTag, mSourceBox);
    record.WriteDouble(kTargetWidthTag, mTargetWidth);
    record.WriteDouble(kTargetHeightTag, mTargetHeight);
    // Two flags share one number: 0 for proportional boxes, 1 for free boxes with proportional
    // content, 2 for both free. Free content without free boxes is stored as 0, since ChangePage
    // uses one factor for both directions in that case.
    record.WriteLong(kNonProportionalTag,
                     !mBoxesNonProportional ? 0 : (mContentNonProportional ? 2 : 1));
    if (version == 4) {
        record.WriteLong(kWidthModeTag, mWidthMode);
        record.WriteLong(kHeightModeTag, mHeightMode);
    }
    if (version >= 3) {
        record.WriteDouble(kWidthPercentTag, mWidthPercent);
        record.WriteDouble(kHeightPercentTag, mHeightPercent);
    }
    // Version 1 leaves this out because it is only chosen when the content is scaled; ReadSettings
    // sets true for it.
    if (version >= 2)
        record.WriteBool(kScaleContentTag, mScaleContent);
}

bool GOVChangeScaleEntirePage::ReadSettings(const GOTaggedRecord& record) {
    GTable<int32_t> versions;
    ReadVersionList(record, versions);
    // An empty version list counts as 0 and is read like version 1, as is any number other than 2,
    // 3 or 4.
    const int32_t version = versions.GetCount() > 0 ? versions[0] : 0;
    // Versions below 4 do not store all of these, so they are reset first; otherwise values from
    // an earlier read would survive.
    mWidthPercent = 1.0;
    mHeightPercent = 1.0;
    mWidthMode = kAbsolute;
    mHeightMode = kAbsolute;
    if (version == 4) {
        record.ReadBool(kScaleContentTag, mScaleContent);
        record.ReadDouble(kWidthPercentTag, mWidthPercent);
        record.ReadDouble(kHeightPercentTag, mHeightPercent);
        record.ReadLong(kWidthModeTag, mWidthMode);
        record.ReadLong(kHeightModeTag, mHeightMode);
    } else if (version == 3) {
        record.ReadBool(kScaleContentTag, mScaleContent);
        record.ReadDouble(kWidthPercentTag, mWidthPercent);
        record.ReadDouble(kHeightPercentTag, mHeightPercent);
        // Version 3 stores no modes: its number alone means that both directions are percentages.
        mWidthMode = kPercent;
        mHeightMode = kPercent;
    } else if (version == 2) {
        record.ReadBool(kScaleContentTag, mScaleContent);
    } else {
        mScaleContent = true;
    }
    // A missing tag falls back to the constructor's default instead of keeping the previous value.
    if (!record.ReadLong(kSourceBoxTag, mSourceBox))
        mSourceBox = GOPage::kCropBox;
    if (!record.ReadDouble(kTargetWidthTag, mTargetWidth))
        mTargetWidth = 100;
    if (!record.ReadDouble(kTargetHeightTag, mTargetHeight))
        mTargetHeight = 100;
    int32_t code = 0;
    record.ReadLong(kNonProportionalTag, code);
    // Reverses the packing in WriteSettings; any code other than 1 or 2 gives proportional boxes
    // and content.
    mBoxesNonProportional = code == 1 || code == 2;
    mContentNonProportional = code == 2;
    // The keyed settings must follow the record, or a later LoadSettings would put the old values
    // back into the fields.
    PublishValues();
    return true;
}

void GOVChangeScaleEntirePage::PublishDefaults() {
    DeclareSetting(kGOVChangeScaleEntirePageSourceBoxKey,
                   GOVChangeScaleEntirePageValue(GOPage::PageBoxType(mSourceBox)));
    DeclareSetting(kGOVChangeScaleEntirePageWidthKey, GOVChangeScaleEntirePageValue(mTargetWidth));
    DeclareSetting(kGOVChangeScaleEntirePageHeightKey,
                   GOVChangeScaleEntirePageValue(mTargetHeight));
    DeclareSetting(kGOVChangeScaleEntirePageBoxesKey,
                   GOVChangeScaleEntirePageValue(mBoxesNonProportional));
    DeclareSetting(kGOVChangeScaleEntirePageContentKey,
                   GOVChangeScaleEntirePageValue(mScaleContent));
    DeclareSetting(kGOVChangeScaleEntirePageContentNonPropKey,
                   GOVChangeScaleEntirePageValue(mContentNonProportional));
    // Percentages are factors in the fields and in the record but are shown times 100 in the
    // settings: 0.5 is published as 50, and LoadSettings divides by 100 again.
    DeclareSetting(kGOVChangeScaleEntirePageWidthPercentKey,
                   GOVChangeScaleEntirePageValue(mWidthPercent * 100));
    DeclareSetting(kGOVChangeScaleEntirePageHeightPercentKey,
                   GOVChangeScaleEntirePageValue(mHeightPercent * 100));
    DeclareSetting(kGOVChangeScaleEntirePageWidthModeKey,
                   GOVChangeScaleEntirePageValue(mWidthMode));
    DeclareSetting(kGOVChangeScaleEntirePageHeightModeKey,
                   GOVChangeScaleEntirePageValue(mHeightMode));
}

void GOVChangeScaleEntirePage::PublishValues() {
    SetSetting(kGOVChangeScaleEntirePageSourceBoxKey,
               GOVChangeScaleEntirePageValue(GOPage::PageBoxType(mSourceBox)));
    SetSetting(kGOVChangeScaleEntirePageWidthKey, GOVChangeScaleEntirePageValue(mTargetWidth));
    SetSetting(kGOVChangeScaleEntirePageHeightKey, GOVChangeScaleEntirePageValue(mTargetHeight));
    SetSetting(kGOVChangeScaleEntirePageBoxesKey,
               GOVChangeScaleEntirePageValue(mBoxesNonProportional));
    SetSetting(kGOVChangeScaleEntirePageContentKey, GOVChangeScaleEntirePageValue(mScaleContent));
    SetSetting(kGOVChangeScaleEntirePageContentNonPropKey,
               GOVChangeScaleEntirePageValue(mContentNonProportional));
    SetSetting(kGOVChangeScaleEntirePageWidthPercentKey,
               GOVChangeScaleEntirePageValue(mWidthPercent * 100));
    SetSetting(kGOVChangeScaleEntirePageHeightPercentKey,
               GOVChangeScaleEntirePageValue(mHeightPercent * 100));
    SetSetting(kGOVChangeScaleEntirePageWidthModeKey, GOVChangeScaleEntirePageValue(mWidthMode));
    SetSetting(kGOVChangeScaleEntirePageHeightModeKey, GOVChangeScaleEntirePageValue(mHeightMode));
}

// Copies the keyed settings back into the fields. Where no value of the expected type comes back,
// the field keeps what it had.
void GOVChangeScaleEntirePage::LoadSettings() {
    if (const auto* v = GetValueAs<GOPage::PageBoxType>(
            GetSetting(kGOVChangeScaleEntirePageSourceBoxKey).Get()))
        mSourceBox = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeScaleEntirePageWidthKey).Get()))
        mTargetWidth = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeScaleEntirePageHeightKey).Get()))
        mTargetHeight = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVChangeScaleEntirePageBoxesKey).Get()))
        mBoxesNonProportional = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVChangeScaleEntirePageContentKey).Get()))
        mScaleContent = *v;
    if (const auto* v =
            GetValueAs<bool>(GetSetting(kGOVChangeScaleEntirePageContentNonPropKey).Get()))
        mContentNonProportional = *v;
    if (const auto* v =
            GetValueAs<double>(GetSetting(kGOVChangeScaleEntirePageWidthPercentKey).Get()))
        mWidthPercent = *v / 100;
    if (const auto* v =
            GetValueAs<double>(GetSetting(kGOVChangeScaleEntirePageHeightPercentKey).Get()))
        mHeightPercent = *v / 100;
    if (const auto* v =
            GetValueAs<int32_t>(GetSetting(kGOVChangeScaleEntirePageWidthModeKey).Get()))
        mWidthMode = *v;
    if (const auto* v =
            GetValueAs<int32_t>(GetSetting(kGOVChangeScaleEntirePageHeightModeKey).Get()))
        mHeightMode = *v;
}

void GOVChangeScaleEntirePage::ConfigurationCreated() {
    SetMessage(kGOVChangeScaleEntirePageMessage);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The text number is a base plus the box type, so the box names must be numbered in the order
    // of the box type values: type 2 looks up 4308606.
    LogOwnStringIDNoInstance(GName("BoxType"), kGOVChangeScaleEntirePageBoxNames + mSourceBox);
    LogOwnStringIDNoInstance(GName("ScaleContent"), mScaleContent
                                                        ? kGOVChangeScaleEntirePagePageText
                                                        : kGOVChangeScaleEntirePageBoxesText);
    const GName dimensions("RequiredDimensions");
    if (IsRecordEnabled(configuration) && IsKeyEnabled(configuration, dimensions)) {
        GrValueRef size(new GrValueWithUnit(new GrValueSize(mTargetWidth, mTargetHeight)));
        SetRecordConstant(configuration, dimensions, size.Get());
    }
}

void GOVChangeScaleEntirePage::LeavePage(GOPage* page) {
    // Without this, a following page that ChangePage leaves alone would still have its content
    // scaled by this page's matrix.
    mContentMatrixInForce = false;
    GOVDefaultChange::LeavePage(page);
}

int32_t GOVChangeScaleEntirePage::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    GProgressSection section(0.0);
    // r is the source box before the page matrix and d the same box as displayed. Sizes are taken
    // from d, so on a page displayed with a quarter turn the target width applies to the width the
    // reader sees. r is kept for the content step below.
    const GRectBase<double> r = page->GetBox(mSourceBox, true, 0);
    GMatrix display;
    page->GetPageMatrix(display);
    GRectBase<double> d = r;
    d.Transform(display);
    const double w = GOVChangeScaleEntirePageExtent(d.mX0, d.mX1);
    const double h = GOVChangeScaleEntirePageExtent(d.mY0, d.mY1);
    // In percent mode the target comes from the box itself: a width of 200 at 0.5 gives 100, and
    // so a factor of 0.5. A proportional direction gets a provisional factor here that is replaced
    // below.
    const double targetWidth = mWidthMode == kPercent ? w * mWidthPercent : mTargetWidth;
    const double targetHeight = mHeightMode == kPercent ? h * mHeightPercent : mTargetHeight;
    double sx = targetWidth / w;
    double sy = targetHeight / h;
    const bool proportional = mWidthMode == kProportional || mHeightMode == kProportional;
    if (mWidthMode == kProportional)
        sx = sy;
    else if (mHeightMode == kProportional)
        sy = sx;
    // A source box of no width or height, or of an unbounded one, has no factor: the page stays
    // as it is rather than taking coordinates that are no numbers.
    if (!GOVChangeScaleEntirePageUsable(sx) || !GOVChangeScaleEntirePageUsable(sy) ||
        !std::isfinite(d.mX0) || !std::isfinite(d.mY0))
        return 0;
    // The smaller factor makes the scaled box fit inside the target. A box of 200 by 100 with a
    // target of 300 by 300 has factors 1.5 and 3; using 1.5 for both gives 300 by 150.
    const double m = std::min(sx, sy);
    double bx = m, by = m, cx = m, cy = m;
    // bx and by are for the boxes, cx and cy for the content. Separate factors per direction reach
    // the content only if the boxes have them too.
    if (mBoxesNonProportional && !proportional) {
        bx = sx;
        by = sy;
        if (mContentNonProportional) {
            cx = sx;
            cy = sy;
        }
    }
    // Nothing would visibly change, so the page is neither touched nor counted.
    if (GOVChangeScaleEntirePageIsOne(cx) && GOVChangeScaleEntirePageIsOne(cy) &&
        GOVChangeScaleEntirePageIsOne(bx) && GOVChangeScaleEntirePageIsOne(by))
        return 0;
    // The boxes, the media box last, each mapped back with the display matrix the page had.
    // All are worked out before any is written: a box that would take a coordinate that is no
    // finite number leaves the whole page alone.
    const GMatrix s = GOVChangeScaleEntirePageAbout(bx, by, d.mX0, d.mY0);
    GMatrix inverse;
    display.Inverted(inverse);
    const int32_t kinds[] = {GOPage::kBleedBox, GOPage::kTrimBox, GOPage::kArtBox, GOPage::kCropBox,
                             GOPage::kMediaBox};
    GRectBase<double> boxes[5];
    bool held[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        // Only boxes the page reports as its own are rewritten, so the scaling adds no box that
        // was not there.
        held[i] = page->HasBox(kinds[i]);
        if (!held[i])
            continue;
        // Read in page matrix space, the box is already in display coordinates, so the scale s can
        // be applied directly. That scale is about the source box's (mX0, mY0) corner, which
        // therefore stays in place.
        boxes[i] = page->GetBox(kinds[i], true, GOPage::kPageMatrixSpace);
        boxes[i].Transform(s);
        boxes[i].Transform(inverse);
        if (!GOVChangeScaleEntirePageFinite(boxes[i]))
            return 0;
    }
    for (int32_t i = 0; i < 5; ++i)
        if (held[i])
            page->SetBox(kinds[i], boxes[i], false);
    if (mScaleContent) {
        // Content that keeps its proportions is scaled here in one go. If free content is asked
        // for but the boxes are proportional, the matrix branch runs with cx equal to cy.
        if (proportional || !mContentNonProportional) {
            GOVChangeTransformPage transform(cx, cy, 0, mSourceBox, false, false);
            // The page's boxes have just been rewritten, so the transform is given the source box
            // as it was before.
            transform.SetReferenceRect(r);
            page->Process(transform);
        } else {
            // Into display space, scaled there, and back.
            mContentMatrix = display;
            mContentMatrix.Concat(GOVChangeScaleEntirePageAbout(cx, cy, d.mX0, d.mY0));
            mContentMatrix.Concat(inverse);
            // From here until LeavePage, the visit methods below apply mContentMatrix; while this
            // flag is off they return 0.
            mContentMatrixInForce = true;
        }
    }
    AddOwnInstance();
    return 3;
}

// Gives the visitor that applies mContentMatrix, building a new one when the top page is not the
// one it was made for. ChangePage must have set the matrix first, which the callers ensure by
// checking mContentMatrixInForce.
GOVChangeMatrix& GOVChangeScaleEntirePage::MatrixVisitor() {
    GOPage* current = GOContextStack::TopPage();
    if (!mMatrixVisitor || mMatrixPage.Get() != current) {
        mMatrixVisitor = std::make_unique<GOVChangeMatrix>(mContentMatrix, false,
                                                           kGOVChangeScaleEntirePageMatrixMode);
        // The kind is removed only if the strategy is the default one; any other strategy keeps
        // its selection.
        if (auto* strategy = dynamic_cast<GOProcessingStrategyDefault*>(
                &mMatrixVisitor->GetProcessingStrategy()))
            strategy->RemoveKinds(GOObjectKindSet(kGOVChangeScaleEntirePageMatrixKindLeftOut));
        // Holding a shared reference keeps the page alive, so its address cannot pass to another
        // page and make the comparison above match wrongly.
        mMatrixPage = GSharedObject<GOPage>(current);
    }
    return *mMatrixVisitor;
}

int32_t GOVChangeScaleEntirePage::ChangeAnnotation(GOAnnotation* annotation) {
    if (!mContentMatrixInForce || annotation == nullptr)
        return 0;
    annotation->Process(MatrixVisitor());
    // Reports the change without AddOwnInstance, because ChangePage has already counted the page
    // once; elements and clips do the same.
    return 3;
}

int32_t GOVChangeScaleEntirePage::ChangeElement(GOElement* element) {
    if (!mContentMatrixInForce || element == nullptr)
        return 0;
    element->Process(MatrixVisitor());
    return 3;
}

// Shared by clip texts and clip paths. The clip is handed to the inner visitor's strategy as a
// clip state instead of being processed like an element.
int32_t GOVChangeScaleEntirePage::ChangeClip(GOClippingObject* clip) {
    if (!mContentMatrixInForce || clip == nullptr)
        return 0;
    GOVChangeMatrix& inner = MatrixVisitor();
    inner.GetProcessingStrategy().FirstVisitOfClipState(clip, inner);
    return 3;
}

int32_t GOVChangeScaleEntirePage::ChangeClipText(GOClipText* clipText) {
    return ChangeClip(clipText);
}

int32_t GOVChangeScaleEntirePage::ChangeClipPath(GOClipPath* clipPath) {
    return ChangeClip(clipPath);
}

void CreateChangeScaleEntirePage(GOVisitorRegistration&) {
    Register(new GOVChangeScaleEntirePage());
}
