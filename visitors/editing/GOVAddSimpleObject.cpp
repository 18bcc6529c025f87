/*
 * Adds one line, rectangle, ellipse or text to a page it visits. ExpandInto puts a clone of the
 * action into the run list, between steps that reset the last-added mark and steps that align and
 * shift the newly marked object. Rectangles, ellipses and texts leave BuildObject near the origin
 * and rely on those later steps, while a line is placed completely inside BuildObject. PrepareRun
 * has to come before the pages, as it drops the font and failure kept from an earlier run;
 * PrepareFont fills them again at the first page. The settings exist twice, as members and as
 * keyed values: PublishDefaults and PublishValues copy members to values, LoadSettings copies them
 * back. ReadSettings and WriteSettings translate the members to and from versioned records.
 */
#include "visitors/editing/GOVAddSimpleObject.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOPageGeometry.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOType0FontResource.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVChangeMove.h"
#include "visitors/editing/GOVChangePosition.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/services/GOVVariableTranslator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
namespace addsimpleobject {

const int32_t kNameMessage = 471500;
const int32_t kDescriptionMessage = 471501;
// GetDescription adds the object kind to this base, so the messages must stand in the order of the
// object values: kind 2 looks up 471512.
const int32_t kObjectWordBase = 471510;
const int32_t kNoPaintMessage = 471554;
const int32_t kNoFontMessage = 471550;
const int32_t kNoTextMessage = 471551;
const int32_t kNoEncodingMessage = 471557;
const int32_t kMissingGlyphsMessage = 471556;
const int32_t kAddedRecord = 4308105;
const int32_t kTextFailedRecord = 4308191;
const int32_t kNoFontRecord = 4308192;
const int32_t kUnusableFontRecord = 4308193;
const int32_t kMissingCharactersRecord = 4308194;
const int32_t kNoEncodingRecord = 4308195;
const uint32_t kWorkflowFlags = 0x0C01F080;
// The newest record layout, and the upper limit ReadSettings accepts. WriteSettings often stores a
// lower number, chosen by StoredVersion.
const int32_t kVersion = 6;
// Passed to SetPaintFill as the fill rule; the same call with 0 leaves the path unfilled.
const int32_t kNonzeroRule = 1;
// A status returned by GetCodeStatus. TextProblem also returns 2 for a missing glyph, but that is
// its own result code and need not follow this one.
const int32_t kMissingGlyph = 2;
// The object factory's font kinds.
const int32_t kSimpleType1Kind = 3;
const int32_t kSimpleTrueTypeKind = 4;
const int32_t kCompositeType0Kind = 5;
const int32_t kCompositeType2Kind = 6;
const int32_t kInstalledUse = 1;
const int32_t kEmbeddedUse = 2;

#define ASO_KEY(name, text) const GBuffer name(text)
ASO_KEY(kObjectKey, "Object");
ASO_KEY(kForegroundKey, "Foreground");
ASO_KEY(kObjectRelativeKey, "ObjectRelative");
ASO_KEY(kBoxRelativeKey, "BoxRelative");
ASO_KEY(kBoxKey, "Box");
ASO_KEY(kBoxOffsetXKey, "BoxOffsetX");
ASO_KEY(kBoxOffsetYKey, "BoxOffsetY");
ASO_KEY(kUsePageRotationKey, "UsePageRotation");
ASO_KEY(kUsePageScalingKey, "UsePageScaling");
ASO_KEY(kFromXKey, "FromX");
ASO_KEY(kFromYKey, "FromY");
ASO_KEY(kToXKey, "ToX");
ASO_KEY(kToYKey, "ToY");
ASO_KEY(kWidthKey, "Width");
ASO_KEY(kHeightKey, "Height");
ASO_KEY(kUseBoxWidthKey, "UseBoxWidth");
ASO_KEY(kUseBoxHeightKey, "UseBoxHeight");
ASO_KEY(kWidthBoxKey, "WidthBox");
ASO_KEY(kHeightBoxKey, "HeightBox");
ASO_KEY(kCornerStyleKey, "CornerStyle");
ASO_KEY(kRadiusKey, "Radius");
ASO_KEY(kTextKey, "Text");
ASO_KEY(kFontSizeKey, "FontSize");
ASO_KEY(kStrokeWidthKey, "StrokeWidth");
ASO_KEY(kHasFillKey, "HasFillColor");
ASO_KEY(kHasStrokeKey, "HasStrokeColor");
ASO_KEY(kFontKey, "Font");
#undef ASO_KEY

// The ten keys of a colour setting: the colour, then its nine percentages.
struct ColorKeys {
    // The suffixes are part of the setting names, so changing one renames a setting. With the base
    // "FillColor" the bare name holds the colour itself and "FillColor_Gray" one of its
    // percentages.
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

// Built at the first call and then shared, so that declaring, publishing and loading the fill
// colour use the same ten keys.
const ColorKeys& FillKeys() {
    static const ColorKeys keys("FillColor");
    return keys;
}

const ColorKeys& StrokeKeys() {
    static const ColorKeys keys("StrokeColor");
    return keys;
}

// The type of the stored value is deduced from the member passed in: a page box is stored as
// GOPage::PageBoxType, not as an integer. Take asks for the type of the same member, so a member
// whose type changes stays consistent as long as both go through these templates.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// When GetValueAs yields null, the member keeps the value it had. LoadSettings can therefore run
// over a partly filled set of values without resetting the rest.
template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// The inverse of the page view, taken directly: the identity for a matrix that cannot be
// inverted.
GMatrix InverseOfView(const GMatrix& v) {
    // Without shear or rotation the two scales are tested one by one, because their product can be
    // tiny although both are usable. Scales of 1e-20 each pass here, while their product of 1e-40
    // would fail the determinant test below.
    if (v.mB == 0 && v.mC == 0) {
        if (std::fabs(v.mA) < 1e-30 || std::fabs(v.mD) < 1e-30)
            return GMatrix();
    } else if (std::fabs(v.mA * v.mD - v.mB * v.mC) < 1e-30) {
        return GMatrix();
    }
    GMatrix inverse;
    v.Inverted(inverse);
    return inverse;
}

// The rotation by the page's /Rotate read as a whole number, quarter turns exact.
GMatrix TextRotation(int32_t degrees) {
    double c = 1;
    double s = 0;
    if (degrees == 0) {
        // The quarter turns are written out because cos and sin of a rounded pi leave residues
        // near 1e-16 instead of 0. For 90 the result is (0, 1, -1, 0, 0, 0), which sends the point
        // (1, 0) to (0, 1). Angles are not reduced first, so 450 takes the computed branch at the
        // end.
        return GMatrix();
    } else if (degrees == 90 || degrees == -270) {
        c = 0;
        s = 1;
    } else if (degrees == 180 || degrees == -180) {
        c = -1;
        s = 0;
    } else if (degrees == 270 || degrees == -90) {
        c = 0;
        s = -1;
    } else {
        c = std::cos(degrees * M_PI / 180);
        s = std::sin(degrees * M_PI / 180);
    }
    return GMatrix(c, s, -s, c, 0, 0);
}

// The colour as the record stores it: one without a space as DeviceGray 0.
GOColorSpec StoredColor(const GOColorSpec& color) {
    // A colour that has a space passes through unchanged, and so does one without a space when
    // there is no object factory to supply DeviceGray. Callers can thus still get a colour without
    // a space.
    if (color.GetColorSpace() != nullptr)
        return color;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return color;
    return GOColorSpec(factory->GetDeviceGraySpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{0.0}));
}

// 1 when the text goes into the font's encoding; the codes otherwise.
bool EncodeText(GOFontResource& font, const GString& text, GBuffer& codes) {
    // A font without an encoding counts as unable to take the text. Results of EncodeInto other
    // than 1 count as failure too, so codes should be used only after true.
    GFEncoding* encoding = font.GetEncoding();
    return encoding != nullptr && text.EncodeInto(codes, encoding) == 1;
}

// 0 the text can be shown, 1 no encoding holds it, 2 a glyph is missing from the program.
int32_t TextProblem(GOFontResource& font, const GString& text) {
    GBuffer codes;
    if (!EncodeText(font, text, codes))
        return 1;
    GFEncoding* encoding = font.GetEncoding();
    GTable<GShortString> split;
    GFGlyphIdIterator glyphs(split, codes, *encoding);
    const bool embedded = font.IsEmbedded();
    bool missing = false;
    while (glyphs.Next()) {
        // Missing glyphs are looked for in embedded fonts only; for a font that is not embedded, a
        // text that can be encoded and split into glyphs is accepted.
        if (embedded && font.GetCodeStatus(glyphs.GetCode()) == kMissingGlyph) {
            missing = true;
            break;
        }
    }
    // Checked after the loop because Next also ends the loop when the codes cannot be split.
    // Without this test such a text would count as fully shown.
    if (glyphs.HasFailed())
        return 1;
    return missing ? 2 : 0;
}

} // namespace addsimpleobject
} // namespace

