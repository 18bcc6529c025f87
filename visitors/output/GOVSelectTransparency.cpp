/*
 * Tells whether an object uses transparency, and builds the run list that narrows this to objects
 * meeting the chosen requirements. The configuration exists as members, as named settings and as a
 * tagged record. Publishing copies the members to the settings and LoadSettings copies them back,
 * while ReadSettings fills the members from a record and then publishes them. ExpandInto places
 * the requirements' selects and stack operators around this select, whose Select methods test the
 * detail flags.
 */
#include "visitors/output/GOVSelectTransparency.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {
namespace selecttransparency {

const int32_t kNameMessage = 473620;
const int32_t kNoRequirementMessage = 492382;
const uint32_t kWorkflowFlags = 0x1F000;

const GBuffer kCheckFillKey("CheckFill");
const GBuffer kCheckStrokeKey("CheckStroke");
const GBuffer kCheckSpotColorKey("CheckSpotColor");
const GBuffer kAllKey("RadioAll");
const GBuffer kCombineActionKey("CombineAction");
// One index serves the DetailFlag value, this key and the record tag, so the three orders must
// stay in step: kBlendModes is 3, its key is CheckBlendModes and its tag is 6 + 3 = 9.
const char* const kDetailKeys[GOVSelectTransparency::kDetailFlagCount] = {
    "CheckAlphaFill",     "CheckAlphaStroke",  "CheckSoftMaskDict",      "CheckBlendModes",
    "CheckImageSoftMask", "CheckTextKnockout", "CheckTransparencyGroup", "CheckAnnotations",
};

// The overprint select's settings.
const GBuffer kFillCheckKey("FillCheck");
const GBuffer kFillStateKey("FillState");
const GBuffer kStrokeCheckKey("StrokeCheck");
const GBuffer kStrokeStateKey("StrokeState");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> CombineValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GOVSelectTransparency::CombineAction>(
        static_cast<GOVSelectTransparency::CombineAction>(value)));
}

// A blend mode that blends: the first entry of the list, when there is one, is neither Normal
// nor Compatible.
bool Blends(const GOElement& element) {
    static const GBuffer kNormal("Normal");
    static const GBuffer kCompatible("Compatible");
    const GBuffer first = element.GetBlendMode();
    return !first.IsEmpty() && !(first == kNormal) && !(first == kCompatible);
}

// Goes one level deep: a dictionary gives only its direct stream values, and a value of any other
// type adds nothing.
void AppendStreams(const GAObject& value, GTable<GAStream>& streams) {
    if (value.GetType() == GAObjectImp::kStream) {
        streams.Append(GAStream(value));
        return;
    }
    if (value.GetType() != GAObjectImp::kDict)
        return;
    GADictIterator states{GADict(value)};
    GAObject state;
    while (states.NextValue(state))
        if (state.GetType() == GAObjectImp::kStream)
            streams.Append(GAStream(state));
}

// One requirement's select: the registered prototype, set up; when its family is not
// installed nothing meets the requirement, so an operator pushes an empty selection instead.
void AppendRequirement(GTable<GOVisitorBase*>& runList, int32_t id, bool fill) {
    // The select is destroyed on return, so what ExpandInto appends must be copies of it.
    std::unique_ptr<GOVisitorBase> select(CreateVisitor(id));
    if (!select) {
        // The empty selection keeps the stack depth the caller counts on. Under And it empties the
        // result; under Or it leaves what the other requirements found.
        GOVSelectOperator(GOVSelectOperator::kClear).ExpandInto(runList);
        return;
    }
    if (id == GOVSelectTransparency::kOverprintSelectID) {
        // Fill and stroke share one select id, so these settings are all that tells the two
        // requirements apart.
        select->SetSetting(kFillCheckKey, BoolValue(fill));
        select->SetSetting(kFillStateKey, BoolValue(true));
        select->SetSetting(kStrokeCheckKey, BoolValue(!fill));
        select->SetSetting(kStrokeStateKey, BoolValue(true));
        // Has to come after the settings and before ExpandInto, so that the expanded select works
        // from them.
        select->LoadSettings();
    }
    select->ExpandInto(runList);
}

} // namespace selecttransparency
} // namespace

namespace st = selecttransparency;

