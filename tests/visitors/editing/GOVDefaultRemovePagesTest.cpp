// Page removal runs as an action list over files pikepdf wrote; qpdf counts the pages of the
// written file and names the page its open action shows.
#include "visitors/library/GOVDefaultRemovePages.h"

#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govdefaultremovepagestest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

constexpr int32_t kPageKind = 3;

// Selects the first page only.
class FirstPageSelect : public GOVSelectType {
public:
    FirstPageSelect() : GOVSelectType(GOObjectKindSet(kPageKind)) {}
    GOVisitorBase* Clone() const override { return new FirstPageSelect(*this); }
    bool SelectObject(GOObject* object) override {
        auto* page = dynamic_cast<GOPage*>(object);
        return page && page->GetPageIndex() == 0;
    }
};

class DefaultRemovePagesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/editing/make_page_removal_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    struct Outcome {
        // The instances of the removal, filed under the document, and of the refusal, filed
        // under the page kept.
        int removed = -1;
        int refused = -1;
        // Under the pages.
        int onPages = -1;
    };

    // The selection, then the removal; the document saved to output.
    Outcome RunAndSave(const GOVisitorBase& select, const std::string& input,
                       const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVDefaultRemovePages removal;
        removal.SetSeverity(GrDefaultLogging::kWarning);
        removal.SetReportMode(GrDefaultLogging::kFailureCritical);
        Entries entries;
        runlistfixture::Expand({&select, &removal}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        Outcome outcome;
        auto* entry = runlistfixture::EntryOf<GOVDefaultRemovePages>(entries);
        if (entry) {
            GrRecordConfiguration* removed = entry->GetRecordConfiguration();
            outcome.removed = DocumentInstances(document, removed);
            outcome.onPages = Instances(document, removed) - outcome.removed;
            outcome.refused = Instances(document, entry->GetRefusalConfiguration());
        }
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        return outcome;
    }

    // The instances of the configuration in the document's own records.
    int DocumentInstances(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration || !slice->GetRecordCollection())
            return 0;
        const GrRecord* record = slice->GetRecordCollection()->FindRecord(configuration);
        return int(finding::IDsUnder(record, "Instances").size());
    }

    static int PageCount(const std::string& file) {
        return std::stoi(Shell("qpdf --show-npages '" + file + "'"));
    }

    // The width of the page the open action shows, as qpdf reads the file.
    static std::string OpenActionPageWidth(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import json,subprocess,sys; j=json.loads(subprocess.run(['qpdf',"
                     "'--json','--json-key=qpdf','" +
                     file +
                     "'],capture_output=True).stdout); o=j['qpdf'][1]; "
                     "r=[v for k,v in o.items() if isinstance(v.get('value'),dict) and "
                     "v['value'].get('/Type')=='/Catalog'][0]['value']; "
                     "p=o['obj:'+r['/OpenAction'][0]]['value']; "
                     "sys.stdout.write(str(p['/MediaBox'][2]))\"");
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> DefaultRemovePagesTest::sFolder;

TEST_F(DefaultRemovePagesTest, TheLastPageIsNeverRemoved) {
    const GOVSelectType allPages{GOObjectKindSet(kPageKind)};
    const struct {
        const char* fixture;
        int removed;
        int refused;
        int pagesLeft;
        const char* openWidth;
    } cases[] = {
        {"one", 0, 1, 1, "100"},
        // The first two go, the third is refused.
        {"three", 2, 1, 1, "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string output = Fixture(std::string(c.fixture) + "-all.pdf");
        const Outcome outcome =
            RunAndSave(allPages, Fixture(std::string(c.fixture) + ".pdf"), output);
        EXPECT_EQ(outcome.removed, c.removed);
        EXPECT_EQ(outcome.refused, c.refused);
        EXPECT_EQ(outcome.onPages, 0);
        Shell("qpdf --check '" + output + "'");
        EXPECT_EQ(PageCount(output), c.pagesLeft);
        EXPECT_EQ(OpenActionPageWidth(output), c.openWidth);
    }
}

TEST_F(DefaultRemovePagesTest, TheOpenActionStaysOnThePageItShowed) {
    const std::string input = Fixture("three.pdf");
    const std::string output = Fixture("three-first.pdf");
    ASSERT_EQ(OpenActionPageWidth(input), "300");
    const Outcome outcome = RunAndSave(FirstPageSelect(), input, output);
    EXPECT_EQ(outcome.removed, 1);
    EXPECT_EQ(outcome.refused, 0);
    Shell("qpdf --check '" + output + "'");
    EXPECT_EQ(PageCount(output), 2);
    EXPECT_EQ(OpenActionPageWidth(output), "300");
}

} // namespace govdefaultremovepagestest