namespace aso = addsimpleobject;

// The members already hold their initial values when PublishDefaults runs, so these become the
// declared defaults. As a virtual call from a constructor it reaches this class's version, even
// while a derived object is being built.
GOVAddSimpleObject::GOVAddSimpleObject() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(aso::kWorkflowFlags);
}

// The failure and the report record pointers are not taken over from the other object. A copy gets
// records when ConfigurationCreated runs on it. The document font is copied, but PrepareRun drops
// it before a run. A new setting has to be added to this list, or the clone that does the work
// loses it.
GOVAddSimpleObject::GOVAddSimpleObject(const GOVAddSimpleObject& other)
    : GOVDefaultAdd(other), mObject(other.mObject), mForeground(other.mForeground),
      mObjectRelative(other.mObjectRelative), mBoxRelative(other.mBoxRelative), mBox(other.mBox),
      mBoxOffsetX(other.mBoxOffsetX), mBoxOffsetY(other.mBoxOffsetY),
      mUsePageRotation(other.mUsePageRotation), mUsePageScaling(other.mUsePageScaling),
      mFromX(other.mFromX), mFromY(other.mFromY), mToX(other.mToX), mToY(other.mToY),
      mWidth(other.mWidth), mHeight(other.mHeight), mUseBoxWidth(other.mUseBoxWidth),
      mUseBoxHeight(other.mUseBoxHeight), mWidthBox(other.mWidthBox), mHeightBox(other.mHeightBox),
      mCornerStyle(other.mCornerStyle), mRadius(other.mRadius), mText(other.mText),
      mFontSize(other.mFontSize), mStrokeWidth(other.mStrokeWidth), mFillColor(other.mFillColor),
      mHasFillColor(other.mHasFillColor), mStrokeColor(other.mStrokeColor),
      mHasStrokeColor(other.mHasStrokeColor), mFont(other.mFont),
      mDocumentFont(other.mDocumentFont) {}

GOVAddSimpleObject::~GOVAddSimpleObject() = default;

GOVisitorBase* GOVAddSimpleObject::Clone() const {
    return new GOVAddSimpleObject(*this);
}

int32_t GOVAddSimpleObject::GetVersion() const {
    return aso::kVersion;
}

void GOVAddSimpleObject::GetName(GString& out) const {
    LookupLocalizedString(aso::kNameMessage, out);
}

void GOVAddSimpleObject::GetDescription(GString& out) const {
    LookupLocalizedString(aso::kDescriptionMessage, out);
    GString word;
    LookupLocalizedString(aso::kObjectWordBase + mObject, word);
    out += word;
}

// The key is the plain setting name, spelled as in the key constants above. Renaming a setting
// there means renaming it in the calls in Validate as well.
bool GOVAddSimpleObject::IsBound(const char* key) const {
    return GetVariableBindings().Find(GName(key)) != nullptr;
}

