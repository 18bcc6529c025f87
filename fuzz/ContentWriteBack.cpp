// Reads the input as a page content, writes what was read back with the content generator and
// reads the written bytes again: the second read must succeed and give the same objects (kinds,
// sub-path counts and paint flags; for texts their codes, rendering mode and grouping into text
// objects; marked-content nesting and the kind of clip each element is painted under) as the
// first. The resources hold a Type 1 font and a property list. Contents the reader refuses, and
// those holding objects the generator does not write yet, are fine answers.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentGenerator.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOMarkedContentState.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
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

// A font F1 and a property list MC0, made anew for every input.
GADict WriteBackResources(const GADoc& doc) {
    constexpr uint32_t direct = GAObjectImp::kCreateDirect;
    GADict font(doc, direct);
    font.Put(GName("Type"), GAName(doc, GBuffer("Font"), direct));
    font.Put(GName("Subtype"), GAName(doc, GBuffer("Type1"), direct));
    font.Put(GName("BaseFont"), GAName(doc, GBuffer("Helvetica"), direct));
    GADict fonts(doc, direct);
    fonts.Put(GName("F1"), font);
    GADict list(doc, direct);
    list.Put(GName("MCID"), GAName(doc, GBuffer("X"), direct));
    GADict properties(doc, direct);
    properties.Put(GName("MC0"), list);
    GADict resources(doc, direct);
    resources.Put(GName("Font"), fonts);
    resources.Put(GName("Properties"), properties);
    return resources;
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
    // Text objects counted in order: the grouping, not the numbers, must survive. Objects other
    // than texts and marks between texts of one text object (read from malformed content, a
    // path inside "BT" ... "ET") end it, and so does another clip, as on writing.
    int32_t textObjects = 0;
    int32_t lastNumber = 0;
    const GOClippingObject* lastClip = nullptr;
    bool between = false;
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        GOContentObject* object = content.GetAt(i);
        std::vector<int32_t> kinds;
        object->GetKindSet().GetKinds(kinds);
        print += std::to_string(kinds.back());
        const GSharedObject<GOMarkedContentState> marked = object->GetMarkedContentState();
        if (!marked.IsNull())
            for (int32_t k = 0; k < marked->GetLevels().GetCount(); ++k)
                print += "m" + std::string(marked->GetLevels()[k]->GetTag().Data(),
                                           size_t(marked->GetLevels()[k]->GetTag().Length()));
        if (auto* element = dynamic_cast<GOElement*>(object))
            if (GOClippingObject* clip = element->GetClipState()) {
                std::vector<int32_t> clipKinds;
                clip->GetKindSet().GetKinds(clipKinds);
                print += "c" + std::to_string(clipKinds.back());
            }
        if (auto* text = dynamic_cast<GOText*>(object)) {
            const int32_t number = text->GetTextObjectNumber();
            if (number == 0 || number != lastNumber || between || text->GetClipState() != lastClip)
                ++textObjects;
            lastNumber = number;
            lastClip = text->GetClipState();
            between = false;
            GBuffer codes;
            text->GetAllCodes(codes);
            print += "t" + std::to_string(textObjects) + "r" +
                     std::to_string(int(text->IsTextFilled()) + 2 * int(text->IsTextStroked())) +
                     "(" + std::string(codes.Data(), size_t(codes.Length())) + ")";
        }
        if (auto* path = dynamic_cast<GOPath*>(object))
            print += "p" + std::to_string(path->GetSubPathCount()) +
                     (path->IsStroked() ? "s" : "") +
                     std::to_string(path->IsFilled() ? path->GetFillRule() : 0);
        if (dynamic_cast<GOText*>(object) == nullptr && dynamic_cast<GOMark*>(object) == nullptr)
            between = true;
        print += ",";
    }
    return print;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000)
        return 0;
    const GADoc& doc = WriteBackDocument();
    GOResourceManager resources(WriteBackResources(doc));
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
        // Objects the generator refuses.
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
