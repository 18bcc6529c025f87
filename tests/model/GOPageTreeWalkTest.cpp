// Page trees as files written by other programs have them: nodes and pages without /Type,
// /Count values that are too large, too small, negative, beyond 32 bits or missing, and loops.
// The pages are those a walk of the tree reaches, as qpdf's page list (qpdf --json) has them;
// qpdf --show-npages and mutool's page count echo the root's /Count instead, so they serve only
// where the tree agrees with it (the nodes without /Type). Every disagreement is noted as damage
// with the document.
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "tests/model/GOPageTreeFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pagetreewalktest {

using pagetreetest::QpdfPageCount;
using pagetreetest::QpdfPageObjects;

// A file of the objects (number, body) with a classic cross-reference table.
std::string TreeFile(const std::vector<std::pair<int, std::string>>& objects) {
    std::string file = "%PDF-1.4\n";
    std::map<int, size_t> offsets;
    int size = 0;
    for (const auto& [number, body] : objects) {
        offsets[number] = file.size();
        file += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
        size = std::max(size, number + 1);
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(size) + "\n";
    for (int n = 0; n < size; ++n) {
        char entry[32];
        const auto found = offsets.find(n);
        if (found == offsets.end())
            std::snprintf(entry, sizeof entry, "%010d %05d f \n", 0, n == 0 ? 65535 : 0);
        else
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", found->second);
        file += entry;
    }
    return file + "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

std::string Page(int parent, int width, bool typed = true) {
    return std::string("<< ") + (typed ? "/Type /Page " : "") + "/Parent " +
           std::to_string(parent) + " 0 R /MediaBox [0 0 " + std::to_string(width) + " 300] >>";
}

const char* const kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";

// The number of pages mutool shows with their media box (it walks up to the root's /Count).
int MutoolPages(const std::string& file) {
    std::string output;
    shellcommand::RunCommand("timeout 20 mutool pages '" + file + "' 2>/dev/null", &output);
    int count = 0;
    for (size_t at = output.find("<MediaBox"); at != std::string::npos;
         at = output.find("<MediaBox", at + 1))
        ++count;
    return count;
}

class GOPageTreeWalkTest : public pagetreetest::PageTreeTest {
protected:
    void SetUp() override {
        pagetreetest::PageTreeTest::SetUp();
        QZV_NEED_TOOLS("mutool");
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = Fixture(name);
        scratch::WriteFile(path, bytes);
        return path;
    }

    static std::vector<int> Widths(GODocument& doc) {
        std::vector<int> widths;
        for (int32_t i = 0; i < doc.GetPageCount(); ++i)
            widths.push_back(
                static_cast<int>(doc.GetPage(i)->GetRawBox(GOPage::kMediaBox).Width()));
        return widths;
    }

    static std::vector<int> Objects(GODocument& doc) {
        std::vector<int> numbers;
        for (int32_t i = 0; i < doc.GetPageCount(); ++i)
            numbers.push_back(static_cast<int>(doc.GetPage(i)->GetPageDict().GetObjNum()));
        return numbers;
    }

    static std::string DamageText(GODocument& doc) {
        auto* native = dynamic_cast<GADocNativeImp*>(doc.GetPDFDoc().GetDocImp());
        std::string text;
        if (!native)
            return text;
        for (int32_t i = 0; i < native->GetDamageNotes().GetCount(); ++i)
            text +=
                GString::ToStdString(native->GetDamageNotes()[i].GetText(), GUtf8EncodingGet()) +
                "\n";
        return text;
    }
};

// ISO 32000-1 7.7.3: /Type is required of nodes and pages; without it, /Kids tells a node from a
// page, as qpdf and mutool read such trees.
TEST_F(GOPageTreeWalkTest, NodesAndPagesWithoutTypeToldApartByKids) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> objects;
    } cases[] = {
        {"notype-page.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"},
          {3, Page(2, 101, false)},
          {4, Page(2, 102)}}},
        {"notype-node.pdf",
         {{1, kCatalog},
          {2, "<< /Kids [5 0 R 4 0 R] /Count 2 >>"},
          {5, "<< /Parent 2 0 R /Kids [3 0 R] /Count 1 >>"},
          {3, Page(5, 101, false)},
          {4, Page(2, 102)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, TreeFile(c.objects));
        GODocument doc(pagetreetest::PathOf(file));
        EXPECT_EQ(doc.GetPageCount(), QpdfPageCount(file));
        EXPECT_EQ(doc.GetPageCount(), MutoolPages(file));
        EXPECT_EQ(Objects(doc), QpdfPageObjects(file));
        EXPECT_EQ(Widths(doc), (std::vector<int>{101, 102}));
        const std::string damage = DamageText(doc);
        EXPECT_NE(damage.find("has no Type"), std::string::npos) << damage;
    }
}

