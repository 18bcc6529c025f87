/*
 * Keeps the PDF/A part and conformance entries of a document's XMP metadata in line with mVersion,
 * or takes them out. There are two paths. Without a shared check state, ChangeDocument compares
 * the entries with what IdentificationOf gives and writes the differences. With one,
 * ChangeDocument leaves the document alone and EndOfDocument acts on the violated state and the
 * changed flag. PrepareRun resets both kinds of shared state, so it has to come before either
 * step.
 */
#include "visitors/conformance/GOVChangePDFAVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changepdfaversionkey {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473680;
const int32_t kChangedMessage = 4310780;
const int32_t kRemovedMessage = 4310782;
const int32_t kVersionTextBase = 4310785;
const GBuffer kVersionKey("Version");

} // namespace changepdfaversionkey
} // namespace

GOVChangePDFAVersionKey::GOVChangePDFAVersionKey(int32_t version)
    : mVersion(version), mChanged(nullptr), mRemoved(nullptr) {
    using namespace changepdfaversionkey;
    // The page and soft-mask content kinds are taken out of the strategy and the document kind is
    // put in, because the work is done in ChangeDocument and EndOfDocument.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Needs mVersion already set, since it becomes the declared default. Called from a
    // constructor, it runs this class's own override, even if a derived object is being built.
    PublishDefaults();
}

GOVChangePDFAVersionKey::GOVChangePDFAVersionKey(const GOVChangePDFAVersionKey& other)
    : GOVDefaultChange(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      GOPDFXVersionSupport::GOPartialPDFXVersionChange(other), mVersion(other.mVersion),
      mChanged(other.mChanged), mRemoved(other.mRemoved) {}

GOVChangePDFAVersionKey::~GOVChangePDFAVersionKey() = default;

GOVisitorBase* GOVChangePDFAVersionKey::Clone() const {
    return new GOVChangePDFAVersionKey(*this);
}

int32_t GOVChangePDFAVersionKey::GetVersion() const {
    return 1;
}

void GOVChangePDFAVersionKey::GetName(GString& out) const {
    LookupLocalizedString(changepdfaversionkey::kNameMessage, out);
}

void GOVChangePDFAVersionKey::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mVersion);
}

bool GOVChangePDFAVersionKey::ReadSettings(const GOTaggedRecord& record) {
    int32_t version = 0;
    // A record without the tag keeps the version held so far, whereas LoadSettings falls back to 0
    // when the setting holds no int32_t. PublishValues then brings the setting in step with the
    // member.
    if (record.ReadLong(kVersionTag, version))
        mVersion = version;
    PublishValues();
    return true;
}

void GOVChangePDFAVersionKey::PublishDefaults() {
    DeclareSetting(changepdfaversionkey::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVChangePDFAVersionKey::PublishValues() {
    SetSetting(changepdfaversionkey::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVChangePDFAVersionKey::LoadSettings() {
    const int32_t* version =
        GetValueAs<int32_t>(GetSetting(changepdfaversionkey::kVersionKey).Get());
    mVersion = version ? *version : 0;
}

void GOVChangePDFAVersionKey::IdentificationOf(int32_t version, GString& part,
                                               GString& conformance) {
    // Version 3 gives "2" and "B", version 4 gives "2" and "U", version 0 gives "1" and "A". A
    // value outside 0 to 4 ends up as "1" and "B".
    part = GString(version >= 2 && version <= 4 ? "2" : "1");
    conformance = GString(version == 0 || version == 2 ? "A" : version == 4 ? "U" : "B");
}

void GOVChangePDFAVersionKey::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    if (GOPartialPDFXCheck::HasSharedState())
        ClearViolated();
    if (GOPartialPDFXVersionChange::HasSharedState())
        SetFlag(false);
}

int32_t GOVChangePDFAVersionKey::ChangeDocument(GODocument* document) {
    // A shared check state means the verdict is known only after the other checks have run, so the
    // decision waits for EndOfDocument.
    if (!document || GOPartialPDFXCheck::HasSharedState())
        return 0;
    GString part;
    GString conformance;
    IdentificationOf(mVersion, part, conformance);
    bool written = false;
    // Each entry is written only when it differs, so a document that already carries the right
    // identification is neither saved nor reported.
    if (!(document->GetXMPValues(GName("PDFAVersion")) == part)) {
        document->SetXMPValue(GName("PDFAVersion"), part);
        written = true;
    }
    if (!(document->GetXMPValues(GName("PDFAConformance")) == conformance)) {
        document->SetXMPValue(GName("PDFAConformance"), conformance);
        written = true;
    }
    if (!written)
        return 0;
    // One save covers both entries, and it is reached only if at least one of them was set.
    document->SaveXMPMetadata();
    // With a shared change state only the flag is set here and EndOfDocument adds the record;
    // otherwise the record is added at once. Doing both would report the same change twice.
    if (GOPartialPDFXVersionChange::HasSharedState())
        SetFlag(true);
    else if (IsRecordEnabled(mChanged))
        AddInstance(mChanged);
    return 3;
}

int32_t GOVChangePDFAVersionKey::EndOfDocument(GODocument* document) {
    if (!document)
        return 0;
    if (IsViolated()) {
        GString text;
        // No part entry means there is nothing to take out, so the visit ends without a save or a
        // record.
        if (document->ReadXMPValues(GName("PDFAVersion"), text) == GOXMPMetadata::kAbsent)
            return 0;
        document->RemoveXMPValue(GName("PDFAVersion"));
        document->RemoveXMPValue(GName("PDFAConformance"));
        document->SaveXMPMetadata();
        // A removal goes unreported when the shared flag says that an identification was written
        // during the run. The document has still been altered, so 3 is returned either way.
        if ((!GOPartialPDFXVersionChange::HasSharedState() || !GetFlag()) &&
            IsRecordEnabled(mRemoved))
            AddInstance(mRemoved);
        return 3;
    }
    // Reached only when nothing is violated. This reports the change that was marked in the shared
    // flag, and returns 0 because this step itself alters nothing.
    if (GOPartialPDFXVersionChange::HasSharedState() && GetFlag() && IsRecordEnabled(mChanged))
        AddInstance(mChanged);
    return 0;
}

void GOVChangePDFAVersionKey::ConfigurationCreated() {
    using namespace changepdfaversionkey;
    mChanged = CreateDefaultRecordConfiguration(GetSeverity());
    mRemoved = CreateDefaultRecordConfiguration(GetSeverity());
    if (mChanged)
        SetRecordMessage(mChanged, kChangedMessage);
    if (mRemoved)
        SetRecordMessage(mRemoved, kRemovedMessage);
    // The text ids follow the version numbers without gaps, so version 3 gives 4310785 + 3 =
    // 4310788. A version outside 0 to 4 has no text there, and the records then carry no required
    // version.
    if (mVersion >= 0 && mVersion <= 4) {
        LogStringIDInRecord(mChanged, GName("RequiredPDFAVersionKey"), kVersionTextBase + mVersion);
        LogStringIDInRecord(mRemoved, GName("RequiredPDFAVersionKey"), kVersionTextBase + mVersion);
    }
}

void CreateChangePDFAVersionKey(GOVisitorRegistration&) {
    Register(new GOVChangePDFAVersionKey(1));
}
