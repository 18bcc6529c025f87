/*
 * Ties a document's optional content dictionary to the model objects made over it. Create or
 * Attach has to run first: they set the dictionary that the lookups read and see to a default
 * configuration under /D. Layers and memberships are then found through two caches keyed by
 * dictionary address, so a dictionary keeps its object between lookups. Alternate configurations
 * are read from /Configs on first demand. The pointers handed out stay owned here and end with the
 * cache entry or configuration behind them.
 */
#include "model/native/GOOCPropertiesImp.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCMemberDict.h"
#include "model/resources/GOOCConfigDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAString.h"

namespace {

constexpr int32_t kLayersWithoutDefaultConfig = 1122300;

// The object type is tested first, so a /Type that is no name gives false before a GAName is made
// from it.
bool IsDictOfType(const GADict& dict, const char* type) {
    const GAObject value = dict.Get("Type");
    return value.GetType() == GAObjectImp::kName && GAName(value).EqualsChars(type);
}

// Restores the document's modified flag however the repair ends.
class OCModifiedStateGuard {
public:
    explicit OCModifiedStateGuard(const GADoc& doc) : mDoc(doc) { mDoc.PushModifiedState(); }
    OCModifiedStateGuard(const OCModifiedStateGuard&) = delete;
    OCModifiedStateGuard& operator=(const OCModifiedStateGuard&) = delete;
    ~OCModifiedStateGuard() { mDoc.PopModifiedState(); }

private:
    GADoc mDoc;
};

} // namespace

GOOCPropertiesImp::GOOCPropertiesImp(GOOCProperties* owner)
    : mOwner(owner), mInitialGroupCount(0), mDocument(nullptr) {}

// Fixes the order of destruction: alternates from last to first, layers, memberships, default
// configuration. Without this body the members would go in reverse order of declaration,
// memberships first.
GOOCPropertiesImp::~GOOCPropertiesImp() {
    while (!mConfigs.empty())
        mConfigs.pop_back();
    mGroups.clear();
    mMembers.clear();
    mDefaultConfig.reset();
}

// Only the default configuration decides the states; alternates have no say.
void GOOCPropertiesImp::FillVisibilityState(GDict<GOOCGroup*, bool>& state) {
    GetOCConfig()->GetGroupStates(state);
}

// The new dictionary is cached at once, so a later GetMemberDict for it returns this same object.
GOOCMemberDict* GOOCPropertiesImp::CreateMemberDict() {
    const GADoc doc = mProperties.GetDoc();
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(doc, GBuffer("OCMD"), GAObjectImp::kCreateDirect));
    return CacheMemberDict(dict);
}

// The steps build on each other: MakeDefaultConfigDict takes the document from mProperties, and
// LoadConfigs needs the /D it writes.
void GOOCPropertiesImp::Create(GODocument* document) {
    mDocument = document;
    const GADoc doc = document->GetPDFDoc();
    mProperties = GADict(doc, GAObjectImp::kCreateIndirect);
    mInitialGroupCount = 0;
    doc.GetRoot().Put("OCProperties", mProperties);
    mProperties.Put("OCGs", GAArray(doc, GAObjectImp::kCreateDirect));
    MakeDefaultConfigDict();
    LoadConfigs();
}

// Repairs the dictionary before use: an /OCGs that is no array becomes an empty one, and a missing
// /D gets a default. A GAException during the repair becomes the layer error, while one from
// LoadConfigs passes through unchanged.
void GOOCPropertiesImp::Attach(GODocument* document, const GADict& properties) {
    mDocument = document;
    mProperties = properties;
    try {
        const GAObject groups = mProperties.Get("OCGs");
        if (groups.GetType() == GAObjectImp::kArray) {
            // The starting number of layers, kept so that AllGroupsRemoved can tell an emptied
            // list from one that never had entries.
            mInitialGroupCount = GAArray(groups).GetCount();
        } else {
            mProperties.Put("OCGs", GAArray(mProperties.GetDoc(), GAObjectImp::kCreateDirect));
            mInitialGroupCount = 0;
        }
        if (mProperties.Get("D").GetType() != GAObjectImp::kDict) {
            const OCModifiedStateGuard guard(mProperties.GetDoc());
            MakeDefaultConfigDict();
        }
    } catch (const GAException&) {
        throw GOSimpleException(kLayersWithoutDefaultConfig);
    }
    LoadConfigs();
}

void GOOCPropertiesImp::MakeDefaultConfigDict() {
    const GADoc doc = mProperties.GetDoc();
    const GADict config(doc, GAObjectImp::kCreateIndirect);
    config.Put("Name", GAString(doc, GBuffer("Default"), GAObjectImp::kCreateDirect));
    mProperties.Put("D", config);
}

// Builds the default configuration early; alternates wait until they are asked for.
void GOOCPropertiesImp::LoadConfigs() {
    GetOCConfig();
}

