// Reads the input as an inline image the way a content stream carries it: a dictionary, "ID",
// one white-space byte, and data in which every "EI" is a candidate end. The first byte decides
// whether the image belongs to a content with colour-space resources. The dictionary's entries
// become the image's (inline objects), every candidate is offered to AcceptData in order until
// one is taken, and then the colour space is read, the default-space visitor is run over the
// image, and the decoded data is read (bounded). Hostile bytes may only end in the object
// layer's or the model's exceptions: never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOContent.h"
#include "model/elements/GOContainer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOReplaceWithDefaultCS.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kMaxCandidates = 256;
constexpr int64_t kMaxDecodedRead = int64_t(4) << 20;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 22);
        return true;
    }();
    (void)started;
}

// A content of no particular kind, only there to own the image.
class FuzzContent : public GOContent {
public:
    explicit FuzzContent(GOContainer* container) : GOContent(container) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// A holder of a content whose resources name a few colour spaces.
class FuzzHolder : public GOContainer {
public:
    explicit FuzzHolder(const GAObject& resources) : mResources(resources), mContent(this) {}
    GOContent* GetContent() override { return &mContent; }
    GOResourceManager* GetResources() override { return &mResources; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    void Process(GOVisitor&) override {}

    GOResourceManager mResources;
    FuzzContent mContent;
};

GAObject Parse(const char* text) {
    const GBuffer bytes(text);
    GMemoryInStream input(bytes);
    return ParsePDFObject(input);
}

GAObject Resources(const GADoc& doc) {
    GAObject resources = Parse("<< /ColorSpace << /CS0 /DeviceRGB /CS1 [/Indexed /DeviceGray 1 "
                               "<00FF>] /CS2 [/CalRGB << /WhitePoint [0.95 1 1.09] >>] "
                               "/DefaultRGB [/CalRGB << /WhitePoint [0.95 1 1.09] >>] >> >>");
    resources.MoveToDoc(doc, false);
    return resources;
}

// The position of the first "ID" followed by a white-space byte, or -1.
int64_t FindDataStart(const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 2 < size; ++i)
        if (data[i] == 'I' && data[i + 1] == 'D' &&
            (data[i + 2] == ' ' || data[i + 2] == '\n' || data[i + 2] == '\r'))
            return int64_t(i);
    return -1;
}

void ReadImage(GOInlineImage& image, const GBuffer& data, GOResourceManager* resources) {
    int32_t candidates = 0;
    bool accepted = false;
    for (int32_t at = data.Find(GBuffer("EI")); at >= 0 && candidates < kMaxCandidates && !accepted;
         at = data.Find(GBuffer("EI"), at + 1), ++candidates)
        accepted = image.AcceptData(data.Mid(0, at));
    if (!accepted)
        accepted = image.AcceptData(data);
    Check(!accepted || image.GetEncodedLength() <= data.Length());

    try {
        if (GOColorSpaceResource* space = image.GetColorSpace())
            (void)space->GetType();
    } catch (const GException&) {
    }
    try {
        (void)image.GetDecodedSize();
        (void)image.GetImageKind();
        GTable<double> decode;
        (void)image.GetDecode(decode);
    } catch (const GException&) {
    }
    try {
        GOColorSpaceResource* rgb = resources ? resources->GetDefaultRGB() : nullptr;
        GOReplaceWithDefaultCS visitor(nullptr, rgb, nullptr, image.GetDictionary().GetDoc());
        image.Process(visitor);
    } catch (const GException&) {
    }
    try {
        const std::unique_ptr<GInStream> decoded = image.OpenDecodedData(false);
        GBuffer block;
        int64_t total = 0;
        for (int32_t got = decoded->Read(block, 65536); got > 0 && total < kMaxDecodedRead;
             got = decoded->Read(block, 65536))
            total += got;
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536)
        return 0;
    StartOnce();
    const bool owned = (data[0] & 1) != 0;
    const int64_t start = FindDataStart(data + 1, size - 1);
    if (start < 0)
        return 0;
    const GBuffer dictText(reinterpret_cast<const char*>(data + 1), int32_t(start));
    const size_t dataAt = 1 + size_t(start) + 3;
    const GBuffer bytes(reinterpret_cast<const char*>(data + dataAt), int32_t(size - dataAt));

    GAObject parsed;
    try {
        GMemoryInStream input(dictText);
        parsed = ParsePDFObject(input);
    } catch (const GException&) {
        return 0;
    }
    if (!parsed->AsDict())
        return 0;

    GADoc doc = GADocFactory::GetDefault()->NewDocument();
    try {
        auto image = std::make_unique<GOInlineImage>(doc);
        GADictIterator it{GADict(parsed)};
        GName key;
        while (it.NextKey(key)) {
            GAObject value = GADict(parsed).Get(key);
            value.MoveToDoc(doc, true);
            image->GetDictionary().Put(key, value);
        }
        if (owned) {
            FuzzHolder holder(Resources(doc));
            GOInlineImage* borrowed = image.get();
            holder.mContent.Append(std::move(image));
            ReadImage(*borrowed, bytes, &holder.mResources);
        } else {
            ReadImage(*image, bytes, nullptr);
        }
    } catch (const GException&) {
        // Refusing the dictionary is a fine answer.
    }
    doc.Close();
    return 0;
}
