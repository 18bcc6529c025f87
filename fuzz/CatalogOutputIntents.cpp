// Opens the input bytes as a model document and reads every catalog and viewer property the
// model offers (layout, mode, full screen, viewer flags, binding, open action, page labels of
// every page, label ranges, requirements, optional content, document parts, PDF/VT), sets the
// open action from texts taken from the input and from the pages' labels, and reads and edits
// the output intents of the catalog and of the first pages whatever kind of value they hold.
// Hostile values may only end in the object layer's or the model's exceptions: never a crash,
// a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabel.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "model/native/GONumberTree.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Labels are read for this many pages at most; the open action looks at every page's label,
// so it runs only on documents this small.
constexpr int32_t kMaxCatalogPages = 64;
constexpr int32_t kMaxIntentPages = 4;

template <class Step>
void TryCatalog(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void ReadIntent(GOOutputIntent* intent) {
    if (intent == nullptr)
        return;
    GBuffer subtype;
    GString text;
    intent->GetSubtype(subtype);
    intent->GetOutputCondition(text);
    intent->GetOutputConditionIdentifier(text);
    intent->GetRegistryName(text);
    intent->GetInfo(text);
    GAObject object;
    intent->GetDestOutputProfile(object);
    intent->GetDestOutputProfileRef(object);
    std::optional<GADict> hints;
    intent->GetMixingHints(hints);
    GTable<GString> urls;
    intent->GetProfileURLs(urls);
    intent->HasDestOutputProfile();
    intent->HasDestOutputProfileRef();
    intent->HasMixingHints();
    intent->HasSpectralData();
}

void RunCatalogReads(GODocument& doc, int32_t pages) {
    TryCatalog([&] { doc.GetPageLayout(); });
    TryCatalog([&] { doc.GetPageMode(); });
    TryCatalog([&] { doc.IsFullScreen(); });
    for (int32_t flag = 0; flag < 6; ++flag)
        TryCatalog([&] { doc.GetViewerPreference(flag); });
    TryCatalog([&] { doc.GetPageDirection(); });
    TryCatalog([&] {
        GString label;
        int32_t kind = 0;
        double zoom = 0;
        doc.GetOpenAction(label, kind, zoom);
    });
    TryCatalog([&] { doc.HasPageLabels(); });
    for (int32_t i = 0; i < std::min(pages, kMaxCatalogPages); ++i) {
        TryCatalog([&] {
            GOPageLabel label(GOPageLabel::kDecimal, GString(), i + 1);
            doc.ReadPageLabels(i, label);
            if (std::abs(static_cast<int64_t>(label.GetNumber())) < 100000)
                label.GetText();
        });
    }
    TryCatalog([&] {
        const GAObject labels = doc.GetPDFDoc().GetRoot().Get("PageLabels");
        if (labels.GetType() != GAObjectImp::kDict)
            return;
        GONumberTree tree{GADict(labels)};
        for (int32_t index : {0, 3, 7, 2147483647}) {
            int32_t first = 0;
            int32_t last = 0;
            GODocument::FindPageLabelRange(tree, index, first, last);
        }
    });
    for (int32_t code = 0; code < 25; ++code)
        TryCatalog([&] { doc.HasRequirement(code); });
    TryCatalog([&] { doc.GetOptionalContent(); });
    TryCatalog([&] { doc.GetDPartTree(); });
    TryCatalog([&] { doc.IsPDFVT(); });
    TryCatalog([&] { doc.GetOutputIntentCount(); });
    TryCatalog([&] {
        GTable<GOOutputIntent*> intents;
        doc.GetOutputIntents(intents);
        for (int32_t i = 0; i < intents.GetCount(); ++i)
            ReadIntent(intents[i]);
    });
}

void RunCatalogWrites(GODocument& doc, int32_t pages, const std::string& text) {
    if (pages <= kMaxCatalogPages) {
        TryCatalog([&] { doc.SetOpenAction(GString(text.c_str()), 1, 150); });
        TryCatalog([&] { doc.SetOpenAction(GString("2"), 5, 0); });
        TryCatalog([&] {
            GOPageLabel label(GOPageLabel::kDecimal, GString(), pages);
            doc.ReadPageLabels(pages - 1, label);
            doc.SetOpenAction(label.GetText(), 0, 0);
        });
    }
    TryCatalog([&] { doc.SetFullScreen(true); });
    TryCatalog([&] { doc.SetPageMode(3); });
    TryCatalog([&] { doc.SetFullScreen(false); });
    TryCatalog([&] { doc.SetViewerPreference(2, false); });
    TryCatalog([&] { doc.SetPageDirection(GODocument::kRightToLeft); });
    TryCatalog([&] { doc.SetRequirement(4, true); });
    TryCatalog([&] { doc.SetRequirement(0, false); });
    TryCatalog([&] { doc.MarkDPartsSuspect(); });
    TryCatalog([&] { ReadIntent(doc.CreateOutputIntent()); });
    TryCatalog([&] { doc.RemoveOutputIntent(0); });
    TryCatalog([&] { doc.RemoveAllOutputIntents(); });
    for (int32_t i = 0; i < std::min(pages, kMaxIntentPages); ++i) {
        TryCatalog([&] {
            const GSharedObject<GOPage> page = doc.GetPage(i);
            page->GetOutputIntentCount();
            GTable<GOOutputIntent*> intents;
            page->GetOutputIntents(intents);
            for (int32_t k = 0; k < intents.GetCount(); ++k)
                ReadIntent(intents[k]);
            page->SetOutputIntent(2, page->CreateOutputIntent());
            page->RemoveOutputIntent(0);
            page->RemoveAllOutputIntents();
        });
    }
    TryCatalog([&] { doc.RemoveDPartTree(); });
    TryCatalog([&] { doc.RemoveOutlines(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-catalogoutputintents");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    // A text for the open action from the input's last bytes.
    const size_t textLength = std::min<size_t>(size, 8);
    const std::string text(reinterpret_cast<const char*>(data) + size - textLength, textLength);
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        {
            GODocument doc(file, false);
            int32_t pages = 0;
            TryCatalog([&] { pages = doc.GetPageCount(); });
            RunCatalogReads(doc, pages);
            RunCatalogWrites(doc, pages, text);
            RunCatalogReads(doc, pages);
            doc.ClearCaches(true);
        }
    });
    return 0;
}
