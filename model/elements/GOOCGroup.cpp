/*
 * Reads and edits one optional content group through its dictionary: name, intents, usage states
 * and processing steps. The values are read from the dictionary at each call, and usage or
 * processing-step entries that are missing or of the wrong type count as not set. Edits of the
 * group's own entries go through RequireChangePermission first, and SetPrintUsage also gives the
 * group its own copies of shared dictionaries. The print state comes from the owner's
 * configuration when there is one, otherwise from the group's usage entry. Changes of name and
 * visibility are passed on to mImp.
 */
#include "model/elements/GOOCGroup.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOOCGroupImp.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAString.h"

namespace {

// The document's permission to change its content.
constexpr uint32_t kOCGroupChangePermission = 4;

// A direct dictionary is written inside its one holder and so cannot be shared. For an indirect
// one, a use count of -1 is treated as shared, as is 2 or more; with 1 it is edited in place.
bool IsSharedOCGroupDict(const GAObject& object) {
    if (object.GetType() != GAObjectImp::kDict || object.IsDirect())
        return false;
    const int32_t uses = object.GetUseCount();
    return uses == -1 || uses >= 2;
}

// An indirect dictionary used in more than one place is replaced under the key by a copy of
// its own, so that a change reaches this layer only.
void UnshareOCGroupEntry(const GADict& holder, const GName& key) {
    const GAObject value = holder.Get(key);
    if (!IsSharedOCGroupDict(value))
        return;
    const GADoc doc = holder.GetDoc();
    const GADict copy(doc, GAObjectImp::kCreateIndirect);
    GAShallowCloneStrategy shallow;
    copy.CopyEntriesFrom(GADict(value), shallow);
    // Only this holder is pointed at the copy; other users of the old dictionary keep it
    // unchanged.
    holder.Put(key, copy);
}

bool IsOCGroupDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

} // namespace

GOOCGroup::GOOCGroup(GOOCProperties* owner, const GADict& dict)
    : GOOCGroupBase(owner, dict),
      mImp(GONativeObjectImpFactory::Instance()->CreateOCGroupImp(this)) {}

// mImp was created with a pointer to this group, so it is released while the group's members and
// base are still whole.
GOOCGroup::~GOOCGroup() {
    mImp.reset();
}

const GOObjectKindSet& GOOCGroup::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(53);
    return kinds;
}

// Groups are not cloned: the answer is null whatever the strategy, so callers must expect it.
std::unique_ptr<GOObject> GOOCGroup::Clone(GOCloneStrategy&) const {
    return nullptr;
}

