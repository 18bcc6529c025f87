// Opens the input bytes as a model document and walks its first pages (content, resources,
// annotations and their appearances) with the colour-information visitor in every set of its
// options, into a report of spaces only and one that keeps colours, then iterates each report.
// Hostile contents and resources (spaces that name each other, patterns and forms that paint
// themselves, broken annotation colours, Indexed chains) may only end in a report or in
// exceptions the visitor's handler takes: never a crash, a hang or unbounded recursion.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportColorIterator.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxGatherPages = 4;

struct GatherFuzzScope {
    GOContextStack::Token mToken;
    ~GatherFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryGatherStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void IterateReport(GOColorInfoReport& report) {
    GOColorInfoReportIterator spaces = report.BeginColorSpaces();
    GSharedObject<GOColorSpaceResource> space;
    int32_t count = 0;
    while (spaces.Next(space))
        ++count;
    report.EndIteration();
    Check(count == report.GetColorSpaceCount());
    GOColorInfoReportColorIterator colors = report.BeginColors();
    GOColorSpec color;
    while (colors.Next(color))
        Check(color.HasColorSpace());
    report.EndIteration();
    Check(report.GetIterationCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-gathercolorinfo");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const GatherFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
        int32_t pages = 0;
        TryGatherStep([&] { pages = std::min(doc.GetPageCount(), kMaxGatherPages); });
        for (int32_t mode = 0; mode <= 1; ++mode) {
            for (int32_t options = 0; options < 16; ++options) {
                GOColorInfoReport report(mode);
                GOVGatherColorInfo visitor(&report, (options & 1) != 0, (options & 2) != 0,
                                           (options & 4) != 0, (options & 8) != 0);
                bool walked = true;
                for (int32_t i = 0; i < pages; ++i) {
                    try {
                        doc.GetPage(i)->Process(visitor);
                    } catch (const GException&) {
                        walked = false;
                    }
                }
                // Every level entered was left again, unless a failure that the walk's handler
                // does not take (a damaged stream's decoder, for one) ended a page's walk.
                if (walked)
                    Check(visitor.GetDepth() == 0);
                IterateReport(report);
            }
        }
    });
    return 0;
}
