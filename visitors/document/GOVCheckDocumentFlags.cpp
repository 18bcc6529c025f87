/*
 * Turns a yes/no property of the document into a finding, leaving the test itself to an attached
 * GOVSelectDocumentFlags. The constructor and ReadSettings build that select from the flag type
 * and mState, so the check method has nothing left to compare. The type is not kept in a field:
 * after construction the id alone tells the two variants apart, and it also decides the texts.
 * mState travels both through the tagged record and through the published "State" setting.
 */
#include "visitors/document/GOVCheckDocumentFlags.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectDocumentFlags.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdocumentflags {

const int32_t kVersion = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kStateKey("State");

} // namespace checkdocumentflags
} // namespace

GOVCheckDocumentFlags::GOVCheckDocumentFlags(int32_t type, bool state) : mState(state) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkdocumentflags::kPageContentKind) |
                                     GOObjectKindSet(checkdocumentflags::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkdocumentflags::kDocumentKind));
    // Any type other than kFastWebView ends up with the needs-repair id.
    SetID(type == GOVSelectDocumentFlags::kFastWebView ? kFastWebViewID : kNeedsRepairID);
    SetSubID(0);
    SetFlags(0);
    PublishDefaults();
    SetSelectVisitor(new GOVSelectDocumentFlags(type, state));
}

GOVCheckDocumentFlags::GOVCheckDocumentFlags(const GOVCheckDocumentFlags& other) = default;

GOVCheckDocumentFlags::~GOVCheckDocumentFlags() = default;

GOVisitorBase* GOVCheckDocumentFlags::Clone() const {
    return new GOVCheckDocumentFlags(*this);
}

int32_t GOVCheckDocumentFlags::GetVersion() const {
    return checkdocumentflags::kVersion;
}

int32_t GOVCheckDocumentFlags::NameMessage() const {
    // The id picks the pair and mState the text within it: 1162 with the state on gives 410421,
    // with the state off 410424.
    if (GetID() == kFastWebViewID)
        return mState ? 410421 : 410424;
    return mState ? 410420 : 410423;
}

int32_t GOVCheckDocumentFlags::ReportMessage() const {
    if (GetID() == kFastWebViewID)
        return mState ? 4301014 : 4310001;
    return mState ? 4301015 : 4310000;
}

void GOVCheckDocumentFlags::GetName(GString& out) const {
    LookupLocalizedString(NameMessage(), out);
}

void GOVCheckDocumentFlags::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{checkdocumentflags::kVersion});
    record.WriteBool(kStateTag, mState);
}

bool GOVCheckDocumentFlags::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // With another version mState stays as it was, and the select below is rebuilt from that
    // value.
    if (version == 1 || version == 2)
        record.ReadBool(kStateTag, mState);
    // The select receives its state as a constructor argument, so a new one is attached once the
    // record has been read; the previous one was built for the earlier state.
    if (GetID() == kNeedsRepairID)
        SetSelectVisitor(new GOVSelectDocumentFlags(GOVSelectDocumentFlags::kNeedsRepair, mState));
    else if (GetID() == kFastWebViewID)
        SetSelectVisitor(new GOVSelectDocumentFlags(GOVSelectDocumentFlags::kFastWebView, mState));
    PublishValues();
    return true;
}

void GOVCheckDocumentFlags::PublishDefaults() {
    DeclareSetting(checkdocumentflags::kStateKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mState)));
}

void GOVCheckDocumentFlags::PublishValues() {
    SetSetting(checkdocumentflags::kStateKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mState)));
}

void GOVCheckDocumentFlags::LoadSettings() {
    if (const bool* state = GetValueAs<bool>(GetSetting(checkdocumentflags::kStateKey).Get()))
        mState = *state;
}

// Being called is already the finding: the attached select has matched the document, so the
// instance is added without a test and the argument is not used.
void GOVCheckDocumentFlags::CheckDocument(GODocument*) {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDocumentFlags::ConfigurationCreated() {
    // mState can change after construction, so the message is picked here from its current value.
    SetMessage(ReportMessage());
}

void CreateCheckDocumentFlags(GOVisitorRegistration&) {
    Register(new GOVCheckDocumentFlags(GOVSelectDocumentFlags::kNeedsRepair, false));
    Register(new GOVCheckDocumentFlags(GOVSelectDocumentFlags::kFastWebView, true));
}
