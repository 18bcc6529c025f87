// Opens the input bytes as a document and renders its first two pages, every object selected,
// at 64 x 64 pixels into RGB over white and into CMYK over paper, with anti-aliasing on and
// off, reading every colour and alpha byte back. Hostile pages (forms and cells that paint
// themselves, patterns of tiny steps, masks without groups, huge matrices, broken streams) may
// only end in a GException (the rasteriser's 16002 among them), never a crash, a hang or
// unbounded memory; every context the rendering entered is left again.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/PageFuzzSupport.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "model/GOContextStack.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t kMaxPages = 2;
constexpr int32_t kSize = 64;

class AbsorbingHandler : public GODefaultExHandler {
public:
    void HandleException() override {}
};

// Selects every content object, inside forms too: the page's blender paints only those.
class SelectAllVisitor : public GOVDefault {
public:
    SelectAllVisitor() { mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitContentObject(GOContentObject* object) override {
        if (!object->IsSelected())
            object->PushSelection(true);
    }

private:
    GOProcessingStrategyDefault mStrategy;
    AbsorbingHandler mHandler;
};

// The Separation and DeviceN spaces of the page's own resources: spot inks for the raster
// without the visitor library's gatherer, which sits in a later layer.
void GatherPageSpaces(GOPage* page, GOForm*, GTable<GSharedObject<GOColorSpaceResource>>& spaces) {
    if (!page)
        return;
    const GADict& dict = page->GetPageDict();
    if (!dict.HasKey(GName("Resources")))
        return;
    const GADict resources = dict.GetDict(GName("Resources"));
    if (!resources.HasKey(GName("ColorSpace")))
        return;
    GADictIterator it(resources.GetDict(GName("ColorSpace")));
    GAObject value;
    for (int32_t n = 0; n < 8 && it.NextValue(value); ++n) {
        GOColorSpaceResource* space =
            GOObjectFactory::Instance()->GetColorSpaceResource(value, true);
        if (space && (space->GetType() == GOColorSpaceResource::kSeparation ||
                      space->GetType() == GOColorSpaceResource::kDeviceN))
            spaces.Append(GSharedObject<GOColorSpaceResource>(space));
    }
}

bool StartRendering() {
    // The colour settings find the program's default profiles in the resource folder.
    Check(setenv("QZV_FOLDER_23", QZV_ICC_FOLDER, 1) == 0);
    if (!GOLibraryStartup() || !GprStartup())
        return false;
    GCICCProfileCache::CreateInstance();
    GOICC2GCICCSpaceMap::Startup();
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    GprSetSpaceGatherer(&GatherPageSpaces);
    return true;
}

void RenderVariant(GOPage& page, bool cmyk, int32_t antiAliasing) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GOColorSpec background =
        cmyk ? GOColorSpec(factory->GetDeviceCMYKSpace(), std::make_unique<GOColorNValue>(4))
             : GOColorSpec(factory->GetDeviceRGBSpace(),
                           std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(&page, page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace),
                           GprResolutionSettings(kSize, kSize), background, antiAliasing, nullptr,
                           none);
    Check(image.GetWidth() == kSize && image.GetHeight() == kSize);
    GprRenderedImageColorStream colours(&image, GprRenderedImageColorStream::kAllChannels, -1);
    const int32_t perPixel = colours.GetBytesPerPixel();
    int64_t total = 0;
    GBuffer buffer;
    for (int32_t n; (n = colours.Read(buffer, kSize * perPixel + 3)) > 0;)
        total += n;
    Check(total == int64_t(kSize) * kSize * perPixel);
    GprRenderedImageAlphaStream alpha(&image, GprRenderedImageAlphaStream::kAlpha);
    total = 0;
    for (int32_t n; (n = alpha.Read(buffer, 1000)) > 0;)
        total += n;
    Check(total == int64_t(kSize) * kSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-renderpage");
    static const bool started = StartRendering();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const int32_t count = std::min(doc.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i) {
            TryStep([&] {
                const GSharedObject<GOPage> page = doc.GetPage(i);
                SelectAllVisitor select;
                TryStep([&] { page->Process(select); });
                CheckPageContextsLeft();
                for (const bool cmyk : {false, true}) {
                    for (const int32_t antiAliasing : {1, 0}) {
                        TryStep([&] { RenderVariant(*page, cmyk, antiAliasing); });
                        CheckPageContextsLeft();
                    }
                }
            });
        }
    });
    CheckPageContextsLeft();
    return 0;
}
