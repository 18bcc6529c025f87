// Model documents over files written by pikepdf: the page order against qpdf, edits of the page
// tree checked by qpdf after each one, the cache and pinned pages through edits, signals, saving
// and the registry of model documents per file.
#include "model/GODocument.h"

#include "core/containers/GSignal.h"
#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/GODocumentMessages.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOPageOrderMap.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/native/GADocPageMessages.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/model/GOPageTreeFixture.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using pagetreetest::QpdfChecks;
using pagetreetest::QpdfPageCount;
using pagetreetest::QpdfPageObjects;

class GODocumentTest : public pagetreetest::PageTreeTest {
protected:
    // The object numbers of the document's pages, as the model hands them out.
    static std::vector<int> ModelPageObjects(GODocument& doc) {
        std::vector<int> numbers;
        const int32_t count = doc.GetPageCount();
        for (int32_t i = 0; i < count; ++i)
            numbers.push_back(static_cast<int>(doc.GetPage(i)->GetPageDict().GetObjNum()));
        return numbers;
    }

    // Saves under a new name; qpdf must accept the file; answers its path.
    std::string SaveChecked(GODocument& doc, const std::string& name) {
        const std::string target = Fixture(name);
        const GADocSaveParams params(pagetreetest::PathOf(target), 1, 0, 0);
        doc.Save(&params);
        std::string output;
        EXPECT_TRUE(QpdfChecks(target, output)) << output;
        return target;
    }
};

using ODocumentRect = GRectBase<double>;

// The widths of the pages' media boxes as pdfinfo reads them.
std::vector<int> PdfinfoWidths(const std::string& file, int pages) {
    std::string output;
    shellcommand::RunCommand("pdfinfo -f 1 -l " + std::to_string(pages) + " -box '" + file + "'",
                             &output);
    std::vector<int> widths;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, what;
        int page = 0;
        double x0 = 0, y0 = 0, x1 = 0;
        if (words >> first >> page >> what >> x0 >> y0 >> x1 && what == "MediaBox:")
            widths.push_back(static_cast<int>(x1 - x0));
    }
    return widths;
}

// Gives the catalog /OutputIntents: an array, direct or indirect, of indirect output-intent
// dictionaries whose /OutputConditionIdentifier is "C0", "C1" and so on.
GAArray PutOutputIntents(GODocument& doc, int count, bool direct) {
    const GADoc pdf = doc.GetPDFDoc();
    const GAArray array(pdf, direct ? GAObjectImp::kCreateDirect : GAObjectImp::kCreateIndirect);
    for (int i = 0; i < count; ++i) {
        const GADict intent(pdf, GAObjectImp::kCreateIndirect);
        intent.Put("Type", GAName(pdf, GBuffer("OutputIntent"), GAObjectImp::kCreateDirect));
        intent.Put("S", GAName(pdf, GBuffer("GTS_PDFX"), GAObjectImp::kCreateDirect));
        const std::string id = "C" + std::to_string(i);
        intent.Put("OutputConditionIdentifier",
                   GAString(pdf, GBuffer(id.c_str()), GAObjectImp::kCreateDirect));
        array.Append(intent);
    }
    pdf.GetRoot().Put("OutputIntents", array);
    return array;
}

// Records the model document's signals in the order they come.
// Only those of one document when given.
class SignalLog : public GReceiver<GODocumentPageMessage>,
                  public GReceiver<GODocument*>,
                  public GReceiver<GODocumentMoveMessage>,
                  public GReceiver<GOPage*> {
public:
    explicit SignalLog(GODocument* only = nullptr) : mOnly(only) {
        for (int32_t id : {301, 302, 303, 304, 305, 306})
            GReceiver<GODocumentPageMessage>::Connect(id);
        for (int32_t id : {307, 308, 316})
            GReceiver<GODocument*>::Connect(id);
        for (int32_t id : {318, 319})
            GReceiver<GODocumentMoveMessage>::Connect(id);
        GReceiver<GOPage*>::Connect(314);
    }
    void Receive(int32_t id, const GODocumentPageMessage& m) override {
        if (mOnly == nullptr || m.mDocument == mOnly)
            mLog.push_back(std::to_string(id) + ":" + std::to_string(m.mIndex));
    }
    void Receive(int32_t id, GODocument* const& d) override {
        if (mOnly == nullptr || d == mOnly)
            mLog.push_back(std::to_string(id));
    }
    void Receive(int32_t id, const GODocumentMoveMessage& m) override {
        mLog.push_back(std::to_string(id) + ":" + std::to_string(m.mTarget) + "<-" +
                       std::to_string(m.mSource));
    }
    void Receive(int32_t id, GOPage* const&) override { mLog.push_back(std::to_string(id)); }

    GODocument* mOnly;
    std::vector<std::string> mLog;
};

