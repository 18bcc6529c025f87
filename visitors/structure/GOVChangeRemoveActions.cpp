/*
 * Removes action dictionaries of the chosen types from a document's PDF objects, starting at the
 * catalog. A set of type numbers drives this: it is published as one boolean setting per type,
 * stored in a record whose version depends on its members, and handed to GAVRemoveActions by
 * ChangeDocument. ReadSettings and LoadSettings alter the set, so they have to run before
 * ChangeDocument to affect it.
 */
#include "visitors/structure/GOVChangeRemoveActions.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVRemoveActions.h"

namespace {
namespace changeremoveactions {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kModificationFlags = 8;
const int32_t kDocumentKind = 2;
const int32_t kNameMessage = 492936;
const int32_t kRecordMessage = 4308529;
const int32_t kLastType = 26;

bool HoldsVersion3Type(const GSet<int32_t>& types) {
    return types.Contains(24) || types.Contains(25) || types.Contains(26);
}

// Equal counts and inclusion in one direction are enough, as a set holds no duplicates. Next gives
// a position, negative at the end, and KeyAt the type stored there.
bool SameTypes(const GSet<int32_t>& a, const GSet<int32_t>& b) {
    if (a.Count() != b.Count())
        return false;
    for (int32_t i = a.Next(0); i >= 0; i = a.Next(i + 1))
        if (!b.Contains(a.KeyAt(i)))
            return false;
    return true;
}

} // namespace changeremoveactions
} // namespace

GOVChangeRemoveActions::GOVChangeRemoveActions() : mTypes(5), mRemoved(0) {
    FinishConstruction();
    // The settings are declared before the set is filled: they show the set once published.
    for (int32_t type = 0; type <= changeremoveactions::kLastType; ++type)
        mTypes.Add(type);
}

GOVChangeRemoveActions::GOVChangeRemoveActions(const GSet<int32_t>& types)
    : mTypes(types), mRemoved(0) {
    FinishConstruction();
}

// The constructors share this. PublishDefaults reads mTypes, so the member must exist by now;
// called during construction, it resolves to this class's own version.
void GOVChangeRemoveActions::FinishConstruction() {
    mStrategy.AddKinds(GOObjectKindSet(changeremoveactions::kDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changeremoveactions::kWorkflowFlags);
}

// The copy also takes the last count, which ChangeDocument sets back to 0 before it does anything
// else.
GOVChangeRemoveActions::GOVChangeRemoveActions(const GOVChangeRemoveActions& other) = default;

GOVChangeRemoveActions::~GOVChangeRemoveActions() = default;

GOVisitorBase* GOVChangeRemoveActions::Clone() const {
    return new GOVChangeRemoveActions(*this);
}

int32_t GOVChangeRemoveActions::GetVersion() const {
    return changeremoveactions::kVersion;
}

void GOVChangeRemoveActions::GetName(GString& out) const {
    LookupLocalizedString(changeremoveactions::kNameMessage, out);
}

int32_t GOVChangeRemoveActions::ModificationFlags() const {
    return changeremoveactions::kModificationFlags;
}

// The type's name is part of the key, so a change to what GetActionTypeName returns also changes
// the key under which the setting is looked up.
GBuffer GOVChangeRemoveActions::SettingKeyOf(int32_t type) {
    GBuffer key("ActionType_");
    key += GBuffer(GOInteractiveFormManager::GetActionTypeName(type));
    return key;
}

// Thirteen types: 1 to 12, and 18. Old records rely on exactly this set, since they carry no list
// of their own.
GSet<int32_t> GOVChangeRemoveActions::FirstFormatTypes() {
    GSet<int32_t> types(5);
    for (int32_t type = 1; type <= 12; ++type)
        types.Add(type);
    types.Add(18);
    return types;
}

void GOVChangeRemoveActions::WriteSettings(const GOTaggedRecord& record) const {
    using namespace changeremoveactions;
    // The set {1 to 12, 18} is written as version 1 without a list. {1, 2} gives version 2, and
    // the default set of 0 to 26 gives version 3, both with the list.
    if (SameTypes(mTypes, FirstFormatTypes())) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{HoldsVersion3Type(mTypes) ? 3 : 2});
    GTable<int32_t> types;
    for (int32_t i = mTypes.Next(0); i >= 0; i = mTypes.Next(i + 1))
        types.Append(mTypes.KeyAt(i));
    record.WriteLongTable(kTypesTag, types);
}

bool GOVChangeRemoveActions::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Versions 2 and 3 share one layout. The set is emptied first, so without a readable list no
    // type is chosen. A record with another version number gets the set of the first format.
    if (version == 2 || version == 3) {
        mTypes.RemoveAll();
        GTable<int32_t> types;
        if (record.ReadLongTable(kTypesTag, types))
            for (int32_t i = 0; i < types.GetCount(); ++i)
                mTypes.Add(types[i]);
    } else {
        mTypes = FirstFormatTypes();
    }
    PublishValues();
    return true;
}

void GOVChangeRemoveActions::PublishDefaults() {
    // The loop starts at 1, so type 0 has no setting although the default set contains it.
    for (int32_t type = 1; type <= changeremoveactions::kLastType; ++type)
        DeclareSetting(SettingKeyOf(type), GSharedObject<GValueImp>(
                                               new GConcreteValueImp<bool>(mTypes.Contains(type))));
}

void GOVChangeRemoveActions::PublishValues() {
    for (int32_t type = 1; type <= changeremoveactions::kLastType; ++type)
        SetSetting(SettingKeyOf(type),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mTypes.Contains(type))));
}

void GOVChangeRemoveActions::LoadSettings() {
    for (int32_t type = 1; type <= changeremoveactions::kLastType; ++type) {
        // A setting that is missing or not a boolean counts as off and takes the type out. Type 0
        // is not touched here and stays as it was.
        const bool* value = GetValueAs<bool>(GetSetting(SettingKeyOf(type)).Get());
        if (value && *value)
            mTypes.Add(type);
        else
            mTypes.Remove(type);
    }
}

int32_t GOVChangeRemoveActions::ChangeDocument(GODocument* document) {
    // Reset before the early returns, so that the count of an earlier document does not linger
    // when this one has no usable catalog.
    mRemoved = 0;
    if (!document)
        return 0;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return 0;
    GAVRemoveActions remover(mTypes);
    GAPartialProcessingStrategy strategy(false, false);
    root.Process(remover, strategy);
    mRemoved = remover.GetRemovedCount();
    if (mRemoved <= 0)
        return 0;
    // One finding stands for the whole document: with 7 dictionaries removed there is one
    // instance, and GetRemovedCount gives 7.
    AddOwnInstance();
    return 3;
}

void GOVChangeRemoveActions::ConfigurationCreated() {
    SetMessage(changeremoveactions::kRecordMessage);
}

void CreateChangeRemoveActions(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveActions);
}
