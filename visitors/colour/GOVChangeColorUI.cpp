/*
 * Puts one chosen fill colour, one chosen stroke colour or both on the objects it visits, with
 * mState deciding which of them apply. The choices come from a constructor, the setters, a record
 * or the named settings, and PutSettings and LoadSettings carry them to and from those settings.
 * PrepareRun has to come before the hooks, as it brings both colours into the current document and
 * clears mChanged. A hook writes only what differs from the chosen value, then sets mChanged and
 * returns 3; otherwise it returns 0.
 */
#include "visitors/colour/GOVChangeColorUI.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {
namespace changecolorui {

const int32_t kNameMessage = 410200;
const int32_t kFillText = 410201;
const int32_t kStrokeText = 410202;
const int32_t kBothText = 410203;
const int32_t kUnchangedText = 410204;
const int32_t kChangedMessage = 4308127;
const int32_t kInvalidColorMessage = 494110;
const uint32_t kWorkflowFlags = 4096;
const int32_t kChanged = 3;

// The position carries the meaning: the colour itself, gray, red, green, blue, cyan, magenta,
// yellow, black, tint. Both tables must keep this order, because the entries are passed on by
// index as ten separate arguments.
const char* const kFillKeys[10] = {
    "FillColor",      "FillColor_Gray",    "FillColor_Red",    "FillColor_Green", "FillColor_Blue",
    "FillColor_Cyan", "FillColor_Magenta", "FillColor_Yellow", "FillColor_Black", "FillColor_Tint"};
const char* const kStrokeKeys[10] = {
    "StrokeColor",       "StrokeColor_Gray", "StrokeColor_Red",     "StrokeColor_Green",
    "StrokeColor_Blue",  "StrokeColor_Cyan", "StrokeColor_Magenta", "StrokeColor_Yellow",
    "StrokeColor_Black", "StrokeColor_Tint"};

void MergeInto(GOColorSpec& colour, GOCloneStrategyMergeRes& strategy) {
    if (!colour.HasColorSpace())
        return;
    // The copy is made in a fresh object and assigned afterwards, so the source stays intact while
    // it is being read. A colour without a space has nothing to bring over and is skipped.
    GOColorSpec merged;
    merged.CloneInto(colour, strategy);
    colour = merged;
}

// A colour read from a record that still has no space is DeviceGray 0.
void GrayWhenEmpty(GOColorSpec& colour) {
    // In DeviceGray, 0 is black.
    if (!colour.HasColorSpace())
        colour = GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                             std::make_unique<GOTintValue>(0));
}

} // namespace changecolorui
} // namespace

GOVChangeColorUI::GOVChangeColorUI()
    : mState(kUnchanged), mFirstStored(0), mSecondStored(0), mFillStored(false),
      mStrokeStored(false), mChanged(false) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(changecolorui::kWorkflowFlags);
    // Comes last because PutSettings reads the members, which must have their starting values by
    // then.
    PublishDefaults();
}

// The delegated constructor has already declared the settings with their defaults, so the chosen
// colour and state must be published again to show there. The other colour stays without a space.
GOVChangeColorUI::GOVChangeColorUI(const GOColorSpec& color, bool fill) : GOVChangeColorUI() {
    if (fill) {
        mFill = color;
        mState = kFill;
    } else {
        mStroke = color;
        mState = kStroke;
    }
    PublishValues();
}

// Every member is copied, mChanged included, so a clone made after a change reports HasChanged
// until PrepareRun or ClearChanged resets it.
GOVChangeColorUI::GOVChangeColorUI(const GOVChangeColorUI& other) = default;

GOVChangeColorUI::~GOVChangeColorUI() = default;

GOVisitorBase* GOVChangeColorUI::Clone() const {
    return new GOVChangeColorUI(*this);
}

int32_t GOVChangeColorUI::GetVersion() const {
    return 1;
}

bool GOVChangeColorUI::Validate(GString& why) const {
    why = GString();
    // Only colours that were present in a record are tested. A visitor built with state kFill but
    // no fill colour passes, and its hooks then change nothing.
    if ((mFillStored && !mFill.HasColorSpace()) || (mStrokeStored && !mStroke.HasColorSpace())) {
        LookupLocalizedString(changecolorui::kInvalidColorMessage, why);
        return false;
    }
    return true;
}

void GOVChangeColorUI::GetName(GString& out) const {
    LookupLocalizedString(changecolorui::kNameMessage, out);
}

