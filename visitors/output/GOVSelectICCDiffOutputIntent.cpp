/*
 * Compares the ICC profile embedded in a colour space with the identity of the output intent that
 * applies at the current point of the walk. The visit methods keep mStack in step with the
 * document, page and content being walked, and AcceptColorSpace then asks it for the CMYK intent's
 * profile ID and checksum. The enter and leave calls must therefore stay paired, and the stack
 * must be current before a colour space is judged. The stack's mode also serves as the stored
 * value of the "UseEffectiveOutputIntent" setting, so there is no separate flag to keep in
 * agreement.
 */
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selecticcdiffoutputintent {

const int32_t kClassVersion = 2;
const uint32_t kGOVSelectICCDiffOutputIntentWorkflowFlags = 0xE3FE1000;
const int32_t kGOVSelectICCDiffOutputIntentSubID = 3;
const int32_t kGOVSelectICCDiffOutputIntentNameMessage = 433295;
const int32_t kCMYKComponents = 4;

const GBuffer kFillKey("SelectFill");
const GBuffer kStrokeKey("SelectStroke");
const GBuffer kEffectiveKey("UseEffectiveOutputIntent");

GSharedObject<GValueImp> ICCDiffBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selecticcdiffoutputintent
} // namespace

GOVSelectICCDiffOutputIntent::GOVSelectICCDiffOutputIntent(bool selectFill, bool selectStroke,
                                                           bool useEffectiveIntent)
    : GOVSelectColorSpaceBase(selectFill, selectStroke),
      mStack(useEffectiveIntent ? GOOutputIntentStack::kEffective
                                : GOOutputIntentStack::kDocumentOnly) {
    // A PDF/A file's GTS_PDFA1 intent counts where no GTS_PDFX intent is.
    mStack.SetIntentKind(GOOutputIntentStack::kPDFXThenPDFA);
    SetID(kVisitorID);
    SetFlags(selecticcdiffoutputintent::kGOVSelectICCDiffOutputIntentWorkflowFlags);
    SetSubID(selecticcdiffoutputintent::kGOVSelectICCDiffOutputIntentSubID);
    // Comes after the base class and mStack are set up, because the published defaults are read
    // back from them.
    PublishDefaults();
}

GOVSelectICCDiffOutputIntent::GOVSelectICCDiffOutputIntent(
    const GOVSelectICCDiffOutputIntent& other) = default;

GOVSelectICCDiffOutputIntent::~GOVSelectICCDiffOutputIntent() = default;

GOVisitorBase* GOVSelectICCDiffOutputIntent::Clone() const {
    return new GOVSelectICCDiffOutputIntent(*this);
}

int32_t GOVSelectICCDiffOutputIntent::GetVersion() const {
    return selecticcdiffoutputintent::kClassVersion;
}

void GOVSelectICCDiffOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(selecticcdiffoutputintent::kGOVSelectICCDiffOutputIntentNameMessage, out);
}

// The description is the same text as the name.
void GOVSelectICCDiffOutputIntent::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectICCDiffOutputIntent::SetEffective(bool on) {
    mStack.SetMode(on ? GOOutputIntentStack::kEffective : GOOutputIntentStack::kDocumentOnly);
}

void GOVSelectICCDiffOutputIntent::PublishDefaults() {
    using namespace selecticcdiffoutputintent;
    DeclareSetting(kFillKey, ICCDiffBool(SelectsFill()));
    DeclareSetting(kStrokeKey, ICCDiffBool(SelectsStroke()));
    DeclareSetting(kEffectiveKey, ICCDiffBool(UsesEffectiveOutputIntent()));
}

void GOVSelectICCDiffOutputIntent::PublishValues() {
    using namespace selecticcdiffoutputintent;
    SetSetting(kFillKey, ICCDiffBool(SelectsFill()));
    SetSetting(kStrokeKey, ICCDiffBool(SelectsStroke()));
    SetSetting(kEffectiveKey, ICCDiffBool(UsesEffectiveOutputIntent()));
}

void GOVSelectICCDiffOutputIntent::LoadSettings() {
    using namespace selecticcdiffoutputintent;
    bool fill = SelectsFill();
    bool stroke = SelectsStroke();
    if (const bool* on = GetValueAs<bool>(GetSetting(kFillKey).Get()))
        fill = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kStrokeKey).Get()))
        stroke = *on;
    SetFillAndStroke(fill, stroke);
    // Unlike fill and stroke, which keep their current values when their setting yields null, this
    // one falls back to false, so loading can switch the effective mode off.
    const bool* effective = GetValueAs<bool>(GetSetting(kEffectiveKey).Get());
    SetEffective(effective != nullptr && *effective);
}

void GOVSelectICCDiffOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kSelectFillTag, SelectsFill());
    record.WriteBool(kSelectStrokeTag, SelectsStroke());
    const bool effective = UsesEffectiveOutputIntent();
    // The flag is written only when it is on, and the version number follows it. With the mode off
    // the record holds tags 1 and 2 and version 1; with it on, tag 3 is added and the version is
    // 2. ReadSettings relies on this pairing.
    if (effective)
        record.WriteBool(kEffectiveTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{effective ? 2 : 1});
}

