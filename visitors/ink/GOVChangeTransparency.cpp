/*
 * Each Change method compares an object's present transparency state with the configured members,
 * writes what differs and returns kChanged after counting the object once. Text, paths,
 * transparency-group forms and images go through ChangeElement first; text, paths and images then
 * pass their colour spaces to ReplacePatternAlpha, which keeps its altered pattern copies for
 * reuse during the life of the instance. Text knockout comes last, for text alone. The members are
 * the working form of the settings: Publish and LoadSettings move them to and from the keyed
 * settings, WriteSettings and ReadSettings to and from tagged records.
 */
#include "visitors/ink/GOVChangeTransparency.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueNumber.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changetransparency {

const int32_t kNameMessage = 492240;
const int32_t kDescriptionMessage = 492241;
const int32_t kRecordMessage = 4308422;
const uint32_t kWorkflowFlags = 0x1F000;
// The results of the Change methods. Within one object kChanged also tells the later steps that
// AddOwnInstance has already been called.
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// Publish and LoadSettings share these keys, so a new setting needs a line in both.
// ConfigurationCreated spells the names again as literals and has no entry for Blending.
const GBuffer kChangeAlphaFillKey("ChangeAlphaFill");
const GBuffer kChangeAlphaStrokeKey("ChangeAlphaStroke");
const GBuffer kChangeBlendingKey("ChangeBlending");
const GBuffer kAlphaFillKey("AlphaFill");
const GBuffer kAlphaStrokeKey("AlphaStroke");
const GBuffer kBlendingKey("Blending");
const GBuffer kChangeAISKey("ChangeAIS");
const GBuffer kChangeTextKnockoutKey("ChangeTextKnockout");
const GBuffer kAISKey("AIS");
const GBuffer kTextKnockoutKey("TextKnockout");

// Compares with a tolerance, so an alpha that is off by rounding alone is neither rewritten nor
// counted as a change.
bool Differs(double a, double b) {
    return !GComparisonTolerance::IsNearlyEqual(a, b);
}

// Both ends belong to the range. A NaN fails the comparisons and so counts as outside.
bool InRange(double alpha) {
    return alpha >= 0.0 && alpha <= 1.0;
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// The alpha of a graphics-state dictionary's entry, 1 when it holds no number.
double AlphaOf(const GADict& state, const char* key) {
    const GAObject value = state.Get(GName(key));
    return value.GetType() == GAObjectImp::kNumber ? GANumber(value).GetReal() : 1.0;
}

} // namespace changetransparency
} // namespace

// Since 1.0 is in range, the default object has both alpha switches on and makes things opaque;
// blend modes, alpha-is-shape and knockout are left alone.
GOVChangeTransparency::GOVChangeTransparency()
    : GOVChangeTransparency(1.0, 1.0, nullptr, kLeave, kLeave) {}

// The switches follow from the arguments: a fill alpha of 0.4 gives mAlphaFill 0.4 with its switch
// on, while -1 gives 1.0 with the switch off. For aisMode, 2 gives change on and value true, 0
// gives change on and value false, and 1 gives false for both.
GOVChangeTransparency::GOVChangeTransparency(double fillAlpha, double strokeAlpha,
                                             const GTable<GBuffer>* blendModes, int32_t aisMode,
                                             int32_t knockoutMode)
    : mAlphaFill(changetransparency::InRange(fillAlpha) ? fillAlpha : 1.0),
      mAlphaStroke(changetransparency::InRange(strokeAlpha) ? strokeAlpha : 1.0),
      mChangeAlphaFill(changetransparency::InRange(fillAlpha)),
      mChangeAlphaStroke(changetransparency::InRange(strokeAlpha)),
      mChangeBlending(blendModes != nullptr), mChangeAIS(aisMode != kLeave),
      mChangeTextKnockout(knockoutMode != kLeave), mAIS(aisMode == kSetOn),
      mTextKnockout(knockoutMode == kSetOn), mFillCopies(5), mStrokeCopies(5) {
    // The switch hangs on the pointer and not on the content: a list that is present but empty
    // still turns the blend-mode change on, with Normal as the target.
    if (blendModes)
        mBlending = *blendModes;
    SetID(kVisitorID);
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Must come after the members, mBlending included, have their final values, because these
    // become the declared defaults. Called from a constructor, it runs this class's version even
    // for a derived object.
    PublishDefaults();
    SetFlags(changetransparency::kWorkflowFlags);
}