// /Count is compared with the leaves, never trusted: a 338-byte file stating 9,999,999,999 pages
// (beyond 32 bits) or 213,804,087 has the pages it has, a missing /Count does not hide them, and
// a /Count too small does not cut them off.
TEST_F(GOPageTreeWalkTest, PageCountIsThatOfTheLeavesReached) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> objects;
        std::vector<int> widths;
    } cases[] = {
        {"count-huge.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [3 0 R] /Count 9999999999 >>"},
          {3, Page(2, 101)}},
         {101}},
        {"count-large.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 213804087 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count -3 >>"},
          {3, Page(2, 101)},
          {4, Page(5, 102)}},
         {101, 102}},
        {"count-missing.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [3 0 R 4 0 R] >>"},
          {3, Page(2, 101)},
          {4, Page(2, 102)}},
         {101, 102}},
        {"count-low.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [3 0 R 4 0 R 6 0 R] /Count 1 >>"},
          {3, Page(2, 101)},
          {4, Page(2, 102)},
          {6, Page(2, 103)}},
         {101, 102, 103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, TreeFile(c.objects));
        GODocument doc(pagetreetest::PathOf(file));
        EXPECT_EQ(doc.GetPageCount(), static_cast<int32_t>(QpdfPageObjects(file).size()));
        EXPECT_EQ(Objects(doc), QpdfPageObjects(file));
        EXPECT_EQ(Widths(doc), c.widths);
        EXPECT_THROW(doc.GetPage(doc.GetPageCount()), GOSimpleException);
        const std::string damage = DamageText(doc);
        EXPECT_NE(damage.find("pages were found below it"), std::string::npos) << damage;
    }
}

// A node among its own kids is cut where it comes again: the pages before and after the loop are
// all there once, and the loop is noted. (qpdf refuses such a tree; mutool stops at the loop,
// after the first page.)
TEST_F(GOPageTreeWalkTest, LoopsAreCutAndNoted) {
    const std::string file = Write("loop.pdf", TreeFile({{1, kCatalog},
                                                         {2, "<< /Type /Pages /Kids [5 0 R] "
                                                             "/Count 5 >>"},
                                                         {5, "<< /Type /Pages /Parent 2 0 R "
                                                             "/Kids [3 0 R 5 0 R 4 0 R] "
                                                             "/Count 5 >>"},
                                                         {3, Page(5, 101)},
                                                         {4, Page(5, 102)}}));
    GODocument doc(pagetreetest::PathOf(file));
    EXPECT_EQ(Widths(doc), (std::vector<int>{101, 102}));
    EXPECT_GE(MutoolPages(file), 1);
    const std::string damage = DamageText(doc);
    EXPECT_NE(damage.find("reached again below itself"), std::string::npos) << damage;
}

