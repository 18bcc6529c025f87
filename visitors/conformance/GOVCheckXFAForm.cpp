/*
 * Looks in the document catalog for signs of an XFA form and can report two separate findings,
 * each with its own record configuration. The one setting, whether NeedsRendering is logged, lives
 * in a member and is mirrored in the published settings: the Publish methods copy it out,
 * LoadSettings copies it back. ConfigurationCreated has to run before CheckDocument for the
 * findings to have their records.
 */
#include "visitors/conformance/GOVCheckXFAForm.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkxfaform {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494468;
const int32_t kXFAMessage = 4310215;
const int32_t kNeedsRenderingMessage = 4310850;
// Declaring, setting and loading the value all go through this one key, so they cannot drift
// apart.
const GBuffer kLogNeedsRenderingKey("LogNeedsRendering");

} // namespace checkxfaform
} // namespace

GOVCheckXFAForm::GOVCheckXFAForm(bool logNeedsRendering)
    : mLogNeedsRendering(logNeedsRendering), mXFA(nullptr), mNeedsRendering(nullptr) {
    using namespace checkxfaform;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSeverity(kError);
    // Comes after the member is initialised, as it publishes the member's value. A virtual call in
    // a constructor runs this class's version, even when a derived object is being built.
    PublishDefaults();
}

// Copies the two configuration pointers as they are, so a copy shares them with its source until
// its own ConfigurationCreated replaces them.
GOVCheckXFAForm::GOVCheckXFAForm(const GOVCheckXFAForm& other) = default;

GOVCheckXFAForm::~GOVCheckXFAForm() = default;

GOVisitorBase* GOVCheckXFAForm::Clone() const {
    return new GOVCheckXFAForm(*this);
}

int32_t GOVCheckXFAForm::GetVersion() const {
    return checkxfaform::kVersion;
}

void GOVCheckXFAForm::GetName(GString& out) const {
    LookupLocalizedString(checkxfaform::kNameMessage, out);
}

// The version written depends on the setting, not on GetVersion: with logging on the record holds
// the tag and version 2, with logging off only version 1, the form that has no such tag.
void GOVCheckXFAForm::WriteSettings(const GOTaggedRecord& record) const {
    if (mLogNeedsRendering)
        record.WriteBool(kLogNeedsRenderingTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mLogNeedsRendering ? 2 : 1});
}

bool GOVCheckXFAForm::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that a version 1 record means no logging even if this object had it switched
    // on before.
    mLogNeedsRendering = false;
    if (ReadVersions(record) > 1)
        record.ReadBool(kLogNeedsRenderingTag, mLogNeedsRendering);
    PublishValues();
    return true;
}

void GOVCheckXFAForm::PublishDefaults() {
    DeclareSetting(checkxfaform::kLogNeedsRenderingKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mLogNeedsRendering)));
}

void GOVCheckXFAForm::PublishValues() {
    SetSetting(checkxfaform::kLogNeedsRenderingKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mLogNeedsRendering)));
}

void GOVCheckXFAForm::LoadSettings() {
    // A setting that is absent or not a bool gives null here, and the member then keeps its
    // present value.
    if (const bool* value = GetValueAs<bool>(GetSetting(checkxfaform::kLogNeedsRenderingKey).Get()))
        mLogNeedsRendering = *value;
}

// A disabled record suppresses only the instance; the document still counts as violating.
void GOVCheckXFAForm::Report(GrRecordConfiguration* configuration) {
    if (IsRecordEnabled(configuration))
        AddInstance(configuration);
    SetViolated();
}

void GOVCheckXFAForm::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    if (mLogNeedsRendering) {
        // Tested before the form because the next test returns early when there is no AcroForm
        // dictionary. Presence is what counts: an entry with the value false is reported too.
        const GAObject needsRendering = root.Get(GName("NeedsRendering"));
        if (needsRendering.IsValid() && !needsRendering.IsNull())
            Report(mNeedsRendering);
    }
    const GAObject form = root.Get(GName("AcroForm"));
    if (form.GetType() != GAObjectImp::kDict)
        return;
    const int32_t xfa = GADict(form).Get(GName("XFA")).GetType();
    // The XFA entry counts by its type alone, so even an empty array is reported. Together with
    // NeedsRendering one document can thus give two reports.
    if (xfa == GAObjectImp::kStream || xfa == GAObjectImp::kArray)
        Report(mXFA);
}

void GOVCheckXFAForm::ConfigurationCreated() {
    using namespace checkxfaform;
    // Takes up the severity set in the constructor. The result is tested before the message is
    // set, since no configuration may come back.
    mXFA = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mXFA)
        SetRecordMessage(mXFA, kXFAMessage);
    mNeedsRendering = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mNeedsRendering)
        SetRecordMessage(mNeedsRendering, kNeedsRenderingMessage);
}

void CreateCheckXFAForm(GOVisitorRegistration&) {
    Register(new GOVCheckXFAForm(false));
}
