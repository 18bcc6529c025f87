/*
 * Creates a layer of the given name if the document has none, and selects layers of that name only
 * if it did so. VisitDocument sets mCreated, SelectOCGroup reads it, and FinishRun clears it for
 * the next run.
 */
#include "visitors/structure/GOVEnsureLayerExistsAndIsSelected.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"

// An unreadable name counts as no match, so one damaged layer does not end the search.
bool GOVLayerHasName(const GOOCGroup& group, const GString& name) {
    try {
        return group.GetName() == name;
    } catch (const GException&) {
        return false;
    }
}

GOVEnsureLayerExistsAndIsSelected::GOVEnsureLayerExistsAndIsSelected(const GString& layerName)
    : mLayerName(layerName), mCreated(false) {}

// The copy starts with mCreated false, so a clone selects nothing on account of a layer its source
// created.
GOVEnsureLayerExistsAndIsSelected::GOVEnsureLayerExistsAndIsSelected(
    const GOVEnsureLayerExistsAndIsSelected& other)
    : GOVDefaultSelect(other), mLayerName(other.mLayerName), mCreated(false) {}

GOVEnsureLayerExistsAndIsSelected::~GOVEnsureLayerExistsAndIsSelected() = default;

GOVisitorBase* GOVEnsureLayerExistsAndIsSelected::Clone() const {
    return new GOVEnsureLayerExistsAndIsSelected(*this);
}

// The layer name is not part of the record; it comes from the constructor or from the copied
// visitor.
void GOVEnsureLayerExistsAndIsSelected::WriteSettings(const GOTaggedRecord&) const {}

bool GOVEnsureLayerExistsAndIsSelected::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVEnsureLayerExistsAndIsSelected::FinishRun() {
    mCreated = false;
    GOVDefaultSelect::FinishRun();
}

void GOVEnsureLayerExistsAndIsSelected::VisitDocument(GODocument* document) {
    if (document != nullptr) {
        if (GOOCProperties* properties = document->LoadOptionalContent(true)) {
            GTable<GOOCGroup*> groups;
            properties->GetOCGroups(groups);
            bool found = false;
            for (int32_t i = 0; i < groups.GetCount() && !found; ++i)
                found = groups[i] != nullptr && GOVLayerHasName(*groups[i], mLayerName);
            if (!found) {
                properties->CreateGroup(mLayerName, true);
                mCreated = true;
            }
        }
    }
    // Runs in every case, also for a null document or one that gives no optional-content
    // properties.
    GOVDefaultSelect::VisitDocument(document);
}

bool GOVEnsureLayerExistsAndIsSelected::SelectOCGroup(GOOCGroup* group) {
    return mCreated && group != nullptr && GOVLayerHasName(*group, mLayerName);
}
