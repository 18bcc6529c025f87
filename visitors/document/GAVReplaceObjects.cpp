#include "visitors/document/GAVReplaceObjects.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "visitors/document/GAVReplacementMap.h"

GAVReplaceObjects::GAVReplaceObjects(const GAVReplacementMap& map) : mMap(map) {}

GAVReplaceObjects::~GAVReplaceObjects() = default;

void GAVReplaceObjects::VisitDict(const GADict& dict) {
    if (mMap.IsEmpty())
        return;
    GTable<GName> keys;
    GTable<GAObject> replacements;
    {
        GADictIterator entries(dict);
        GName key;
        GAObject value;
        while (entries.Next(key, value)) {
            if (const GAObject* replacement = mMap.Find(value)) {
                keys.Append(key);
                replacements.Append(*replacement);
            }
        }
    }
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        dict.Put(keys[i], replacements[i]);
}

void GAVReplaceObjects::VisitArray(const GAArray& array) {
    if (mMap.IsEmpty())
        return;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        if (const GAObject* replacement = mMap.Find(array.Get(i)))
            array.Put(i, *replacement);
}
