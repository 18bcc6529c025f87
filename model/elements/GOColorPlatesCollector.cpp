/*
 * Gathers colorant names from painted objects into one list that the caller owns. A Visit method
 * fills a fresh local list through CollectColorantNames and passes it to AppendAll, which alone
 * writes to the shared list. Visits therefore add to what the list already holds, and nothing here
 * clears it.
 */
#include "model/elements/GOColorPlatesCollector.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"

GOColorPlatesCollector::GOColorPlatesCollector(GOColorantNameList& list) : mList(list) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
}

GOColorPlatesCollector::~GOColorPlatesCollector() = default;

void GOColorPlatesCollector::AppendAll(const GOColorantNameList& found) {
    for (int32_t i = 0; i < found.GetCount(); ++i)
        AppendColorantUniquely(mList, found[i]);
}

void GOColorPlatesCollector::VisitPath(GOPath* path) {
    GOColorantNameList found;
    // Fill and stroke are tested apart: a path that does neither leaves found empty and adds
    // nothing, whatever colours it carries.
    if (path->IsFilled())
        CollectColorantNames(path->GetFillColor(), found, false);
    if (path->IsStroked())
        CollectColorantNames(path->GetStrokeColor(), found, false);
    AppendAll(found);
}

void GOColorPlatesCollector::VisitText(GOText* text) {
    GOColorantNameList found;
    if (text->IsTextFilled())
        CollectColorantNames(text->GetFillColor(), found, false);
    if (text->IsTextStroked())
        CollectColorantNames(text->GetStrokeColor(), found, false);
    AppendAll(found);
}

void GOColorPlatesCollector::VisitImage(GOImage* image) {
    GOColorantNameList found;
    // The cast picks the overload that VisitInlineImage uses too, so both kinds of image are
    // examined by the same code.
    CollectColorantNames(static_cast<GOImageInterface&>(*image), found, false);
    AppendAll(found);
}

void GOColorPlatesCollector::VisitInlineImage(GOInlineImage* inlineImage) {
    GOColorantNameList found;
    CollectColorantNames(static_cast<GOImageInterface&>(*inlineImage), found, false);
    AppendAll(found);
}

void GOColorPlatesCollector::VisitShading(GOShading* shading) {
    GOColorantNameList found;
    if (GOShadingResource* resource = shading->GetShadingResource())
        CollectColorantNames(*resource, found, false, false, false);
    AppendAll(found);
}
