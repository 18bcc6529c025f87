/*
 * Copies a nesting state level by level in the same order, reusing a source level where its copy
 * would be no different.
 */
#include "model/content/GOMarkedContentState.h"

#include "model/GOCloneStrategy.h"
#include "model/content/GOMarkedContentProperty.h"
#include "pdf/objects/GADoc.h"

GOMarkedContentState::~GOMarkedContentState() = default;

GSharedObject<GOMarkedContentState> GOMarkedContentState::Clone(GOCloneStrategy& strategy) const {
    GSharedObject<GOMarkedContentState> copy(new GOMarkedContentState);
    for (int32_t i = 0; i < mLevels.GetCount(); ++i) {
        const GOMarkedContentProperty& source = *mLevels[i];
        GSharedObject<GOMarkedContentProperty> level(new GOMarkedContentProperty(source, strategy));
        // Comparing with the finished copy shows whether the strategy kept the same resource or an
        // equivalent list; if so, the new record is dropped.
        if (source.HasProperties() &&
            source.GetPropertyList().GetDoc() == strategy.GetTargetDoc() && level->IsEqual(source))
            level = mLevels[i];
        copy->mLevels.Append(level);
    }
    return copy;
}
