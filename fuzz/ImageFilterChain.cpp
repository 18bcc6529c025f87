// Opens a document from the input bytes and runs its image XObjects through filter chains: an
// image source (with the image's colour-key ranges when it has them) drained by a sink to the
// end, read in uneven chunks, rewound and read again; and every Indexed colour space's palette
// through an inverting filter with FilterPalette. Hostile sizes, depths, Decode arrays, keys and
// palettes may only end in the object layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOImageFilterSource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageChainingFilter.h"
#include "model/resources/GOImageFilterSink.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/content/ResourceImageStandIn.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 64;
// The most bytes taken from one sink: enough to reach the end of any image the decode limit
// lets through, at one byte per sample or eight bytes per pixel.
constexpr int64_t kMaxSinkBytes = int64_t(64) << 20;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

void Try(const std::function<void()>& work) {
    try {
        work();
    } catch (const GException&) {
    }
}

class InvertingFilter : public GOImageChainingFilter {
public:
    InvertingFilter() : GOImageChainingFilter(nullptr) {}
    InvertingFilter(const InvertingFilter& other) = default;
    std::unique_ptr<GOImageFilter> Clone() override {
        return std::make_unique<InvertingFilter>(*this);
    }
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        if (!Upstream().ReadPixels(values, count))
            return false;
        for (int32_t i = 0; i < values.GetCount(); ++i)
            values[i] = 1.0 - values[i];
        return true;
    }
    bool LeavesSamplesUnchanged() override { return false; }
};

int64_t DrainSink(GInStream& sink) {
    GBuffer part;
    int64_t total = 0;
    int32_t chunk = 1;
    while (total < kMaxSinkBytes) {
        const int32_t got = sink.Read(part, chunk);
        if (got <= 0)
            break;
        Check(got <= chunk && got == part.Length());
        total += got;
        chunk = chunk * 3 % 65521 + 1;
    }
    return total;
}

void RunImage(GOImageResource& resource) {
    resourceimagestandin::ResourceImage image(resource);
    auto source = std::make_unique<GOImageFilterSource>(image, false);
    Try([&] {
        if (!resource.HasColorKeyValues())
            return;
        GTable<int32_t> ranges;
        resource.GetColorKeyMask(ranges);
        source->SetColorKeyMask(ranges);
    });
    GOImageFilterSink sink(std::move(source));
    std::unique_ptr<GInStream> clone(sink.Clone());
    const int64_t first = DrainSink(sink);
    sink.Rewind();
    Check(DrainSink(sink) == first);
    if (clone)
        Check(DrainSink(*clone) == first);
}

void RunPalette(GOIndexedSpace& space) {
    InvertingFilter filter;
    GOColorSpaceResource* result = space.FilterPalette(filter);
    if (auto* indexed = dynamic_cast<GOIndexedSpace*>(result))
        Check(indexed->GetHival() == space.GetHival());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-filters");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        for (uint32_t number = 1; number <= kMaxObjects; ++number) {
            Try([&] {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() == GAObjectImp::kStream) {
                    if (auto* image =
                            dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object)))
                        RunImage(*image);
                }
            });
            Try([&] {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kArray)
                    return;
                if (auto* indexed = dynamic_cast<GOIndexedSpace*>(
                        Factory().GetColorSpaceResource(object, false)))
                    RunPalette(*indexed);
            });
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