TEST_F(GODocumentTest, PagesComeInTheOrderQpdfFindsThem) {
    for (const char* name : {"flat.pdf", "deep.pdf", "inherit.pdf", "boxes.pdf"}) {
        SCOPED_TRACE(name);
        GODocument doc(pagetreetest::PathOf(Fixture(name)));
        EXPECT_EQ(doc.GetPageCount(), QpdfPageCount(Fixture(name)));
        EXPECT_EQ(ModelPageObjects(doc), QpdfPageObjects(Fixture(name)));
    }
}

// Loops in /Kids or /Parent and a /Count far above the real number of pages end with the
// model's failure or an answer, never a hang or a crash.
TEST_F(GODocumentTest, DamagedTreesEndWithAFailure) {
    {
        GODocument doc(pagetreetest::PathOf(Fixture("kids-loop.pdf")));
        for (int32_t i = 0; i < doc.GetPageCount(); ++i) {
            SCOPED_TRACE(i);
            try {
                EXPECT_FALSE(doc.GetPage(i).IsNull());
                EXPECT_LT(i, 2);
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1119000);
                EXPECT_GE(i, 2);
            }
        }
        EXPECT_THROW(doc.MovePage(0, 4), GOSimpleException);
        EXPECT_THROW(doc.InsertNewPage(3, GRectBase<double>(0, 0, 10, 10)), GOSimpleException);
    }
    {
        GODocument doc(pagetreetest::PathOf(Fixture("parent-loop.pdf")));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        EXPECT_EQ(page->GetRotate(), 0);
        EXPECT_FALSE(page->HasRawBox(GOPage::kCropBox));
        EXPECT_NE(page->GetResources(), nullptr);
    }
    {
        GODocument doc(pagetreetest::PathOf(Fixture("false-count.pdf")));
        EXPECT_FALSE(doc.GetPage(0).IsNull());
        for (int32_t i : {1, 999999}) {
            SCOPED_TRACE(i);
            try {
                doc.GetPage(i);
                ADD_FAILURE() << "a page that is not there";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1119000);
            }
        }
    }
}

// A wide node is searched through the running page counts of its kids. Pages still come in
// qpdf's order in either direction, a kid that is no dictionary is passed over, and an edit is
// seen by the next look-up.
TEST_F(GODocumentTest, WideNodesHandOutEveryPageInOrder) {
    const auto width = [](GODocument& doc, int32_t index) {
        return static_cast<int>(doc.GetPage(index)->GetRawBox(GOPage::kMediaBox).Width());
    };
    {
        GODocument doc(pagetreetest::PathOf(Fixture("wide.pdf")));
        ASSERT_EQ(doc.GetPageCount(), QpdfPageCount(Fixture("wide.pdf")));
        EXPECT_EQ(ModelPageObjects(doc), QpdfPageObjects(Fixture("wide.pdf")));
        for (int32_t i = doc.GetPageCount() - 1; i >= 0; --i)
            EXPECT_EQ(width(doc, i), 100 + i) << i;
        // A page leaves a node of three: the root keeps as many kids, with other counts.
        doc.DeletePage(25);
        const int afterDelete[][2] = {{24, 124}, {25, 126}, {26, 127}, {125, 226}};
        for (const auto& c : afterDelete)
            EXPECT_EQ(width(doc, c[0]), c[1]) << c[0];
        doc.InsertNewPage(70, ODocumentRect(0, 0, 50, 50));
        const int afterInsert[][2] = {{0, 100}, {69, 170}, {70, 50}, {71, 171}, {126, 226}};
        for (const auto& c : afterInsert)
            EXPECT_EQ(width(doc, c[0]), c[1]) << c[0];
        doc.DeletePage(0);
        EXPECT_EQ(width(doc, 0), 101);
        EXPECT_EQ(width(doc, 125), 226);
    }
    {
        // The kid that is a number is no page: the walk passes over it (qpdf makes a page of
        // it), so the 59 pages there are come in order and the one after it is page 40.
        GODocument doc(pagetreetest::PathOf(Fixture("wide-damaged.pdf")));
        EXPECT_EQ(doc.GetPageCount(), 59);
        for (int32_t i : {58, 0, 39, 40, 45, 20}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(width(doc, i), i < 40 ? 100 + i : 101 + i);
        }
        try {
            doc.GetPage(59);
            ADD_FAILURE() << "a page that is not there";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1119000);
        }
    }
}

