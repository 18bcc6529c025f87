#pragma once

#include <cstdint>

class GADict;
class GAObject;
class GOXObject;

// What the associated-file check and fix share about where AF entries hang.
namespace associatedfilesteps {

// The elements of an AF array of the dictionary; 0 for none or an AF of another kind.
int32_t CountOfArray(const GADict& dict);
// The dictionary of the XMP metadata stream under Metadata; false when there is none.
bool MetadataDictOf(const GADict& dict, GADict& out);
// The stream dictionary of an XObject; false when it has none.
bool XObjectDictOf(GOXObject* xObject, GADict& out);

} // namespace associatedfilesteps
