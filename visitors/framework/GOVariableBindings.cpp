/*
 * Stores setting-to-variable bindings as a PDF dictionary and reads them back. Write nests one
 * small dictionary per bound key under the attributes; Read hands the stored object to
 * ReadEntries, which checks type and version before it binds anything, and then rewords PDF-layer
 * errors into a localized message. Walks over the map start at Next(0), go on with Next(i + 1) and
 * end at a negative index.
 */
#include "visitors/framework/GOVariableBindings.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

namespace {

const GName kTypeKey("Type");
const GName kVersionKey("Version");
const GName kAttributesKey("Attributes");
const GName kVariableNameKey("VariableName");
constexpr const char* kVariableDataType = "VariableData";
constexpr int32_t kVersion = 1;

void ReadEntries(const GADict& dict, GDict<GName, GString>& names) {
    const GAName type = dict.GetName(kTypeKey);
    const GAName version = dict.GetName(kVersionKey);
    // Write stores the version as a name, so its text is turned back into a number here. On a
    // mismatch nothing has been bound yet and names is as it was.
    if (!type.EqualsChars(kVariableDataType) || version.GetValue().ToInt() != kVersion)
        throw GSimpleException(GOVariableBindings::kBadVariableData);
    const GADict attributes = dict.GetDict(kAttributesKey);
    // Keys first: the reads below may load objects while the walk would still be running.
    GTable<GName> keys;
    {
        GADictIterator it(attributes);
        GName key;
        while (it.NextKey(key))
            keys.Append(key);
    }
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const GADict entry = attributes.GetDict(keys[i]);
        GString name;
        entry.GetString(kVariableNameKey).GetText(name);
        names.Set(keys[i], name);
    }
}

} // namespace

// Adds to whatever out already holds, so the keys of several bindings can be gathered in one set.
void GOVariableBindings::CollectKeys(GSet<GName>& out) const {
    for (int32_t i = mNames.Next(0); i >= 0; i = mNames.Next(i + 1))
        out.Add(mNames.KeyAt(i));
}

void GOVariableBindings::Rebind(const GName& key, const GString* variableName) {
    mNames.Remove(key);
    if (variableName)
        mNames.Set(key, *variableName);
}

void GOVariableBindings::CopyFrom(const GOVariableBindings& other) {
    if (this != &other)
        mNames = other.mNames;
}

GAObject GOVariableBindings::Write(const GADoc& doc) const {
    // Only this outer dictionary is indirect; the attributes and their entries are direct and are
    // stored within it.
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put(kTypeKey, GAName(doc, GBuffer(kVariableDataType), GAObjectImp::kCreateDirect));
    dict.Put(kVersionKey, GAName(doc, GBuffer(kVersion), GAObjectImp::kCreateDirect));
    const GADict attributes(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = mNames.Next(0); i >= 0; i = mNames.Next(i + 1)) {
        const GADict entry(doc, GAObjectImp::kCreateDirect);
        entry.Put(kVariableNameKey, GAString(doc, mNames.ValueAt(i), GAObjectImp::kCreateDirect));
        attributes.Put(mNames.KeyAt(i), entry);
    }
    dict.Put(kAttributesKey, attributes);
    return dict;
}

void GOVariableBindings::Read(const GAObject& stored) {
    try {
        ReadEntries(GADict(stored), mNames);
    } catch (const GAException& e) {
        // Only errors of the PDF layer are reworded; the 17000 error from ReadEntries reaches the
        // caller with its own id.
        GString text = GetLocalizedString(kBadVariableDataWithReason);
        text.ReplaceArgs(e.GetMessageText());
        throw GCustomException(kBadVariableDataWithReason, text);
    }
}
