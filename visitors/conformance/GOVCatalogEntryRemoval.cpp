/*
 * Drops one entry from a dictionary found under the catalog, checking each level on the way down
 * before the single change at the end.
 */
#include "visitors/conformance/GOVCatalogEntryRemoval.h"

#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"

namespace catalogentryremoval {

bool RemoveFromCatalogDictionary(GODocument* document, const char* dictionaryKey,
                                 const char* entryKey) {
    if (!document)
        return false;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return false;
    const GAObject dictionary = root.Get(GName(dictionaryKey));
    // HasKey is asked only of a real dictionary, and true is returned only when the entry was
    // there to remove.
    if (dictionary.GetType() != GAObjectImp::kDict || !GADict(dictionary).HasKey(GName(entryKey)))
        return false;
    GADict(dictionary).Remove(GName(entryKey));
    return true;
}

} // namespace catalogentryremoval