// Checks the settings before a run, in an order that matters: the font must be known to exist
// before TextProblem dereferences it. A paint flag or a text bound to a variable counts as
// present, since its value may come later than this check.
bool GOVAddSimpleObject::Validate(GString& why) const {
    const bool stroke = mHasStrokeColor || IsBound("HasStrokeColor");
    // A fill does not count for a line, which has no area. A line with a fill colour and no stroke
    // is therefore refused, in step with BuildObject, which does not fill lines.
    const bool fill = (mHasFillColor || IsBound("HasFillColor")) && mObject != kLine;
    if (!stroke && !fill) {
        LookupLocalizedString(aso::kNoPaintMessage, why);
        return false;
    }
    if (mObject != kText)
        return true;
    if (mFont.IsNull()) {
        LookupLocalizedString(aso::kNoFontMessage, why);
        return false;
    }
    if (mText.IsEmpty() && !IsBound("Text")) {
        LookupLocalizedString(aso::kNoTextMessage, why);
        return false;
    }
    // The text is tested as entered, with variables still unexpanded; their values on a page are
    // not known here.
    switch (aso::TextProblem(*mFont, mText)) {
    case 1:
        LookupLocalizedString(aso::kNoEncodingMessage, why);
        return false;
    case 2:
        LookupLocalizedString(aso::kMissingGlyphsMessage, why);
        return false;
    default:
        return true;
    }
}

int32_t GOVAddSimpleObject::OperandCount() const {
    return 1;
}

// Selects everything to reset the last-added mark, drops that selection, and then lets the clone
// add and mark its object. Without the reset, objects marked by an earlier step would be selected
// and moved along with the new one.
void GOVAddSimpleObject::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
    // A line already has its final place when BuildObject returns, so it gets no alignment step.
    // The box offsets are not applied to it either.
    if (mObject == kLine)
        return;
    runList.Append(new GOVSelectLastAdded());
    // The move and the offset each bring their own selection steps (the move works on the pages
    // that hold selected objects), which leave the stack as they found it.
    GOVChangeMove(mObjectRelative, mBoxRelative, mBox, mUsePageRotation).ExpandInto(runList);
    // The offset follows the move because it is a distance from the aligned position; an alignment
    // after it would cancel the shift.
    GOVChangePosition offset(mBoxOffsetX, mBoxOffsetY);
    offset.SetUsePageRotation(mUsePageRotation);
    offset.SetUsePageScaling(mUsePageScaling);
    offset.ExpandInto(runList);
    // Takes away the selection made by GOVSelectLastAdded, so that the whole expansion leaves the
    // selection stack balanced.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

// Runs on the object that will visit the pages, normally the clone from ExpandInto, so replacing
// its colours leaves the configured action as it was. The font is not converted here but at the
// first page, by PrepareFont.
void GOVAddSimpleObject::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    mDocumentFont = GSharedObject<GOFontResource>();
    mFailure = nullptr;
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return;
    // The colours' spaces go into the document the objects are added to.
    for (GOColorSpec* color : {&mFillColor, &mStrokeColor}) {
        // A colour without a space has nothing to carry over to the document and is left alone.
        if (color->GetColorSpace() == nullptr)
            continue;
        GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), false);
        GOColorSpec copy;
        copy.CloneInto(*color, strategy);
        *color = copy;
    }
}

// Lets go of the font that belongs to the processed document, so that this object does not hold on
// to it after the run.
void GOVAddSimpleObject::FinishRun() {
    mDocumentFont = GSharedObject<GOFontResource>();
    mFailure = nullptr;
    GOVDefaultAdd::FinishRun();
}

// Prepares the report records that PrepareFont later picks from. They share the severity and
// category of the action and differ in their message.
void GOVAddSimpleObject::ConfigurationCreated() {
    SetMessage(aso::kAddedRecord);
    const int32_t severity = GetSeverity();
    const int32_t category = GetCategory();
    GrRecordConfiguration** records[] = {&mNoTextRecord, &mNoFontRecord, &mUnusableFontRecord,
                                         &mMissingCharactersRecord, &mNoEncodingRecord};
    const int32_t messages[] = {aso::kTextFailedRecord, aso::kNoFontRecord,
                                aso::kUnusableFontRecord, aso::kMissingCharactersRecord,
                                aso::kNoEncodingRecord};
    // Record and message are paired by index, so both arrays must keep the same order, and the
    // limit of 5 must follow their length. A record that could not be created is skipped.
    for (int32_t i = 0; i < 5; ++i) {
        *records[i] = CreateRecordConfiguration(severity, category);
        if (*records[i])
            SetRecordMessage(*records[i], messages[i]);
    }
    if (mFont.IsNull())
        return;
    // The font's name is attached to the two records that report a problem with a particular font.
    // This has to come after the test for a null font, since the name is read from it.
    GString name;
    mFont->GetFontName(name, false);
    const GName key("FontName");
    for (GrRecordConfiguration* record : {mUnusableFontRecord, mMissingCharactersRecord})
        if (record)
            SetRecordConstant(record, key, new GrValueString(name));
}

// Settles the font question once per run. Either mDocumentFont or mFailure is set afterwards, and
// the first condition then makes later calls return at once. When the text does not fit the font
// both are set, so callers have to test mFailure first. For objects other than text it does
// nothing.
void GOVAddSimpleObject::PrepareFont() {
    if (mObject != kText || !mDocumentFont.IsNull() || mFailure)
        return;
    if (mFont.IsNull()) {
        mFailure = mNoFontRecord;
        return;
    }
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr) {
        mFailure = mUnusableFontRecord;
        return;
    }
    // A font that already belongs to the current document is shared as it is. Otherwise its
    // resource is cloned into that document, because a page must not refer to objects of another
    // file. A clone of an unexpected type becomes null through the cast and ends as an unusable
    // font.
    if (mFont->GetPDFObject().GetDoc().GetImp() == document->GetPDFDoc().GetImp()) {
        mDocumentFont = mFont;
    } else {
        GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), false);
        mDocumentFont = GSharedObject<GOFontResource>(
            dynamic_cast<GOFontResource*>(strategy.CloneResource(mFont.Get())));
    }
    if (mDocumentFont.IsNull()) {
        mFailure = mUnusableFontRecord;
        return;
    }
    // The test uses the font in the document, the one the pages will really refer to, and the text
    // before its variables are expanded for a page.
    switch (aso::TextProblem(*mDocumentFont, mText)) {
    case 1:
        mFailure = mNoEncodingRecord;
        break;
    case 2:
        mFailure = mMissingCharactersRecord;
        break;
    default:
        break;
    }
}

