// Opens the input bytes as a model document and runs every PDF/X and PDF/A identification check
// over it: the version keys of /Info and XMP under codes -1 to 11, the PDF/A flavours -1 to 5,
// and every sub-check of each output intent of the catalog and of the first pages (embedded
// profile, profile reference and its URLs, the match against the embedded profile's facts,
// condition and registry) under every version. The checks answer codes whatever the document
// holds: an exception out of them, a crash or a hang is a finding. The codes must be ones the
// checks give, the colour kinds ones they write, and closing the document leaves nothing of it
// in the profile-facts cache.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXOutputIntentChecks.h"
#include "visitors/services/GOPDFXVersionKeys.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int32_t kMaxIntentPages = 4;
constexpr int32_t kUntouched = 99;

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool WrittenKind(int32_t kind) {
    return kind == kUntouched || (kind >= 1 && kind <= 5);
}

void CheckVersionKeys(GODocument& doc) {
    for (int32_t version = -1; version <= 11; ++version) {
        const int32_t mask = GOPDFXSupport::CheckVersionKeys(doc, version);
        Check((mask & ~31) == 0);
        Check(GOPDFXSupport::HasVersionKeys(doc, version) == (mask == 0));
    }
    int32_t flavours = 0;
    for (int32_t flavour = -1; flavour <= 5; ++flavour)
        flavours += GOPDFXSupport::IsPDFAFlavour(doc, flavour) ? 1 : 0;
    // A part and a conformance name one flavour at most.
    Check(flavours <= 1);
}

void CheckIntent(const GOOutputIntent& intent) {
    GString identifier;
    GString registry;
    bool characterization = false;
    GAObject destination;
    const int32_t condition = GOPDFXSupport::ReadOutputIntentCondition(
        intent, identifier, registry, characterization, destination);
    Check(OneOf(condition, {0, 3, 7, 9}));
    Check(GOPDFXSupport::CheckOutputIntentCondition(intent) == condition);

    // The facts of an embedded profile, as a match of the reference would expect them. Reading
    // them, and the reference's URLs, is the harness's own business and may meet the object
    // layer's refusals.
    GOPDFXSupport::ICCProfileInfo facts;
    GAObject urls;
    try {
        if (destination.GetType() == GAObjectImp::kStream)
            facts = *GOPDFXSupport::GetICCProfileInfoCache()->Lookup(GAStream(destination));
        if (destination.GetType() == GAObjectImp::kDict)
            urls = GADict(destination).Get("URLs");
    } catch (const GException&) {
        facts = GOPDFXSupport::ICCProfileInfo();
    }
    Check(OneOf(GOPDFXSupport::MatchDestOutputProfileRef(intent, facts), {0, 17}));
    Check(GOPDFXSupport::MatchDestOutputProfileRef(intent, GOPDFXSupport::ICCProfileInfo()) == 17);
    GOPDFXSupport::CheckProfileRefURLs(urls);

    for (int32_t version = -1; version <= 11; ++version) {
        int32_t kind = kUntouched;
        Check(OneOf(GOPDFXSupport::CheckDestOutputProfile(intent, version, kind),
                    {0, 9, 10, 11, 12, 13, 14, 20}));
        Check(WrittenKind(kind));
        kind = kUntouched;
        Check(OneOf(GOPDFXSupport::CheckDestOutputProfileRef(intent, version, kind), {0, 14, 15}));
        Check(WrittenKind(kind));
        Check(OneOf(
            GOPDFXSupport::CheckOutputConditionRegistry(intent, version, identifier, registry),
            {0, 3, 4, 7, 8, 9, 14}));
    }
}

// Entries of /OutputIntents that are no dictionaries come as null.
void CheckIntentNeverThrows(const GOOutputIntent* intent) {
    if (intent == nullptr)
        return;
    try {
        CheckIntent(*intent);
    } catch (...) {
        std::abort();
    }
}

// The model's reads of the output intents may refuse a damaged file; the checks may not.
void CheckIntentsOf(GODocument& doc) {
    GTable<GOOutputIntent*> intents;
    try {
        doc.GetOutputIntents(intents);
    } catch (const GException&) {
        intents.RemoveAll();
    }
    for (int32_t i = 0; i < intents.GetCount(); ++i)
        CheckIntentNeverThrows(intents[i]);
    int32_t pages = 0;
    try {
        pages = doc.GetPageCount();
    } catch (const GException&) {
        pages = 0;
    }
    for (int32_t page = 0; page < std::min(pages, kMaxIntentPages); ++page) {
        GTable<GOOutputIntent*> pageIntents;
        try {
            doc.GetPage(page)->GetOutputIntents(pageIntents);
        } catch (const GException&) {
            continue;
        }
        for (int32_t i = 0; i < pageIntents.GetCount(); ++i)
            CheckIntentNeverThrows(pageIntents[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-pdfxidentity");
    static const bool started = StartColourServices(false);
    Check(started);
    GOPDFXSupport::ICCProfileInfoCache* cache = GOPDFXSupport::GetICCProfileInfoCache();
    const int32_t cached = cache->GetCount();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        // The checks never throw: an exception out of them ends the run.
        try {
            CheckVersionKeys(doc);
        } catch (...) {
            std::abort();
        }
        CheckIntentsOf(doc);
        doc.ClearCaches(true);
    });
    Check(cache->GetCount() == cached);
    return 0;
}
