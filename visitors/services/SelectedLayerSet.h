#pragma once

#include "core/containers/GSet.h"

#include <cstdint>

class GOAnnotation;
class GOObject;
class GOOCGroup;

// The layers a selection chain chose before content is met: layers go in as they are visited
// selected, and content is tested against the memberships that govern it.
class SelectedLayerSet {
public:
    SelectedLayerSet();

    // Adds the layer when its top selection entry is set; true when it was added.
    bool AddIfSelected(GOOCGroup* group);
    bool Contains(GOOCGroup* group) const { return mGroups.Contains(group); }
    // Whether a membership governing the object where the walk is names one of the layers.
    bool IntersectsObject(GOObject* object) const;
    // Whether the annotation's own /OC membership names one of the layers.
    bool IntersectsAnnotation(GOAnnotation* annotation) const;
    int32_t GetCount() const { return mGroups.Count(); }
    void Clear();

private:
    GSet<GOOCGroup*> mGroups;
};
