#pragma once

class GOObject;
template <class K>
class GSet;

// The selection routines the layer visitors share. The set holds optional-content groups (the
// layers), as CollectSelectedObject gathers them.

// Adds the object to the set when it is selected; says whether it was.
bool CollectSelectedObject(GSet<GOObject*>& set, GOObject* object);
// Whether the optional content the object itself carries (its "OC" sequences, the /OC entry of
// its XObject) refers to a group of the set.
bool HasOwnOptionalContentIn(const GSet<GOObject*>& set, GOObject* object);
// Whether any optional content that applies to the object where the walk is (the enclosing
// annotation's and forms', and its own) refers to a group of the set; false when the current
// document's optional content does not load.
bool HasOptionalContentIn(const GSet<GOObject*>& set, GOObject* object);