GOVSelectTransparency::GOVSelectTransparency(bool checkFill, bool checkStroke, bool checkSpotColor,
                                             int32_t combineAction)
    : mCheckFill(checkFill), mCheckStroke(checkStroke), mCheckSpotColor(checkSpotColor),
      mAll(!checkFill && !checkStroke && !checkSpotColor), mCombineAction(combineAction) {
    for (bool& flag : mDetails)
        flag = true;
    SetIDFromAll();
    SetFlags(st::kWorkflowFlags);
    SetSubID(0);
    // Comes after the detail flags are set, because every setting is declared with its member's
    // current value.
    PublishDefaults();
}

GOVSelectTransparency::GOVSelectTransparency(const GOVSelectTransparency& other) = default;

GOVSelectTransparency::~GOVSelectTransparency() = default;

// Also true with RadioAll off and nothing chosen, a state Validate rejects but settings can still
// bring in.
bool GOVSelectTransparency::IsPlainMode() const {
    return mAll || !(mCheckFill || mCheckStroke || mCheckSpotColor);
}

void GOVSelectTransparency::GatherAppearanceStreams(const GOAnnotation& annotation,
                                                    GTable<GAStream>& streams) {
    GADict appearances;
    if (!annotation.GetAppearanceDict(appearances))
        return;
    for (const char* which : {"N", "R", "D"})
        st::AppendStreams(appearances.Get(GName(which)), streams);
}

GOVisitorBase* GOVSelectTransparency::Clone() const {
    return new GOVSelectTransparency(*this);
}

int32_t GOVSelectTransparency::GetVersion() const {
    return 4;
}

bool GOVSelectTransparency::Validate(GString& why) const {
    if (mAll || mCheckFill || mCheckStroke || mCheckSpotColor)
        return true;
    LookupLocalizedString(st::kNoRequirementMessage, why);
    return false;
}

void GOVSelectTransparency::GetName(GString& out) const {
    LookupLocalizedString(st::kNameMessage, out);
}

void GOVSelectTransparency::GetDescription(GString& out) const {
    LookupLocalizedString(st::kNameMessage, out);
}

// The id follows mAll alone, not IsPlainMode: with RadioAll off and nothing chosen it is
// kRequirementsID, although the select runs as plain.
void GOVSelectTransparency::SetIDFromAll() {
    SetID(mAll ? kPlainID : kRequirementsID);
}

bool GOVSelectTransparency::AnyDetailOff() const {
    for (bool flag : mDetails)
        if (!flag)
            return true;
    return false;
}

void GOVSelectTransparency::Publish(bool declare) {
    const auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(st::kCheckFillKey, st::BoolValue(mCheckFill));
    put(st::kCheckStrokeKey, st::BoolValue(mCheckStroke));
    put(st::kCheckSpotColorKey, st::BoolValue(mCheckSpotColor));
    put(st::kAllKey, st::BoolValue(mAll));
    put(st::kCombineActionKey, st::CombineValue(mCombineAction));
    for (int32_t i = 0; i < kDetailFlagCount; ++i)
        put(GBuffer(st::kDetailKeys[i]), st::BoolValue(mDetails[i]));
    SetIDFromAll();
}

void GOVSelectTransparency::PublishDefaults() {
    Publish(true);
}

void GOVSelectTransparency::PublishValues() {
    Publish(false);
}

// A member changes only when its setting yields a value of the expected type; otherwise it keeps
// what it had.
void GOVSelectTransparency::LoadSettings() {
    const auto flag = [this](const GBuffer& key, bool& member) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            member = *value;
    };
    flag(st::kCheckFillKey, mCheckFill);
    flag(st::kCheckStrokeKey, mCheckStroke);
    flag(st::kCheckSpotColorKey, mCheckSpotColor);
    flag(st::kAllKey, mAll);
    if (const CombineAction* action =
            GetValueAs<CombineAction>(GetSetting(st::kCombineActionKey).Get()))
        mCombineAction = *action;
    for (int32_t i = 0; i < kDetailFlagCount; ++i)
        flag(GBuffer(st::kDetailKeys[i]), mDetails[i]);
    // The stored id names the mode.
    SetIDFromAll();
}

