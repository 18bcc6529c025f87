// Opens the input bytes as a model document and cuts the text of its pages (the first 8) into
// lines and paragraph blocks, handing out the records in reading order and the blank lines.
// Hostile texts (NaN and huge positions, zero font sizes, vertical and turned runs, broken
// ToUnicode maps, fonts without programs) may only end in the object layer's or the model's
// exceptions: never a crash, a hang or unbounded memory.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/PageFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/textedit/GtxTextLineBuilder.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxPages = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-textlines");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const int32_t count = std::min(doc.GetPageCount(), kMaxPages);
        for (int32_t i = 0; i < count; ++i) {
            for (int32_t mode : {0, 1}) {
                TryStep([&] {
                    const GSharedObject<GOPage> page = doc.GetPage(i);
                    GtxTextLineBuilder builder(*page, mode);
                    builder.Run();
                    GtxTextLineBuilder::RecordTable records;
                    builder.ExtractRecords(records);
                    builder.AddBlankLineRecords(records);
                    for (int32_t r = 0; r < records.GetCount(); ++r)
                        Check(records[r].Get() != nullptr);
                });
                CheckPageContextsLeft();
            }
        }
    });
    return 0;
}
