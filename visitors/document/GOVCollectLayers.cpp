/*
 * Gathers the layer memberships met during a walk into the caller's table, without repeats. The
 * two visit methods each fill a local list through GOOCMemberships and pass it on entry by entry
 * to Append. RunOnAllPages is a separate driver that takes any GOVisitor through a document.
 */
#include "visitors/document/GOVCollectLayers.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/native/GOOCGroupBase.h"
#include "visitors/services/GOOCMemberships.h"

namespace {
namespace collectlayers {

const int32_t kAnnotationKind = 50;

} // namespace collectlayers
} // namespace

GOVCollectLayers::GOVCollectLayers(GTable<GOOCGroupBase*>& out, GExceptionHandler& handler)
    : mHandler(handler), mOut(out) {
    mStrategy.AddKinds(GOObjectKindSet(collectlayers::kAnnotationKind) |
                       GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllContentObjects));
}

GOVCollectLayers::~GOVCollectLayers() = default;

void GOVCollectLayers::Append(GOOCGroupBase* membership) {
    // Memberships are compared by pointer and kept in order of first use: A, B, A leaves A, B.
    // Null entries are dropped.
    if (membership && mOut.IndexOf(membership) < 0)
        mOut.Append(membership);
}

void GOVCollectLayers::VisitAnnotation(GOAnnotation* annotation) {
    GOOCMemberships::List list;
    GOOCMemberships::AppendAnnotationOCMembership(annotation, list);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        Append(list[i]);
}

void GOVCollectLayers::VisitContentObject(GOContentObject* contentObject) {
    GOOCMemberships::List list;
    GOOCMemberships::CollectOCMemberships(contentObject, list);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        Append(list[i]);
}

void RunOnAllPages(GOVisitor& visitor, GODocument& document) {
    const int32_t count = document.GetPageCount();
    for (int32_t position = 0; position < count; ++position) {
        const GProgressSection section(0);
        // The position counts along the page order, the index names the page to fetch. A map of 2,
        // -1, 0 walks page 2 and then page 0.
        const int32_t index = document.MapPageIndex(position);
        if (index < 0)
            continue;
        // The shared reference holds the page for the length of its walk.
        const GSharedObject<GOPage> page = document.GetPage(index);
        if (page.Get())
            page->Process(visitor);
    }
}