// The first page asked of a document is found by a walk that stops at it; every later one, or
// one asked after the page count, through the index of the whole walk. Both give the page qpdf
// lists at that place (or, where qpdf refuses the tree, the page the walk rules give), whatever
// the /Count values before it say, through loops, branches hung in twice and kids that are no
// pages, and the page inherits from the nodes above it either way.
TEST_F(GOPageTreeWalkTest, FirstPageSearchedIsThePageOfTheWholeWalk) {
    const char* const kFlat = "<< /Type /Pages /Kids [3 0 R 4 0 R 6 0 R] /Count 3 >>";
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> objects;
        std::vector<int> pages;  // object numbers in page order
        std::vector<int> widths; // their media boxes' widths
        bool qpdfReads;
    } cases[] = {
        {"search-flat.pdf",
         {{1, kCatalog}, {2, kFlat}, {3, Page(2, 101)}, {4, Page(2, 102)}, {6, Page(2, 103)}},
         {3, 4, 6},
         {101, 102, 103},
         true},
        // The first branch claims five pages and holds one: the second page is the root's
        // second kid, not a page of that branch.
        {"search-count-high.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [5 0 R 4 0 R] /Count 6 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 5 >>"},
          {3, Page(5, 101)},
          {4, Page(2, 102)}},
         {3, 4},
         {101, 102},
         true},
        // A branch claiming no pages still has its two.
        {"search-count-low.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [5 0 R 4 0 R] /Count 1 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R 6 0 R] /Count 0 >>"},
          {3, Page(5, 101)},
          {6, Page(5, 103)},
          {4, Page(2, 102)}},
         {3, 6, 4},
         {101, 103, 102},
         true},
        // Pages below a branch without /Type inherit its media box.
        {"search-inherited.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [4 0 R 5 0 R] /Count 3 >>"},
          {4, Page(2, 102, false)},
          {5, "<< /Parent 2 0 R /Kids [3 0 R 6 0 R] /Count 2 /MediaBox [0 0 77 300] >>"},
          {3, "<< /Type /Page /Parent 5 0 R >>"},
          {6, "<< /Type /Page /Parent 5 0 R >>"}},
         {4, 3, 6},
         {102, 77, 77},
         true},
        // Kids that are no dictionaries (a number, a missing object, null) hold no page.
        {"search-not-dicts.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [42 9 0 R 3 0 R null 4 0 R] /Count 2 >>"},
          {3, Page(2, 101)},
          {4, Page(2, 102)}},
         {3, 4},
         {101, 102},
         false},
        {"search-loop.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [5 0 R] /Count 5 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R 5 0 R 4 0 R] /Count 5 >>"},
          {3, Page(5, 101)},
          {4, Page(5, 102)}},
         {3, 4},
         {101, 102},
         false},
        // A branch hung in twice, and a second node with the first one's kids array, count once.
        {"search-twice.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [5 0 R 5 0 R 7 0 R 4 0 R] /Count 4 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids 8 0 R /Count 1 >>"},
          {7, "<< /Type /Pages /Parent 2 0 R /Kids 8 0 R /Count 1 >>"},
          {8, "[3 0 R]"},
          {3, Page(5, 101)},
          {4, Page(2, 102)}},
         {3, 4},
         {101, 102},
         false},
        // A root that is a page holds no pages.
        {"search-root-page.pdf", {{1, kCatalog}, {2, "<< /Type /Page >>"}}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, TreeFile(c.objects));
        if (c.qpdfReads)
            ASSERT_EQ(QpdfPageObjects(file), c.pages);
        GODocument indexed(pagetreetest::PathOf(file));
        ASSERT_EQ(indexed.GetPageCount(), static_cast<int32_t>(c.pages.size()));
        const int32_t count = static_cast<int32_t>(c.pages.size());
        for (int32_t i = -1; i <= count; ++i) {
            SCOPED_TRACE("page index " + std::to_string(i));
            GODocument fresh(pagetreetest::PathOf(file));
            if (i < 0 || i == count) {
                EXPECT_THROW(fresh.GetPage(i), GOSimpleException);
                EXPECT_THROW(indexed.GetPage(i), GOSimpleException);
                // The search that found nothing leaves the whole walk to the next page.
                if (count > 0)
                    EXPECT_EQ(fresh.GetPage(0)->GetPageDict().GetObjNum(), c.pages[0]);
                continue;
            }
            const GSharedObject<GOPage> searched = fresh.GetPage(i);
            const GSharedObject<GOPage> listed = indexed.GetPage(i);
            EXPECT_EQ(static_cast<int>(searched->GetPageDict().GetObjNum()), c.pages[i]);
            EXPECT_EQ(static_cast<int>(listed->GetPageDict().GetObjNum()), c.pages[i]);
            EXPECT_EQ(static_cast<int>(searched->GetRawBox(GOPage::kMediaBox).Width()),
                      c.widths[i]);
            EXPECT_EQ(static_cast<int>(listed->GetRawBox(GOPage::kMediaBox).Width()), c.widths[i]);
            // A second page of the same document comes from the whole walk.
            const int32_t other = (i + 1) % count;
            EXPECT_EQ(static_cast<int>(fresh.GetPage(other)->GetPageDict().GetObjNum()),
                      c.pages[other]);
            EXPECT_EQ(fresh.GetPageCount(), count);
        }
    }
}

