#include "graphics/render/GprModule.h"

#include "core/localization/GStringTable.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOLibraryStartup.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {

int32_t gRenderStartCount = 0;
GprSpaceGatherer gSpaceGatherer = nullptr;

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
    ++gRenderStartCount;
    return true;
}

void GprShutdown() {
    if (gRenderStartCount <= 0)
        return;
    if (--gRenderStartCount != 0)
        return;
    GprRaster::ReleaseKeptPlanes();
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
