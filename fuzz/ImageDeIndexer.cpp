// Opens a document from the input bytes and reads every image XObject in an Indexed colour space,
// and an inline image with the XObject's entries and decoded samples, through the de-indexer: to
// the end in uneven chunks (never more bytes than asked), rewound and read again, and through a
// clone taken after the first read. Hostile sizes, depths, Decode
// arrays, hival values and palettes may only end in the object layer's or the model's
// exceptions: never a crash, an out-of-bounds read, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAStream.h"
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

void RunDeIndexer(GOImageInterface& image) {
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

// The inline twin of an image XObject: its entries under the inline keys and its decoded samples
// (as many as the decode limit lets through) as the data, without filters.
void RunInlineTwin(const GADoc& doc, const GAStream& stream) {
    const GADict dict = stream.GetDict();
    const GAObject space = dict.Get(GName("ColorSpace"));
    if (!space.IsValid() || space.IsNull())
        return;
    GOInlineImage image(doc);
    const char* const kKeys[][2] = {
        {"W", "Width"},       {"H", "Height"}, {"BPC", "BitsPerComponent"},
        {"CS", "ColorSpace"}, {"D", "Decode"}, {"IM", "ImageMask"}};
    for (const auto& key : kKeys) {
        const GAObject value = dict.Get(GName(key[1]));
        if (value.IsValid() && !value.IsNull())
            image.GetDictionary().Put(GName(key[0]), value);
    }
    std::unique_ptr<GInStream> data(stream.OpenData(true));
    if (!data)
        return;
    image.ReadData(*data);
    RunDeIndexer(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-image-deindexer");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        for (uint32_t number = 1; number <= kMaxObjects; ++number) {
            try {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() != GAObjectImp::kStream)
                    continue;
                auto* resource =
                    dynamic_cast<GOImageResource*>(Factory().GetXObjectResource(object));
                if (!resource)
                    continue;
                GOImage image(resource);
                RunDeIndexer(image);
            } catch (const GException&) {
                // A clear refusal is a fine answer.
            }
            try {
                const GAObject object = doc.GetObject(number);
                if (object.GetType() == GAObjectImp::kStream)
                    RunInlineTwin(doc, GAStream(object));
            } catch (const GException&) {
            }
        }
        Factory().ForgetDocument(doc);
        Factory().PurgeUnusedResources();
        // The inline twins' objects belong to the document until it closes.
        doc.Close();
    });
    return 0;
}