// Computes the size in page units, but takes the settings as seen by a reader of the turned and
// scaled page. Fixed sizes are divided by the user unit: with a unit of 2, a width of 100 becomes
// 50 units, which display as 100. Box sizes are in page units already and are not divided.
void GOVAddSimpleObject::ComputeSize(GOPage& page, double& width, double& height) const {
    const bool turned = mUsePageRotation && page.GetRotate() % 180 != 0;
    const double unit = mUsePageScaling ? page.GetUserUnit() : 1;
    if (mUseBoxWidth) {
        const GRectBase<double> box = page.GetBox(mWidthBox, false, 0);
        width = turned ? box.Height() : box.Width();
    } else {
        width = mWidth / unit;
    }
    if (mUseBoxHeight) {
        const GRectBase<double> box = page.GetBox(mHeightBox, false, 0);
        height = turned ? box.Width() : box.Height();
    } else {
        height = mHeight / unit;
    }
    // Turns the size as viewed back into the page's own axes. On a box 600 wide and 800 high,
    // turned by 90, box width with a fixed height of 50 gives 800 by 50 as viewed and, after the
    // swap, 50 by 800 on the page.
    if (turned)
        std::swap(width, height);
}

// Draws four curves counterclockwise from the middle of the bottom edge, filling the box from (0,
// 0) to (w, h). The factor k is applied to the full width and height, not to the half axes, so it
// is not interchangeable with kCircleKappa, which is applied to a radius.
void GOVAddSimpleObject::EllipseSegments(double w, double h, GOPathSegments& out) {
    const double k = kEllipseKappa;
    using P = GPointBase<double>;
    out.MoveTo(P(w / 2, 0));
    out.CurveTo(P(w / 2 + k * w, 0), P(w, h / 2 - k * h), P(w, h / 2));
    out.CurveTo(P(w, h / 2 + k * h), P(w / 2 + k * w, h), P(w / 2, h));
    out.CurveTo(P(w / 2 - k * w, h), P(0, h / 2 + k * h), P(0, h / 2));
    out.CurveTo(P(0, h / 2 - k * h), P(w / 2 - k * w, 0), P(w / 2, 0));
    out.ClosePath();
}

// Picks the corner shape from both the style and the sign of the radius. A rounded style with a
// negative radius gives inverted corners, while the inverted and chamfered styles ignore the sign.
// A radius of 0 gives a plain rectangle in every style.
void GOVAddSimpleObject::RectangleSegments(double w, double h, int32_t style, double radius,
                                           GOPathSegments& out) {
    using P = GPointBase<double>;
    const bool rounded = style == kRounded && radius > 0;
    const bool inverted = (style == kInverted && radius != 0) || (style == kRounded && radius < 0);
    const bool chamfered = style == kChamfered && radius != 0;
    if (!rounded && !inverted && !chamfered) {
        out.AddRect(GRectBase<double>(0, 0, w, h));
        return;
    }
    // The radius is limited to half of the shorter side, so that two corners cannot overlap. A
    // radius of 30 on a box of 100 by 40 becomes 20, and the straight parts of the left and right
    // sides shrink to nothing.
    const double r = std::min({std::fabs(radius), w / 2, h / 2});
    const double c = kCircleKappa * r;
    // All three shapes start at the right end of the bottom edge, run counterclockwise and stop at
    // (r, 0). The bottom edge itself is drawn by ClosePath at the end, so that call is needed for
    // the outline and not just for the join.
    out.MoveTo(P(w - r, 0));
    if (chamfered) {
        out.LineTo(P(w, r));
        out.LineTo(P(w, h - r));
        out.LineTo(P(w - r, h));
        out.LineTo(P(r, h));
        out.LineTo(P(0, h - r));
        out.LineTo(P(0, r));
        out.LineTo(P(r, 0));
    } else if (rounded) {
        out.CurveTo(P(w - r + c, 0), P(w, r - c), P(w, r));
        out.LineTo(P(w, h - r));
        out.CurveTo(P(w, h - r + c), P(w - r + c, h), P(w - r, h));
        out.LineTo(P(r, h));
        out.CurveTo(P(r - c, h), P(0, h - r + c), P(0, h - r));
        out.LineTo(P(0, r));
        out.CurveTo(P(0, r - c), P(r - c, 0), P(r, 0));
    } else {
        // These arcs are centred on the corner points of the box, so they cut into it. The handles
        // point inwards: the first curve leaves (w - r, 0) straight up and reaches (w, r)
        // horizontally.
        out.CurveTo(P(w - r, c), P(w - c, r), P(w, r));
        out.LineTo(P(w, h - r));
        out.CurveTo(P(w - c, h - r), P(w - r, h - c), P(w - r, h));
        out.LineTo(P(r, h));
        out.CurveTo(P(r, h - c), P(c, h - r), P(0, h - r));
        out.LineTo(P(0, r));
        out.CurveTo(P(c, r), P(r, c), P(r, 0));
    }
    out.ClosePath();
}

