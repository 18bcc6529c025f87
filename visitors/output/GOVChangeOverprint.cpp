/*
 * Sets or clears overprint for fills and strokes, both in an element's own flags and in the
 * graphics state inside its shading patterns. The two requests come from the constructor, a stored
 * record or the published settings, and the description, the report message and the changes all
 * read them from the members. For paths and texts the flags go first, then the stroke pattern,
 * then the fill pattern, and the element is reported once however much of it changed. Pattern
 * copies are kept per side in tables of the instance, so they last as long as it does.
 */
#include "visitors/output/GOVChangeOverprint.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeoverprint {

const int32_t kGOVChangeOverprintNameMessage = 410255;
const int32_t kOneSideDescription = 410256;
const int32_t kBothSameDescription = 410257;
const int32_t kBothDifferentDescription = 410258;
const int32_t kNoChangeDescription = 410259;
const int32_t kFillText = 440960;
const int32_t kStrokeText = 440961;
const int32_t kOnText = 440962;
const int32_t kOffText = 440963;
const int32_t kBlackTextRecord = 4301077;
const int32_t kWhiteTextRecord = 4301078;
const int32_t kOneSideRecord = 4309115;
const int32_t kBothSameRecord = 4309116;
const int32_t kBothRecord = 4309117;
const int32_t kOverprintValue = 4309118;
const int32_t kKnockoutValue = 4309119;
const int32_t kFillValue = 4301142;
const int32_t kStrokeValue = 4301143;
const uint32_t kGOVChangeOverprintWorkflowFlags = 0x1F000;
enum : int32_t { kNoChange = 0, kGOVChangeOverprintChanged = 3 };

const GBuffer kFillRequestKey("FillRequest");
const GBuffer kStrokeRequestKey("StrokeRequest");

// Wraps a request as int32_t, the type LoadSettings asks for; a value of another type would not be
// found there and would read as missing.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Records before the third request value knew 1 for leaving a flag alone.
int32_t OldEncoding(int32_t request) {
    // Off (0) and on (2) mean the same in both encodings. Anything else becomes 1, so kUnchanged
    // (999) is written as 1.
    return request == 0 || request == 2 ? request : 1;
}

// Turns the former 1 into 999 and passes the rest through, so records of either encoding can be
// read from the same tag.
int32_t FromStored(int32_t stored) {
    return stored == 1 ? GOVChangeOverprint::kUnchanged : stored;
}

// "on" or "off" for a request; false (text untouched) for another value.
bool StateText(int32_t request, GString& out) {
    if (request != GOVChangeOverprint::kOn && request != GOVChangeOverprint::kOff)
        return false;
    LookupLocalizedString(request == GOVChangeOverprint::kOn ? kOnText : kOffText, out);
    return true;
}

// A missing entry and one that is not a boolean both give the fallback, which lets callers chain
// one key's value as the default of another.
bool PatternBoolean(const GADict& state, const char* key, bool fallback) {
    const GAObject value = state.Get(GName(key));
    if (value.GetType() != GAObjectImp::kBool)
        return fallback;
    return GABool(value).GetValue();
}

} // namespace changeoverprint
} // namespace