void GOVSelectTransparency::WriteSettings(const GOTaggedRecord& record) const {
    // Under RadioAll the requirements are written as 0, so a choice made beneath it is not kept in
    // the record.
    record.WriteLong(kCheckFillTag, mAll ? 0 : int32_t(mCheckFill));
    record.WriteLong(kCheckStrokeTag, mAll ? 0 : int32_t(mCheckStroke));
    record.WriteLong(kCheckSpotColorTag, mAll ? 0 : int32_t(mCheckSpotColor));
    // The oldest version that holds the settings, so that older readers keep reading records
    // that need nothing newer.
    int32_t version = 2;
    // The newest need is tested first. Version 1 stores no RadioAll value; the reader derives it
    // from the three flags. Fill chosen with RadioAll on gives version 1 with three zeros, which
    // reads back as RadioAll on. Nothing chosen with RadioAll off gives version 2, whose stored 0
    // keeps it off.
    if (AnyDetailOff())
        version = 4;
    else if (mCombineAction != kAllRequirements)
        version = 3;
    else if (mCheckFill || mCheckStroke || mCheckSpotColor)
        version = 1;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    if (version == 4)
        for (int32_t i = 0; i < kDetailFlagCount; ++i)
            record.WriteBool(kFirstDetailTag + i, mDetails[i]);
    if (version >= 3)
        record.WriteLong(kCombineActionTag, mCombineAction);
    if (version >= 2)
        record.WriteLong(kAllTag, int32_t(mAll));
}

bool GOVSelectTransparency::ReadSettings(const GOTaggedRecord& record) {
    const auto longFlag = [&record](int32_t tag) {
        int32_t value = 0;
        return record.ReadLong(tag, value) && value != 0;
    };
    // Everything is first set to what a version 1 record means, so that tags absent from the
    // record do not leave earlier member values behind.
    mCheckFill = longFlag(kCheckFillTag);
    mCheckStroke = longFlag(kCheckStrokeTag);
    mCheckSpotColor = longFlag(kCheckSpotColorTag);
    mCombineAction = kAllRequirements;
    mAll = !mCheckFill && !mCheckStroke && !mCheckSpotColor;
    for (bool& flag : mDetails)
        flag = true;
    const int32_t version = ReadVersions(record);
    if (version == 4)
        for (int32_t i = 0; i < kDetailFlagCount; ++i) {
            bool value = true;
            if (record.ReadBool(kFirstDetailTag + i, value))
                mDetails[i] = value;
        }
    if (version == 3 || version == 4) {
        int32_t action = kAllRequirements;
        if (record.ReadLong(kCombineActionTag, action))
            mCombineAction = action;
    }
    if (version >= 2 && version <= 4) {
        int32_t all = 0;
        if (record.ReadLong(kAllTag, all))
            mAll = all != 0;
    }
    // Brings the named settings and the id in line with the members; otherwise a later
    // LoadSettings would restore the old values.
    PublishValues();
    return true;
}

void GOVSelectTransparency::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The position gives the index its meaning below: 0 is spot colour, 1 fill and 2 stroke.
    const bool requirements[] = {mCheckSpotColor, mCheckFill, mCheckStroke};
    if (IsPlainMode()) {
        GOVDefaultSelect::ExpandInto(runList);
        return;
    }
    if (mCombineAction != kAllRequirements && mCombineAction != kAnyRequirement)
        return;
    // Let S be the selection on top at entry and T this select's result, with spot colour and fill
    // chosen. For all requirements the stack goes S S, then S (S and spot), S (S and spot and
    // fill), and last T is ANDed in. For any requirement it goes S S spot, then S S (spot or
    // fill), then T is ANDed in and a final And takes in the second S. Both ways end exactly one
    // entry higher than they began.
    GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    int32_t chosen = 0;
    for (int32_t i = 0; i < 3; ++i) {
        if (!requirements[i])
            continue;
        if (i == 0)
            st::AppendRequirement(runList, kSpotColorSelectID, false);
        else
            st::AppendRequirement(runList, kOverprintSelectID, i == 1);
        // An Or needs two requirements on the stack, so the first one chosen gets no operator.
        // That is why chosen is counted apart from the index.
        if (mCombineAction == kAllRequirements)
            GOVSelectOperator(GOVSelectOperator::kAnd).ExpandInto(runList);
        else if (chosen > 0)
            GOVSelectOperator(GOVSelectOperator::kOr).ExpandInto(runList);
        ++chosen;
    }
    GOVDefaultSelect::ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kAnd).ExpandInto(runList);
    // Only in this mode is the duplicate still waiting below the result.
    if (mCombineAction == kAnyRequirement)
        GOVSelectOperator(GOVSelectOperator::kAnd).ExpandInto(runList);
}

