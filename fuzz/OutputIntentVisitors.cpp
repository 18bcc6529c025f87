// Builds a one-page document around a fuzzed output-intent dictionary and a fuzzed profile
// stream, put into the catalog's or the page's OutputIntents (or both), and runs over it, as a
// run list does, the PDF/X output-intent check and the output-intent fix under a
// version and options the first byte chooses, the conversion of a profile reference into the
// installed profile it names (the program's default CMYK profile is installed), then the
// output-intent removals and presence
// checks and the version checks and fix of the conformance family; the fixed document is saved
// and read again. Truncated or wrong-typed entries, broken profiles and huge URL arrays may
// only end in reports or in exceptions the visitors' handlers take: never a crash, a hang or
// unbounded memory.
//
// Input: one byte of options, then the intent dictionary's body, a NUL, the profile stream's
// dictionary entries, a NUL and the profile's bytes (missing parts are empty).
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/conformance/GOVChangePDFVersionForPDFX.h"
#include "visitors/conformance/GOVChangeRemoveOutputIntent.h"
#include "visitors/conformance/GOVChangeRemoveSpecificOutputIntentKeys.h"
#include "visitors/conformance/GOVCheckMixingHintsInOutputIntent.h"
#include "visitors/conformance/GOVCheckOutputIntent.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"
#include "visitors/conformance/GOVCheckPresenceOfSpectralData.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangePDFX4pOutpIntToX4.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kICCFolder = QZV_SOURCE_DIR "/Resources/ICC";
constexpr const char* kProfilePath = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

struct FuzzedIntent {
    uint8_t options = 0;
    std::string intent;
    std::string profileEntries;
    std::string profile;
};

FuzzedIntent SplitInput(const uint8_t* data, size_t size) {
    FuzzedIntent parts;
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(data + 1, size - 1, {&parts.intent, &parts.profileEntries, &parts.profile});
    return parts;
}

// A file with a correct cross-reference table: 1 catalog, 2 pages, 3 page, 4 the intent,
// 5 the profile stream, 6 the page's empty contents. Bit 0 of the options puts the intent into
// the catalog, bit 1 into the page (neither: both).
std::string BuildDocument(const FuzzedIntent& parts) {
    const bool inCatalog = (parts.options & 1) != 0 || (parts.options & 3) == 0;
    const bool onPage = (parts.options & 2) != 0 || (parts.options & 3) == 0;
    const std::string version = (parts.options & 4) != 0 ? "2.0" : "1.6";
    std::vector<std::string> objects = {
        std::string("<< /Type /Catalog /Pages 2 0 R") +
            (inCatalog ? " /OutputIntents [4 0 R]" : "") + " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R") +
            (onPage ? " /OutputIntents [4 0 R]" : "") + " >>",
        "<< " + parts.intent + " >>",
        "<< /Length " + std::to_string(parts.profile.size()) + " " + parts.profileEntries +
            " >>\nstream\n" + parts.profile + "\nendstream",
        "<< /Length 0 >>\nstream\n\nendstream",
    };
    std::string file = "%PDF-" + version + "\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

template <class Step>
void TryStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the document model that leaves the walk.
    }
}

// Each action expanded behind a select-all; every entry into the document, over the page and
// out of the document, in list order.
void RunActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                const std::vector<GOVisitorBase*>& actions) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* action : actions) {
        action->SetSeverity(GrDefaultLogging::kWarning);
        action->SetReportMode(GrDefaultLogging::kFailureNonCritical);
        action->ExpandInto(list);
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        TryStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            TryStep([&] { page->Process(*entry); });
        TryStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

// The colour services with the program's default profiles, read only, as the installed ones; no
// system folder is scanned, so that runs do not depend on the machine.
bool StartInstalledProfiles() {
    if (setenv("QZV_FOLDER_23", kICCFolder, 1) != 0 || !StartColourServices(true))
        return false;
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    return true;
}

const GSharedObject<GCICCProfile>& ReferenceProfile() {
    static const GSharedObject<GCICCProfile> profile = [] {
        GPathName path;
        path.SetNativePath(GString(kProfilePath));
        return GCICCProfileCache::Instance()->GetProfile(path);
    }();
    return profile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-outputintentvisitors");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-outputintentvisitors-fixed");
    static const bool started = StartInstalledProfiles() && GrLibraryInit();
    Check(started);
    Check(!ReferenceProfile().IsNull());
    const FuzzedIntent parts = SplitInput(data, size);
    const std::string bytes = BuildDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    // Versions -1 (none) to 10 by bits 3 to 7; registration and profile checks by bits 6 and 7.
    const int32_t version = int32_t(parts.options >> 3) % 12 - 1;
    const bool registration = (parts.options & 0x40) != 0;
    const bool checkProfile = (parts.options & 0x80) != 0;
    GTable<GString> urls;
    urls.Append(GString("http://a.example/p.icc"));
    bool saved = false;
    // Model documents opened from their paths end their use of the file when they go.
    RunOnDocuments([&](GADocNativeFactory&) {
        {
            GODocument document{path};
            const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
            std::vector<GSharedObject<GOPage>> pages;
            TryStep([&] { pages.push_back(document.GetPage(0)); });
            {
                GrReportDatabase database;
                GrReportDatabaseScope scope;
                GrReportDatabase::Push(&database, scope);
                GOVCheckPDFXOutputIntent check(version, registration, checkProfile,
                                               GString("FOGRA39"), GString("http://www.color.org"),
                                               GString("CMYK"), GOColorSpec());
                GOVChangePDFXOutputIntent fix(version, registration, checkProfile,
                                              GString("FOGRA39"), GString("http://www.color.org"),
                                              GString("CMYK"), GOColorSpec(), urls,
                                              (parts.options & 0x10) != 0);
                if (checkProfile)
                    fix.SetICCProfile(ReferenceProfile());
                GOVChangePDFX4pOutpIntToX4 conversion;
                GOVCheckOutputIntent presence(true, true);
                GOVCheckMixingHintsInOutputIntent hints;
                GOVCheckPresenceOfSpectralData spectral;
                GOVCheckPDFVersion pdfVersion(17, 2);
                GOVCheckPDFXCompatibilityWithPDFVersion compatibility(8);
                RunActions(document, pages,
                           {&check, &fix, &conversion, &presence, &hints, &spectral, &pdfVersion,
                            &compatibility});
                GOVChangeRemoveSpecificOutputIntentKeys keys(true, (parts.options & 0x20) != 0);
                GOVChangePDFVersionForPDFX versionFix((parts.options & 4) != 0 ? 7 : 8);
                GOVChangeRemoveOutputIntent removal(true, (parts.options & 8) != 0);
                RunActions(document, pages, {&keys, &versionFix, &removal});
                pages.clear();
                scope.End();
            }
            GOContextStack::Pop(token);
            document.SetSavePath(fixedPath);
            document.Save(nullptr);
            saved = true;
        }
    });
    // What the fixes wrote must read back.
    if (saved) {
        RunOnDocuments([&](GADocNativeFactory&) {
            GODocument again{fixedPath};
            TryStep([&] { Check(again.GetPageCount() >= 0); });
        });
    }
    return 0;
}
