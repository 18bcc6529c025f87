/*
 * Flags a document that contains actions of types not on an allowed list. The list can come from
 * the constructor, a stored record or boolean settings, one per action type, whose keys are shared
 * with the action-removing change. The check counts the actions reachable from the catalog by type
 * and gathers the names of the disallowed types found. It then raises one violation for the
 * document, however many types or actions there are.
 */
#include "visitors/structure/GOVCheckActions.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCountActionsByType.h"
#include "visitors/structure/GOVChangeRemoveActions.h"

namespace {
namespace checkactions {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 492935;
const int32_t kRecordMessage = 4310700;
const int32_t kLastType = 26;

} // namespace checkactions
} // namespace

GOVCheckActions::GOVCheckActions() {
    FinishConstruction();
}

GOVCheckActions::GOVCheckActions(const GTable<int32_t>& allowed) {
    // Duplicates are dropped so that the list, which is also what gets stored, holds a type once.
    for (int32_t i = 0; i < allowed.GetCount(); ++i)
        if (!IsAllowed(allowed[i]))
            mAllowed.Append(allowed[i]);
    FinishConstruction();
}

// The constructors fill the allowed list before calling this, because PublishDefaults declares the
// settings from it.
void GOVCheckActions::FinishConstruction() {
    using namespace checkactions;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckActions::GOVCheckActions(const GOVCheckActions& other) = default;

GOVCheckActions::~GOVCheckActions() = default;

GOVisitorBase* GOVCheckActions::Clone() const {
    return new GOVCheckActions(*this);
}

int32_t GOVCheckActions::GetVersion() const {
    return checkactions::kVersion;
}

void GOVCheckActions::GetName(GString& out) const {
    LookupLocalizedString(checkactions::kNameMessage, out);
}

bool GOVCheckActions::IsAllowed(int32_t type) const {
    for (int32_t i = 0; i < mAllowed.GetCount(); ++i)
        if (mAllowed[i] == type)
            return true;
    return false;
}

void GOVCheckActions::WriteSettings(const GOTaggedRecord& record) const {
    // An empty list is stored as version 1 with no table at all.
    if (mAllowed.GetCount() == 0) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    // The lowest sufficient version is written: a list of 3 and 5 gives version 2, while 3 and 25
    // gives version 3.
    const bool version3 = IsAllowed(24) || IsAllowed(25) || IsAllowed(26);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version3 ? 3 : 2});
    record.WriteLongTable(kAllowedTag, mAllowed);
}

bool GOVCheckActions::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first, so a version 1 record, which has no table, leaves nothing allowed instead of
    // keeping the previous list.
    mAllowed.RemoveAll();
    const int32_t version = ReadVersions(record);
    if (version == 2 || version == 3) {
        GTable<int32_t> stored;
        if (record.ReadLongTable(kAllowedTag, stored))
            for (int32_t i = 0; i < stored.GetCount(); ++i)
                if (!IsAllowed(stored[i]))
                    mAllowed.Append(stored[i]);
    }
    PublishValues();
    return true;
}

// Settings exist for types 1 to 26. Type 0 has none, so it can be allowed just through the
// constructor or a stored record.
void GOVCheckActions::PublishDefaults() {
    for (int32_t type = 1; type <= checkactions::kLastType; ++type)
        DeclareSetting(GOVChangeRemoveActions::SettingKeyOf(type),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(IsAllowed(type))));
}

void GOVCheckActions::PublishValues() {
    for (int32_t type = 1; type <= checkactions::kLastType; ++type)
        SetSetting(GOVChangeRemoveActions::SettingKeyOf(type),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(IsAllowed(type))));
}

// A setting that is missing or not a bool counts as false and takes its type off the list. Types
// outside 1 to 26 are left as they are.
void GOVCheckActions::LoadSettings() {
    for (int32_t type = 1; type <= checkactions::kLastType; ++type) {
        const bool* value =
            GetValueAs<bool>(GetSetting(GOVChangeRemoveActions::SettingKeyOf(type)).Get());
        if (value && *value) {
            if (!IsAllowed(type))
                mAllowed.Append(type);
            continue;
        }
        // Walks backwards so that RemoveAt does not shift entries still to be compared.
        for (int32_t i = mAllowed.GetCount() - 1; i >= 0; --i)
            if (mAllowed[i] == type)
                mAllowed.RemoveAt(i);
    }
}

void GOVCheckActions::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    GAVCountActionsByType counter;
    GAPartialProcessingStrategy strategy(false, false);
    root.Process(counter, strategy);
    GTable<GBuffer> names;
    // Starts at 0, unlike the settings, so actions counted under type 0 are violations unless that
    // type is on the list.
    for (int32_t type = 0; type <= checkactions::kLastType; ++type)
        if (!IsAllowed(type) && counter.CountOf(type) >= 1)
            names.Append(GBuffer(GOInteractiveFormManager::GetActionTypeName(type)));
    if (names.GetCount() == 0)
        return;
    // The names are logged just when a record configuration exists; the violation is set either
    // way.
    if (HasRecordConfiguration())
        LogBufferTable(GName("ActionTypes"), names);
    SetViolated();
}

void GOVCheckActions::ConfigurationCreated() {
    SetMessage(checkactions::kRecordMessage);
}

void CreateCheckActions(GOVisitorRegistration&) {
    Register(new GOVCheckActions);
}
