#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GADict;

// The Filter and DecodeParms entries of a stream dictionary as one name and one parameter object
// (the null object when there is none) per filter, in decoding order. A rewritten chain keeps
// the entries of the filters it keeps exactly as they were.
class GAVStreamFilterEntries {
public:
    GAVStreamFilterEntries();
    ~GAVStreamFilterEntries();

    // False when the entries do not name exactly count filters.
    bool Read(const GADict& dict, int32_t count);
    int32_t GetCount() const { return mNames.GetCount(); }
    const GAObject& GetName(int32_t index) const { return mNames[index]; }
    const GAObject& GetParms(int32_t index) const { return mParms[index]; }

    void Clear();
    void Append(const GAObject& name, const GAObject& parms);
    void Prepend(const GAObject& name, const GAObject& parms);
    // Writes the entries: none, one name (with its parameters when it has some), or two arrays;
    // a DecodeParms array is written only when some filter has parameters.
    void Write(const GADict& dict) const;

    // A new direct dictionary of the source's document with the same entries: indirect values
    // are referred to, direct ones copied with the indirect objects below them referred to.
    static GADict ShallowCopy(const GADict& source);

private:
    GTable<GAObject> mNames;
    GTable<GAObject> mParms;
};
