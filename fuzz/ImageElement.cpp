// Opens a document from the input bytes and places every image XObject in an image element:
// its decoded samples (plain and in the grey view) are read to the end, its colour space and
// decode array asked for, and then it is given new samples of its own size through one Flate
// filter. Hostile bytes may only end in the object layer's or the model's exceptions: never a
// crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr uint32_t kMaxObjects = 64;
// New samples are made only for images this small: the data is the caller's and is read whole.
constexpr int64_t kMaxNewSamples = int64_t(1) << 16;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

void Ask(const std::function<void()>& question) {
    try {
        question();
    } catch (const GException&) {
    }
}

void ReadToEnd(GInStream& in) {
    GBuffer chunk;
    while (in.Read(chunk, GInStream::kCopyChunkSize) > 0) {
    }
}

void AskImage(GOImage& image) {
    for (const bool grey : {false, true})
        Ask([&] {
            std::unique_ptr<GInStream> data = image.OpenDecodedData(grey);
            if (data)
                ReadToEnd(*data);
        });
    Ask([&] { image.GetColorSpace(); });
    Ask([&] {
        GTable<double> decode;
        image.GetDecode(decode);
    });
    Ask([&] {
        const std::pair<int32_t, int32_t> size = image.GetSize();
        const int32_t bits = image.GetBitsPerComponent();
        const int32_t components = image.GetComponentCount();
        if (size.first <= 0 || size.second <= 0 || bits <= 0 || bits > 16 || components <= 0 ||
            components > 32)
            return;
        const int64_t length = image.GetDecodedSize();
        if (length > kMaxNewSamples)
            return;
        GBuffer samples;
        samples.SetLength(static_cast<int32_t>(length));
        GMemoryInStream in(samples);
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        image.SetData(in, filters, size, components, bits, false, true);
        Check(image.GetSize() == size);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-element");
    Factory();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number) {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                Ask([&] {
                    auto* resource =
                        dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object));
                    if (!resource)
                        return;
                    GOImage image(resource);
                    AskImage(image);
                });
            }
        } catch (const GException&) {
        }
        // The document goes; nothing of it may stay in the factory.
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
