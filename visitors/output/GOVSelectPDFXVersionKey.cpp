/*
 * Asks GOPDFXSupport whether a document's identification keys fit a version code and keeps the
 * decision for the objects below the document. DecideDocument must run before SelectObject, which
 * only repeats mSelected. The code is the single setting: the Publish methods hand it out,
 * LoadSettings takes it back, and a record carries it beside the record version it calls for.
 */
#include "visitors/output/GOVSelectPDFXVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionKeys.h"

namespace {
namespace selectpdfxversionkey {

const int32_t kClassVersion = 3;
const uint32_t kWorkflowFlags = 0xE3FE0000;
// The select has no name of its own: the base text "Unknown action".
const int32_t kNameMessage = 410330;
const GBuffer kVersionKey("Version");

GSharedObject<GValueImp> VersionValue(int32_t version) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(version));
}

} // namespace selectpdfxversionkey
} // namespace

GOVSelectPDFXVersionKey::GOVSelectPDFXVersionKey(int32_t version)
    : mVersion(version), mSelected(false) {
    SetFlags(selectpdfxversionkey::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

// The decision is not copied: a clone selects nothing until its own DecideDocument has run.
GOVSelectPDFXVersionKey::GOVSelectPDFXVersionKey(const GOVSelectPDFXVersionKey& other)
    : GOVDocumentSelect(other), mVersion(other.mVersion), mSelected(false) {}

GOVSelectPDFXVersionKey::~GOVSelectPDFXVersionKey() = default;

GOVisitorBase* GOVSelectPDFXVersionKey::Clone() const {
    return new GOVSelectPDFXVersionKey(*this);
}

int32_t GOVSelectPDFXVersionKey::GetVersion() const {
    return selectpdfxversionkey::kClassVersion;
}

void GOVSelectPDFXVersionKey::GetName(GString& out) const {
    LookupLocalizedString(selectpdfxversionkey::kNameMessage, out);
}

int32_t GOVSelectPDFXVersionKey::RecordVersionOfCode(int32_t version) {
    switch (version) {
    case GOPDFXSupport::kPDFX4:
    case GOPDFXSupport::kPDFX4p:
        return 2;
    case GOPDFXSupport::kPDFX6:
    case GOPDFXSupport::kPDFX6p:
        return 3;
    default:
        return 1;
    }
}

void GOVSelectPDFXVersionKey::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mVersion);
    GTable<int32_t> versions;
    versions.Append(RecordVersionOfCode(mVersion));
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

// The record's versions are not consulted, since WriteSettings stores the code for every version.
// Without the publishing step a later LoadSettings would put the old setting back over the code
// just read.
bool GOVSelectPDFXVersionKey::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kVersionTag, mVersion);
    PublishValues();
    return true;
}

void GOVSelectPDFXVersionKey::PublishDefaults() {
    DeclareSetting(selectpdfxversionkey::kVersionKey, selectpdfxversionkey::VersionValue(mVersion));
}

void GOVSelectPDFXVersionKey::PublishValues() {
    SetSetting(selectpdfxversionkey::kVersionKey, selectpdfxversionkey::VersionValue(mVersion));
}

void GOVSelectPDFXVersionKey::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(selectpdfxversionkey::kVersionKey).Get());
    mVersion = value != nullptr ? *value : 0;
}

bool GOVSelectPDFXVersionKey::DecideDocument(GODocument* document) {
    // Any result other than 0 counts as keys that do not fit. A null document gives false and so
    // also clears the decision left from the document before.
    mSelected = document != nullptr && GOPDFXSupport::CheckVersionKeys(*document, mVersion) != 0;
    return mSelected;
}

bool GOVSelectPDFXVersionKey::SelectObject(GOObject*) {
    return mSelected;
}