// Every edit leaves a tree that qpdf accepts and whose page order is the one asked for. Pages
// are told apart by their widths: the fixtures make page i 100 + i wide, new pages are 50 wide.
TEST_F(GODocumentTest, EditsKeepTheTreeValid) {
    struct Case {
        const char* file;
        std::function<void(GODocument&)> edit;
        std::vector<int> widths;
    };
    const ODocumentRect small(0, 0, 50, 50);
    const Case cases[] = {
        {"deep.pdf", [](GODocument& d) { d.DeletePage(2); }, {100, 101, 103, 104, 105, 106}},
        {"deep.pdf", [](GODocument& d) { d.DeletePage(6); }, {100, 101, 102, 103, 104, 105}},
        {"deep.pdf", [](GODocument& d) { d.DeletePage(0); }, {101, 102, 103, 104, 105, 106}},
        {"deep.pdf", [](GODocument& d) { d.MovePage(5, 1); }, {100, 102, 103, 104, 105, 101, 106}},
        {"deep.pdf", [](GODocument& d) { d.MovePage(0, 6); }, {106, 100, 101, 102, 103, 104, 105}},
        {"deep.pdf", [](GODocument& d) { d.MovePage(4, 3); }, {100, 101, 102, 104, 103, 105, 106}},
        {"deep.pdf",
         [&](GODocument& d) { d.InsertNewPage(2, small); },
         {100, 101, 50, 102, 103, 104, 105, 106}},
        {"deep.pdf",
         [&](GODocument& d) { d.InsertNewPage(7, small); },
         {100, 101, 102, 103, 104, 105, 106, 50}},
        {"deep.pdf",
         [&](GODocument& d) {
             const GSharedObject<GOPage> page(new GOPage(&d, small));
             d.InsertPage(3, page);
             // The page inserted is the one handed out under its index.
             EXPECT_EQ(d.GetPage(3).Get(), page.Get());
             EXPECT_EQ(page->GetStoredIndex(), 3);
         },
         {100, 101, 102, 50, 103, 104, 105, 106}},
        {"flat.pdf",
         [&](GODocument& d) { d.InsertNewPage(0, small); },
         {50, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},
        {"flat.pdf",
         [&](GODocument& d) {
             for (int i = 0; i < 15; ++i)
                 d.InsertNewPage(5, small);
             d.MovePage(0, 24);
             d.MovePage(24, 1);
             d.DeletePage(5);
         },
         {109, 101, 102, 103, 104, 50, 50, 50,  50,  50,  50,  50,
          50,  50,  50,  50,  50,  50, 50, 105, 106, 107, 108, 100}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " case " + std::to_string(n));
        GODocument doc(pagetreetest::PathOf(Fixture(c.file)));
        c.edit(doc);
        const std::string saved = SaveChecked(doc, "edit" + std::to_string(n++) + ".pdf");
        EXPECT_EQ(PdfinfoWidths(saved, static_cast<int>(c.widths.size())), c.widths);
        EXPECT_EQ(QpdfPageCount(saved), static_cast<int>(c.widths.size()));
    }
}

// Pages moved within the tree keep what they inherited from the nodes they left.
TEST_F(GODocumentTest, MovedPagesKeepInheritedAttributes) {
    GODocument doc(pagetreetest::PathOf(Fixture("inherit.pdf")));
    doc.MovePage(2, 0);
    const std::string saved = SaveChecked(doc, "moved.pdf");
    std::string output;
    shellcommand::RunCommand("pdfinfo -f 1 -l 3 -box '" + saved + "'", &output);
    // The first page now is the old second (rotation 90 of its own, media box 500 x 400); the
    // last is the old first (crop box and rotation 180 of the inner node).
    EXPECT_NE(output.find("Page    1 rot:   90"), std::string::npos) << output;
    EXPECT_NE(output.find("Page    1 MediaBox:      0.00     0.00   500.00   400.00"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Page    3 rot:   180"), std::string::npos) << output;
    EXPECT_NE(output.find("Page    3 CropBox:      10.00    10.00   190.00   290.00"),
              std::string::npos)
        << output;
}

TEST_F(GODocumentTest, AnEleventhPageSplitsTheRootIntoSixAndFive) {
    GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
    doc.InsertNewPage(10, GRectBase<double>(0, 0, 50, 50));
    const std::string saved = SaveChecked(doc, "eleven.pdf");
    EXPECT_EQ(QpdfPageCount(saved), 11);
    GODocument reopened(pagetreetest::PathOf(saved));
    const GADict root = reopened.GetPDFDoc().GetRoot().GetDict("Pages");
    EXPECT_EQ(root.GetNumber("Count").GetInt(), 11);
    const GAArray kids = root.GetArray("Kids");
    ASSERT_EQ(kids.GetCount(), 2);
    EXPECT_EQ(kids.GetDict(0).GetNumber("Count").GetInt(), 6);
    EXPECT_EQ(kids.GetDict(1).GetNumber("Count").GetInt(), 5);
    EXPECT_EQ(kids.GetDict(1).GetArray("Kids").GetCount(), 5);
}

// Cached and pinned pages follow their pages through deletions, insertions and moves.
TEST_F(GODocumentTest, CacheAndPinnedPagesAreReindexed) {
    struct Case {
        const char* what;
        std::function<void(GODocument&)> edit;
        std::vector<int> cachedBefore;
        int pinned;
        // For each cached page (by old index): its new index, -1 when it left the cache.
        std::vector<int> cachedAfter;
        int pinnedAfter;
    };
    const Case cases[] = {
        {"delete 3", [](GODocument& d) { d.DeletePage(3); }, {3, 4, 5}, 3, {-1, 3, 4}, 3},
        {"move 5 to 2", [](GODocument& d) { d.MovePage(2, 5); }, {2, 3, 4, 5}, 4, {3, 4, 5, 2}, 5},
        {"move 2 to 5", [](GODocument& d) { d.MovePage(5, 2); }, {2, 3, 4, 5}, 2, {5, 2, 3, 4}, 5},
        {"insert at 1",
         [](GODocument& d) { d.InsertNewPage(1, GRectBase<double>(0, 0, 9, 9)); },
         {0, 1, 2},
         1,
         {0, 2, 3},
         2},
        // After ClearCaches the cached count reads -1 while held pages stay cached.
        {"insert after clearing",
         [](GODocument& d) {
             d.ClearCaches(false);
             d.InsertNewPage(1, GRectBase<double>(0, 0, 9, 9));
         },
         {0, 1, 2},
         1,
         {0, 2, 3},
         2},
        // A damaged /Count below the cached pages: the count read back after clearing says
        // the insertion is at the end, yet the cached pages 1 and 2 sit at and after it.
        {"insert where /Count is below the cached pages",
         [](GODocument& d) {
             const GADoc pdf = d.GetPDFDoc();
             pdf.GetRoot().GetDict("Pages").Put("Count",
                                                GANumber(pdf, 1, GAObjectImp::kCreateDirect));
             d.ClearCaches(false);
             d.InsertNewPage(1, GRectBase<double>(0, 0, 9, 9));
         },
         {0, 1, 2},
         1,
         {0, 2, 3},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
        std::vector<GSharedObject<GOPage>> held;
        for (int index : c.cachedBefore)
            held.push_back(doc.GetPage(index));
        doc.PinPage(c.pinned);
        c.edit(doc);
        for (size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE(c.cachedBefore[i]);
            const int to = c.cachedAfter[i];
            if (to < 0) {
                EXPECT_EQ(doc.GetCachedPage(c.cachedBefore[i]) == held[i].Get() &&
                              held[i]->GetStoredIndex() == c.cachedBefore[i],
                          false);
                continue;
            }
            EXPECT_EQ(held[i]->GetStoredIndex(), to);
            EXPECT_EQ(doc.GetCachedPage(to), held[i].Get());
            // The page handed out under the new index is the held one, the file's page there.
            EXPECT_EQ(doc.GetPage(to).Get(), held[i].Get());
        }
        ASSERT_EQ(doc.GetPinnedPages().size(), 1u);
        EXPECT_EQ(doc.GetPinnedPages()[0], c.pinnedAfter);
        std::vector<int> numbers;
        for (int32_t i = 0; i < doc.GetPageCount(); ++i)
            EXPECT_EQ(doc.GetPage(i)->GetStoredIndex(), i);
    }
}

TEST_F(GODocumentTest, EditsSignalBeforeAndAfter) {
    struct Case {
        const char* what;
        std::function<void(GODocument&)> edit;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"delete", [](GODocument& d) { d.DeletePage(1); }, {"301:1", "302:1"}},
        {"insert new",
         [](GODocument& d) { d.InsertNewPage(4, GRectBase<double>(0, 0, 9, 9)); },
         {"303:4", "304:4"}},
        {"move", [](GODocument& d) { d.MovePage(0, 3); }, {"318:0<-3", "319:0<-3"}},
        // A low-level save clears the caches between 307 and 308.
        {"low-level save",
         [](GODocument& d) { d.GetPDFDoc().Save(GADocSaveParams(1)); },
         {"307", "308"}},
        // Change kinds 7 to 10 renew the pages of the range; others leave the cache alone.
        {"page change",
         [](GODocument& d) {
             GSignal<GADocDidChangePagesMessage>::Get(722)->Send(
                 GADocDidChangePagesMessage{d.GetPDFDoc(), 1, 2, 8});
             GSignal<GADocDidChangePagesMessage>::Get(722)->Send(
                 GADocDidChangePagesMessage{d.GetPDFDoc(), 1, 2, 6});
         },
         {"305:1", "305:2", "306:1", "306:2"}},
        // Removing output intents tells once per call, and only when one was there.
        {"remove an output intent",
         [](GODocument& d) {
             PutOutputIntents(d, 2, true);
             d.RemoveOutputIntent(1);
             d.RemoveOutputIntent(1);
         },
         {"316"}},
        {"remove all output intents",
         [](GODocument& d) {
             PutOutputIntents(d, 1, false);
             EXPECT_TRUE(d.RemoveAllOutputIntents());
             EXPECT_FALSE(d.RemoveAllOutputIntents());
         },
         {"316"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string copy = Fixture(std::string("signals-") + c.what + ".pdf");
        {
            GODocument original(pagetreetest::PathOf(Fixture("flat.pdf")));
            const GADocSaveParams params(pagetreetest::PathOf(copy), 1, 0, 0);
            original.GetPDFDoc().Save(params);
        }
        GODocument doc(pagetreetest::PathOf(copy));
        SignalLog log;
        c.edit(doc);
        EXPECT_EQ(log.mLog, c.log);
    }
}

// The output intents left in the saved file, read by pikepdf: their identifiers in order, or
// "none" without /OutputIntents.
std::string SavedOutputIntents(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(
        std::string(pagetreetest::kPython) +
            " -c 'import pikepdf,sys\n"
            "r = pikepdf.open(sys.argv[1]).Root\n"
            "print(\" \".join(str(i.OutputConditionIdentifier) for i in r.OutputIntents)"
            " if \"/OutputIntents\" in r else \"none\")' '" +
            file + "'",
        &output);
    return output.substr(0, output.find('\n'));
}

// Removal edits a direct array in place and gives the catalog a direct copy of an indirect one,
// which itself stays whole; an index past the end changes nothing.
TEST_F(GODocumentTest, OutputIntentsAreRemovedFromTheCatalog) {
    struct Case {
        const char* what;
        bool direct;
        std::function<void(GODocument&)> edit;
        const char* saved;
        bool sameArray;
    };
    const Case cases[] = {
        {"direct, middle", true, [](GODocument& d) { d.RemoveOutputIntent(1); }, "C0 C2", true},
        {"indirect, first", false, [](GODocument& d) { d.RemoveOutputIntent(0); }, "C1 C2", false},
        {"past the end", false, [](GODocument& d) { d.RemoveOutputIntent(3); }, "C0 C1 C2", true},
        {"all", false, [](GODocument& d) { d.RemoveAllOutputIntents(); }, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
        const GAArray before = PutOutputIntents(doc, 3, c.direct);
        c.edit(doc);
        const GAObject after = doc.GetPDFDoc().GetRoot().Get("OutputIntents");
        EXPECT_EQ(after == before, c.sameArray);
        if (!c.direct) {
            EXPECT_EQ(before.GetCount(), 3);
            if (!after.IsNull() && !c.sameArray) {
                EXPECT_TRUE(after.IsDirect());
                // The copy shares the intents themselves.
                EXPECT_EQ(GAArray(after).Get(0).GetObjNum(), before.Get(1).GetObjNum());
            }
        }
        EXPECT_EQ(SavedOutputIntents(SaveChecked(doc, std::string("intents-") + c.what + ".pdf")),
                  c.saved);
    }
}

TEST_F(GODocumentTest, MessagesAboutAnotherDocumentAreIgnored) {
    GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
    GODocument other(pagetreetest::PathOf(Fixture("deep.pdf")));
    GOPage* const cached = doc.GetPage(3).Get();
    SignalLog log(&doc);
    GSignal<GADocDeletePagesMessage>::Get(719)->Send(
        GADocDeletePagesMessage{other.GetPDFDoc(), 0, 0});
    GSignal<GADocDidChangePagesMessage>::Get(722)->Send(
        GADocDidChangePagesMessage{other.GetPDFDoc(), 0, 9, 8});
    EXPECT_TRUE(log.mLog.empty());
    // Nobody holds the page, so a clear or a purge would have dropped it.
    EXPECT_EQ(doc.GetCachedPage(3), cached);
}

TEST_F(GODocumentTest, ANewDocumentSavesAndReopens) {
    const std::string target = Fixture("new.pdf");
    {
        GODocument doc(true);
        EXPECT_EQ(doc.GetPageCount(), 0);
        doc.InsertNewPage(0, GRectBase<double>(0, 0, 500, 500));
        doc.InsertNewPage(1, GRectBase<double>(0, 0, 500, 500));
        EXPECT_EQ(doc.GetPageCount(), 2);
        doc.SetSavePath(pagetreetest::PathOf(target));
        doc.Save(nullptr);
    }
    std::string output;
    EXPECT_TRUE(QpdfChecks(target, output)) << output;
    output.clear();
    shellcommand::RunCommand("pdfinfo '" + target + "'", &output);
    EXPECT_NE(output.find("Pages:           2"), std::string::npos) << output;
    EXPECT_NE(output.find("Page size:       500 x 500 pts"), std::string::npos) << output;
    GODocument reopened(pagetreetest::PathOf(target));
    EXPECT_EQ(reopened.GetPageCount(), 2);
}

TEST_F(GODocumentTest, ASavePathIsClearedEvenWhenTheSaveFails) {
    GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
    // A folder cannot be replaced by the saved file.
    doc.SetSavePath(pagetreetest::PathOf(mFolder->Path()));
    EXPECT_ANY_THROW(doc.Save(nullptr));
    // The next save goes in place, not to the failed target again.
    doc.DeletePage(0);
    EXPECT_NO_THROW(doc.Save(nullptr));
    EXPECT_EQ(QpdfPageCount(Fixture("flat.pdf")), 9);
}

TEST_F(GODocumentTest, TheLastModelDocumentOfAFileMakesTheFactoryForgetIt) {
    auto first = std::make_unique<GODocument>(pagetreetest::PathOf(Fixture("boxes.pdf")));
    const GADoc file = first->GetPDFDoc();
    auto second = std::make_unique<GODocument>(file, true);
    EXPECT_EQ(GODocument::GetRegisteredCount(file), 2);
    const GSharedObject<GOPage> page = first->GetPage(0);
    page->GetPageDict().Put("Group", GADict(file, GAObjectImp::kCreateDirect));
    GADict(page->GetPageDict().Get("Group"))
        .Put("CS", GAName(file, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect));
    ASSERT_NE(page->GetGroupColorSpace(), nullptr);
    const int32_t cached = GOObjectFactory::Instance()->GetResourceCount();
    first.reset();
    EXPECT_EQ(GODocument::GetRegisteredCount(file), 1);
    EXPECT_EQ(GOObjectFactory::Instance()->GetResourceCount(), cached);
    page->Unload();
    second.reset();
    EXPECT_EQ(GODocument::GetRegisteredCount(file), 0);
}

// Group colour spaces of the special and palette families resolve like any other.
TEST_F(GODocumentTest, GroupColorSpacesOfSpecialAndPaletteFamiliesResolve) {
    GODocument doc(pagetreetest::PathOf(Fixture("boxes.pdf")));
    const GADoc& file = doc.GetPDFDoc();
    const GSharedObject<GOPage> page = doc.GetPage(0);
    GAArray indexed(file, GAObjectImp::kCreateDirect);
    indexed.Append(GAName(file, GBuffer("Indexed"), GAObjectImp::kCreateDirect));
    indexed.Append(GAName(file, GBuffer("DeviceGray"), GAObjectImp::kCreateDirect));
    indexed.Append(GANumber(file, 0, GAObjectImp::kCreateDirect));
    indexed.Append(GAString(file, GBuffer("a"), GAObjectImp::kCreateDirect));
    GADict group(file, GAObjectImp::kCreateDirect);
    group.Put("CS", indexed);
    page->GetPageDict().Put("Group", group);
    ASSERT_NE(page->GetGroupColorSpace(), nullptr);
    EXPECT_EQ(page->GetGroupColorSpace()->GetType(), GOColorSpaceResource::kIndexed);
    page->Unload();
}

TEST_F(GODocumentTest, DestinationsLeadToTheirPages) {
    struct Case {
        const char* file;
        const char* name;
        bool asString;
        int32_t index; // -1: no page
    };
    // The upper limit of the first leaf equals "m"; "n" lies in no leaf's names.
    const Case cases[] = {
        {"dests.pdf", "a", true, 1},       {"dests.pdf", "m", true, 4},
        {"dests.pdf", "z", true, 5},       {"dests.pdf", "n", true, -1},
        {"dests11.pdf", "Chap", false, 6}, {"dests11.pdf", "None", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        GODocument doc(pagetreetest::PathOf(Fixture(c.file)));
        const GADoc file = doc.GetPDFDoc();
        const GAObject destination =
            c.asString ? GAObject(GAString(file, GBuffer(c.name), GAObjectImp::kCreateDirect))
                       : GAObject(GAName(file, GBuffer(c.name), GAObjectImp::kCreateDirect));
        const GSharedObject<GOPage> page = doc.GetDestinationPage(destination);
        if (c.index < 0) {
            EXPECT_TRUE(page.IsNull());
            continue;
        }
        ASSERT_FALSE(page.IsNull());
        EXPECT_EQ(page->GetStoredIndex(), c.index);
        EXPECT_EQ(page->GetPageDict(), doc.GetPage(c.index)->GetPageDict());
    }
}

// Behind a page-order map that hides file page 0 and shows the rest in reverse.
TEST_F(GODocumentTest, APageOrderMapMapsIndicesAndKeepsTheCache) {
    struct Reversed : GOPageOrderMap {
        int32_t MapIndex(int32_t visible) const override {
            return visible >= 0 && visible < 9 ? 9 - visible : -1;
        }
        int32_t UnmapIndex(int32_t file) const override { return file >= 1 ? 9 - file : -1; }
        int32_t HiddenCount() const override { return 1; }
    };
    Reversed map;
    GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
    doc.SetPageOrderMap(&map);
    EXPECT_EQ(doc.GetPageCount(), 9);
    GOPage* first = doc.GetPage(0).Get();
    EXPECT_EQ(first->GetStoredIndex(), 9);
    EXPECT_EQ(first->GetPageIndex(), 0);
    EXPECT_DOUBLE_EQ(first->GetBox(GOPage::kMediaBox, false, 0).mX1, 109);
    // With a map the purge keeps every page, held or not.
    doc.GetPage(3);
    doc.PurgePageCache();
    EXPECT_EQ(doc.GetCachedPage(9), first);
    // A visible index without a file page deletes nothing and says nothing.
    SignalLog log(&doc);
    doc.DeletePage(20);
    EXPECT_TRUE(log.mLog.empty());
    doc.SetPageOrderMap(nullptr);
    EXPECT_EQ(doc.GetPageCount(), 10);
}

// A file that its user may read but not change: every edit is refused before anything changes,
// with the annotation text for a mask of annotation changes; the owner may do everything.
TEST_F(GODocumentTest, PermissionsOfAnEncryptedFile) {
    const std::string locked = Fixture("locked.pdf");
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none "
                                       "--annotate=n --assemble=n -- '" +
                                           Fixture("flat.pdf") + "' '" + locked + "' 2>&1",
                                       &output),
              0)
        << output;
    const auto errorOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const GOSimpleException& e) {
            return e.GetErrorId();
        }
        return 0;
    };
    {
        GODocument doc(pagetreetest::PathOf(locked), GBuffer("user"));
        EXPECT_EQ(errorOf([&] { doc.RequirePermission(4); }), 1122100);
        EXPECT_EQ(errorOf([&] { doc.RequirePermission(8); }), 1122101);
        EXPECT_EQ(errorOf([&] { doc.DeletePage(0); }), 1122100);
        EXPECT_EQ(errorOf([&] { doc.MovePage(0, 1); }), 1122100);
        const GSharedObject<GOPage> page = doc.GetPage(0);
        EXPECT_EQ(
            errorOf([&] { page->SetBox(GOPage::kTrimBox, ODocumentRect(1, 1, 2, 2), false); }),
            1122100);
        EXPECT_EQ(doc.GetPageCount(), 10);
        EXPECT_FALSE(page->HasBox(GOPage::kTrimBox));
    }
    {
        GODocument doc(pagetreetest::PathOf(locked), GBuffer("owner"));
        EXPECT_EQ(errorOf([&] { doc.RequirePermission(8); }), 0);
        EXPECT_EQ(errorOf([&] { doc.DeletePage(0); }), 0);
        EXPECT_EQ(doc.GetPageCount(), 9);
    }
}

// A document's visit runs inside its document scope; a failure of the visit goes to the
// visitor's handler and the scope is still left.
TEST_F(GODocumentTest, ProcessVisitsInTheDocumentScope) {
    struct Visitor : GORecordingVisitor {
        void VisitDocument(GODocument* document) override {
            mCalls.push_back("VisitDocument");
            mCurrent = GOContextStack::CurrentDocument();
            mExpected = document;
            if (mThrow)
                throw GOSimpleException(1119000);
        }
        GODocument* mCurrent = nullptr;
        GODocument* mExpected = nullptr;
        bool mThrow = false;
    };
    GODocument doc(pagetreetest::PathOf(Fixture("flat.pdf")));
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        Visitor visitor;
        visitor.mThrow = fail;
        doc.Process(visitor);
        EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitDocument"});
        EXPECT_EQ(visitor.mCurrent, &doc);
        EXPECT_EQ(visitor.mExpected, &doc);
        EXPECT_EQ(visitor.mHandled, fail ? 1 : 0);
        EXPECT_EQ(GOContextStack::CurrentDocument(), nullptr);
    }
}

} // namespace