// Builds the object for one page without adding it. With page rotation or scaling switched off,
// the rotation is taken as 0 or the unit as 1, so the code below needs no separate cases. For text
// it needs the font found by PrepareFont. Null means there is nothing to show.
std::unique_ptr<GOContentObject> GOVAddSimpleObject::BuildObject(GOPage& page) {
    const double unit = mUsePageScaling ? page.GetUserUnit() : 1;
    const int32_t rotation = mUsePageRotation ? page.GetRotate() : 0;
    if (mObject == kText) {
        // Works on a copy, because the variables expand differently from page to page and mText
        // must keep them for the next one.
        GString text(mText);
        GOVVariableTranslator::Instance().ExpandForPage(&page, text);
        text.MakeUnicode();
        // Variables can expand to nothing on a page. Fewer than two bytes cannot hold one two-byte
        // character, so the page gets no object, and AddOnVisitPage reports nothing for it.
        if (text.Bytes().Length() < 2)
            return nullptr;
        auto object = std::make_unique<GOText>(text, mDocumentFont.Get());
        if (mHasFillColor) {
            object->SetTextFill(2);
            object->SetFillColor(mFillColor);
        } else {
            object->SetTextFill(0);
        }
        object->SetTextStroke(mHasStrokeColor);
        if (mHasStrokeColor)
            object->SetStrokeColor(mStrokeColor);
        // Divided by the user unit so that the size looks the same on scaled pages: 12 with a unit
        // of 2 is set as 6.
        object->SetFontSize(mFontSize / unit);
        // Turns the text about the origin so that it reads upright on the rotated page. Its final
        // position comes from the alignment step that follows in the run list.
        if (mUsePageRotation && rotation != 0) {
            GMatrix matrix = object->GetMatrix();
            matrix.Concat(aso::TextRotation(rotation));
            object->SetMatrix(matrix);
        }
        if (mHasStrokeColor)
            object->SetScaledLineWidth(mStrokeWidth / unit);
        return object;
    }
    GOPathSegments segments;
    if (mObject == kLine) {
        // The end points are distances from the box anchor as seen in the page view. They are not
        // divided by the unit here, since the unit goes into the view matrix below.
        segments.MoveTo(GPointBase<double>(mFromX, mFromY));
        segments.LineTo(GPointBase<double>(mToX, mToY));
    } else {
        double w = 0;
        double h = 0;
        ComputeSize(page, w, h);
        if (mObject == kEllipse)
            EllipseSegments(w, h, segments);
        else
            RectangleSegments(w, h, mCornerStyle, mRadius / unit, segments);
    }
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
    path->SetPaintFill(mHasFillColor && mObject != kLine ? aso::kNonzeroRule : 0);
    if (mHasFillColor && mObject != kLine)
        path->SetFillColor(mFillColor);
    path->SetPaintStroke(mHasStrokeColor);
    if (mHasStrokeColor)
        path->SetStrokeColor(mStrokeColor);
    if (mObject == kLine) {
        path->SetLineWidth(mStrokeWidth);
        // From here on the line is positioned in the coordinates of the page view. The box is
        // brought into that view before its anchor is taken, so that a corner such as bottom left
        // means the corner the reader sees.
        const GMatrix view = GetPageViewMatrix(page, rotation, unit);
        const bool plain = view.IsNearlyEqual(GMatrix());
        GRectBase<double> box = page.GetBox(mBox, true, 0);
        if (!plain)
            box.Transform(view);
        const GPointBase<double> anchor =
            GetRotatedAnchorPoint(box, static_cast<GPositionSupport::Position>(mBoxRelative), 0);
        // The shift to the anchor must come before the inverse of the view: the anchor is a point
        // of the view, and the inverse then takes the whole line back to page coordinates. In the
        // other order the shift would follow the page's own axes.
        GMatrix matrix = path->GetMatrix();
        matrix.Concat(GMatrix(1, 0, 0, 1, anchor.mX, anchor.mY));
        if (!plain)
            matrix.Concat(aso::InverseOfView(view));
        path->SetMatrix(matrix);
    } else if (mHasStrokeColor) {
        path->SetTransformedLineWidth(mStrokeWidth / unit);
    }
    return path;
}

// Adds the object to one page and returns kAdded, or 0 when nothing was added. A font failure is
// settled once but reported again for each page visited, so the report shows which pages went
// without the text.
int32_t GOVAddSimpleObject::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    PrepareFont();
    if (mFailure) {
        AddInstance(mFailure);
        return 0;
    }
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return 0;
    std::unique_ptr<GOContentObject> object = BuildObject(*page);
    if (!object)
        return 0;
    // The mark has to be set here, since GOVSelectLastAdded looks for it in the next step; without
    // it the object would not be aligned or shifted.
    object->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    // Kept before the move, which leaves the unique pointer empty. The page content owns the
    // object from then on, and the list of added objects merely refers to it.
    GOContentObject* borrowed = object.get();
    // Content is painted in order, so an object at the end covers the others and one at index 0
    // lies behind them.
    if (mForeground)
        content->Append(std::move(object));
    else
        content->InsertAt(0, std::move(object));
    added.Append(borrowed);
    AddOwnInstance();
    return kAdded;
}

// Finds the lowest version whose layout can hold the current settings. Box sizes or a special
// corner style need 6; rotation or scaling switched off needs 4; a text that cannot be put into
// the older stored form needs 3; a page offset in that form needs 2. Version 5 is read but not
// written. A new setting must raise the result whenever it differs from what readers assume.
int32_t GOVAddSimpleObject::StoredVersion() const {
    if (mUseBoxWidth || mUseBoxHeight || mCornerStyle != kRectangular)
        return aso::kVersion;
    if (!mUsePageRotation || !mUsePageScaling)
        return 4;
    GString legacy(mText);
    int32_t offset = 0;
    if (!GOVVariableTranslator::Instance().ToStoredText(legacy, offset))
        return 3;
    return offset != 0 ? 2 : 1;
}

