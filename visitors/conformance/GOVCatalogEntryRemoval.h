#pragma once

class GODocument;

// Removing one entry from a dictionary the document catalog holds directly (such as /Names or
// /ViewerPreferences), for the change visitors that drop a single catalog feature.
namespace catalogentryremoval {

// Removes `entryKey` from the catalog's dictionary `dictionaryKey`. False, touching nothing, for
// a null document, a catalog that is missing, a value there that is not a dictionary, or a
// dictionary without the entry.
bool RemoveFromCatalogDictionary(GODocument* document, const char* dictionaryKey,
                                 const char* entryKey);

} // namespace catalogentryremoval
