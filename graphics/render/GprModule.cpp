#include "graphics/render/GprModule.h"

#include "graphics/render/GprSimpleException.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {
int32_t gRenderStartCount = 0;
GprSpaceGatherer gSpaceGatherer = nullptr;
} // namespace

bool GprStartup() {
    ++gRenderStartCount;
    return true;
}
void GprShutdown() {
    if (gRenderStartCount > 0)
        --gRenderStartCount;
}
int32_t GprGetStartCount() {
    return gRenderStartCount;
}
void GprRegisterMessages() {}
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