// mHeldOriginals is left out of the initialisers too and starts empty, in step with the two
// dictionaries whose keys it guards. Each clone therefore makes pattern copies of its own.
GOVChangeTransparency::GOVChangeTransparency(const GOVChangeTransparency& other)
    : GOVDefaultChange(other), mBlending(other.mBlending), mAlphaFill(other.mAlphaFill),
      mAlphaStroke(other.mAlphaStroke), mChangeAlphaFill(other.mChangeAlphaFill),
      mChangeAlphaStroke(other.mChangeAlphaStroke), mChangeBlending(other.mChangeBlending),
      mChangeAIS(other.mChangeAIS), mChangeTextKnockout(other.mChangeTextKnockout),
      mAIS(other.mAIS), mTextKnockout(other.mTextKnockout), mFillCopies(5), mStrokeCopies(5) {}

GOVChangeTransparency::~GOVChangeTransparency() = default;

GOVisitorBase* GOVChangeTransparency::Clone() const {
    return new GOVChangeTransparency(*this);
}

int32_t GOVChangeTransparency::GetVersion() const {
    return 2;
}

// With every switch off no Change method could alter anything, so such a setup is refused. The
// text argument is not filled in.
bool GOVChangeTransparency::Validate(GString&) const {
    return mChangeAlphaFill || mChangeAlphaStroke || mChangeBlending || mChangeAIS ||
           mChangeTextKnockout;
}

void GOVChangeTransparency::GetName(GString& out) const {
    LookupLocalizedString(changetransparency::kNameMessage, out);
}

void GOVChangeTransparency::GetDescription(GString& out) const {
    LookupLocalizedString(changetransparency::kDescriptionMessage, out);
}

// One list serves both declaring the settings and updating them, so that the two cannot differ in
// keys or value types.
void GOVChangeTransparency::Publish(bool declare) {
    using namespace changetransparency;
    const auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(kChangeAlphaFillKey, BoolValue(mChangeAlphaFill));
    put(kChangeAlphaStrokeKey, BoolValue(mChangeAlphaStroke));
    put(kChangeBlendingKey, BoolValue(mChangeBlending));
    put(kAlphaFillKey, DoubleValue(mAlphaFill));
    put(kAlphaStrokeKey, DoubleValue(mAlphaStroke));
    put(kBlendingKey, GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GBuffer>>(mBlending)));
    put(kChangeAISKey, BoolValue(mChangeAIS));
    put(kChangeTextKnockoutKey, BoolValue(mChangeTextKnockout));
    put(kAISKey, BoolValue(mAIS));
    put(kTextKnockoutKey, BoolValue(mTextKnockout));
}

void GOVChangeTransparency::PublishDefaults() {
    Publish(true);
}

void GOVChangeTransparency::PublishValues() {
    Publish(false);
}

// Each key only from a value of its type; the alphas as they are.
void GOVChangeTransparency::LoadSettings() {
    using namespace changetransparency;
    // When no value of the right type comes back the member keeps what it held, so a partial set
    // of settings overrides only its own part.
    const auto flag = [this](const GBuffer& key, bool& member) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            member = *value;
    };
    const auto number = [this](const GBuffer& key, double& member) {
        if (const double* value = GetValueAs<double>(GetSetting(key).Get()))
            member = *value;
    };
    flag(kChangeAlphaFillKey, mChangeAlphaFill);
    flag(kChangeAlphaStrokeKey, mChangeAlphaStroke);
    flag(kChangeBlendingKey, mChangeBlending);
    number(kAlphaFillKey, mAlphaFill);
    number(kAlphaStrokeKey, mAlphaStroke);
    if (const GTable<GBuffer>* list = GetValueAs<GTable<GBuffer>>(GetSetting(kBlendingKey).Get()))
        mBlending = *list;
    flag(kChangeAISKey, mChangeAIS);
    flag(kChangeTextKnockoutKey, mChangeTextKnockout);
    flag(kAISKey, mAIS);
    flag(kTextKnockoutKey, mTextKnockout);
}

