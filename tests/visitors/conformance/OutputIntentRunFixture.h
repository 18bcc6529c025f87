#pragma once

// What the tests of the PDF version and output-intent visitors of the conformance family
// share: fixtures pikepdf writes once per test binary, an action expanded behind a select-all
// and each run entry taken over the document and then its pages, and the counts and constants
// the run filed.

#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace outputintentrun {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class OutputIntentRunTest : public runlistfixture::RunListTest {
protected:
    // The fixture script (below the source tree) writes its files once per test binary.
    void NeedFixtures(const char* script) {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", "pdftoppm", pikepdffixtures::kPython);
        std::unique_ptr<scratch::ScratchFolder>& folder = Folders()[script];
        if (!folder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(script, folder));
        }
        ASSERT_TRUE(folder);
        mFolder = folder.get();
    }

    std::string Fixture(const std::string& name) const { return mFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // What a helper script below tests/visitors/conformance prints for the files.
    static std::string Script(const char* script, const std::string& arguments) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/conformance/" + script + " " + arguments);
    }

    // The action (at severity warning) expanded behind a select-all; every entry goes over the
    // document, then over each page, and leaves the document, as a run goes. The pages stay
    // held for the caller (pages it holds already are taken as they are).
    static void RunAction(GOVisitorBase& action, GODocument& document, Entries& entries,
                          std::vector<GSharedObject<GOPage>>& pages) {
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Expand({&action}, entries);
        for (int32_t page = int32_t(pages.size()); page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            runlistfixture::RunEntry(*entry, document, pages);
    }

    // Instances the configuration holds in the document's own record.
    int DocumentInstances(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return 0;
        return int(
            finding::IDsUnder(slice->GetRecordCollection()->FindRecord(configuration), "Instances")
                .size());
    }

    static const GrValue* Constant(const GrRecordConfiguration* configuration, const char* key) {
        if (!configuration || !configuration->GetConstants())
            return nullptr;
        return configuration->GetConstants()->GetValue(GName(key));
    }

    // Whether both files render to the same pixels at 36 dpi, page by page.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        bool alike = true;
        // pdftoppm pads the page numbers to the width of the last one.
        for (int page = 1;; ++page) {
            std::string before;
            std::string suffix;
            for (const char* format : {"-page-%d.ppm", "-page-%02d.ppm"}) {
                char name[32];
                std::snprintf(name, sizeof name, format, page);
                before = outputtestsupport::Slurp(first + name);
                suffix = name;
                if (!before.empty())
                    break;
            }
            if (before.empty())
                return alike && page > 1;
            alike = alike && before == outputtestsupport::Slurp(second + suffix);
        }
    }

    static std::map<std::string, std::unique_ptr<scratch::ScratchFolder>>& Folders() {
        static std::map<std::string, std::unique_ptr<scratch::ScratchFolder>> sFolders;
        return sFolders;
    }

    scratch::ScratchFolder* mFolder = nullptr;
};

} // namespace outputintentrun
