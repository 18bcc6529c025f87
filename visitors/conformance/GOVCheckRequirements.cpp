/*
 * Looks at the document's Requirements in one of two ways, chosen by mByType: the bare presence of
 * the entry in the catalog, or the listed requirement types one by one. ConfigurationCreated
 * prepares a record configuration for each way, and CheckDocument uses the one that fits. The mode
 * and the type list travel through both the tagged record and the published settings, with
 * GOVRequirementTypes handling the list in each case.
 */
#include "visitors/conformance/GOVCheckRequirements.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "visitors/conformance/GOVRequirementTypes.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkrequirements {

const int32_t kNameMessage = 475970;
const int32_t kNoTypeMessage = 475971;
const int32_t kAnyMessage = 4312630;
const int32_t kByTypeMessage = 4312631;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kByTypeKey("CheckRequirements");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkrequirements
} // namespace

GOVCheckRequirements::GOVCheckRequirements(bool byType, const GTable<int32_t>& types)
    : mByType(byType), mTypes(types), mAny(nullptr), mTyped(nullptr) {
    using namespace checkrequirements;
    // The work is done once on the document, so the page content and soft mask content kinds are
    // taken out of the strategy and the document kind is added.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVCheckRequirements::GOVCheckRequirements(const GOVCheckRequirements& other) = default;

GOVCheckRequirements::~GOVCheckRequirements() = default;

GOVisitorBase* GOVCheckRequirements::Clone() const {
    return new GOVCheckRequirements(*this);
}

void GOVCheckRequirements::GetName(GString& out) const {
    LookupLocalizedString(checkrequirements::kNameMessage, out);
}

bool GOVCheckRequirements::Validate(GString& why) const {
    // By type with an empty list is refused, since CheckDocument would find no match and could not
    // report anything. Without by type, the list may be empty.
    if (mByType && mTypes.GetCount() == 0) {
        LookupLocalizedString(checkrequirements::kNoTypeMessage, why);
        return false;
    }
    return true;
}

void GOVCheckRequirements::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kByTypeTag, mByType);
    record.WriteLongTable(kTypesTag, mTypes);
}

bool GOVCheckRequirements::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that a record without this tag means any entry and does not keep the mode
    // set earlier.
    mByType = false;
    record.ReadBool(kByTypeTag, mByType);
    GOVRequirementTypes::Read(record, kTypesTag, mTypes);
    PublishValues();
    return true;
}

void GOVCheckRequirements::PublishDefaults() {
    DeclareSetting(checkrequirements::kByTypeKey, checkrequirements::BoolValue(mByType));
    GOVRequirementTypes::Publish(*this, mTypes, true);
}

void GOVCheckRequirements::PublishValues() {
    SetSetting(checkrequirements::kByTypeKey, checkrequirements::BoolValue(mByType));
    GOVRequirementTypes::Publish(*this, mTypes, false);
}

void GOVCheckRequirements::LoadSettings() {
    if (const bool* byType = GetValueAs<bool>(GetSetting(checkrequirements::kByTypeKey).Get()))
        mByType = *byType;
    GOVRequirementTypes::Load(*this, mTypes);
}

void GOVCheckRequirements::ConfigurationCreated() {
    using namespace checkrequirements;
    // Both configurations are created whatever the mode. Either may be null, which is why each is
    // tested here and again before use.
    mAny = CreateDefaultRecordConfiguration(GetSeverity());
    if (mAny)
        SetRecordMessage(mAny, kAnyMessage);
    mTyped = CreateDefaultRecordConfiguration(GetSeverity());
    if (mTyped)
        SetRecordMessage(mTyped, kByTypeMessage);
}

void GOVCheckRequirements::CheckDocument(GODocument* document) {
    if (!document)
        return;
    if (!mByType) {
        if (!document->GetPDFDoc().GetRoot().HasKey(GName("Requirements")))
            return;
        // Only the record depends on the configuration; the violation below is set even when the
        // record is disabled.
        if (mAny && IsRecordEnabled(mAny))
            AddInstance(mAny);
        SetViolated();
        return;
    }
    GTable<GBuffer> found;
    // Collects the names in the order of the list. With three types listed and two of them
    // declared, one instance is added that carries a table of two names.
    for (int32_t i = 0; i < mTypes.GetCount(); ++i) {
        if (!document->HasRequirement(mTypes[i]))
            continue;
        GBuffer name;
        GOVRequirementTypes::RequirementTypeName(mTypes[i], name);
        found.Append(name);
    }
    if (found.GetCount() == 0)
        return;
    if (mTyped && IsRecordEnabled(mTyped)) {
        AddInstance(mTyped);
        const GName key("RequirementTypes");
        // The key can be switched off apart from the record; the instance then stands without the
        // list of names.
        if (IsKeyEnabled(mTyped, key)) {
            const GSharedObject<GrValueTable> table(new GrValueTable);
            for (int32_t i = 0; i < found.GetCount(); ++i)
                table->Append(new GrValueBuffer(found[i]));
            AddValue(mTyped, key, GrValueRef(table.Get()));
        }
    }
    SetViolated();
}

void CreateCheckRequirements(GOVisitorRegistration&) {
    Register(new GOVCheckRequirements(false, GTable<int32_t>()));
}