// Targets are written even when their switches are off, so a value survives being switched off and
// stored.
void GOVChangeTransparency::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kChangeAlphaFillTag, mChangeAlphaFill);
    record.WriteBool(kChangeAlphaStrokeTag, mChangeAlphaStroke);
    record.WriteBool(kChangeBlendingTag, mChangeBlending);
    record.WriteDouble(kAlphaFillTag, mAlphaFill);
    record.WriteDouble(kAlphaStrokeTag, mAlphaStroke);
    // The count goes first and the names follow under consecutive tags: for two modes, 2 under tag
    // 8 and the names under tags 9 and 10.
    record.WriteLong(kBlendCountTag, mBlending.GetCount());
    for (int32_t i = 0; i < mBlending.GetCount(); ++i)
        record.WriteString(kFirstBlendTag + i, mBlending[i], true);
    // Records that need none of the second version's flags stay readable by older readers.
    const bool second = mChangeAIS || mChangeTextKnockout;
    // ReadSettings decides by this number whether to read tags 100 to 103. One switch is enough
    // for 2: with only the knockout change on, all four flags are written.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{second ? 2 : 1});
    // The values of mAIS and mTextKnockout are dropped here. They have no effect on objects while
    // both switches are off, and ReadSettings sets them to false.
    if (!second)
        return;
    record.WriteBool(kChangeAISTag, mChangeAIS);
    record.WriteBool(kChangeTextKnockoutTag, mChangeTextKnockout);
    record.WriteBool(kAISTag, mAIS);
    record.WriteBool(kTextKnockoutTag, mTextKnockout);
}

bool GOVChangeTransparency::ReadSettings(const GOTaggedRecord& record) {
    using namespace changetransparency;
    record.ReadBool(kChangeAlphaFillTag, mChangeAlphaFill);
    record.ReadBool(kChangeAlphaStrokeTag, mChangeAlphaStroke);
    record.ReadBool(kChangeBlendingTag, mChangeBlending);
    record.ReadDouble(kAlphaFillTag, mAlphaFill);
    record.ReadDouble(kAlphaStrokeTag, mAlphaStroke);
    // Follows the constructor's rule: a stored 1.5 becomes 1.0 with the switch off, so a bad
    // number leaves objects alone and does not make them opaque.
    if (!InRange(mAlphaFill)) {
        mAlphaFill = 1.0;
        mChangeAlphaFill = false;
    }
    if (!InRange(mAlphaStroke)) {
        mAlphaStroke = 1.0;
        mChangeAlphaStroke = false;
    }
    // Emptied before the count is read, so names from an earlier configuration cannot mix with the
    // new ones. A record without a count leaves the list empty.
    mBlending.RemoveAll();
    int32_t count = 0;
    if (record.ReadLong(kBlendCountTag, count)) {
        for (int32_t i = 0; i < count; ++i) {
            GBuffer name;
            // A list longer than its tags ends with the last name stored.
            if (!record.ReadString(kFirstBlendTag + i, name))
                break;
            mBlending.Append(name);
        }
    }
    // Any version other than 2 takes the other branch, which clears the four flags because this
    // instance may still hold values from before the read.
    if (ReadVersions(record) == 2) {
        record.ReadBool(kChangeAISTag, mChangeAIS);
        record.ReadBool(kChangeTextKnockoutTag, mChangeTextKnockout);
        record.ReadBool(kAISTag, mAIS);
        record.ReadBool(kTextKnockoutTag, mTextKnockout);
    } else {
        mChangeAIS = false;
        mChangeTextKnockout = false;
        mAIS = false;
        mTextKnockout = false;
    }
    // Comes last, so that the published settings carry the corrected alphas and cleared flags and
    // not the raw record values.
    PublishValues();
    return true;
}

void GOVChangeTransparency::ConfigurationCreated() {
    SetMessage(changetransparency::kRecordMessage);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    // Tests the key first, so a value object is created only where it will be handed over.
    const auto number = [&](const char* key, double value) {
        if (IsKeyEnabled(configuration, GName(key)))
            SetRecordConstant(configuration, GName(key), new GrValueNumber(value));
    };
    const auto flag = [&](const char* key, bool value) {
        if (IsKeyEnabled(configuration, GName(key)))
            SetRecordConstant(configuration, GName(key), new GrValueBool(value));
    };
    // These are settings and not properties of an object, hence constants of the configuration and
    // not values gathered per object.
    number("AlphaFill", mAlphaFill);
    number("AlphaStroke", mAlphaStroke);
    flag("ChangeAlphaFill", mChangeAlphaFill);
    flag("ChangeAlphaStroke", mChangeAlphaStroke);
    flag("ChangeBlending", mChangeBlending);
    flag("ChangeAIS", mChangeAIS);
    flag("AIS", mAIS);
    flag("ChangeTextKnockout", mChangeTextKnockout);
    flag("TextKnockout", mTextKnockout);
}

