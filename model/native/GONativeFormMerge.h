#pragma once

#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADoc.h"

#include <vector>

class GAArray;
class GADict;
class GName;

// Joins the interactive form (/AcroForm) of a document whose pages were imported into the
// target's: a target without a form gets a copy of the source's; otherwise keys the target
// lacks are copied and the source's /CO and /Fields are merged by partial name: a source field
// whose /T equals a target field's puts both under a new parent that takes /T, /FT and /AA,
// and a source field that matches none is appended.
//
// Field trees come from files: a field listed in its own /Kids, or listed twice among one new
// parent's kids, ends with GAExWrongObjectType; a source field listed twice in one array is
// merged once. Copies go through the import's clone strategy, so widgets already copied with
// their pages are shared with the merged fields.
class GONativeFormMerge {
public:
    GONativeFormMerge(const GADoc& target, GACloneStrategy& strategy);
    GONativeFormMerge(const GONativeFormMerge&) = delete;
    GONativeFormMerge& operator=(const GONativeFormMerge&) = delete;

    void Merge(const GADoc& source);

private:
    void MergeFields(const GAArray& destination, const GAArray& source,
                     std::vector<GAObject>& added);
    void FinishFields(const GAArray& destination, const std::vector<GAObject>& added);
    GADict NewParent(const GADict& field, const GADict& copy);
    GAObject CopyIn(const GAObject& value);

    GADoc mTarget;
    GACloneStrategy& mStrategy;
    // Target field -> the new parent that takes its place.
    GACopyMap mReplacements;
    std::vector<GAObject> mAddedCO;
    std::vector<GAObject> mAddedFields;
};
