/*
 * Creates the preview form in the scratch document and announces the holder's end to its
 * observers.
 */
#include "visitors/services/GORenderingContents.h"

#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/elements/GOForm.h"

namespace {

GODocument& RenderingContentsScratchDocument() {
    GODocument* scratch = GODocument::ScratchDocument();
    if (scratch == nullptr)
        throw GOSimpleException(GORenderingContents::kNoScratchDocument);
    return *scratch;
}

} // namespace

GORenderingContents::GORenderingContents()
    : mForm(std::make_unique<GOForm>(RenderingContentsScratchDocument(),
                                     GRectBase<double>(0, 0, 1, 1))) {}

GORenderingContents::~GORenderingContents() {
    // Sent while the form still exists. The derived object is already gone, so observers must not
    // call SetSize from here.
    Notify(kContentsDestroyed);
    mForm.reset();
}
