/*
 * Selects a document when a property of its XMP metadata has a value of the wrong form for the
 * chosen edition of the type table. SelectDocument loads the metadata, walks its properties and
 * stops at the first one the checker reports as kWrongForm. The edition is held in mVersion, which
 * also goes through the record and the published setting. The check on leaving the document is a
 * full repeat and uses no saved result.
 */
#include "visitors/structure/GOVSelectInvalidMetadataType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/framework/GotXMPTypeCheck.h"
#include "visitors/framework/GotXMPTypeCheckTable.h"

namespace {
namespace selectinvalidmetadatatype {

const int32_t kVersion = 2;
const int32_t kNameMessage = 473665;
const uint32_t kWorkflowFlags = 0x100000;
// WriteSettings leaves this edition out of the record, so changing the number would change the
// meaning of version 1 records already stored.
const int32_t kDefaultEdition = 2004;
const GBuffer kVersionKey("Version");

// The local name of a top-level property path ("dc:title" gives "title").
GBuffer LocalName(const GBuffer& path) {
    // For "dc:title" the colon is at 2 and the length is 8, so Mid(3, 5) is taken. A path without
    // a colon is returned whole.
    const int32_t colon = path.FindByte(':');
    return colon < 0 ? path : path.Mid(colon + 1, path.Length() - colon - 1);
}

} // namespace selectinvalidmetadatatype
} // namespace

GOVSelectInvalidMetadataType::GOVSelectInvalidMetadataType(int32_t version) : mVersion(version) {
    SetID(kVisitorID);
    SetFlags(selectinvalidmetadatatype::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVSelectInvalidMetadataType::GOVSelectInvalidMetadataType(
    const GOVSelectInvalidMetadataType& other) = default;

GOVSelectInvalidMetadataType::~GOVSelectInvalidMetadataType() = default;

GOVisitorBase* GOVSelectInvalidMetadataType::Clone() const {
    return new GOVSelectInvalidMetadataType(*this);
}

int32_t GOVSelectInvalidMetadataType::GetVersion() const {
    return selectinvalidmetadatatype::kVersion;
}

void GOVSelectInvalidMetadataType::GetName(GString& out) const {
    LookupLocalizedString(selectinvalidmetadatatype::kNameMessage, out);
}

void GOVSelectInvalidMetadataType::WriteSettings(const GOTaggedRecord& record) const {
    // The default edition is expressed by version {1} alone. Any other, for example 2005, is
    // written under its tag together with version {2}, which tells ReadSettings to look for it.
    if (mVersion == selectinvalidmetadatatype::kDefaultEdition) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLong(kVersionTag, mVersion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVSelectInvalidMetadataType::ReadSettings(const GOTaggedRecord& record) {
    // Set before reading because a version 1 record carries no edition, and one left from earlier
    // settings would otherwise remain.
    mVersion = selectinvalidmetadatatype::kDefaultEdition;
    int32_t version = 0;
    // The reader answers 0 for an absent tag: only a stored edition replaces the default.
    if (ReadVersions(record) == 2 && record.ReadLong(kVersionTag, version))
        mVersion = version;
    // Brings the setting in line with the edition just read; LoadSettings would otherwise put the
    // previous one back.
    PublishValues();
    return true;
}

void GOVSelectInvalidMetadataType::PublishDefaults() {
    DeclareSetting(selectinvalidmetadatatype::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVSelectInvalidMetadataType::PublishValues() {
    SetSetting(selectinvalidmetadatatype::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVSelectInvalidMetadataType::LoadSettings() {
    if (const int32_t* version =
            GetValueAs<int32_t>(GetSetting(selectinvalidmetadatatype::kVersionKey).Get()))
        mVersion = *version;
}

bool GOVSelectInvalidMetadataType::SelectDocument(GODocument* document) {
    using namespace selectinvalidmetadatatype;
    if (!document)
        return false;
    const GOXMPMetadata* metadata = document->LoadXMPMetadata();
    // A document without metadata, or one whose root is found to use deprecated properties, is not
    // selected and its properties are not walked.
    if (!metadata || UsesDeprecatedXMPProperties(document->GetPDFDoc().GetRoot()))
        return false;
    // Built anew in each call, so an edition changed through the settings applies from the next
    // document on. It stands outside the try block, so an error while building the table is not
    // taken as a sign of bad metadata.
    const GotXMPTypeCheckTable checker(true, mVersion);
    try {
        // Only kWrongForm selects the document; any other answer of the checker moves on to the
        // next property. Metadata without properties therefore ends in false.
        for (GOXMPPropertyIterator it = metadata->BeginAll(true);
             it != GOXMPPropertyIterator::End(); it.Next())
            if (checker.CheckProperty(*metadata, it.GetNamespace(), LocalName(it.GetPath())) ==
                GotXMPTypeCheck::kWrongForm)
                return true;
    } catch (const GException&) {
        // A tree the toolkit cannot walk has no type to trust.
        return true;
    }
    return false;
}

bool GOVSelectInvalidMetadataType::SelectOnLeaveDocument(GODocument* document) {
    // Does not depend on an earlier SelectDocument call, at the price of walking the properties a
    // second time.
    return SelectDocument(document);
}

void CreateSelectInvalidMetadataType(GOVisitorRegistration&) {
    Register(new GOVSelectInvalidMetadataType);
}