// The requests are members before the body runs, so PublishDefaults declares the settings with the
// values passed in. The code decides only the id here and the report message later; it does not
// alter the requests.
GOVChangeOverprint::GOVChangeOverprint(int32_t fillRequest, int32_t strokeRequest, int32_t code)
    : mFillRequest(fillRequest), mStrokeRequest(strokeRequest), mCode(code), mFillReplacements(5),
      mStrokeReplacements(5) {
    SetID(code == kBlackTextToOverprint  ? kBlackTextID
          : code == kWhiteTextToKnockout ? kWhiteTextID
                                         : kChangeID);
    PublishDefaults();
    SetFlags(changeoverprint::kGOVChangeOverprintWorkflowFlags);
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

// A clone does not know the pattern copies its source has made. A pattern met by both is therefore
// copied once by each of them.
GOVChangeOverprint::GOVChangeOverprint(const GOVChangeOverprint& other)
    : GOVDefaultChange(other), mFillRequest(other.mFillRequest),
      mStrokeRequest(other.mStrokeRequest), mCode(other.mCode), mFillReplacements(5),
      mStrokeReplacements(5) {}

GOVChangeOverprint::~GOVChangeOverprint() = default;

GOVisitorBase* GOVChangeOverprint::Clone() const {
    return new GOVChangeOverprint(*this);
}

void GOVChangeOverprint::GetName(GString& out) const {
    LookupLocalizedString(changeoverprint::kGOVChangeOverprintNameMessage, out);
}

void GOVChangeOverprint::GetDescription(GString& out) const {
    using namespace changeoverprint;
    const int32_t f = mFillRequest;
    const int32_t s = mStrokeRequest;
    // True when exactly one side is requested. With fill 2 and stroke 999 the text is the one-side
    // message, filled with the fill word and the "on" word.
    if ((f == kUnchanged) != (s == kUnchanged)) {
        LookupLocalizedString(kOneSideDescription, out);
        const bool fill = f != kUnchanged;
        GString side;
        GString state;
        if (!StateText(fill ? f : s, state))
            return;
        LookupLocalizedString(fill ? kFillText : kStrokeText, side);
        out.ReplaceArgs(side, state);
    } else if (f == kUnchanged) {
        LookupLocalizedString(kNoChangeDescription, out);
    } else if (f == s) {
        LookupLocalizedString(kBothSameDescription, out);
        GString state;
        if (StateText(f, state))
            out.ReplaceArgs(state);
    } else {
        LookupLocalizedString(kBothDifferentDescription, out);
        GString fill;
        GString stroke;
        // Both words are needed even if one side has no on or off state; StateText then leaves
        // that string empty.
        StateText(f, fill);
        StateText(s, stroke);
        out.ReplaceArgs(fill, stroke);
    }
}

void GOVChangeOverprint::PublishDefaults() {
    DeclareSetting(changeoverprint::kFillRequestKey, changeoverprint::LongValue(mFillRequest));
    DeclareSetting(changeoverprint::kStrokeRequestKey, changeoverprint::LongValue(mStrokeRequest));
}

void GOVChangeOverprint::PublishValues() {
    SetSetting(changeoverprint::kFillRequestKey, changeoverprint::LongValue(mFillRequest));
    SetSetting(changeoverprint::kStrokeRequestKey, changeoverprint::LongValue(mStrokeRequest));
}

// A missing stroke setting follows the fill, so a lone FillRequest of 2 turns both sides on. If
// both are missing, both sides stay unchanged. The fill must be read first for this to work.
void GOVChangeOverprint::LoadSettings() {
    const int32_t* fill = GetValueAs<int32_t>(GetSetting(changeoverprint::kFillRequestKey).Get());
    mFillRequest = fill ? *fill : kUnchanged;
    const int32_t* stroke =
        GetValueAs<int32_t>(GetSetting(changeoverprint::kStrokeRequestKey).Get());
    mStrokeRequest = stroke ? *stroke : mFillRequest;
}

// Each request is written twice, in the present encoding and in the former one, so that a reader
// of either kind finds a tag it understands. Fill 999 gives 999 under tag 1 and 1 under tag 2.
void GOVChangeOverprint::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kFillRequestTag, mFillRequest);
    record.WriteLong(kOldFillRequestTag, changeoverprint::OldEncoding(mFillRequest));
    record.WriteLong(kStrokeRequestTag, mStrokeRequest);
    record.WriteLong(kOldStrokeRequestTag, changeoverprint::OldEncoding(mStrokeRequest));
}

// Reads only the present tags. A record without a stroke request applies its fill request to both
// sides, which is why the fill comes first, and the settings are published last so that they match
// the members.
bool GOVChangeOverprint::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 0;
    if (record.ReadLong(kFillRequestTag, stored))
        mFillRequest = changeoverprint::FromStored(stored);
    if (record.ReadLong(kStrokeRequestTag, stored))
        mStrokeRequest = changeoverprint::FromStored(stored);
    else
        mStrokeRequest = mFillRequest;
    PublishValues();
    return true;
}