void GOVChangeColorUI::GetDescription(GString& out) const {
    out = GString();
    switch (mState) {
    case kUnchanged:
        LookupLocalizedString(changecolorui::kUnchangedText, out);
        break;
    case kFill:
        LookupLocalizedString(changecolorui::kFillText, out);
        break;
    case kStroke:
        LookupLocalizedString(changecolorui::kStrokeText, out);
        break;
    case kFillAndStroke:
        LookupLocalizedString(changecolorui::kBothText, out);
        break;
    // A state outside the four, such as the 0 that ReadSettings leaves when the record has none,
    // gives an empty description.
    default:
        break;
    }
}

void GOVChangeColorUI::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStateTag, mState);
    record.WriteLong(kFirstStoredTag, mFirstStored);
    record.WriteLong(kSecondStoredTag, mSecondStored);
    // The colour pair starts at tag kMaxID, the fill colour there and the stroke colour one above,
    // which is where ReadSettings looks for them. The text holds the digits of kVisitorID.
    int32_t tag = GOVisitorIdentity::kMaxID;
    record.WriteColorPairSetting(record.GetRepository(), tag, GBuffer("2009"), mFill,
                                 mFill.HasColorSpace(), mStroke, mStroke.HasColorSpace());
}

bool GOVChangeColorUI::ReadSettings(const GOTaggedRecord& record) {
    // Without a stored state the value stays 0, which matches none of the four states, so no hook
    // changes anything.
    mState = 0;
    record.ReadLong(kStateTag, mState);
    // A record lacking these two numbers gives 1, unlike the 0 of a newly built visitor, so the
    // two cases stay distinct when written again.
    if (!record.ReadLong(kFirstStoredTag, mFirstStored))
        mFirstStored = 1;
    if (!record.ReadLong(kSecondStoredTag, mSecondStored))
        mSecondStored = 1;
    int32_t tag = GOVisitorIdentity::kMaxID;
    // Presence is asked of the record directly. A colour that is stored but comes back without a
    // space therefore becomes gray 0 below, and one that was never stored can stay empty.
    mFillStored = record.Has(tag);
    mStrokeStored = record.Has(tag + 1);
    bool fillFound = false;
    bool strokeFound = false;
    record.ReadColorPairSetting(record.GetRepository(), tag, mFill, fillFound, mStroke,
                                strokeFound);
    if (mFillStored)
        changecolorui::GrayWhenEmpty(mFill);
    if (mStrokeStored)
        changecolorui::GrayWhenEmpty(mStroke);
    PublishValues();
    return true;
}

// Declaring and publishing share this one body, so both use the same names and the same values.
// False declares the settings, as the constructor needs; true sets their current values.
void GOVChangeColorUI::PutSettings(bool publish) {
    const GSharedObject<GValueImp> state(new GConcreteValueImp<int32_t>(mState));
    if (publish)
        SetSetting(GBuffer("State"), state);
    else
        DeclareSetting(GBuffer("State"), state);
    // Taking the keys as a reference to an array of exactly ten lets the compiler reject a table
    // of another length.
    const auto colour = [&](const char* const(&keys)[10], const GOColorSpec& value) {
        const GBuffer k[10] = {GBuffer(keys[0]), GBuffer(keys[1]), GBuffer(keys[2]),
                               GBuffer(keys[3]), GBuffer(keys[4]), GBuffer(keys[5]),
                               GBuffer(keys[6]), GBuffer(keys[7]), GBuffer(keys[8]),
                               GBuffer(keys[9])};
        if (publish)
            PublishColorSetting(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], value);
        else
            DeclareColorSetting(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], value);
    };
    colour(changecolorui::kFillKeys, mFill);
    colour(changecolorui::kStrokeKeys, mStroke);
}

void GOVChangeColorUI::PublishDefaults() {
    PutSettings(false);
}

void GOVChangeColorUI::PublishValues() {
    PutSettings(true);
}

void GOVChangeColorUI::LoadSettings() {
    // If the setting gives no int32_t, the pointer is null and mState keeps its value.
    if (const int32_t* state = GetValueAs<int32_t>(GetSetting(GBuffer("State")).Get()))
        mState = *state;
    const auto load = [&](const char* const(&keys)[10], GOColorSpec& value) {
        LoadColorSetting(GBuffer(keys[0]), GBuffer(keys[1]), GBuffer(keys[2]), GBuffer(keys[3]),
                         GBuffer(keys[4]), GBuffer(keys[5]), GBuffer(keys[6]), GBuffer(keys[7]),
                         GBuffer(keys[8]), GBuffer(keys[9]), value);
    };
    load(changecolorui::kFillKeys, mFill);
    load(changecolorui::kStrokeKeys, mStroke);
}