void GOOCGroup::Process(GOVisitor& visitor) {
    try {
        visitor.VisitOCGroup(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

bool GOOCGroup::IsMemberDict() const {
    return false;
}

void GOOCGroup::Describe(GString& out) const {
    out += GString("'");
    out += GetName();
    out += GString("'");
}

// A group not listed in the state counts as visible; only an entry of false hides it. The
// const_cast serves the table's key type, and the group is not changed.
bool GOOCGroup::IsVisible(const GDict<GOOCGroup*, bool>& state) const {
    const bool* on = state.Find(const_cast<GOOCGroup*>(this));
    return on == nullptr || *on;
}

bool GOOCGroup::RefersTo(const GOOCGroup* group) const {
    return group == this;
}

// The search before appending keeps each group once in the table, even when several calls share
// it.
void GOOCGroup::CollectGroups(GTable<GOOCGroup*>& groups) const {
    GOOCGroup* self = const_cast<GOOCGroup*>(this);
    if (groups.IndexOf(self) < 0)
        groups.Append(self);
}

// Unlike GetIntents and GetUsage, which give an empty answer for an invalid dictionary, this
// throws, and so do Describe and NameMatches, which call it.
GString GOOCGroup::GetName() const {
    if (!mDict.IsValid())
        throw GAExWrongObjectType();
    return GAString(mDict.Get("Name")).GetText();
}

// The permission is asked for before the dictionary is touched, and mImp hears the new name only
// after it is stored.
void GOOCGroup::SetName(const GString& name) {
    RequireChangePermission();
    mDict.Put("Name", GAString(mDict.GetDoc(), name, GAObjectImp::kCreateDirect));
    if (mImp)
        mImp->NameChanged(name);
}

void GOOCGroup::NotifyVisibilityChanged(bool visible) {
    if (mImp)
        mImp->StateChanged(visible);
}

bool GOOCGroup::NameMatches(const GString& pattern, bool ignoreCase, bool substring, bool invert,
                            bool regex) const {
    return pattern.Matches(GetName(), ignoreCase, substring, invert, regex);
}

// The table is emptied first, so earlier contents are lost even when there is no intent. The entry
// can be one name or an array: /View gives one item, [/View /Design] gives two in that order.
void GOOCGroup::GetIntents(GTable<GBuffer>& out) const {
    out.RemoveAll();
    if (!mDict.IsValid())
        return;
    const GAObject intent = mDict.Get("Intent");
    if (intent.IsNull())
        return;
    if (intent.GetType() == GAObjectImp::kArray) {
        const GAArray names(intent);
        const int32_t count = names.GetCount();
        for (int32_t i = 0; i < count; ++i)
            out.Append(names.GetName(i).GetValue());
        return;
    }
    out.Append(GAName(intent).GetValue());
}

// Goes down from Usage to the category and on to the state key, and gives up at the first level of
// the wrong type. With /Usage << /Print << /PrintState /OFF >> >>, the keys "Print" and
// "PrintState" give kUsageOff; a name other than ON or OFF gives kUsageNotSet.
GOOCGroup::Usage GOOCGroup::GetUsage(const char* category, const char* stateKey) const {
    if (!mDict.IsValid())
        return kUsageNotSet;
    const GAObject usage = mDict.Get("Usage");
    if (usage.GetType() != GAObjectImp::kDict)
        return kUsageNotSet;
    const GAObject entry = GADict(usage).Get(category);
    if (entry.GetType() != GAObjectImp::kDict)
        return kUsageNotSet;
    const GAObject state = GADict(entry).Get(stateKey);
    if (state.GetType() != GAObjectImp::kName)
        return kUsageNotSet;
    const GAName name(state);
    if (name.EqualsChars("ON"))
        return kUsageOn;
    if (name.EqualsChars("OFF"))
        return kUsageOff;
    return kUsageNotSet;
}

GOOCGroup::Usage GOOCGroup::GetViewUsage() const {
    return GetUsage("View", "ViewState");
}

GOOCGroup::Usage GOOCGroup::GetPrintUsage() const {
    return GetUsage("Print", "PrintState");
}

GOOCGroup::Usage GOOCGroup::GetExportUsage() const {
    return GetUsage("Export", "ExportState");
}

// The configuration's answer replaces the group's own usage entry, which is read only when no
// configuration is found.
GOOCGroup::Usage GOOCGroup::GetPrintState() const {
    GOOCConfigDict* config = mOwner ? mOwner->GetOCConfig() : nullptr;
    if (!config)
        return GetPrintUsage();
    const int32_t state = config->GetPrintState(const_cast<GOOCGroup*>(this));
    // The configuration answers with a plain number; a value other than the on and off ones
    // becomes kUsageNotSet, so the cast yields no stray enum value.
    return state == kUsageOn || state == kUsageOff ? static_cast<Usage>(state) : kUsageNotSet;
}

bool GOOCGroup::SetPrintState(Usage usage) {
    GOOCConfigDict* config = mOwner ? mOwner->GetOCConfig() : nullptr;
    if (!config)
        return SetPrintUsage(usage);
    return config->SetPrintUsage(this, usage);
}

// The answer tells whether the print usage was changed. Asking for the usage already in force
// returns before the permission is needed.
bool GOOCGroup::SetPrintUsage(Usage usage) {
    if (usage == GetPrintUsage())
        return false;
    RequireChangePermission();
    // The outer dictionary comes first: if Usage were still shared, the new Print copy would be
    // put into the shared one and reach other groups. For the same reason Usage is read again only
    // after this call.
    UnshareOCGroupEntry(mDict, "Usage");
    GAObject usageDict = mDict.Get("Usage");
    if (IsOCGroupDict(usageDict))
        UnshareOCGroupEntry(GADict(usageDict), "Print");
    // A usage that is neither on nor off removes the whole Print entry, not just its PrintState,
    // and nothing is created for it.
    if (usage != kUsageOn && usage != kUsageOff) {
        if (!IsOCGroupDict(usageDict) || !GADict(usageDict).HasKey("Print"))
            return false;
        GADict(usageDict).Remove("Print");
        return true;
    }
    const GADoc doc = mDict.GetDoc();
    // Missing levels are built from the outside in, and a value that is not a dictionary is
    // replaced. Each new dictionary is put into its holder before the next level is looked up in
    // it.
    if (!IsOCGroupDict(usageDict)) {
        usageDict = GADict(doc, GAObjectImp::kCreateIndirect);
        mDict.Put("Usage", usageDict);
    }
    const GADict usageEntries(usageDict);
    GAObject print = usageEntries.Get("Print");
    if (!IsOCGroupDict(print)) {
        print = GADict(doc, GAObjectImp::kCreateIndirect);
        usageEntries.Put("Print", print);
    }
    const GADict printEntries(print);
    const char* wanted = usage == kUsageOn ? "ON" : "OFF";
    const GAObject current = printEntries.Get("PrintState");
    if (current.GetType() == GAObjectImp::kName && GAName(current).EqualsChars(wanted))
        return false;
    printEntries.Put("PrintState", GAName(doc, GBuffer(wanted), GAObjectImp::kCreateDirect));
    return true;
}

namespace {

// Writes to out only on success; on false the buffer keeps what the caller had in it.
bool ProcessingStepName(const GADict& group, const char* key, GBuffer& out) {
    if (!group.IsValid())
        return false;
    const GAObject metadata = group.Get("GTS_Metadata");
    if (metadata.GetType() != GAObjectImp::kDict)
        return false;
    const GAObject name = GADict(metadata).Get(key);
    if (name.GetType() != GAObjectImp::kName)
        return false;
    out = GAName(name).GetValue();
    return true;
}

} // namespace

bool GOOCGroup::GetProcessingStepsGroup(GBuffer& out) const {
    return ProcessingStepName(mDict, "GTS_ProcStepsGroup", out);
}

bool GOOCGroup::GetProcessingStepsType(GBuffer& out) const {
    return ProcessingStepName(mDict, "GTS_ProcStepsType", out);
}

// Takes away the whole GTS_Metadata dictionary, including entries other than the group and type
// names. Without that key no permission is asked.
bool GOOCGroup::RemoveProcessingSteps() {
    if (!mDict.IsValid() || !mDict.HasKey("GTS_Metadata"))
        return false;
    RequireChangePermission();
    mDict.Remove("GTS_Metadata");
    return true;
}

bool GOOCGroup::SetProcessingSteps(const GBuffer& group, const GBuffer& type) {
    if (!mDict.IsValid())
        throw GAExWrongObjectType();
    // These must start out empty, because the getters leave them untouched when an entry is
    // missing.
    GBuffer currentGroup;
    GBuffer currentType;
    // An entry absent or of another kind counts as the empty name.
    GetProcessingStepsGroup(currentGroup);
    GetProcessingStepsType(currentType);
    const bool setGroup = currentGroup != group;
    // An empty type asks for the entry to be removed, so here the presence of the key counts and
    // not its value. A type entry holding a number reads as the empty name, yet it still has to be
    // removed.
    const bool setType = type.IsEmpty() ? HasProcessingStepsTypeEntry() : currentType != type;
    GAObject metadata = mDict.Get("GTS_Metadata");
    // A missing metadata entry, or one that is not a dictionary, is replaced even when both names
    // already match, so the early return needs a dictionary in place.
    const bool replace = metadata.GetType() != GAObjectImp::kDict;
    if (!setGroup && !setType && !replace)
        return false;
    RequireChangePermission();
    const GADoc doc = mDict.GetDoc();
    if (replace) {
        metadata = GADict(doc, GAObjectImp::kCreateDirect);
        mDict.Put("GTS_Metadata", metadata);
    }
    const GADict entries(metadata);
    if (setGroup)
        entries.Put("GTS_ProcStepsGroup", GAName(doc, group, GAObjectImp::kCreateDirect));
    if (setType) {
        if (type.IsEmpty())
            entries.Remove("GTS_ProcStepsType");
        else
            entries.Put("GTS_ProcStepsType", GAName(doc, type, GAObjectImp::kCreateDirect));
    }
    return setGroup || setType;
}

// Looks at the key alone, whatever the kind of its value, where GetProcessingStepsType accepts
// names only.
bool GOOCGroup::HasProcessingStepsTypeEntry() const {
    if (!mDict.IsValid())
        return false;
    const GAObject metadata = mDict.Get("GTS_Metadata");
    return metadata.GetType() == GAObjectImp::kDict && GADict(metadata).HasKey("GTS_ProcStepsType");
}

// Handles both forms of the entry: an array loses each element that is this group, while a single
// value that is this group is removed with its key.
void GOOCGroup::RemoveReferenceFrom(const GADict& dict, const GName& key,
                                    bool removeEmptyArray) const {
    const GAObject value = dict.Get(key);
    if (value.GetType() == GAObjectImp::kArray) {
        const GAArray array(value);
        // Runs from the end so that a removal does not shift elements still to be checked. With [A
        // G G B] and G this group, indexes 2 and 1 are removed and [A B] remains; going forward
        // would step over the second G.
        for (int32_t i = array.GetCount() - 1; i >= 0; --i) {
            if (array.Get(i) == mDict)
                array.RemoveAt(i);
        }
        // The test looks only at the final count, so an array that was empty beforehand is removed
        // as well.
        if (removeEmptyArray && array.GetCount() == 0)
            dict.Remove(key);
        return;
    }
    if (value == mDict)
        dict.Remove(key);
}

// The owner's document is preferred; without one, the current document of the context stack is
// asked, so a group without an owner depends on the context its caller has entered. If neither
// gives a document, no permission is required.
void GOOCGroup::RequireChangePermission() const {
    GODocument* document = mOwner ? mOwner->GetDocument() : nullptr;
    if (document == nullptr)
        document = GOContextStack::CurrentDocument();
    if (document != nullptr)
        document->RequirePermission(kOCGroupChangePermission);
}