// An edit made right after the first page was searched for meets the tree as the whole walk has
// it: deleting, inserting or moving a page of a damaged tree, with one page asked first, leaves
// the same pages, the same page asked and the same damage noted as the edit made after the page
// count.
TEST_F(GOPageTreeWalkTest, EditsAfterTheFirstPageSearchedSeeTheWholeWalk) {
    const std::vector<std::pair<const char*, std::vector<std::pair<int, std::string>>>> trees = {
        // The first branch claims five pages and holds one.
        {"edit-count-high.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [5 0 R 4 0 R 6 0 R] /Count 9 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R] /Count 5 >>"},
          {3, Page(5, 101)},
          {4, Page(2, 102)},
          {6, Page(2, 103)}}},
        // A branch without /Type claiming no pages holds two, the media box inherited.
        {"edit-count-low.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [4 0 R 5 0 R] /Count 1 >>"},
          {4, Page(2, 102)},
          {5, "<< /Parent 2 0 R /Kids [3 0 R 6 0 R] /Count 0 /MediaBox [0 0 77 300] >>"},
          {3, "<< /Type /Page /Parent 5 0 R >>"},
          {6, "<< /Type /Page /Parent 5 0 R >>"}}},
        // A branch reached again below itself.
        {"edit-loop.pdf",
         {{1, kCatalog},
          {2, "<< /Type /Pages /Kids [5 0 R 6 0 R] /Count 5 >>"},
          {5, "<< /Type /Pages /Parent 2 0 R /Kids [3 0 R 5 0 R 4 0 R] /Count 5 >>"},
          {3, Page(5, 101)},
          {4, Page(5, 102)},
          {6, Page(2, 103)}}},
    };
    enum Edit { kDelete, kInsert, kMove };
    const struct {
        const char* name;
        Edit edit;
        int32_t first;  // the page deleted, the place inserted at, the place moved to
        int32_t second; // the page moved
    } edits[] = {
        {"delete the first", kDelete, 0, 0},    {"delete the last", kDelete, 2, 0},
        {"insert at the start", kInsert, 0, 0}, {"insert at the end", kInsert, 3, 0},
        {"move the last first", kMove, 0, 2},   {"move the first last", kMove, 2, 0},
    };
    auto lines = [](const std::string& text) {
        std::set<std::string> set;
        size_t at = 0;
        for (size_t end = text.find('\n'); end != std::string::npos;
             at = end + 1, end = text.find('\n', at))
            set.insert(text.substr(at, end - at));
        return set;
    };
    for (const auto& [name, objects] : trees) {
        const std::string file = Write(name, TreeFile(objects));
        for (const auto& e : edits) {
            for (int32_t asked = 0; asked < 3; ++asked) {
                SCOPED_TRACE(std::string(name) + ", " + e.name + ", page " + std::to_string(asked) +
                             " asked first");
                struct Outcome {
                    int asked = 0;
                    bool refused = false;
                    std::vector<int> objects;
                    std::vector<int> widths;
                    std::set<std::string> damage;
                };
                auto run = [&](bool countFirst) {
                    GODocument doc(pagetreetest::PathOf(file));
                    if (countFirst)
                        EXPECT_EQ(doc.GetPageCount(), 3);
                    Outcome outcome;
                    outcome.asked = static_cast<int>(doc.GetPage(asked)->GetPageDict().GetObjNum());
                    try {
                        if (e.edit == kDelete)
                            doc.DeletePage(e.first);
                        else if (e.edit == kInsert)
                            doc.InsertNewPage(e.first, GRectBase<double>(0, 0, 55, 300));
                        else
                            doc.MovePage(e.first, e.second);
                    } catch (const GOSimpleException&) {
                        outcome.refused = true;
                    }
                    outcome.objects = Objects(doc);
                    outcome.widths = Widths(doc);
                    outcome.damage = lines(DamageText(doc));
                    return outcome;
                };
                const Outcome searched = run(false);
                const Outcome counted = run(true);
                EXPECT_EQ(searched.asked, counted.asked);
                EXPECT_EQ(searched.refused, counted.refused);
                EXPECT_EQ(searched.objects, counted.objects);
                EXPECT_EQ(searched.widths, counted.widths);
                EXPECT_EQ(searched.damage, counted.damage);
                EXPECT_FALSE(counted.damage.empty()) << "the tree shows no damage";
                // An edit the tree refuses leaves its three pages.
                EXPECT_EQ(searched.objects.size(), size_t(searched.refused    ? 3
                                                          : e.edit == kDelete ? 2
                                                          : e.edit == kInsert ? 4
                                                                              : 3));
            }
        }
    }
}

} // namespace pagetreewalktest