// The alpha of a side that is not painted is ignored: a path that is only stroked, with fill alpha
// 0.5 and stroke alpha 1, does not differ. The comparison with 1.0 is exact.
bool GOVSelectTransparency::AlphaDiffers(const GOElement& element, bool filled,
                                         bool stroked) const {
    return (filled && mDetails[kAlphaFill] && element.GetFillAlpha() != 1.0) ||
           (stroked && mDetails[kAlphaStroke] && element.GetStrokeAlpha() != 1.0);
}

bool GOVSelectTransparency::SelectPath(GOPath* path) {
    return AlphaDiffers(*path, path->IsFilled(), path->IsStroked()) || SelectElement(path);
}

bool GOVSelectTransparency::SelectText(GOText* text) {
    if (AlphaDiffers(*text, text->IsTextFilled(), text->IsTextStroked()))
        return true;
    // Text knockout is on by default in PDF, so it is the value 0 that counts.
    if (mDetails[kTextKnockout] && text->GetTextKnockout() == 0)
        return true;
    return SelectElement(text);
}

bool GOVSelectTransparency::SelectImage(GOImage* image) {
    // Images, shadings and inline images are painted with the fill alpha, so the stroke side is
    // passed as false.
    if (AlphaDiffers(*image, true, false))
        return true;
    // This mask belongs to the image itself; the one in the graphics state is tested by
    // SelectElement.
    if (mDetails[kImageSoftMask] && image->HasSoftMask())
        return true;
    return SelectElement(image);
}

bool GOVSelectTransparency::SelectShading(GOShading* shading) {
    return AlphaDiffers(*shading, true, false) || SelectElement(shading);
}

bool GOVSelectTransparency::SelectInlineImage(GOInlineImage* inlineImage) {
    return AlphaDiffers(*inlineImage, true, false) || SelectElement(inlineImage);
}

// Holds the tests that do not depend on which sides are painted; the typed methods above test
// alpha first and then fall back to this one.
bool GOVSelectTransparency::SelectElement(GOElement* element) {
    return (mDetails[kSoftMaskDict] && element->GetSoftMask() != nullptr) ||
           (mDetails[kBlendModes] && st::Blends(*element));
}

// The state of a form's placement reaches the elements it draws, which are tested themselves.
bool GOVSelectTransparency::SelectForm(GOForm* form) {
    // Unlike the other element methods this one does not ask SelectElement, and once requirements
    // apply no form is selected.
    return IsPlainMode() && mDetails[kTransparencyGroup] && form->IsTransparencyGroup();
}

bool GOVSelectTransparency::SelectPage(GOPage* page) {
    return IsPlainMode() && mDetails[kTransparencyGroup] && page->IsTransparencyGroup();
}

// Appearances are gathered only when both opacities are full. One stream with a Group entry is
// enough, whatever the entry holds, and even when it is the rollover or down appearance.
bool GOVSelectTransparency::SelectAnnotation(GOAnnotation* annotation) {
    if (!IsPlainMode() || !mDetails[kAnnotations])
        return false;
    if (annotation->GetOpacity() < 1.0 || annotation->GetFillOpacity() < 1.0)
        return true;
    GTable<GAStream> streams;
    GatherAppearanceStreams(*annotation, streams);
    static const GName kGroup("Group");
    for (int32_t i = 0; i < streams.GetCount(); ++i)
        if (streams[i].GetDict().HasKey(kGroup))
            return true;
    return false;
}

// The constructor derives the mode from the flags: three times false turns RadioAll on, three
// times true leaves it off, which gives the prototypes their two ids.
void CreateSelectTransparency(GOVisitorRegistration&) {
    Register(new GOVSelectTransparency(false, false, false));
    Register(new GOVSelectTransparency(true, true, true));
}
