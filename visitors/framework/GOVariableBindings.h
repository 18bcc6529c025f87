#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <cstdint>

class GADoc;
class GAObject;
template <class K>
class GSet;

// The settings of a visitor that are bound to variables: setting key to the name of the
// variable whose value the setting takes when a run is prepared.
class GOVariableBindings {
public:
    // Error ids of a stored bindings dictionary that cannot be read.
    enum : int32_t {
        kBadVariableData = 17000,
        kBadVariableDataWithReason = 17001,
    };

    GOVariableBindings() : mNames(7) {}

    int32_t Count() const { return mNames.Count(); }
    bool IsEmpty() const { return mNames.Count() == 0; }
    // The variable bound to the key, or null.
    const GString* Find(const GName& key) const { return mNames.Find(key); }
    void CollectKeys(GSet<GName>& out) const;
    // Binds the key to the variable, or unbinds it when variableName is null.
    void Rebind(const GName& key, const GString* variableName);
    // Empties this one, then copies every binding of the other.
    void CopyFrom(const GOVariableBindings& other);
    void Clear() { mNames.RemoveAll(); }

    // The stored form: a dictionary of type "VariableData", version "1", whose "Attributes" map
    // each bound key to a dictionary with the variable's "VariableName". Made indirect in the
    // document.
    GAObject Write(const GADoc& doc) const;
    // Binds every key of the stored form, keeping bindings of other keys. A dictionary of
    // another type or version throws GSimpleException 17000; any malformed entry throws
    // GCustomException 17001 naming what the PDF layer found wrong. Bindings read before the
    // failure stay.
    void Read(const GAObject& stored);

private:
    GDict<GName, GString> mNames;
};
