#include "model/resources/GOOCProperties.h"

#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOOCPropertiesImp.h"

GOOCProperties::GOOCProperties(GODocument* document)
    : mImp(GONativeObjectImpFactory::Instance()->CreateOCPropertiesImp(this)) {
    mImp->Create(document);
}

GOOCProperties::GOOCProperties(GODocument* document, const GADict& properties)
    : mImp(GONativeObjectImpFactory::Instance()->CreateOCPropertiesImp(this)) {
    mImp->Attach(document, properties);
}

GOOCProperties::~GOOCProperties() = default;

GODocument* GOOCProperties::GetDocument() const {
    return mImp->GetDocument();
}

const GADict& GOOCProperties::GetDict() const {
    return mImp->GetDict();
}

void GOOCProperties::FillVisibilityState(GDict<GOOCGroup*, bool>& state) {
    mImp->FillVisibilityState(state);
}

void GOOCProperties::GetConfigs(GTable<GOOCConfigDict*>& out) {
    mImp->GetConfigs(out);
}

void GOOCProperties::GetAlternateConfigs(GTable<GOOCConfigDict*>& out) {
    mImp->GetAlternateConfigs(out);
}

GOOCConfigDict* GOOCProperties::GetOCConfig() {
    return mImp->GetOCConfig();
}

GOOCConfigDict* GOOCProperties::AddConfig(const GADict& config) {
    return mImp->AddConfig(config);
}

void GOOCProperties::SetDefaultConfig(const GADict& config) {
    mImp->SetDefaultConfig(config);
}

bool GOOCProperties::RemoveConfigs() {
    return mImp->RemoveConfigs();
}

int32_t GOOCProperties::GetGroupCount() const {
    return mImp->GetGroupCount();
}

bool GOOCProperties::AllGroupsRemoved() const {
    return mImp->AllGroupsRemoved();
}

void GOOCProperties::GetOCGroups(GTable<GOOCGroup*>& out) {
    mImp->GetOCGroups(out);
}

void GOOCProperties::GetGroupsFromArray(GTable<GOOCGroup*>& out, const GAObject& array) {
    mImp->GetGroupsFromArray(out, array);
}

GOOCGroup* GOOCProperties::FindGroup(const GADict& dict) {
    return mImp->FindGroup(dict);
}

GOOCGroup* GOOCProperties::GetGroup(const GAObject& object) {
    return mImp->GetGroup(object);
}

bool GOOCProperties::IsListedGroup(const GADict& dict) const {
    return mImp->IsListedGroup(dict);
}

GOOCGroup* GOOCProperties::FindGroupByName(const GString& name, bool create) {
    return mImp->FindGroupByName(name, create);
}

void GOOCProperties::FindGroups(GTable<GOOCGroup*>& out, const GString& pattern, bool ignoreCase,
                                bool matchPart, bool regex) {
    mImp->FindGroups(out, pattern, ignoreCase, matchPart, regex);
}

GOOCMemberDict* GOOCProperties::GetMemberDict(const GADict& dict) {
    return mImp->GetMemberDict(dict);
}

GOOCGroupBase* GOOCProperties::GetItem(const GAObject& object) {
    return mImp->GetItem(object);
}

GOOCMemberDict* GOOCProperties::CreateMemberDict() {
    return mImp->CreateMemberDict();
}

GOOCGroup* GOOCProperties::CreateGroup(const GString& name, bool addToOrder) {
    return mImp->CreateGroup(name, addToOrder);
}

GOOCGroup* GOOCProperties::AddGroup(const GADict& dict, bool addToOrder) {
    return mImp->AddGroup(dict, addToOrder);
}

void GOOCProperties::DeleteGroup(GOOCGroup* group) {
    mImp->DeleteGroup(group);
}