namespace pagetreewalktest {

// A page below a chain of nodes, one kid each: node k (object 10 + k) is k levels above the
// page (object 3); the top node is the root. rotateAt names the level that carries /Rotate 90
// (0 for none), loopTo the level the top node's /Parent points back to (0 for none).
std::string ChainFile(int levels, int rotateAt, int loopTo) {
    std::vector<std::pair<int, std::string>> objects{
        {1, "<< /Type /Catalog /Pages " + std::to_string(10 + levels) + " 0 R >>"},
        {3, "<< /Type /Page /Parent 11 0 R /MediaBox [0 0 100 100] >>"}};
    for (int k = 1; k <= levels; ++k) {
        std::string node = "<< /Type /Pages /Kids [" +
                           (k == 1 ? std::string("3") : std::to_string(9 + k)) + " 0 R] /Count 1";
        if (k < levels)
            node += " /Parent " + std::to_string(11 + k) + " 0 R";
        else if (loopTo > 0)
            node += " /Parent " + std::to_string(10 + loopTo) + " 0 R";
        if (k == rotateAt)
            node += " /Rotate 90";
        objects.push_back({10 + k, node + " >>"});
    }
    return TreeFile(objects);
}

// Inherited attributes are looked for up the /Parent chain, each node once: a deep chain finds
// what its top carries, and a chain that comes back round ends at the repeat, on either side of
// the few levels kept in place, also where the top node is its own parent.
TEST_F(GOPageTreeWalkTest, InheritedRotationThroughDeepAndLoopingParentChains) {
    const struct {
        int levels, rotateAt, loopTo, rotate;
    } cases[] = {
        {3, 3, 0, 90},   {15, 15, 0, 90},  {16, 16, 0, 90},  {17, 17, 0, 90}, {40, 40, 0, 90},
        {40, 31, 0, 90}, {40, 0, 0, 0},    {3, 0, 1, 0},     {16, 0, 2, 0},   {17, 0, 1, 0},
        {40, 0, 20, 0},  {40, 0, 38, 0},   {40, 35, 20, 90}, {15, 0, 15, 0},  {16, 0, 16, 0},
        {17, 0, 17, 0},  {16, 16, 16, 90}, {17, 17, 17, 90}, {17, 0, 16, 0},  {18, 18, 17, 90},
    };
    for (const auto& c : cases) {
        const std::string name = "chain-" + std::to_string(c.levels) + "-" +
                                 std::to_string(c.rotateAt) + "-" + std::to_string(c.loopTo);
        SCOPED_TRACE(name);
        const std::string file = Write(name + ".pdf", ChainFile(c.levels, c.rotateAt, c.loopTo));
        // The nodes kept in place and the walk before, which kept them all in a set.
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(inPlace ? "in place" : "in a set");
            GOPage::SetParentWalkInPlace(inPlace);
            GODocument doc(pagetreetest::PathOf(file));
            const GSharedObject<GOPage> page = doc.GetPage(0);
            EXPECT_EQ(page->GetPageDict().GetObjNum(), 3u);
            EXPECT_EQ(page->GetRotate(), c.rotate);
            EXPECT_EQ(static_cast<int>(page->GetRawBox(GOPage::kMediaBox).Width()), 100);
        }
        GOPage::SetParentWalkInPlace(true);
    }
}

} // namespace pagetreewalktest