void GOVChangeOverprint::ConfigurationCreated() {
    using namespace changeoverprint;
    // The two text variants have fixed messages and no constants, so they leave before the
    // requests are looked at.
    if (mCode == kBlackTextToOverprint) {
        SetMessage(kBlackTextRecord);
        return;
    }
    if (mCode == kWhiteTextToKnockout) {
        SetMessage(kWhiteTextRecord);
        return;
    }
    const int32_t f = mFillRequest;
    const int32_t s = mStrokeRequest;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // Adds a constant only for a definite on or off. An unchanged side, or a missing
    // configuration, adds nothing.
    auto publishState = [&](const char* key, int32_t request) {
        if (configuration && (request == kOn || request == kOff))
            SetRecordConstant(
                configuration, GName(key),
                new GrValueStringID(request == kOn ? kOverprintValue : kKnockoutValue));
    };
    if ((f == kUnchanged) != (s == kUnchanged)) {
        SetMessage(kOneSideRecord);
        const bool fill = f != kUnchanged;
        if (configuration)
            SetRecordConstant(configuration, GName("FillStroke"),
                              new GrValueStringID(fill ? kFillValue : kStrokeValue));
        publishState("RequiredOverprintKnockout", fill ? f : s);
    } else if (f == s && f != kUnchanged) {
        SetMessage(kBothSameRecord);
        publishState("RequiredOverprintKnockout", f);
    } else {
        // Reached when the sides differ, and also when both are unchanged; in the second case
        // neither call below adds a constant.
        SetMessage(kBothRecord);
        publishState("RequiredOverprintKnockoutForFill", f);
        publishState("RequiredOverprintKnockoutForStroke", s);
    }
}

// Compares before it sets, so an element that already has the requested flags is neither touched
// nor reported. Two changed flags still count as one instance.
int32_t GOVChangeOverprint::ChangeElement(GOElement* element) {
    int32_t result = changeoverprint::kNoChange;
    // kUnchanged has to be ruled out first: 999 is not 0 and would otherwise count as a request
    // for on.
    if (mFillRequest != kUnchanged && (mFillRequest != 0) != element->GetFillOverprint()) {
        element->SetFillOverprint(mFillRequest != 0);
        result = changeoverprint::kGOVChangeOverprintChanged;
    }
    if (mStrokeRequest != kUnchanged && (mStrokeRequest != 0) != element->GetStrokeOverprint()) {
        element->SetStrokeOverprint(mStrokeRequest != 0);
        result = changeoverprint::kGOVChangeOverprintChanged;
    }
    if (result == changeoverprint::kGOVChangeOverprintChanged)
        AddOwnInstance();
    return result;
}

// Expects a definite request for the side, since any value but kOn is handled as off below; the
// callers test for kUnchanged first. The checks run before anything is cloned, so a null answer
// from them leaves no unused copy behind.
GOColorSpaceResource* GOVChangeOverprint::RewritePattern(GOColorSpaceResource* space, bool stroke) {
    if (!space || space->GetType() != GOColorSpaceResource::kShadingPattern)
        return nullptr;
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(space);
    if (!pattern)
        return nullptr;
    Replacements& replacements = stroke ? mStrokeReplacements : mFillReplacements;
    const GAObject& original = pattern->GetPDFObject();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // A pattern already copied for this side is answered from the table. The table holds the PDF
    // object, not the resource, so the factory supplies the resource for it.
    if (const GAObject* copy = replacements.Find(original.GetImp()))
        return factory ? factory->GetColorSpaceResource(*copy, false) : nullptr;
    if (!pattern->GetExtGState() || original.GetType() != GAObjectImp::kDict)
        return nullptr;
    const GAObject stateObject = GADict(original).Get(GName("ExtGState"));
    if (stateObject.GetType() != GAObjectImp::kDict)
        return nullptr;
    const GADict state(stateObject);
    const int32_t request = stroke ? mStrokeRequest : mFillRequest;
    const bool strokeState = changeoverprint::PatternBoolean(state, "OP", false);
    // In PDF an absent "op" takes the value of "OP". A state with only OP true therefore
    // overprints fills too, and a fill request of on finds nothing to do.
    const bool current =
        stroke ? strokeState : changeoverprint::PatternBoolean(state, "op", strokeState);
    // This also stops a copy made earlier when it is met again: its state already matches the
    // request.
    if ((request == kOn) == current)
        return nullptr;
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return nullptr;
    // The pattern is cloned because other objects may paint with the same one and must keep their
    // look.
    GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
    auto* copy = dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(pattern));
    if (!copy || copy->GetPDFObject().GetType() != GAObjectImp::kDict)
        return nullptr;
    // The state is fetched again through the copy, since the one examined above belongs to the
    // original.
    const GAObject copiedState = GADict(copy->GetPDFObject()).Get(GName("ExtGState"));
    if (copiedState.GetType() != GAObjectImp::kDict)
        return nullptr;
    const GADict target(copiedState);
    const GADoc& doc = document->GetPDFDoc();
    // Changing "OP" would also change fills wherever "op" is absent, so the fill value in force is
    // worked out first and written explicitly. With only OP false and a stroke request of on, the
    // result is OP true and op false.
    if (stroke) {
        const bool fillState = changeoverprint::PatternBoolean(
            target, "op", changeoverprint::PatternBoolean(target, "OP", false));
        target.Put(GName("OP"), GABool(doc, request == kOn, GAObjectImp::kCreateDirect));
        target.Put(GName("op"), GABool(doc, fillState, GAObjectImp::kCreateDirect));
    } else {
        // Strokes do not depend on "op", so "OP" can stay as it is.
        target.Put(GName("op"), GABool(doc, request == kOn, GAObjectImp::kCreateDirect));
    }
    // Recorded only after the copy is complete; a pattern whose cloning failed is tried again at
    // its next use.
    mHeldOriginals.Append(original);
    replacements.Set(original.GetImp(), copy->GetPDFObject());
    return copy;
}

