#include "visitors/document/GOVInformLogWhenRun.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/elements/GOPath.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/document/GOVSelectPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformlogwhenruntest {

// An inventory of paths that says "No colors" when it met none.
class PathInventory : public GOVInformLogWhenRun {
public:
    GOVisitorBase* Clone() const override { return new PathInventory(*this); }
    int32_t GetCategory() const override { return 3; }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    int32_t NothingFoundMessageID() const override { return 4309871; }
    void InformPath(GOPath*) override { MarkLogged(); }
};

class GOVInformLogWhenRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(mFolder));
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
    }

    // The number of document-level records the inventory left after a run over pages_3.pdf
    // behind a selection of its first page, or of no page.
    int DocumentRecords(PathInventory& inventory, bool selectAPage) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/pages_3.pdf"));
        const auto pages = selectionchain::PagesOf(document);
        GOVSelectPages select(GOVSelectPages::kByKindID);
        if (!selectAPage) {
            // A kind no rule knows selects no page.
            select.SetSetting(GBuffer("SpecialPageType"),
                              GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
            select.LoadSettings();
        }
        selectionchain::Run(document, pages, {&select, &inventory});
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        const int count = slice->GetRecordCollection()->GetRecordCount();
        mDatabase->Clear();
        return count;
    }

    std::string mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

TEST_F(GOVInformLogWhenRunTest, ADocumentLeftWithNothingReportedGetsOneFinding) {
    const struct {
        const char* what;
        bool selectAPage;
        int32_t severity;
        int records;
    } cases[] = {
        {"a path met", true, GrDefaultLogging::kWarning, 0},
        {"nothing met", false, GrDefaultLogging::kWarning, 1},
        {"nothing met, logging off", false, GrDefaultLogging::kDoNotLog, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PathInventory inventory;
        inventory.SetSeverity(c.severity);
        EXPECT_EQ(DocumentRecords(inventory, c.selectAPage), c.records);
        EXPECT_EQ(inventory.HasLogged(), c.selectAPage);
    }
}

TEST_F(GOVInformLogWhenRunTest, EachDocumentAndEachCopyStartsUnlogged) {
    PathInventory inventory;
    inventory.SetSeverity(GrDefaultLogging::kWarning);
    EXPECT_EQ(DocumentRecords(inventory, true), 0);
    ASSERT_TRUE(inventory.HasLogged());
    std::unique_ptr<GOVisitorBase> copy(inventory.Clone());
    EXPECT_FALSE(static_cast<PathInventory*>(copy.get())->HasLogged());
    // The next document clears what the one before set.
    EXPECT_EQ(DocumentRecords(inventory, false), 1);
}

} // namespace govinformlogwhenruntest
