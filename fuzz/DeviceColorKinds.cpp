// Opens the input bytes as a model document and asks the colour-kind questions of the
// conformance visitors about it: the device-colour families of its first pages under all eight
// option sets, the profile facts of every colour its pages paint with, and the colour kind of
// every catalog and page output intent for the lookup statuses 0, 1, 2 and 18 and the version
// codes -1 to 11. Hostile spaces (special spaces whose alternates loop or are missing, Indexed
// chains, ICCBased spaces over broken profiles), patterns, grouped forms, annotations and
// output intents may only end in answers or in exceptions that are handled: never a crash, a
// hang or unbounded recursion. Every colour kind is one of the five codes.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportColorIterator.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kMaxKindPages = 4;

struct KindFuzzScope {
    GOContextStack::Token mToken;
    ~KindFuzzScope() { GOContextStack::Pop(mToken); }
};

template <class Step>
void TryKindStep(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void CheckIntentKinds(const GOOutputIntent* intent) {
    for (int32_t status : {0, 1, 2, 18}) {
        for (int32_t version = -1; version <= 11; ++version) {
            const int32_t kind = GOPDFXSupport::OutputIntentColorKind(intent, status, version);
            Check(kind >= GOPDFXSupport::kIntentKindUnknown &&
                  kind <= GOPDFXSupport::kIntentKindRGB);
            if (status == 1 || status == 2 || !intent)
                Check(kind == GOPDFXSupport::kIntentKindNone);
        }
    }
}

void ScanPage(GOPage& page) {
    for (int32_t set = 0; set < 8; ++set) {
        bool gray = true, rgb = true, cmyk = true, calibrated = true;
        TryKindStep([&] {
            GOPDFXSupport::FindDeviceColorSpaces(page, gray, rgb, cmyk, calibrated, (set & 1) != 0,
                                                 (set & 2) != 0, (set & 4) != 0);
        });
    }
}

// The facts of the profile of every colour the page paints with; a colour in any other space
// gives a record that is not valid.
void ProfileFactsOfPage(GOPage& page) {
    GOColorInfoReport report(GOColorInfoReport::kCollectValues);
    GOVGatherColorInfo gatherer(&report, true, true, true, true);
    TryKindStep([&] { page.Process(gatherer); });
    GOColorInfoReportColorIterator colors = report.BeginColors();
    GOColorSpec color;
    while (colors.Next(color)) {
        GOPDFXSupport::ICCProfileInfo facts;
        facts.SetFromColorSpec(color);
        if (color.GetColorSpace()->GetType() != GOColorSpaceResource::kICCBased)
            Check(!facts.valid);
    }
    report.EndIteration();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-devicecolorkinds");
    static const bool started = StartColourServices(true);
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        GADoc file = documents.OpenDocument(path, GBuffer(), true);
        {
            GODocument doc(file, false);
            const KindFuzzScope docScope{GOContextStack::SetCurrentDocument(&doc)};
            CheckIntentKinds(nullptr);
            GTable<GOOutputIntent*> intents;
            TryKindStep([&] { doc.GetOutputIntents(intents); });
            for (int32_t i = 0; i < intents.GetCount(); ++i)
                CheckIntentKinds(intents[i]);
            int32_t pages = 0;
            TryKindStep([&] { pages = std::min(doc.GetPageCount(), kMaxKindPages); });
            for (int32_t i = 0; i < pages; ++i) {
                TryKindStep([&] {
                    const GSharedObject<GOPage> page = doc.GetPage(i);
                    ScanPage(*page);
                    ProfileFactsOfPage(*page);
                    GTable<GOOutputIntent*> pageIntents;
                    page->GetOutputIntents(pageIntents);
                    for (int32_t k = 0; k < pageIntents.GetCount(); ++k)
                        CheckIntentKinds(pageIntents[k]);
                });
            }
        }
        // Closing tells the profile caches, which then let the document's streams go.
        file.Close();
    });
    Check(GOPDFXSupport::GetICCProfileInfoCache()->GetCount() == 0);
    return 0;
}