// Built on first use from /D. The pointer holds until SetDefaultConfig puts another object in its
// place.
GOOCConfigDict* GOOCPropertiesImp::GetOCConfig() {
    if (!mDefaultConfig)
        mDefaultConfig = std::make_unique<GOOCConfigDict>(mOwner, mProperties.GetDict("D"));
    return mDefaultConfig.get();
}

void GOOCPropertiesImp::GetConfigs(GTable<GOOCConfigDict*>& out) {
    out.RemoveAll();
    out.Append(GetOCConfig());
    // A table of its own is needed, because GetAlternateConfigs empties the one it is given and
    // would drop the default configuration placed first.
    GTable<GOOCConfigDict*> alternates;
    GetAlternateConfigs(alternates);
    for (int32_t i = 0; i < alternates.GetCount(); ++i)
        out.Append(alternates[i]);
}

void GOOCPropertiesImp::LoadAlternateConfigs() {
    if (!mConfigs.empty())
        return;
    const GAObject configs = mProperties.Get("Configs");
    if (configs.GetType() != GAObjectImp::kArray)
        return;
    const GAArray list(configs);
    // Collected in a local list, so an exception halfway leaves mConfigs empty and the next call
    // reads again. A partly filled mConfigs would count as loaded.
    std::vector<std::unique_ptr<GOOCConfigDict>> made;
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i)
        made.push_back(std::make_unique<GOOCConfigDict>(mOwner, list.GetDict(i)));
    mConfigs = std::move(made);
}

void GOOCPropertiesImp::GetAlternateConfigs(GTable<GOOCConfigDict*>& out) {
    LoadAlternateConfigs();
    out.RemoveAll();
    for (const auto& config : mConfigs)
        out.Append(config.get());
}

GOOCConfigDict* GOOCPropertiesImp::AddConfig(const GADict& config) {
    // The table is filled from /Configs only while it is empty: read it before it gets the new
    // configuration, or the ones already in the file would never be handed out.
    LoadAlternateConfigs();
    // Made before the dictionary is touched: if the constructor throws, /Configs is unchanged.
    auto made = std::make_unique<GOOCConfigDict>(mOwner, config);
    GAObject configs = mProperties.Get("Configs");
    if (configs.GetType() != GAObjectImp::kArray) {
        configs = GAArray(mProperties.GetDoc(), GAObjectImp::kCreateDirect);
        mProperties.Put("Configs", configs);
    }
    GAArray(configs).Append(config);
    mConfigs.push_back(std::move(made));
    return mConfigs.back().get();
}

// Replacing the object frees the former default configuration, so pointers from earlier
// GetOCConfig calls end here.
void GOOCPropertiesImp::SetDefaultConfig(const GADict& config) {
    auto made = std::make_unique<GOOCConfigDict>(mOwner, config);
    mProperties.Put("D", config);
    mDefaultConfig = std::move(made);
}

// Frees the alternates handed out so far. The result tells whether the key existed, whatever its
// value was.
bool GOOCPropertiesImp::RemoveConfigs() {
    const bool present = mProperties.HasKey("Configs");
    while (!mConfigs.empty())
        mConfigs.pop_back();
    mProperties.Remove("Configs");
    return present;
}

int32_t GOOCPropertiesImp::GetGroupCount() const {
    const GAObject groups = mProperties.Get("OCGs");
    return groups.GetType() == GAObjectImp::kArray ? GAArray(groups).GetCount() : 0;
}

// With 3 layers at Attach and none now this is true. After Create the starting count is 0, so it
// stays false even with an empty list.
bool GOOCPropertiesImp::AllGroupsRemoved() const {
    return mInitialGroupCount >= 1 && GetGroupCount() == 0;
}

GAArray GOOCPropertiesImp::GetGroupArray() const {
    return GAArray(mProperties.Get("OCGs"));
}

void GOOCPropertiesImp::GetOCGroups(GTable<GOOCGroup*>& out) {
    out.RemoveAll();
    const GAObject groups = mProperties.Get("OCGs");
    if (groups.GetType() != GAObjectImp::kArray)
        return;
    // Every element is listed by definition: no element needs the scan of the list, which would
    // make reading all layers grow with the square of their number.
    const GAArray list(groups);
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i)
        out.Append(CacheGroup(list.GetDict(i), true));
}

// Keeps positions: a dictionary that is no listed layer gives a null entry, so out has as many
// entries as the array and callers must test each.
void GOOCPropertiesImp::GetGroupsFromArray(GTable<GOOCGroup*>& out, const GAObject& array) {
    out.RemoveAll();
    if (array.GetType() != GAObjectImp::kArray)
        return;
    const GAArray list(array);
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i)
        out.Append(FindGroup(list.GetDict(i)));
}