// Both pattern steps share the result of the flag step through the lambda. An element with a
// changed flag and two rewritten patterns thus adds one instance, and one with only a rewritten
// pattern still adds its own.
template <class Element>
int32_t GOVChangeOverprint::ChangePainted(Element& element) {
    int32_t result = ChangeElement(&element);
    auto adopt = [&](GOColorSpaceResource* rewritten, bool stroke) {
        if (!rewritten)
            return;
        if (stroke)
            element.SetStrokeColorSpace(rewritten);
        else
            element.SetFillColorSpace(rewritten);
        if (result == changeoverprint::kNoChange) {
            AddOwnInstance();
            result = changeoverprint::kGOVChangeOverprintChanged;
        }
    };
    // Each side looks in its own table, so a pattern used for both fill and stroke gets two
    // copies, which may carry different states.
    if (mStrokeRequest != kUnchanged)
        adopt(RewritePattern(element.GetStrokeColor().GetColorSpace(), true), true);
    if (mFillRequest != kUnchanged)
        adopt(RewritePattern(element.GetFillColor().GetColorSpace(), false), false);
    return result;
}

int32_t GOVChangeOverprint::ChangePath(GOPath* path) {
    return ChangePainted(*path);
}

int32_t GOVChangeOverprint::ChangeText(GOText* text) {
    return ChangePainted(*text);
}

// An image has one colour space here, and it follows the fill request; a stroke request reaches
// only the element's flag. Without an element the flags are skipped, but the pattern is still
// tried.
int32_t GOVChangeOverprint::ChangeImageInterface(GOImageInterface* image) {
    GOElement* element = image->GetElement();
    int32_t result = element ? ChangeElement(element) : changeoverprint::kNoChange;
    if (mFillRequest != kUnchanged)
        if (GOColorSpaceResource* rewritten = RewritePattern(image->GetColorSpace(), false)) {
            image->SetColorSpace(rewritten);
            if (result == changeoverprint::kNoChange) {
                AddOwnInstance();
                result = changeoverprint::kGOVChangeOverprintChanged;
            }
        }
    return result;
}

// The three differ only in the code passed last, which picks the id in the constructor and the
// message in ConfigurationCreated.
void CreateChangeOverprint(GOVisitorRegistration&) {
    Register(new GOVChangeOverprint(GOVChangeOverprint::kOn, GOVChangeOverprint::kOn,
                                    GOVChangeOverprint::kGeneral));
    Register(new GOVChangeOverprint(GOVChangeOverprint::kOn, GOVChangeOverprint::kOn,
                                    GOVChangeOverprint::kWhiteTextToKnockout));
    Register(new GOVChangeOverprint(GOVChangeOverprint::kOn, GOVChangeOverprint::kOn,
                                    GOVChangeOverprint::kBlackTextToOverprint));
}
