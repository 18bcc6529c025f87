#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

class GOContentObject;
class GOMarkedContentProperty;

// Object groups: page objects bound together by marked content tagged "TOLK:Group" whose
// property list holds the group's "GroupID" (a name). Marks nest, outermost first, so an object
// may sit in nested groups.

// From an old GroupID to the level that replaces marks with that id. One map serves one add or
// copy operation, so that every object of it that shared an old id gets the same new one.
using GroupIDMap = GDict<GBuffer, GSharedObject<GOMarkedContentProperty>>;

// The id of the object's innermost group mark that has one; marks without a "GroupID" name are
// passed over. False, and an empty id, when there is none.
bool GetObjectGroupID(const GOContentObject& object, GBuffer& groupID);

// Whether any level of the object's nesting is tagged "TOLK:Group".
bool IsInObjectGroup(const GOContentObject& object);

// Gives the object's group marks the ids the map holds for their old ids, making a new id (32
// hexadecimal digits of a new unique id) for an old id the map does not hold yet. A clipping
// group gives its members new ids instead of its own; an element's clip state is renewed with
// it, and a form's content object by object (a form met again inside its own content is not
// entered again). A nesting is stored back only when something changed.
void RenewObjectGroupIDs(GOContentObject& object, GroupIDMap& map);

// Removes every group mark from the object's nesting, innermost first; the nesting is stored
// back only when one was removed. A clipping group is left alone.
void RemoveObjectGroupMarks(GOContentObject& object);
