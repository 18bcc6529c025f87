#pragma once

class GODocument;
class GOMark;
class GOOCGroup;
class GOOCGroupBase;
class GString;
template <typename T>
class GTable;

// The names of the layers of the empty marked-content sequence's own membership, each once and
// sorted; false (and nothing appended) when the mark is no empty sequence with a membership.
bool GOVEmptyLayerMarkNames(GOMark* mark, GODocument* document, GTable<GString>& names);

// Whether one of the memberships refers to the layer.
bool GOVMembershipsReferTo(const GTable<GOOCGroupBase*>& memberships, const GOOCGroup* group);