// Writes just the fields that belong to the chosen version, which is itself stored last. The
// conditions on the version must match those in ReadSettings, or a field is written that nobody
// reads back.
void GOVAddSimpleObject::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    GString text(mText);
    int32_t offset = 0;
    GString legacy(mText);
    // Versions 1 and 2 store the text in the older form, with the page offset split off. From
    // version 3 on the text is stored as it is, and the offset is written as 0 so that it is not
    // applied on top.
    if (GOVVariableTranslator::Instance().ToStoredText(legacy, offset) && version <= 2)
        text = legacy;
    else if (version > 2)
        offset = 0;
    record.WriteLong(kObjectTag, mObject);
    record.WriteBool(kForegroundTag, mForeground);
    record.WriteLong(kObjectRelativeTag, mObjectRelative);
    record.WriteLong(kBoxRelativeTag, mBoxRelative);
    record.WriteLong(kBoxTag, mBox);
    record.WriteDoublePair(kBoxOffsetTag, mBoxOffsetX, mBoxOffsetY);
    record.WriteDoublePair(kFromTag, mFromX, mFromY);
    record.WriteDoublePair(kToTag, mToX, mToY);
    record.WriteDouble(kWidthTag, mWidth);
    record.WriteDouble(kHeightTag, mHeight);
    record.WriteText(kTextTag, text);
    record.WriteDouble(kFontSizeTag, mFontSize);
    record.WriteDouble(kStrokeWidthTag, mStrokeWidth);
    if (version >= 2)
        record.WriteLong(kPageOffsetTag, offset);
    if (version >= 4) {
        record.WriteBool(kUsePageRotationTag, mUsePageRotation);
        record.WriteBool(kUsePageScalingTag, mUsePageScaling);
    }
    if (version >= 5) {
        record.WriteBool(kUseBoxWidthTag, mUseBoxWidth);
        record.WriteBool(kUseBoxHeightTag, mUseBoxHeight);
        record.WriteLong(kWidthBoxTag, mWidthBox);
        record.WriteLong(kHeightBoxTag, mHeightBox);
        // Version 5 could tell rounded from rectangular corners and no more. The flag is still
        // written beside the full style of version 6, but ReadSettings uses it for version 5
        // alone.
        record.WriteBool(kRoundedTag, mCornerStyle == kRounded);
        record.WriteDouble(kRadiusTag, mRadius);
    }
    if (version == 6)
        record.WriteLong(kCornerStyleTag, mCornerStyle);
    GOObjectRepository* repository = record.GetRepository();
    // Tags from kMaxID upwards hold what goes through the repository: fill colour, stroke colour
    // and then the font at kMaxID + 2. ReadSettings uses the same three positions.
    int32_t tag = GOVisitorIdentity::kMaxID;
    const GBuffer base{int(kVisitorID)};
    record.WriteColorPairSetting(repository, tag, base, aso::StoredColor(mFillColor), mHasFillColor,
                                 aso::StoredColor(mStrokeColor), mHasStrokeColor);
    const int32_t fontTag = GOVisitorIdentity::kMaxID + 2;
    if (repository) {
        if (mFont.IsNull()) {
            // Without this an older key would stay in the record and bring the former font back at
            // the next read.
            record.Remove(fontTag);
        } else {
            GBuffer key;
            // A key already in the record is used again, so that repeated writing does not take a
            // new name each time. If it is missing or empty, a unique one is made from the
            // visitor's ID.
            if (!record.Has(fontTag) || !record.ReadString(fontTag, key) || key.Length() == 0) {
                key = base;
                repository->MakeUniqueName(key);
                record.WriteString(fontTag, key, true);
            }
            // A one-letter text carries the font into the repository.
            GOText sample(GString("A"), mFont.Get());
            repository->StoreObject(key, sample);
        }
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

// Restores the members from a record of version 1 to 6 and republishes them. For a field that is
// absent, most members keep their present value. The font is the exception: it is cleared unless
// the repository supplies it.
bool GOVAddSimpleObject::ReadSettings(const GOTaggedRecord& record) {
    // Records below version 4 have no tags for these two. StoredVersion chooses such a version
    // only when both are true, so true is the value to assume.
    mUsePageRotation = true;
    mUsePageScaling = true;
    const int32_t version = ReadVersions(record);
    // A record of unknown version is not read any further. The members stay as they are, apart
    // from the two flags just set, and the result is still true.
    if (version < 1 || version > aso::kVersion) {
        PublishValues();
        return true;
    }
    int32_t number = 0;
    bool flag = false;
    double a = 0;
    double b = 0;
    if (version == 6 && record.ReadLong(kCornerStyleTag, number))
        mCornerStyle = static_cast<CornerStyle>(number);
    if (version >= 5) {
        record.ReadDouble(kRadiusTag, mRadius);
        if (version == 5 && record.ReadBool(kRoundedTag, flag))
            mCornerStyle = flag ? kRounded : kRectangular;
        if (record.ReadLong(kHeightBoxTag, number))
            mHeightBox = static_cast<GOPage::PageBoxType>(number);
        if (record.ReadLong(kWidthBoxTag, number))
            mWidthBox = static_cast<GOPage::PageBoxType>(number);
        record.ReadBool(kUseBoxHeightTag, mUseBoxHeight);
        record.ReadBool(kUseBoxWidthTag, mUseBoxWidth);
    }
    if (version >= 4) {
        record.ReadBool(kUsePageScalingTag, mUsePageScaling);
        record.ReadBool(kUsePageRotationTag, mUsePageRotation);
    }
    int32_t offset = 0;
    if (version >= 2)
        record.ReadLong(kPageOffsetTag, offset);
    record.ReadLong(kObjectTag, mObject);
    record.ReadBool(kForegroundTag, mForeground);
    record.ReadLong(kObjectRelativeTag, mObjectRelative);
    record.ReadLong(kBoxRelativeTag, mBoxRelative);
    if (record.ReadLong(kBoxTag, number))
        mBox = static_cast<GOPage::PageBoxType>(number);
    if (record.ReadDoublePair(kBoxOffsetTag, a, b)) {
        mBoxOffsetX = a;
        mBoxOffsetY = b;
    }
    if (record.ReadDoublePair(kFromTag, a, b)) {
        mFromX = a;
        mFromY = b;
    }
    if (record.ReadDoublePair(kToTag, a, b)) {
        mToX = a;
        mToY = b;
    }
    record.ReadDouble(kWidthTag, mWidth);
    record.ReadDouble(kHeightTag, mHeight);
    GString text;
    if (record.ReadText(kTextTag, text))
        mText = text;
    // Brings the older text form back to the current one. The offset goes in for version 2;
    // version 1 has none and passes 0.
    if (version < 3)
        GOVVariableTranslator::Instance().FromStoredText(mText, version == 2 ? offset : 0);
    record.ReadDouble(kFontSizeTag, mFontSize);
    record.ReadDouble(kStrokeWidthTag, mStrokeWidth);
    GOObjectRepository* repository = record.GetRepository();
    int32_t tag = GOVisitorIdentity::kMaxID;
    record.ReadColorPairSetting(repository, tag, mFillColor, mHasFillColor, mStrokeColor,
                                mHasStrokeColor);
    // Without a repository the presence of the two colour tags decides whether fill and stroke are
    // on.
    if (!repository) {
        mHasFillColor = record.Has(GOVisitorIdentity::kMaxID);
        mHasStrokeColor = record.Has(GOVisitorIdentity::kMaxID + 1);
    }
    // Makes sure that a colour switched on has a colour space, using DeviceGray 0 where none was
    // read.
    for (auto side : {std::make_pair(&mHasFillColor, &mFillColor),
                      std::make_pair(&mHasStrokeColor, &mStrokeColor)})
        if (*side.first && side.second->GetColorSpace() == nullptr)
            *side.second = aso::StoredColor(*side.second);
    const int32_t fontTag = GOVisitorIdentity::kMaxID + 2;
    GBuffer key;
    mFont = GSharedObject<GOFontResource>();
    if (repository && record.Has(fontTag) && record.ReadString(fontTag, key)) {
        std::vector<std::unique_ptr<GOContentObject>> objects;
        repository->LoadObjects(key, objects);
        // The entry must consist of exactly one text object, as WriteSettings stores it; otherwise
        // the font stays null and Validate asks for one. The sample object is discarded, and just
        // its font is kept.
        if (objects.size() == 1)
            if (const auto* sample = dynamic_cast<const GOText*>(objects[0].get()))
                mFont = GSharedObject<GOFontResource>(sample->GetFontResource());
    }
    // Brings the keyed values in line with the members just read. Otherwise a later LoadSettings
    // would overwrite them with the old values.
    PublishValues();
    return true;
}

// Declares a keyed value for each setting from the member's present value. PublishValues and
// LoadSettings must handle the same keys: a setting left out of one of them would stop following
// its member, or its member would stop following it.
void GOVAddSimpleObject::PublishDefaults() {
    DeclareSetting(aso::kObjectKey, aso::Value(mObject));
    DeclareSetting(aso::kForegroundKey, aso::Value(mForeground));
    DeclareSetting(aso::kObjectRelativeKey, aso::Value(mObjectRelative));
    DeclareSetting(aso::kBoxRelativeKey, aso::Value(mBoxRelative));
    DeclareSetting(aso::kBoxKey, aso::Value(mBox));
    DeclareSetting(aso::kBoxOffsetXKey, aso::Value(mBoxOffsetX));
    DeclareSetting(aso::kBoxOffsetYKey, aso::Value(mBoxOffsetY));
    DeclareSetting(aso::kUsePageRotationKey, aso::Value(mUsePageRotation));
    DeclareSetting(aso::kUsePageScalingKey, aso::Value(mUsePageScaling));
    DeclareSetting(aso::kFromXKey, aso::Value(mFromX));
    DeclareSetting(aso::kFromYKey, aso::Value(mFromY));
    DeclareSetting(aso::kToXKey, aso::Value(mToX));
    DeclareSetting(aso::kToYKey, aso::Value(mToY));
    DeclareSetting(aso::kWidthKey, aso::Value(mWidth));
    DeclareSetting(aso::kHeightKey, aso::Value(mHeight));
    DeclareSetting(aso::kUseBoxWidthKey, aso::Value(mUseBoxWidth));
    DeclareSetting(aso::kUseBoxHeightKey, aso::Value(mUseBoxHeight));
    DeclareSetting(aso::kWidthBoxKey, aso::Value(mWidthBox));
    DeclareSetting(aso::kHeightBoxKey, aso::Value(mHeightBox));
    DeclareSetting(aso::kCornerStyleKey, aso::Value(mCornerStyle));
    DeclareSetting(aso::kRadiusKey, aso::Value(mRadius));
    DeclareSetting(aso::kTextKey, aso::Value(mText));
    DeclareSetting(aso::kFontSizeKey, aso::Value(mFontSize));
    DeclareSetting(aso::kStrokeWidthKey, aso::Value(mStrokeWidth));
    const aso::ColorKeys& f = aso::FillKeys();
    DeclareColorSetting(f.color, f.gray, f.red, f.green, f.blue, f.cyan, f.magenta, f.yellow,
                        f.black, f.tint, mFillColor);
    DeclareSetting(aso::kHasFillKey, aso::Value(mHasFillColor));
    const aso::ColorKeys& s = aso::StrokeKeys();
    DeclareColorSetting(s.color, s.gray, s.red, s.green, s.blue, s.cyan, s.magenta, s.yellow,
                        s.black, s.tint, mStrokeColor);
    DeclareSetting(aso::kHasStrokeKey, aso::Value(mHasStrokeColor));
    DeclareSetting(aso::kFontKey, aso::Value(mFont));
}

// Pushes the members into settings that were declared before, so it depends on PublishDefaults
// having run, which the constructor takes care of.
void GOVAddSimpleObject::PublishValues() {
    SetSetting(aso::kObjectKey, aso::Value(mObject));
    SetSetting(aso::kForegroundKey, aso::Value(mForeground));
    SetSetting(aso::kObjectRelativeKey, aso::Value(mObjectRelative));
    SetSetting(aso::kBoxRelativeKey, aso::Value(mBoxRelative));
    SetSetting(aso::kBoxKey, aso::Value(mBox));
    SetSetting(aso::kBoxOffsetXKey, aso::Value(mBoxOffsetX));
    SetSetting(aso::kBoxOffsetYKey, aso::Value(mBoxOffsetY));
    SetSetting(aso::kUsePageRotationKey, aso::Value(mUsePageRotation));
    SetSetting(aso::kUsePageScalingKey, aso::Value(mUsePageScaling));
    SetSetting(aso::kFromXKey, aso::Value(mFromX));
    SetSetting(aso::kFromYKey, aso::Value(mFromY));
    SetSetting(aso::kToXKey, aso::Value(mToX));
    SetSetting(aso::kToYKey, aso::Value(mToY));
    SetSetting(aso::kWidthKey, aso::Value(mWidth));
    SetSetting(aso::kHeightKey, aso::Value(mHeight));
    SetSetting(aso::kUseBoxWidthKey, aso::Value(mUseBoxWidth));
    SetSetting(aso::kUseBoxHeightKey, aso::Value(mUseBoxHeight));
    SetSetting(aso::kWidthBoxKey, aso::Value(mWidthBox));
    SetSetting(aso::kHeightBoxKey, aso::Value(mHeightBox));
    SetSetting(aso::kCornerStyleKey, aso::Value(mCornerStyle));
    SetSetting(aso::kRadiusKey, aso::Value(mRadius));
    SetSetting(aso::kTextKey, aso::Value(mText));
    SetSetting(aso::kFontSizeKey, aso::Value(mFontSize));
    SetSetting(aso::kStrokeWidthKey, aso::Value(mStrokeWidth));
    const aso::ColorKeys& f = aso::FillKeys();
    PublishColorSetting(f.color, f.gray, f.red, f.green, f.blue, f.cyan, f.magenta, f.yellow,
                        f.black, f.tint, mFillColor);
    SetSetting(aso::kHasFillKey, aso::Value(mHasFillColor));
    const aso::ColorKeys& s = aso::StrokeKeys();
    PublishColorSetting(s.color, s.gray, s.red, s.green, s.blue, s.cyan, s.magenta, s.yellow,
                        s.black, s.tint, mStrokeColor);
    SetSetting(aso::kHasStrokeKey, aso::Value(mHasStrokeColor));
    SetSetting(aso::kFontKey, aso::Value(mFont));
}

// Copies the keyed values into the members. Font and text come last and go through local copies,
// because the old members are still needed to see which of the two has changed.
void GOVAddSimpleObject::LoadSettings() {
    aso::Take(*this, aso::kObjectKey, mObject);
    aso::Take(*this, aso::kForegroundKey, mForeground);
    aso::Take(*this, aso::kObjectRelativeKey, mObjectRelative);
    aso::Take(*this, aso::kBoxRelativeKey, mBoxRelative);
    aso::Take(*this, aso::kBoxKey, mBox);
    aso::Take(*this, aso::kBoxOffsetXKey, mBoxOffsetX);
    aso::Take(*this, aso::kBoxOffsetYKey, mBoxOffsetY);
    aso::Take(*this, aso::kUsePageRotationKey, mUsePageRotation);
    aso::Take(*this, aso::kUsePageScalingKey, mUsePageScaling);
    aso::Take(*this, aso::kFromXKey, mFromX);
    aso::Take(*this, aso::kFromYKey, mFromY);
    aso::Take(*this, aso::kToXKey, mToX);
    aso::Take(*this, aso::kToYKey, mToY);
    aso::Take(*this, aso::kWidthKey, mWidth);
    aso::Take(*this, aso::kHeightKey, mHeight);
    aso::Take(*this, aso::kUseBoxWidthKey, mUseBoxWidth);
    aso::Take(*this, aso::kUseBoxHeightKey, mUseBoxHeight);
    aso::Take(*this, aso::kWidthBoxKey, mWidthBox);
    aso::Take(*this, aso::kHeightBoxKey, mHeightBox);
    aso::Take(*this, aso::kCornerStyleKey, mCornerStyle);
    aso::Take(*this, aso::kRadiusKey, mRadius);
    aso::Take(*this, aso::kFontSizeKey, mFontSize);
    aso::Take(*this, aso::kStrokeWidthKey, mStrokeWidth);
    aso::Take(*this, aso::kHasFillKey, mHasFillColor);
    aso::Take(*this, aso::kHasStrokeKey, mHasStrokeColor);
    const aso::ColorKeys& f = aso::FillKeys();
    LoadColorSetting(f.color, f.gray, f.red, f.green, f.blue, f.cyan, f.magenta, f.yellow, f.black,
                     f.tint, mFillColor);
    const aso::ColorKeys& s = aso::StrokeKeys();
    LoadColorSetting(s.color, s.gray, s.red, s.green, s.blue, s.cyan, s.magenta, s.yellow, s.black,
                     s.tint, mStrokeColor);
    GSharedObject<GOFontResource> font = mFont;
    aso::Take(*this, aso::kFontKey, font);
    GString text = mText;
    aso::Take(*this, aso::kTextKey, text);
    // A font that was changed as well is taken as it is, even if it cannot show the text; Validate
    // reports that later.
    if (!font.IsNull() && font.Get() == mFont.Get() && !(text == mText)) {
        // The same font with a new text: a font that cannot show it is replaced when one can
        // be made.
        GBuffer codes;
        // Tests the encoding alone, so a glyph missing from an embedded font does not lead to a
        // replacement. If none can be made, the old font stays.
        if (!aso::EncodeText(*font, text, codes))
            if (GOFontResource* replacement = MakeFontForText(*font, text))
                font = GSharedObject<GOFontResource>(replacement);
    }
    mFont = font;
    mText = text;
}

// Makes a font of the same technology that can take the text, or returns null. The new resource is
// created in the document of the old font; PrepareFont moves it to the processed document if that
// is a different one.
GOFontResource* GOVAddSimpleObject::MakeFontForText(GOFontResource& font, const GString& text) {
    GTable<int32_t> kinds;
    const int32_t type = font.GetFontType();
    int32_t subtype = 0;
    if (auto* composite = dynamic_cast<GOType0FontResource*>(&font))
        subtype = composite->GetCIDFontSubtype();
    // A composite font, type 3 here, is sorted by its CID subtype. Simple and composite kinds of
    // the same family are both offered, so a text too varied for a simple encoding can still be
    // served. Font types outside the two families are not replaced.
    if (type == 1 || (type == 3 && subtype == 1)) {
        kinds.Append(aso::kSimpleType1Kind);
        kinds.Append(aso::kCompositeType0Kind);
    } else if (type == 5 || (type == 3 && subtype == 2)) {
        kinds.Append(aso::kSimpleTrueTypeKind);
        kinds.Append(aso::kCompositeType2Kind);
    } else {
        return nullptr;
    }
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return nullptr;
    const GADoc doc = font.GetPDFObject().GetDoc();
    // An embedded font is rebuilt from its own program, so the letter shapes stay the same. If the
    // program cannot be read there is no fallback to an installed font.
    if (font.IsEmbedded()) {
        GFFont program;
        if (!font.GetFontProgram(program))
            return nullptr;
        return factory->CreateFontResourceForProgram(program, doc, aso::kEmbeddedUse, text, &kinds,
                                                     0, 0);
    }
    // A font that is not embedded has to be found again by name, and a subset is ruled out for
    // that.
    if (font.IsSubset())
        return nullptr;
    GString name;
    if (!font.GetFontName(name, false))
        return nullptr;
    return factory->CreateFontResourceForName(name, doc, aso::kInstalledUse, text, &kinds, 0, 0);
}

// The registered object carries the default settings that its constructor published.
void CreateAddSimpleObject(GOVisitorRegistration&) {
    Register(new GOVAddSimpleObject());
}