// Walks the whole list in the worst case; CacheGroup stores the answer to avoid repeating it.
bool GOOCPropertiesImp::IsListedGroup(const GADict& dict) const {
    const GAObject groups = mProperties.Get("OCGs");
    if (groups.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray list(groups);
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (list.Get(i) == dict)
            return true;
    }
    return false;
}

GOOCGroup* GOOCPropertiesImp::FindGroup(const GADict& dict) {
    return CacheGroup(dict, false);
}

// Negative answers are cached too. If a dictionary is looked up before it enters /OCGs, its entry
// holds no layer and FindGroup goes on returning null. A later call with listed set drops that
// entry and makes the layer.
GOOCGroup* GOOCPropertiesImp::CacheGroup(const GADict& dict, bool listed) {
    const auto found = mGroups.find(dict.GetImp());
    if (found != mGroups.end() && (found->second.mGroup || !listed))
        return found->second.mGroup.get();
    if (found != mGroups.end())
        mGroups.erase(found);
    GroupEntry entry;
    entry.mObject = dict;
    if (listed || IsListedGroup(dict))
        entry.mGroup = std::make_unique<GOOCGroup>(mOwner, dict);
    // Taken before the entry is moved into the map; the move hands over ownership but leaves the
    // layer at the same address.
    GOOCGroup* group = entry.mGroup.get();
    mGroups.emplace(dict.GetImp(), std::move(entry));
    return group;
}

GOOCGroup* GOOCPropertiesImp::GetGroup(const GAObject& object) {
    if (object.GetType() != GAObjectImp::kDict)
        return nullptr;
    return FindGroup(GADict(object));
}

// When several layers share the name, the first in /OCGs order wins. Without a match, create
// decides between a new layer and null.
GOOCGroup* GOOCPropertiesImp::FindGroupByName(const GString& name, bool create) {
    GTable<GOOCGroup*> groups;
    GetOCGroups(groups);
    for (int32_t i = 0; i < groups.GetCount(); ++i) {
        if (groups[i] != nullptr && groups[i]->GetName() == name)
            return groups[i];
    }
    return create ? CreateGroup(name, true) : nullptr;
}

void GOOCPropertiesImp::FindGroups(GTable<GOOCGroup*>& out, const GString& pattern, bool ignoreCase,
                                   bool matchPart, bool regex) {
    GTable<GOOCGroup*> groups;
    GetOCGroups(groups);
    out.RemoveAll();
    for (int32_t i = 0; i < groups.GetCount(); ++i) {
        if (groups[i] != nullptr &&
            groups[i]->NameMatches(pattern, ignoreCase, matchPart, false, regex))
            out.Append(groups[i]);
    }
}

// An entry already stored for this dictionary is overwritten and its object destroyed, so look in
// the cache first, as GetMemberDict does.
GOOCMemberDict* GOOCPropertiesImp::CacheMemberDict(const GADict& dict) {
    MemberEntry entry;
    entry.mObject = dict;
    entry.mMember = std::make_unique<GOOCMemberDict>(mOwner, dict);
    GOOCMemberDict* member = entry.mMember.get();
    mMembers[dict.GetImp()] = std::move(entry);
    return member;
}

// Does not look at /Type; GetItem checks it before coming here.
GOOCMemberDict* GOOCPropertiesImp::GetMemberDict(const GADict& dict) {
    const auto found = mMembers.find(dict.GetImp());
    if (found != mMembers.end())
        return found->second.mMember.get();
    return CacheMemberDict(dict);
}

GOOCGroupBase* GOOCPropertiesImp::GetItem(const GAObject& object) {
    if (!object.IsValid())
        return nullptr;
    // A group entry without a layer only says the dictionary is no listed layer: it may still be
    // a membership dictionary (one that was looked up as a layer, or lists itself).
    const auto group = mGroups.find(object.GetImp());
    if (group != mGroups.end() && group->second.mGroup)
        return group->second.mGroup.get();
    const auto member = mMembers.find(object.GetImp());
    if (member != mMembers.end())
        return member->second.mMember.get();
    if (object.GetType() != GAObjectImp::kDict)
        return nullptr;
    const GADict dict(object);
    // The type alone is not enough: FindGroup still returns null when the dictionary is not in
    // /OCGs.
    if (IsDictOfType(dict, "OCG"))
        return FindGroup(dict);
    if (IsDictOfType(dict, "OCMD"))
        return GetMemberDict(dict);
    return nullptr;
}

// Takes the layer out of the configurations only; /OCGs and the layer cache are left as they are.
void GOOCPropertiesImp::DeleteGroupFromConfigs(GOOCGroup* group) {
    GetOCConfig()->RemoveGroup(group);
    GTable<GOOCConfigDict*> alternates;
    GetAlternateConfigs(alternates);
    for (int32_t i = 0; i < alternates.GetCount(); ++i)
        alternates[i]->RemoveGroup(group);
}