bool GOVSelectICCDiffOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    bool fill = true;
    bool stroke = true;
    bool effective = false;
    // The stored version decides which tags are looked at: 2 reads all three, 1 reads fill and
    // stroke and leaves the effective mode off. Another number reads none, so the object ends up
    // with fill and stroke on and the document's intent, whatever it held before.
    const int32_t stored = ReadVersions(record);
    if (stored == 2)
        record.ReadBool(kEffectiveTag, effective);
    if (stored == 1 || stored == 2) {
        record.ReadBool(kSelectFillTag, fill);
        record.ReadBool(kSelectStrokeTag, stroke);
    }
    SetFillAndStroke(fill, stroke);
    SetEffective(effective);
    // Brings the published settings in line with the values just read; otherwise a later
    // LoadSettings would bring the old ones back.
    PublishValues();
    return true;
}

void GOVSelectICCDiffOutputIntent::VisitDocument(GODocument* document) {
    // On entry the stack moves first and the base class follows, so work done by the base class
    // already sees the new level. The leave methods use the reverse order for the same reason.
    mStack.EnterDocument(document);
    GOVSelectColorSpaceBase::VisitDocument(document);
}

void GOVSelectICCDiffOutputIntent::VisitPage(GOPage* page) {
    mStack.EnterPage(page);
    GOVSelectColorSpaceBase::VisitPage(page);
}

void GOVSelectICCDiffOutputIntent::EnterPageContent(GOPageContent* pageContent) {
    // Content levels are entered only in the effective mode, while document and page levels are
    // entered in both. LeavePageContent and LeaveFormContent test the same condition, so the
    // levels balance only if the mode does not change between an enter and its leave.
    // SetEffective, and with it LoadSettings and ReadSettings, must not run in the middle of a
    // walk.
    if (UsesEffectiveOutputIntent())
        mStack.EnterPageContent(pageContent);
    GOVSelectColorSpaceBase::EnterPageContent(pageContent);
}

void GOVSelectICCDiffOutputIntent::EnterFormContent(GOFormContent* formContent) {
    if (UsesEffectiveOutputIntent())
        mStack.EnterFormContent(formContent);
    GOVSelectColorSpaceBase::EnterFormContent(formContent);
}

void GOVSelectICCDiffOutputIntent::LeavePageContent(GOPageContent* pageContent) {
    // The base class finishes while the content's level is still in force; only then is the level
    // dropped.
    GOVSelectColorSpaceBase::LeavePageContent(pageContent);
    if (UsesEffectiveOutputIntent())
        mStack.LeaveContent();
}

void GOVSelectICCDiffOutputIntent::LeavePage(GOPage* page) {
    GOVSelectColorSpaceBase::LeavePage(page);
    mStack.LeavePage();
}

void GOVSelectICCDiffOutputIntent::LeaveFormContent(GOFormContent* formContent) {
    GOVSelectColorSpaceBase::LeaveFormContent(formContent);
    if (UsesEffectiveOutputIntent())
        mStack.LeaveContent();
}

void GOVSelectICCDiffOutputIntent::LeaveDocument(GODocument* document) {
    GOVSelectColorSpaceBase::LeaveDocument(document);
    mStack.LeaveDocument();
}

bool GOVSelectICCDiffOutputIntent::AcceptColorSpace(GOColorSpaceResource* space) {
    return IsColorSpaceSelected(space);
}

bool GOVSelectICCDiffOutputIntent::IsColorSpaceSelected(GOColorSpaceResource* space) {
    using namespace selecticcdiffoutputintent;
    if (space == nullptr || space->GetType() == GOColorSpaceResource::kTilingPattern)
        return false;
    try {
        GOColorSpaceResource* base = space;
        // An Indexed space is judged by the space its palette is defined in. The null test below
        // covers an Indexed space that yields no base.
        if (space->GetType() == GOColorSpaceResource::kIndexed)
            base = space->GetBaseSpace();
        if (base == nullptr || base->GetType() != GOColorSpaceResource::kICCBased ||
            GOOutputIntentLevel::ComponentCountOf(*base) != kCMYKComponents)
            return false;
        GBuffer intentID;
        GBuffer intentChecksum;
        // Without a four-component profile identity from the stack there is nothing to compare
        // with, so no space is selected.
        if (!mStack.GetProfileIdentity(kCMYKComponents, intentID, intentChecksum))
            return false;
        const GAObject& object = base->GetPDFObject();
        // An ICCBased space is written in PDF as an array, and the GAArray made below depends on
        // that form.
        if (!object.IsValid() || object.GetType() != GAObjectImp::kArray)
            return false;
        GSharedObject<GCICCProfile> profile;
        GetProfileForSpace(profile, GAArray(object));
        if (profile.IsNull() || !profile->IsValid())
            return false;
        // A matching profile ID settles the question, but a missing or different one does not: the
        // checksum is still tried. Each emptiness test keeps an intent that lacks the value from
        // matching a profile that lacks it too.
        if (!intentID.IsEmpty() && profile->GetProfileID(true) == intentID)
            return true;
        return !intentChecksum.IsEmpty() && profile->GetDigest() == intentChecksum;
    } catch (const GException&) {
        // A GException raised while the space or its profile is read means "not selected", so one
        // unreadable profile does not end the walk.
        return false;
    }
}

void CreateSelectICCDiffOutputIntent(GOVisitorRegistration&) {
    Register(new GOVSelectICCDiffOutputIntent(true, true, false));
}
