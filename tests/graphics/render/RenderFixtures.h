#pragma once

// Pages written by make_render_fixtures.py, the gatherer the rendered images of this suite use
// for their inks (the visitor library's own comes later in the build), and small helpers that
// render a page into bytes.

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/render/GprModule.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "model/GODefaultExHandler.h"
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
#include "pdf/objects/GAObject.h"
#include "tests/model/PikepdfFixtures.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace renderfixtures {

// The Separation and DeviceN spaces named in the page's own /Resources /ColorSpace, in
// dictionary order: enough for the fixture pages, which paint with the spaces they name.
inline void GatherResourceSpaces(GOPage* page, GOForm*,
                                 GTable<GSharedObject<GOColorSpaceResource>>& spaces) {
    if (!page)
        return;
    const GADict& pageDict = page->GetPageDict();
    if (!pageDict.HasKey(GName("Resources")))
        return;
    const GADict resources = pageDict.GetDict(GName("Resources"));
    if (!resources.HasKey(GName("ColorSpace")))
        return;
    GADictIterator it(resources.GetDict(GName("ColorSpace")));
    GAObject value;
    while (it.NextValue(value)) {
        GOColorSpaceResource* space =
            GOObjectFactory::Instance()->GetColorSpaceResource(value, true);
        if (space && (space->GetType() == GOColorSpaceResource::kSeparation ||
                      space->GetType() == GOColorSpaceResource::kDeviceN))
            spaces.Append(GSharedObject<GOColorSpaceResource>(space));
    }
}

// Installs the gatherer for the test's time.
class GathererScope {
public:
    GathererScope() : mPrevious(GprGetSpaceGatherer()) {
        GprSetSpaceGatherer(&GatherResourceSpaces);
    }
    ~GathererScope() { GprSetSpaceGatherer(mPrevious); }
    GathererScope(const GathererScope&) = delete;
    GathererScope& operator=(const GathererScope&) = delete;

private:
    GprSpaceGatherer mPrevious;
};

// Selects every content object of a page, inside forms too: the top blender of a page paints
// only the selected objects.
class SelectEverything : public GOVDefault {
public:
    SelectEverything() { mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7)); }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitContentObject(GOContentObject* object) override {
        if (!object->IsSelected())
            object->PushSelection(true);
        GOVDefault::VisitContentObject(object);
    }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

inline void SelectAll(GOPage& page) {
    SelectEverything visitor;
    page.Process(visitor);
}

inline GOColorSpec WhiteRGB() {
    GOColorSpaceResource* rgb = GOObjectFactory::Instance()->GetDeviceRGBSpace();
    return GOColorSpec(rgb, std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
}

inline GOColorSpec PaperCMYK() {
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    return GOColorSpec(cmyk, std::make_unique<GOColorNValue>(4));
}

inline GRectBase<double> MediaBoxOf(GOPage& page) {
    return page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
}

// Every byte of a stream, read in pieces of the given size. With the number of bytes the stream
// holds (a render's pixels times its channels) they go into one block of memory of that size
// instead of blocks that double, each fresh memory to fault in under the sanitizers.
inline std::vector<uint8_t> ReadAll(GInStream& stream, int32_t piece, size_t expected = 0) {
    std::vector<uint8_t> bytes;
    bytes.reserve(expected);
    GBuffer buffer;
    // Each piece as one block: an element-wise copy from char to uint8_t is a loop over
    // megabytes in unoptimised test code (and a resize would first clear what is copied over).
    while (stream.Read(buffer, piece) > 0) {
        const uint8_t* const from = reinterpret_cast<const uint8_t*>(buffer.Data());
        bytes.insert(bytes.end(), from, from + buffer.Length());
    }
    return bytes;
}

} // namespace renderfixtures
