// Opens a document from the input bytes, gathers its save table as a linearized save does and
// places every object into the sections of a linearized file. Hostile page trees (loops, pages
// listed twice, nodes of the wrong kind), thumbnails, file specifications and catalog entries
// may only end in the layer's exceptions: never a crash, a hang or unbounded memory. A placement
// that completes must place every written record exactly once.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GALinearizer.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>

namespace {

void CheckEveryRecordPlacedOnce(GASaveInfoTable& table, const GALinearizer& linearizer) {
    int32_t written = 0;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        if (it.GetInfo().mMerged)
            continue;
        ++written;
        const int32_t section = it.GetInfo().mSection;
        Check(section == 4 || (section >= 6 && section <= 9));
    }
    int32_t placed = 0;
    for (int32_t s = 0; s < GALinearizer::kSectionCount; ++s)
        placed += linearizer.GetSection(s).GetCount();
    Check(placed == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-linearize");
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& factory) {
        const GADoc doc = factory.OpenDocument(path, GBuffer(), false);
        GANativeObjectFactory* objects =
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
        GASaveInfoTable table;
        objects->GatherSaveInfo(table, false, false, true, 0);
        GALinearizer linearizer(objects, doc);
        linearizer.PlaceObjects(table, 0);
        CheckEveryRecordPlacedOnce(table, linearizer);
    });
    return 0;
}
