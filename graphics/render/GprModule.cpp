#include "graphics/render/GprModule.h"

#include "core/localization/GStringTable.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"
#include "graphics/render/GprGlyphCoverageStore.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprShadingColorCache.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOColorSpaceResource.h"

#include <cstdlib>

namespace {

int32_t gRenderStartCount = 0;
GprSpaceGatherer gSpaceGatherer = nullptr;
bool gHeapThresholdsSet = false;
void* volatile gHeapThresholdBlock = nullptr;

// The heap raises its mapping and trim thresholds by itself each time it gives back a block it
// had mapped on its own (it stops mapping blocks of that size and keeps twice as much free at
// its top). The raster planes and the pool's large blocks are kept for the next use instead of
// given back, so a render may never give it the occasion: the coverage rows that renders make
// and free by the megabyte then went back to the system at the top of the heap after every
// object, to be faulted in again page by page for the next one. One mapped block of a
// megabyte, given back once per process, raises the thresholds as a freed plane used to; the
// heap goes on adapting them as before.
void RaiseHeapThresholds() {
    if (gHeapThresholdsSet)
        return;
    gHeapThresholdsSet = true;
    gHeapThresholdBlock = std::malloc(size_t(1) << 20);
    std::free(gHeapThresholdBlock);
    gHeapThresholdBlock = nullptr;
}

const GStringTableBuiltInEntry kRenderMessages[] = {
    {GprSimpleException::kMissingGlyphs, "Font has missing glyphs or font not found"},
    {GprSimpleException::kShadingParsing, "Shading parsing error"},
    {GprSimpleException::kPageTooComplex, "Page too complex to render"},
    {GprSimpleException::kNoSpaceGatherer,
     "The colour spaces of the page cannot be gathered: the visitor library is not started"},
};

} // namespace

bool GprStartup() {
    if (gRenderStartCount > 0) {
        ++gRenderStartCount;
        return true;
    }
    if (!GOLibraryStartup())
        return false;
    try {
        if (!GpgPathSupportInitialize()) {
            GOLibraryShutdown();
            return false;
        }
    } catch (...) {
        GOLibraryShutdown();
        throw;
    }
    GprRegisterMessages();
    RaiseHeapThresholds();
    ++gRenderStartCount;
    return true;
}

void GprShutdown() {
    if (gRenderStartCount <= 0)
        return;
    if (--gRenderStartCount != 0)
        return;
    GprRaster::ReleaseKeptPlanes();
    GprShadingColorCache::ReleaseKeptParameterTables();
    GprGlyphCoverageStore::ReleaseShared();
    GpgPathSupportTerminate();
    GOLibraryShutdown();
}

int32_t GprGetStartCount() {
    return gRenderStartCount;
}

void GprRegisterMessages() {
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kRenderMessages,
                        int32_t(sizeof kRenderMessages / sizeof kRenderMessages[0]), false);
}

void GprSetSpaceGatherer(GprSpaceGatherer gatherer) {
    gSpaceGatherer = gatherer;
}

GprSpaceGatherer GprGetSpaceGatherer() {
    return gSpaceGatherer;
}

void GprGatherSpaces(GOPage* page, GOForm* form,
                     GTable<GSharedObject<GOColorSpaceResource>>& spaces) {
    spaces.RemoveAll();
    if (!gSpaceGatherer)
        throw GprSimpleException(GprSimpleException::kNoSpaceGatherer);
    gSpaceGatherer(page, form, spaces);
}