void GOVChangeColorUI::ConfigurationCreated() {
    SetMessage(changecolorui::kChangedMessage);
}

void GOVChangeColorUI::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mChanged = false;
    GODocument* document = GOContextStack::CurrentDocument();
    // With no current document there is nothing to merge into, and the colours stay as they were
    // set; mChanged has been cleared all the same.
    if (document == nullptr)
        return;
    GOCloneStrategyMergeRes strategy(document->GetPDFDoc());
    changecolorui::MergeInto(mFill, strategy);
    changecolorui::MergeInto(mStroke, strategy);
}

// A colour is written only if the state asks for it, the element paints with it, a colour was
// chosen and it differs from the present one. With kFillAndStroke, text that is only filled gets
// just the fill colour. An element already in the chosen colours returns 0, and one with both
// replaced counts as one instance.
template <class Element>
int32_t GOVChangeColorUI::ChangePainted(Element& element, bool filled, bool stroked) {
    const bool wantsFill = mState == kFill || mState == kFillAndStroke;
    const bool wantsStroke = mState == kStroke || mState == kFillAndStroke;
    bool changed = false;
    if (wantsStroke && stroked && mStroke.HasColorSpace() &&
        !(element.GetStrokeColor() == mStroke)) {
        element.SetStrokeColor(mStroke);
        changed = true;
    }
    if (wantsFill && filled && mFill.HasColorSpace() && !(element.GetFillColor() == mFill)) {
        element.SetFillColor(mFill);
        changed = true;
    }
    if (!changed)
        return 0;
    mChanged = true;
    AddOwnInstance();
    return changecolorui::kChanged;
}

int32_t GOVChangeColorUI::ChangePath(GOPath* path) {
    // Whether the element is filled or stroked is passed in, because paths and text have
    // differently named queries for it.
    return path != nullptr ? ChangePainted(*path, path->IsFilled(), path->IsStroked()) : 0;
}

int32_t GOVChangeColorUI::ChangeText(GOText* text) {
    return text != nullptr ? ChangePainted(*text, text->IsTextFilled(), text->IsTextStroked()) : 0;
}

// A mask is painted with the fill colour, so state kStroke leaves it alone. Images with colours of
// their own are never touched here.
int32_t GOVChangeColorUI::ChangeImageInterface(GOImageInterface* image) {
    if (image == nullptr || (mState != kFill && mState != kFillAndStroke) ||
        !mFill.HasColorSpace() || !image->IsImageMask() || image->GetStencilColor() == mFill)
        return 0;
    image->SetStencilColor(mFill);
    mChanged = true;
    AddOwnInstance();
    return changecolorui::kChanged;
}

int32_t GOVChangeColorUI::ChangeShading(GOShading* shading) {
    if (shading == nullptr || (mState != kFill && mState != kFillAndStroke))
        return 0;
    // Null both for a fill colour without a space and for one that is not a shading pattern; a
    // plain colour cannot stand in for a shading.
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(mFill.GetColorSpace());
    if (pattern == nullptr)
        return 0;
    bool changed = false;
    GOShadingResource* patternShading = pattern->GetShading();
    // Resources are compared by identity, so an equal shading held in another object is still
    // replaced. A pattern without a shading leaves the resource alone, but its matrix is applied
    // below.
    if (patternShading != nullptr && shading->GetShadingResource() != patternShading) {
        shading->SetResource(patternShading);
        changed = true;
    }
    GMatrix matrix;
    pattern->GetMatrix(matrix);
    // The tolerance keeps tiny rounding differences from counting as a change. Matrix and shading
    // are tested separately, so either one can change alone.
    if (!shading->GetMatrix().IsNearlyEqual(matrix)) {
        shading->SetMatrix(matrix);
        changed = true;
    }
    if (!changed)
        return 0;
    mChanged = true;
    return changecolorui::kChanged;
}

// The registered visitor starts in state kUnchanged and so alters nothing until it is given
// another state.
void CreateChangeColorUI(GOVisitorRegistration&) {
    Register(new GOVChangeColorUI());
}
