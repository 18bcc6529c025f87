/*
 * Selects annotations and content objects by optional-content state, according to one mode held in
 * mSelectType. On entering a document the visitor fills mStates with layer visibility if the mode
 * needs it. Each annotation or object is then tested with the code TestCode derives from the mode,
 * together with those states. The mode is also mirrored in a published setting, which LoadSettings
 * reads back.
 */
#include "visitors/document/GOVSelectOptionalContent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/resources/GOOCProperties.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOOCMemberships.h"

namespace {
namespace selectoptionalcontent {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kNameMessage = 494190;
const int32_t kDescriptionMessage = 494189;
const GBuffer kSelectTypeKey("SelectType");

// The text of a mode, 0 for a value that names none.
int32_t ModeText(int32_t selectType) {
    // The mode values are powers of two but are matched whole, so a combination such as 3
    // (kOptional plus kNotOptional) gets 0.
    switch (selectType) {
    case GOVSelectOptionalContent::kOptional:
        return 494192;
    case GOVSelectOptionalContent::kNotOptional:
        return 494193;
    case GOVSelectOptionalContent::kDefaultVisible:
        return 494194;
    case GOVSelectOptionalContent::kDefaultInvisible:
        return 494195;
    case GOVSelectOptionalContent::kVisible:
        return 494196;
    case GOVSelectOptionalContent::kInvisible:
        return 494197;
    default:
        return 0;
    }
}

} // namespace selectoptionalcontent
} // namespace

GOVSelectOptionalContent::GOVSelectOptionalContent(int32_t selectType)
    : mSelectType(selectType), mStates(5) {
    SetID(kVisitorID);
    SetFlags(selectoptionalcontent::kWorkflowFlags);
    // Needs mSelectType already set, as the declared default is taken from it. Called from a
    // constructor, this runs this class's own version even for a derived object.
    PublishDefaults();
}

GOVSelectOptionalContent::GOVSelectOptionalContent(const GOVSelectOptionalContent& other)
    : GOVDefaultSelect(other), mSelectType(other.mSelectType), mStates(5) {}

GOVSelectOptionalContent::~GOVSelectOptionalContent() = default;

GOVisitorBase* GOVSelectOptionalContent::Clone() const {
    return new GOVSelectOptionalContent(*this);
}

int32_t GOVSelectOptionalContent::GetVersion() const {
    return selectoptionalcontent::kVersion;
}

void GOVSelectOptionalContent::GetName(GString& out) const {
    LookupLocalizedString(selectoptionalcontent::kNameMessage, out);
}

void GOVSelectOptionalContent::GetDescription(GString& out) const {
    LookupLocalizedString(selectoptionalcontent::kDescriptionMessage, out);
    // A mode without a text leaves the description as it was looked up, with no argument filled
    // in.
    if (const int32_t text = selectoptionalcontent::ModeText(mSelectType)) {
        GString mode;
        LookupLocalizedString(text, mode);
        out.ReplaceArgs(mode);
    }
}

void GOVSelectOptionalContent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSelectTypeTag, mSelectType);
    // Written with the same value in every mode; ReadSettings takes only the select type.
    record.WriteLong(kFixedTag, 3);
}

bool GOVSelectOptionalContent::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kSelectTypeTag, mSelectType);
    // Brings the published setting in line with the mode just read, so that a later LoadSettings
    // doesn't bring back the old one.
    PublishValues();
    return true;
}

void GOVSelectOptionalContent::PublishDefaults() {
    DeclareSetting(selectoptionalcontent::kSelectTypeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSelectType)));
}

void GOVSelectOptionalContent::PublishValues() {
    SetSetting(selectoptionalcontent::kSelectTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSelectType)));
}

void GOVSelectOptionalContent::LoadSettings() {
    // If the setting yields no int32_t value, the current mode stays.
    if (const int32_t* value =
            GetValueAs<int32_t>(GetSetting(selectoptionalcontent::kSelectTypeKey).Get()))
        mSelectType = *value;
}

void GOVSelectOptionalContent::PrepareStates(GODocument* document) {
    // Emptied before any early return, so states of a previous document never reach the tests for
    // this one.
    mStates.RemoveAll();
    if (!document)
        return;
    // Only the four visibility modes look up layer states. For the two membership modes, and for
    // unknown values, the table stays empty.
    switch (mSelectType) {
    case kDefaultVisible:
    case kDefaultInvisible:
    case kVisible:
    case kInvisible:
        break;
    default:
        return;
    }
    // A document without optional-content properties also leaves the table empty.
    if (GOOCProperties* properties = document->LoadOptionalContent(false))
        properties->FillVisibilityState(mStates);
}

bool GOVSelectOptionalContent::SelectDocument(GODocument* document) {
    PrepareStates(document);
    // The hook serves only to prepare the states; the document itself is never selected. Code that
    // calls the annotation or content hooks without visiting a document has to call PrepareStates
    // first.
    return false;
}

// Turns the mode into the test GOOCMemberships performs: 8 (kDefaultInvisible) becomes
// kSomeHidden, while 32 (kInvisible) becomes kSomeHiddenToo. kOptional has no case of its own and
// shares the default with unknown values.
int32_t GOVSelectOptionalContent::TestCode() const {
    switch (mSelectType) {
    case kNotOptional:
        return GOOCMemberships::kHasNone;
    case kDefaultVisible:
        return GOOCMemberships::kAllVisible;
    case kDefaultInvisible:
        return GOOCMemberships::kSomeHidden;
    case kVisible:
        return GOOCMemberships::kAllVisibleToo;
    case kInvisible:
        return GOOCMemberships::kSomeHiddenToo;
    default:
        return GOOCMemberships::kHasMembership;
    }
}

bool GOVSelectOptionalContent::SelectAnnotation(GOAnnotation* annotation) {
    return annotation && GOOCMemberships::TestAnnotationOCState(annotation, TestCode(), mStates);
}

bool GOVSelectOptionalContent::SelectContentObject(GOContentObject* contentObject) {
    return contentObject && GOOCMemberships::TestObjectOCState(contentObject, TestCode(), mStates);
}

void CreateSelectOptionalContent(GOVisitorRegistration&) {
    Register(new GOVSelectOptionalContent());
}
