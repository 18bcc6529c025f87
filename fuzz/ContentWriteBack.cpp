// Reads the input as a page content, writes what was read back with the content generator and
// reads the written bytes again: the second read must succeed and give the same objects (kinds,
// sub-path counts and paint flags) as the first. Contents the reader refuses, and those holding
// objects the generator does not write yet, are fine answers.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageContent.h"
#include "model/GOPath.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOUnknownObject.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const GADoc& WriteBackDocument() {
    static const GADoc doc = [] {
        UseOwnScratchFolder();
        Check(GOLibraryStartup());
        return GADocFactory::GetDefault()->NewDocument();
    }();
    return doc;
}

// Reads the bytes into the content; false when the reader refuses them.
bool ReadContent(const GBuffer& bytes, GOResourceManager& resources, GOContent& content) {
    GTable<GAObject> streams;
    streams.Append(CreateStreamFromBuffer(WriteBackDocument(), bytes));
    try {
        GOContentParser parser;
        parser.Parse(streams, resources, content);
    } catch (const GException&) {
        return false;
    }
    return content.IsComplete();
}

std::string Fingerprint(const GOContent& content) {
    std::string print;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        GOContentObject* object = content.GetAt(i);
        std::vector<int32_t> kinds;
        object->GetKindSet().GetKinds(kinds);
        print += std::to_string(kinds.back());
        if (auto* path = dynamic_cast<GOPath*>(object))
            print += "p" + std::to_string(path->GetSubPathCount()) +
                     (path->IsStroked() ? "s" : "") +
                     std::to_string(path->IsFilled() ? path->GetFillRule() : 0);
        print += ",";
    }
    return print;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000)
        return 0;
    const GADoc& doc = WriteBackDocument();
    GOResourceManager resources(doc);
    GOPageContent first(nullptr);
    if (!ReadContent(GBuffer(reinterpret_cast<const char*>(data), int32_t(size)), resources, first))
        return 0;
    GBuffer written;
    try {
        GOContentGenerator generator(&resources);
        first.Process(generator);
        std::unique_ptr<GInStream> stream = generator.TakeStream();
        GBuffer piece;
        while (stream->Read(piece, 65536) > 0)
            written += piece;
    } catch (const GException&) {
        // Texts and the other objects the generator refuses.
        return 0;
    }
    GOPageContent second(nullptr);
    const bool readAgain = ReadContent(written, resources, second);
    if (!readAgain)
        std::fprintf(stderr, "written:\n%.*s\n", int(written.Length()), written.Data());
    Check(readAgain);
    // Paths without sub-paths and unknown operators are left out on writing.
    std::string before;
    for (int32_t i = 0; i < first.GetCount(); ++i) {
        auto* path = dynamic_cast<GOPath*>(first.GetAt(i));
        if ((path != nullptr && path->GetSubPathCount() == 0) ||
            dynamic_cast<GOUnknownObject*>(first.GetAt(i)) != nullptr)
            first.DeleteAt(i--);
    }
    before = Fingerprint(first);
    const std::string after = Fingerprint(second);
    if (before != after)
        std::fprintf(stderr, "written:\n%.*s\nobjects %s and %s\n", int(written.Length()),
                     written.Data(), before.c_str(), after.c_str());
    Check(before == after);
    return 0;
}
