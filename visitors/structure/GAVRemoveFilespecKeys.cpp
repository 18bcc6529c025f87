#include "visitors/structure/GAVRemoveFilespecKeys.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "visitors/structure/GAVFileSpecHelpers.h"

GAVRemoveFilespecKeys::GAVRemoveFilespecKeys(GTable<GString>& keys) : mKeys(keys) {}

GAVRemoveFilespecKeys::~GAVRemoveFilespecKeys() = default;

void GAVRemoveFilespecKeys::VisitDict(const GADict& dict) {
    if (!IsFileSpecDict(dict))
        return;
    for (const char* key : {"EP", "AFRelationship", "Thumb"}) {
        if (!dict.HasKey(GName(key)))
            continue;
        dict.Remove(GName(key));
        if (mKeys.IndexOf(GString(key)) < 0)
            mKeys.Append(GString(key));
    }
}