int32_t GOVChangeTransparency::ChangeAnnotation(GOAnnotation* annotation) {
    using namespace changetransparency;
    if (!annotation)
        return kUnchanged;
    // Both opacities are read because SetOpacities takes the pair; the side that is not to change
    // is written back as it was. With 0.5 and 0.5, only the fill switch on and a target of 1.0,
    // the call gets 0.5 for stroke and 1.0 for fill.
    double stroke = annotation->GetOpacity();
    double fill = annotation->GetFillOpacity();
    bool changed = false;
    if (mChangeAlphaStroke && Differs(stroke, mAlphaStroke)) {
        stroke = mAlphaStroke;
        changed = true;
    }
    if (mChangeAlphaFill && Differs(fill, mAlphaFill)) {
        fill = mAlphaFill;
        changed = true;
    }
    if (!changed)
        return kUnchanged;
    annotation->SetOpacities(stroke, fill);
    AddOwnInstance();
    return kChanged;
}

int32_t GOVChangeTransparency::ChangeElement(GOElement* element) {
    using namespace changetransparency;
    if (!element)
        return kUnchanged;
    bool changed = false;
    if (mChangeAlphaStroke && Differs(element->GetStrokeAlpha(), mAlphaStroke)) {
        element->SetStrokeAlpha(mAlphaStroke);
        changed = true;
    }
    if (mChangeAlphaFill && Differs(element->GetFillAlpha(), mAlphaFill)) {
        element->SetFillAlpha(mAlphaFill);
        changed = true;
    }
    if (mChangeBlending) {
        GTable<GBuffer> modes;
        element->GetBlendModes(modes);
        // Order counts as well as content: the same two names the other way round are a difference
        // and get rewritten.
        bool same = modes.GetCount() == mBlending.GetCount();
        for (int32_t i = 0; same && i < modes.GetCount(); ++i)
            same = modes[i] == mBlending[i];
        // An empty list stands for Normal alone.
        if (mBlending.GetCount() == 0)
            same = modes.GetCount() == 1 && modes[0] == GBuffer("Normal");
        if (!same) {
            // An empty mBlending is passed on as it is, not turned into a list holding Normal.
            element->SetBlendModes(mBlending);
            changed = true;
        }
    }
    // Counts and returns by itself, so an object whose alpha or blend modes changed above as well
    // is not counted again below.
    if (mChangeAIS && element->GetAlphaIsShape() != mAIS) {
        element->SetAlphaIsShape(mAIS);
        AddOwnInstance();
        return kChanged;
    }
    if (!changed)
        return kUnchanged;
    AddOwnInstance();
    return kChanged;
}

// Finds an earlier copy of the pattern, or clones it and writes the target alpha into the clone's
// graphics state. Null means that the caller keeps its present colour space, so a failed step
// leaves the object's pattern as it was.
GOColorSpaceResource* GOVChangeTransparency::ReplacePatternAlpha(GOColorSpaceResource* space,
                                                                 bool stroke) {
    using namespace changetransparency;
    if (!space || space->GetType() != GOColorSpaceResource::kShadingPattern)
        return nullptr;
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(space);
    if (!pattern)
        return nullptr;
    // The sides need separate copies, since each changes a different entry: CA for stroking, ca
    // for everything else. A pattern used for both stroke and fill can end up as two copies, each
    // with one entry altered.
    Copies& copies = stroke ? mStrokeCopies : mFillCopies;
    const double target = stroke ? mAlphaStroke : mAlphaFill;
    const char* key = stroke ? "CA" : "ca";
    const GAObject& original = pattern->GetPDFObject();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Looked up by the original's object before its graphics state is examined, so later uses skip
    // both the tests and the cloning. The stored PDF object is turned back into a colour space by
    // the factory.
    if (const GAObject* copy = copies.Find(original.GetImp()))
        return factory ? factory->GetColorSpaceResource(*copy, false) : nullptr;
    if (!pattern->GetExtGState() || original.GetType() != GAObjectImp::kDict)
        return nullptr;
    const GAObject stateObject = GADict(original).Get(GName("ExtGState"));
    // A missing entry counts as 1, so a target of 1.0 leaves such a pattern alone while 0.5 copies
    // it. This test also stops a copy from being copied again when it is met on the same side: it
    // already has the target.
    if (stateObject.GetType() != GAObjectImp::kDict ||
        !Differs(AlphaOf(GADict(stateObject), key), target))
        return nullptr;
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return nullptr;
    // The clone has to bring its own ExtGState dictionary. Were that still shared with the
    // original, the Put below would change every other use of the original pattern.
    GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
    auto* copy = dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(pattern));
    if (!copy || copy->GetPDFObject().GetType() != GAObjectImp::kDict)
        return nullptr;
    // Fetched again from the copy, because stateObject belongs to the original and must not be
    // written.
    const GAObject copiedState = GADict(copy->GetPDFObject()).Get(GName("ExtGState"));
    if (copiedState.GetType() != GAObjectImp::kDict)
        return nullptr;
    GADict(copiedState)
        .Put(GName(key), GANumber(document->GetPDFDoc(), target, GAObjectImp::kCreateDirect));
    // Recorded only once the copy is complete, so a failure above leaves no entry and the next use
    // of the pattern tries again.
    mHeldOriginals.Append(original);
    copies.Set(original.GetImp(), copy->GetPDFObject());
    return copy;
}

