/*
 * Edits the document's requirements in one of two modes. With mByType off, ChangeDocument drops
 * the catalog's whole Requirements entry; with it on, it walks mTypes and removes or adds each
 * listed type as mRemove says. The two flags and the type list are carried between members,
 * published settings and the tagged record, the list through GOVRequirementTypes.
 * ConfigurationCreated has to run before anything can be reported, because it fills the three
 * record configurations that ChangeDocument logs to.
 */
#include "visitors/conformance/GOVChangeRequirements.h"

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
namespace changerequirements {

const int32_t kNameMessage = 476080;
const int32_t kRemovedAllMessage = 4312810;
const int32_t kAddedMessage = 4312811;
const int32_t kRemovedMessage = 4312812;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kByTypeKey("CheckRequirements");
const GBuffer kRemoveKey("RequirementsAction");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace changerequirements
} // namespace

GOVChangeRequirements::GOVChangeRequirements(bool byType, bool remove, const GTable<int32_t>& types)
    : mByType(byType), mRemove(remove), mTypes(types), mAdded(nullptr), mRemoved(nullptr),
      mRemovedAll(nullptr) {
    using namespace changerequirements;
    // ChangeDocument is the only callback with work to do, so page and soft mask content leave the
    // strategy and the document kind joins it.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVChangeRequirements::GOVChangeRequirements(const GOVChangeRequirements& other) = default;

GOVChangeRequirements::~GOVChangeRequirements() = default;

GOVisitorBase* GOVChangeRequirements::Clone() const {
    return new GOVChangeRequirements(*this);
}

void GOVChangeRequirements::GetName(GString& out) const {
    LookupLocalizedString(changerequirements::kNameMessage, out);
}

void GOVChangeRequirements::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kByTypeTag, mByType);
    record.WriteBool(kRemoveTag, mRemove);
    record.WriteLongTable(kTypesTag, mTypes);
}

bool GOVChangeRequirements::ReadSettings(const GOTaggedRecord& record) {
    // Both flags are cleared before reading, so a value from an earlier read cannot survive a tag
    // that supplies none.
    mByType = false;
    record.ReadBool(kByTypeTag, mByType);
    mRemove = false;
    record.ReadBool(kRemoveTag, mRemove);
    GOVRequirementTypes::Read(record, kTypesTag, mTypes);
    // Brings the published settings in line with the members; otherwise a later LoadSettings would
    // put the old values back.
    PublishValues();
    return true;
}

void GOVChangeRequirements::PublishDefaults() {
    using namespace changerequirements;
    DeclareSetting(kByTypeKey, BoolValue(mByType));
    DeclareSetting(kRemoveKey, BoolValue(mRemove));
    GOVRequirementTypes::Publish(*this, mTypes, true);
}

void GOVChangeRequirements::PublishValues() {
    using namespace changerequirements;
    SetSetting(kByTypeKey, BoolValue(mByType));
    SetSetting(kRemoveKey, BoolValue(mRemove));
    GOVRequirementTypes::Publish(*this, mTypes, false);
}

void GOVChangeRequirements::LoadSettings() {
    using namespace changerequirements;
    if (const bool* byType = GetValueAs<bool>(GetSetting(kByTypeKey).Get()))
        mByType = *byType;
    if (const bool* remove = GetValueAs<bool>(GetSetting(kRemoveKey).Get()))
        mRemove = *remove;
    GOVRequirementTypes::Load(*this, mTypes);
}

void GOVChangeRequirements::ConfigurationCreated() {
    using namespace changerequirements;
    // Each outcome has its own configuration and message. A null one is tolerated here and
    // wherever it is used: the report is lost, but the document is still changed.
    mAdded = CreateDefaultRecordConfiguration(GetSeverity());
    if (mAdded)
        SetRecordMessage(mAdded, kAddedMessage);
    mRemoved = CreateDefaultRecordConfiguration(GetSeverity());
    if (mRemoved)
        SetRecordMessage(mRemoved, kRemovedMessage);
    mRemovedAll = CreateDefaultRecordConfiguration(GetSeverity());
    if (mRemovedAll)
        SetRecordMessage(mRemovedAll, kRemovedAllMessage);
}

// Reports a whole list as one instance: three added types give one record holding a table of three
// names. An empty list gives no record.
void GOVChangeRequirements::LogTypeNames(GrRecordConfiguration* configuration,
                                         const GTable<GBuffer>& names) {
    if (names.GetCount() == 0 || !configuration || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName key("RequirementTypes");
    // The instance is already counted at this point, so a disabled key drops only the names.
    if (!IsKeyEnabled(configuration, key))
        return;
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        table->Append(new GrValueBuffer(names[i]));
    AddValue(configuration, key, GrValueRef(table.Get()));
}

int32_t GOVChangeRequirements::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    // This mode looks at neither mRemove nor mTypes.
    if (!mByType) {
        const GADict root = document->GetPDFDoc().GetRoot();
        const GName key("Requirements");
        // A document without the entry counts as unchanged and gives no record, so repeating the
        // change reports nothing.
        if (!root.HasKey(key))
            return 0;
        root.Remove(key);
        if (mRemovedAll && IsRecordEnabled(mRemovedAll))
            AddInstance(mRemovedAll);
        return 3;
    }
    GTable<GBuffer> added;
    GTable<GBuffer> removed;
    for (int32_t i = 0; i < mTypes.GetCount(); ++i) {
        // A type needs work only when HasRequirement equals mRemove: removal needs it present,
        // adding needs it absent. With mRemove true and a type the document lacks, false differs
        // from true and the code is skipped. The range test comes first, so the document is not
        // asked about unknown codes. A code listed twice is skipped the second time, because the
        // first pass has already switched its state.
        const int32_t code = mTypes[i];
        // Codes without a name are kept in the list but never acted on.
        if (code < GOVRequirementTypes::kFirstCode || code > GOVRequirementTypes::kLastCode ||
            document->HasRequirement(code) != mRemove)
            continue;
        document->SetRequirement(code, !mRemove);
        GBuffer name;
        GOVRequirementTypes::RequirementTypeName(code, name);
        (mRemove ? removed : added).Append(name);
    }
    // mRemove stays the same through the loop, so at least one list is empty and at most one of
    // these calls reports.
    LogTypeNames(mAdded, added);
    LogTypeNames(mRemoved, removed);
    return added.GetCount() > 0 || removed.GetCount() > 0 ? 3 : 0;
}

void CreateChangeRequirements(GOVisitorRegistration&) {
    // The prototype runs in whole-entry mode, where the empty type list has no effect.
    Register(new GOVChangeRequirements(false, true, GTable<int32_t>()));
}
