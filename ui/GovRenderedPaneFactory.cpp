/*
 * Keeps the one installed factory in a file-level pointer, which SetFactory owns and replaces.
 */
#include "ui/GovRenderedPaneFactory.h"

namespace {

GovRenderedPaneFactory* gInstalledFactory = nullptr;

} // namespace

GovRenderedPaneFactory::~GovRenderedPaneFactory() = default;

void GovRenderedPaneFactory::SetFactory(GovRenderedPaneFactory* factory) {
    // Without this, installing the current factory again would delete it.
    if (factory == gInstalledFactory)
        return;
    GovRenderedPaneFactory* old = gInstalledFactory;
    // Replaced before the delete, so GetNilFactory never returns the dying factory.
    gInstalledFactory = factory;
    delete old;
}

GovRenderedPaneFactory* GovRenderedPaneFactory::GetNilFactory() {
    return gInstalledFactory;
}