// Expects the result of ChangeElement for the same object and returns it raised to kChanged when a
// pattern was replaced. The element's alpha and the one inside the pattern's graphics state are
// separate values, so both steps are needed.
template <class Painted>
int32_t GOVChangeTransparency::ChangePatterns(Painted& painted, int32_t result) {
    const auto adopt = [&](GOColorSpaceResource* copy, bool stroke) {
        if (!copy)
            return;
        if (stroke)
            painted.SetStrokeColorSpace(copy);
        else
            painted.SetFillColorSpace(copy);
        // Keeps the count at one per object: if stroke and fill patterns are both replaced, the
        // stroke call counts and the fill call finds kChanged already set.
        if (result != changetransparency::kChanged) {
            AddOwnInstance();
            result = changetransparency::kChanged;
        }
    };
    if (mChangeAlphaStroke)
        adopt(ReplacePatternAlpha(painted.GetStrokeColor().GetColorSpace(), true), true);
    if (mChangeAlphaFill)
        adopt(ReplacePatternAlpha(painted.GetFillColor().GetColorSpace(), false), false);
    return result;
}

int32_t GOVChangeTransparency::ChangeText(GOText* text) {
    if (!text)
        return changetransparency::kUnchanged;
    int32_t result = ChangePatterns(*text, ChangeElement(text));
    // Any nonzero knockout value counts as on and is left as it is when on is wanted; only a real
    // switch writes 1 or 0.
    if (mChangeTextKnockout && (text->GetTextKnockout() != 0) != mTextKnockout) {
        text->SetTextKnockout(mTextKnockout ? 1 : 0);
        if (result != changetransparency::kChanged)
            AddOwnInstance();
        result = changetransparency::kChanged;
    }
    return result;
}

int32_t GOVChangeTransparency::ChangePath(GOPath* path) {
    if (!path)
        return changetransparency::kUnchanged;
    return ChangePatterns(*path, ChangeElement(path));
}

// Only a transparency-group form is itself changed; the objects inside any form are.
int32_t GOVChangeTransparency::ChangeForm(GOForm* form) {
    if (!form || !form->IsTransparencyGroup())
        return changetransparency::kUnchanged;
    return ChangeElement(form);
}

int32_t GOVChangeTransparency::ChangeImageInterface(GOImageInterface* image) {
    if (!image)
        return changetransparency::kUnchanged;
    // Without an element the general step is skipped, but the pattern steps below still run on the
    // image.
    GOElement* element = image->GetElement();
    int32_t result = element ? ChangeElement(element) : changetransparency::kUnchanged;
    // Images use only the fill side for patterns, so the stroke switch has no part in what
    // follows.
    if (!mChangeAlphaFill)
        return result;
    if (image->IsImageMask()) {
        // The mask paints in its fill colour.
        if (GOColorSpaceResource* copy =
                ReplacePatternAlpha(image->GetStencilColor().GetColorSpace(), false)) {
            // Works on a copy of the colour, so that only its space is exchanged and the rest of
            // the stencil colour is kept.
            GOColorSpec color(image->GetStencilColor());
            color.SetColorSpace(copy);
            image->SetStencilColor(color);
            if (result != changetransparency::kChanged)
                AddOwnInstance();
            result = changetransparency::kChanged;
        }
        return result;
    }
    // For an image whose space is not a shading pattern this yields null, and the space stays
    // untouched.
    if (GOColorSpaceResource* copy = ReplacePatternAlpha(image->GetColorSpace(), false)) {
        image->SetColorSpace(copy);
        if (result != changetransparency::kChanged)
            AddOwnInstance();
        result = changetransparency::kChanged;
    }
    return result;
}

void CreateChangeTransparency(GOVisitorRegistration&) {
    Register(new GOVChangeTransparency());
}
