// Opens a document from the input bytes and reads every image XObject in an Indexed colour space
// through the de-indexer: to the end in uneven chunks (never more bytes than asked), rewound and
// read again, and through a clone taken after the first read. Hostile sizes, depths, Decode
// arrays, hival values and palettes may only end in the object layer's or the model's
// exceptions: never a crash, an out-of-bounds read, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOImage.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImageResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/services/GOImageDeIndexer.h"

#include <cstdint>
#include <memory>

namespace {

constexpr uint32_t kMaxObjects = 64;
// The most bytes taken from one de-indexer: the decode limit lets through at most a megabyte of
// samples, which gives up to that many pixels of a handful of components.
constexpr int64_t kMaxDeIndexedBytes = int64_t(64) << 20;

GOObjectFactory& Factory() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
    return *GOObjectFactory::Instance();
}

int64_t DrainDeIndexer(GInStream& stream, GBuffer* first) {
    GBuffer part;
    int64_t total = 0;
    int32_t chunk = 1;
    while (total < kMaxDeIndexedBytes) {
        const int32_t got = stream.Read(part, chunk);
        if (got <= 0) {
            Check(got == -1 && part.IsEmpty());
            break;
        }
        Check(got <= chunk && got == part.Length());
        if (first && first->Length() < 4096)
            first->Append(part.Data(), part.Length());
        total += got;
        chunk = chunk * 3 % 65521 + 1;
    }
    return total;
}

void RunImage(GOImageResource& resource) {
    GOImage image(&resource);
    GOImageDeIndexer deIndexer(image);
    GBuffer part;
    const int32_t opening = deIndexer.Read(part, 5);
    std::unique_ptr<GInStream> clone(deIndexer.Clone());
    GBuffer firstBytes;
    const int64_t rest = DrainDeIndexer(deIndexer, &firstBytes);
    if (clone) {
        GBuffer cloneBytes;
        Check(DrainDeIndexer(*clone, &cloneBytes) == rest);
        Check(cloneBytes == firstBytes);
    }
    deIndexer.Rewind();
    Check(DrainDeIndexer(deIndexer, nullptr) == rest + (opening > 0 ? opening : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-deindexer");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        for (uint32_t number = 1; number <= kMaxObjects; ++number) {
            try {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                if (auto* image =
                        dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object)))
                    RunImage(*image);
            } catch (const GException&) {
                // A clear refusal is a fine answer.
            }
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
    });
    return 0;
}
