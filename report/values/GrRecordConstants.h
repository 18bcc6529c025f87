#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GAllocator.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "report/values/GrValue.h"

#include <cstdint>
#include <memory>

class GADoc;
class GAObject;

// The values that are the same for every record of one record configuration and that its
// message can show ("Category", "ActionID", a limit the message quotes). Stored as a dictionary
// of key to the value's stored form; once written or read, changes go to that dictionary too.
class GrRecordConstants : public GFastAllocatable {
public:
    GrRecordConstants();
    // Keeps the stored dictionary and reads every entry with ReadValue. Throws the PDF layer's
    // wrong-object-type exception when the stored form is not a dictionary, and what the value
    // reader throws for a damaged value.
    explicit GrRecordConstants(const GAObject& stored);
    GrRecordConstants(const GrRecordConstants&) = delete;
    GrRecordConstants& operator=(const GrRecordConstants&) = delete;
    virtual ~GrRecordConstants();

    // The stored form in the target document: the stored dictionary, first deep-cloned into the
    // target when it belongs to another document; otherwise a new dictionary of every value,
    // which becomes the stored dictionary.
    virtual GADict ToDict(const GADoc& target);

    // Replaces the value of the key; writes it into the stored dictionary when there is one.
    void SetValue(const GName& key, GrValue* value);
    // Null when the key has no value.
    GrValue* GetValue(const GName& key) const;
    // Every key, made once and kept up to date by SetValue.
    const GTable<GName>& GetKeys() const;
    int32_t GetCount() const { return mValues.Count(); }

    // The same keys with values equal by the values' equality.
    bool Equals(const GrRecordConstants& other) const;

    // An empty handle until written or read.
    const GADict& GetStoredDict() const { return mStoredDict; }

private:
    GDict<GName, GrValueRef> mValues;
    mutable std::unique_ptr<GTable<GName>> mKeys;
    GADict mStoredDict;
};
