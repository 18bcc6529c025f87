// Loads objects of a file whose object stream comes from the input: N, First and the decoded
// data are the fuzzer's, as is whether the table lists the stream inside itself or its Length
// inside it. Every load must end with an object, null or an exception of the layer.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADocInlineImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class FuzzDoc : public GADocInlineImp {
public:
    explicit FuzzDoc(const std::string& path) : mFile(GPathName(path.c_str())), mXRef(&mFile, -1) {}
    ~FuzzDoc() override { mFactory.reset(); }
    GAObjectFactory* GetObjectFactory() override {
        return mFactory ? static_cast<GAObjectFactory*>(mFactory.get())
                        : GADocInlineImp::GetObjectFactory();
    }
    GAPDFFile* GetPDFFile() override { return &mFile; }

    GANativePDFFile mFile;
    GAXRefOriginal mXRef;
    std::unique_ptr<GANativeObjectFactory> mFactory;
};

std::string& ScratchFolder() {
    static std::string folder;
    return folder;
}

void RemoveScratch() {
    ::unlink((ScratchFolder() + "/input.pdf").c_str());
    ::rmdir(ScratchFolder().c_str());
}

// One file, rewritten for every input, in a private folder that goes when the process ends.
const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/qzv-objstm-XXXXXX";
        Check(::mkdtemp(&folder[0]) != nullptr);
        ScratchFolder() = folder;
        std::atexit(RemoveScratch);
        return folder + "/input.pdf";
    }();
    return path;
}

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 20);
        return true;
    }();
    (void)started;
}

void Touch(const GAObject& object) {
    if (object.GetType() == GAObjectImp::kArray) {
        const GAArray array(object);
        for (int32_t i = 0; i < array.GetCount() && i < 16; ++i)
            array.Get(i);
    } else if (object.GetType() == GAObjectImp::kStream) {
        GBuffer data;
        GAStream(object).GetData(data);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    StartOnce();
    if (size < 5)
        return 0;
    const uint8_t flags = data[0];
    const int32_t count = int16_t(uint16_t(data[1] << 8 | data[2]));
    const int32_t first = int16_t(uint16_t(data[3] << 8 | data[4]));
    const std::string body(reinterpret_cast<const char*>(data + 5), size - 5);
    const std::string length = (flags & 2) ? "3 0 R" : std::to_string(body.size());

    std::string text = "%PDF-1.5\n";
    const int64_t streamOffset = static_cast<int64_t>(text.size());
    text += "20 0 obj\n<< /Type /ObjStm /N " + std::to_string(count) + " /First " +
            std::to_string(first) + " /Length " + length + " >>\nstream\n" + body +
            "\nendstream\nendobj\n%%EOF\n";
    {
        FILE* out = std::fopen(ScratchPath().c_str(), "wb");
        Check(out != nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }

    FuzzDoc* doc = new FuzzDoc(ScratchPath());
    const GAObject hold = GAObject::Attach(doc);
    if (flags & 1)
        doc->mXRef.AddEntry(20, 0, 20, true, true, true);
    else
        doc->mXRef.AddEntry(20, 0, streamOffset, true, false, false);
    for (uint32_t number = 1; number <= 8; ++number)
        doc->mXRef.AddEntry(number, 0, (flags & 4) && number == 8 ? 1 : 20, true, true, true);
    doc->mFactory.reset(new GANativeObjectFactory(doc, &doc->mXRef));
    for (uint32_t number = 1; number <= 8; ++number) {
        try {
            Touch(doc->mFactory->GetObject(number, 0));
        } catch (const GException&) {
            // Broken object streams end in exceptions of the layer.
        }
    }
    // Whatever loaded must also leave the cache cleanly, and load again after that.
    doc->mFactory->TrimCache(true);
    doc->mFactory->ReleaseUnusedObjects();
    try {
        Touch(doc->mFactory->GetObject(1, 0));
    } catch (const GException&) {
    }
    return 0;
}
