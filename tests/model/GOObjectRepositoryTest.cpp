// The object repository: the two pages it gives a document, its IDs and names, reading the IDs
// of the repository page, clearing and saving, and the saved file as qpdf, pdfinfo and stat see
// it.

#include "model/GOObjectRepository.h"
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/localization/GDefaultProgressCenter.h"
#include "core/streams/GAbortException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using pikepdffixtures::PathOf;
using OObjectRepositoryRect = GRectBase<double>;

const OObjectRepositoryRect kRepositoryPage(0, 0, 500, 500);

std::string Text(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// The local date and time as the date tool prints them.
std::string DateTool() {
    std::string output;
    shellcommand::RunCommand("date +%Y%m%d%H%M%S", &output);
    return output.substr(0, 14);
}

class GOObjectRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }

    // Puts an object on the repository page as a stored object would stand there: the entry
    // carrying the ID outermost, further levels inside it.
    static void AddEntry(GODocument& doc, const char* outerTag, const char* id) {
        GSharedObject<GOPage> page = doc.GetPage(1);
        auto object = std::make_unique<GOUnknownObject>();
        GOMarkedContentLevels levels;
        if (id) {
            // Written inline after the tag, as the content generator writes it.
            GADict properties(doc.GetPDFDoc(), GAObjectImp::kCreateInline);
            properties.Put(GName("ID"),
                           GAString(doc.GetPDFDoc(), GBuffer(id), GAObjectImp::kCreateInline));
            levels.Append(GSharedObject<GOMarkedContentProperty>(
                new GOMarkedContentProperty(GBuffer(outerTag), properties)));
        } else if (outerTag) {
            levels.Append(GSharedObject<GOMarkedContentProperty>(
                new GOMarkedContentProperty(GBuffer(outerTag))));
        }
        levels.Append(
            GSharedObject<GOMarkedContentProperty>(new GOMarkedContentProperty(GBuffer("Span"))));
        object->ModifyMarkedContent(levels);
        page->GetContent()->Append(std::move(object));
    }
    static void AddID(GODocument& doc, const char* id) {
        AddEntry(doc, GOObjectRepository::kRepositoryTag, id);
    }

    static std::vector<std::string> Ids(GOObjectRepository& repository) {
        GTable<GBuffer> ids;
        ids.Append(GBuffer("left over"));
        repository.ReadRepository(ids);
        std::vector<std::string> out;
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            out.push_back(Text(ids[i]));
        return out;
    }
};

// The constructor brings the document to two pages by inserting at the front, so a single
// existing page becomes the repository page; more pages are left alone.
TEST_F(GOObjectRepositoryTest, TheDocumentGetsTwoPagesAtLeast) {
    struct Case {
        int32_t pages;
        int32_t expected;
    };
    const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        GODocument doc(true);
        for (int32_t i = 0; i < c.pages; ++i)
            doc.InsertNewPage(i, OObjectRepositoryRect(0, 0, 100 + i, 100));
        const int last = c.pages > 0 ? doc.GetPage(c.pages - 1)->GetPageDict().GetObjNum() : 0;
        GOObjectRepository repository(&doc, kRepositoryPage, false, true);
        ASSERT_EQ(doc.GetPageCount(), c.expected);
        for (int32_t i = 0; i < c.expected - c.pages; ++i) {
            const OObjectRepositoryRect box = doc.GetPage(i)->GetRawBox(GOPage::kMediaBox);
            EXPECT_EQ(box.Width(), 500);
            EXPECT_EQ(box.Height(), 500);
        }
        if (c.pages > 0) {
            EXPECT_EQ(doc.GetPage(c.expected - 1)->GetPageDict().GetObjNum(), last);
        }
    }
}

// A page tree whose count cannot be read or is negative is counted by the pages it holds: the
// repository adds its two pages once, and the tree then says two.
TEST_F(GOObjectRepositoryTest, AnUnreadablePageCountIsCountedByItsPages) {
    struct Case {
        const char* name;
        std::function<void(const GADict&)> damage;
    };
    const Case cases[] = {
        {"no count", [](const GADict& pages) { pages.Remove(GName("Count")); }},
        {"count not a number",
         [](const GADict& pages) {
             pages.Put(GName("Count"),
                       GAString(pages.GetDoc(), GBuffer("2"), GAObjectImp::kCreateDirect));
         }},
        {"negative count",
         [](const GADict& pages) {
             pages.Put(GName("Count"), GANumber(pages.GetDoc(), -3, GAObjectImp::kCreateDirect));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GADoc pdf;
        pdf.CreateNew();
        const GADict pages(pdf, GAObjectImp::kCreateIndirect);
        pages.Put(GName("Type"), GAName(pdf, GBuffer("Pages"), GAObjectImp::kCreateDirect));
        pages.Put(GName("Kids"), GAArray(pdf, GAObjectImp::kCreateDirect));
        pages.Put(GName("Count"), GANumber(pdf, 0, GAObjectImp::kCreateDirect));
        pdf.GetRoot().Put(GName("Pages"), pages);
        c.damage(pages);
        {
            GODocument doc(pdf, false);
            GOObjectRepository repository(&doc, kRepositoryPage, false, false);
            EXPECT_EQ(doc.GetPageCount(), 2);
        }
        EXPECT_EQ(pages.GetArray(GName("Kids")).GetCount(), 2);
        pdf.Close();
    }
}

// IDs are read from the outermost entry of each object, once each, in content order; objects
// without the repository's entry are passed over.
TEST_F(GOObjectRepositoryTest, ReadRepositoryListsEachIDOnceInContentOrder) {
    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, false, false);
    EXPECT_TRUE(Ids(repository).empty());
    EXPECT_FALSE(repository.HasID(GBuffer("A")));
    EXPECT_FALSE(repository.HasID(GBuffer()));

    AddID(doc, "B");
    AddEntry(doc, nullptr, nullptr);
    AddID(doc, "A");
    AddEntry(doc, "Artifact", nullptr);
    AddID(doc, "B");
    // The repository's tag below another level is no entry of the repository.
    AddEntry(doc, "OC", "C");
    EXPECT_EQ(Ids(repository), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(repository.HasID(GBuffer("A")));
    EXPECT_TRUE(repository.HasID(GBuffer("B")));
    EXPECT_FALSE(repository.HasID(GBuffer("C")));
    EXPECT_FALSE(repository.HasID(GBuffer("b")));
}

// New IDs and names carry the local date and time as the date tool gives them and the smallest
// number no ID has. The stamp is read around the call, so a second that turns in between is
// tried again.
TEST_F(GOObjectRepositoryTest, NewIDsAndNamesCountUpPastTakenOnes) {
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 3) << "the clock kept turning";
        GODocument doc(true);
        GOObjectRepository repository(&doc, kRepositoryPage, false, false);
        const std::string now = DateTool();
        GBuffer first;
        repository.MakeUniqueID(first);
        AddID(doc, Text(first).c_str());
        GBuffer second;
        repository.MakeUniqueID(second);
        if (DateTool() != now)
            continue;
        // The system's coarse clock may still show the last second just after the tool saw the
        // next one begin: that also counts as a turning second.
        if (Text(first) != "__" + now + "_1" && attempt < 2)
            continue;
        EXPECT_EQ(Text(first), "__" + now + "_1");
        EXPECT_EQ(Text(second), "__" + now + "_2");
        break;
    }

    // Names: the text given, what is taken, and what the name becomes (@ stands for the stamp).
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", {}, "plain__@_1"},
        {"plain", {"plain__@_1"}, "plain__@_2"},
        {"a_b", {}, "a_b__@_1"},
        {"ab__20200101000000_7", {}, "ab__20200101000000_1"},
        {"ab__20200101000000_1",
         {"ab__20200101000000_1", "ab__20200101000000_2"},
         "ab__20200101000000_3"},
        // Eighteen characters are not enough to end in a stamp.
        {"__20200101000000_1", {}, "__20200101000000_1__@_1"},
        // The last "_" must have "__" sixteen places before it.
        {"abc_20200101000000_1", {}, "abc_20200101000000_1__@_1"},
        {"ab__2020010100000_12", {}, "ab__2020010100000_12__@_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.taken.size()) + " taken");
        std::string made;
        for (int attempt = 0; attempt < 3 && made.empty(); ++attempt) {
            const std::string now = DateTool();
            GODocument fresh(true);
            GOObjectRepository r(&fresh, kRepositoryPage, false, false);
            for (const std::string& id : c.taken) {
                std::string withStamp = id;
                const size_t at = withStamp.find('@');
                if (at != std::string::npos)
                    withStamp.replace(at, 1, now);
                AddID(fresh, withStamp.c_str());
            }
            GBuffer name(c.name);
            r.MakeUniqueName(name);
            if (DateTool() != now)
                continue;
            std::string expected = c.expected;
            const size_t at = expected.find('@');
            if (at != std::string::npos)
                expected.replace(at, 1, now);
            made = Text(name);
            if (made != expected && attempt < 2) {
                made.clear(); // the coarse clock may still show the last second
                continue;
            }
            EXPECT_EQ(made, expected);
        }
        EXPECT_FALSE(made.empty()) << "the clock kept turning";
    }
}

// Clearing saves only when asked to; clearing stored objects deletes them and writes the page
// back.
TEST_F(GOObjectRepositoryTest, ClearSavesOnlyWhenAskedAndEmptiesThePage) {
    scratch::ScratchFolder folder;
    struct Case {
        const char* name;
        bool save;
        bool saveToPath;
        bool fileWritten;
    };
    const Case cases[] = {
        {"no save", false, true, false},
        {"save to the path", true, true, true},
        {"save in place", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.Path(std::string(c.name) + ".pdf");
        GODocument doc(true);
        GOObjectRepository repository(&doc, kRepositoryPage, c.save, c.saveToPath);
        repository.SetPath(PathOf(file));
        EXPECT_NO_THROW(repository.Clear());
        struct stat st;
        EXPECT_EQ(::stat(file.c_str(), &st) == 0, c.fileWritten);
    }

    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, false, false);
    AddID(doc, "A");
    repository.Clear();
    EXPECT_FALSE(repository.HasID(GBuffer("A")));
    EXPECT_EQ(doc.GetPage(1)->GetContent()->GetCount(), 0);
    EXPECT_FALSE(doc.GetPage(1)->GetPageDict().HasKey(GName("Contents")));
}

// Objects stored in a file are read back from the repository page's stream.
TEST_F(GOObjectRepositoryTest, AStoredPageIsReadFromItsStream) {
    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, false, false);
    const GADoc& pdf = doc.GetPDFDoc();
    doc.GetPage(1)->GetPageDict().Put(
        GName("Contents"), GAStream(pdf, GADict(pdf, GAObjectImp::kCreateDirect),
                                    GBuffer("/TOLK:Repository <</ID (A)>> BDC 0 0 m 1 1 l S EMC "
                                            "/TOLK:Repository <</ID (B)>> BDC 0 0 m 2 2 l S EMC"),
                                    false, GTable<GAFilter>()));
    doc.ClearCaches(false);
    EXPECT_EQ(Ids(repository), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(repository.HasID(GBuffer("B")));
    GBuffer id;
    repository.MakeUniqueID(id);
    EXPECT_NE(id, GBuffer("A"));
    std::vector<std::unique_ptr<GOContentObject>> loaded;
    repository.LoadObjects(GBuffer("B"), loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->GetMarkedContent().GetCount(), 0);
    repository.Clear();
    EXPECT_TRUE(Ids(repository).empty());
}

// Stored under A twice and under B once: the second store replaces the first; loaded copies
// come without the repository's level (and, stored with a tag, without the tag's).
TEST_F(GOObjectRepositoryTest, StoringReplacesAnIDAndLoadingGivesTheObjectsBack) {
    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, false, false);
    const auto line = [](double x) {
        GOGraphicsState state = *GOGraphicsState::Default();
        state.SetStroked(true);
        GOPathSegments segments;
        segments.MoveTo(GPointBase<double>(x, 0));
        segments.LineTo(GPointBase<double>(x, 10));
        return std::make_unique<GOPath>(state, segments, GMatrix());
    };
    const auto first = line(1);
    const auto second = line(2);
    const auto third = line(3);
    GTable<GOContentObject*> two;
    two.Append(first.get());
    two.Append(second.get());
    repository.StoreObjects(GBuffer("A"), two);
    repository.StoreObject(GBuffer("B"), *third);
    repository.StoreObject(GBuffer("A"), *third);
    EXPECT_EQ(Ids(repository), (std::vector<std::string>{"B", "A"}));
    std::vector<std::unique_ptr<GOContentObject>> loaded;
    repository.LoadObjects(GBuffer("A"), loaded);
    ASSERT_EQ(loaded.size(), 1u);
    auto* path = dynamic_cast<GOPath*>(loaded[0].get());
    ASSERT_NE(path, nullptr);
    GPointBase<double> start;
    path->GetSubPath(0)->GetFirstPoint(start);
    EXPECT_EQ(start.mX, 3);
    EXPECT_EQ(loaded[0]->GetMarkedContent().GetCount(), 0);
    loaded.clear();
    repository.LoadObjects(GBuffer("none"), loaded);
    EXPECT_TRUE(loaded.empty());

    GOMarkedContentLevels levels;
    levels.Append(
        GSharedObject<GOMarkedContentProperty>(new GOMarkedContentProperty(GBuffer("Span"))));
    first->ModifyMarkedContent(levels);
    GTable<GOContentObject*> one;
    one.Append(first.get());
    repository.StoreObjectsWithTag(GBuffer("T"), one, GBuffer("Sample"));
    repository.LoadObjects(GBuffer("T"), loaded);
    repository.LoadObjectsWithTag(GBuffer("T"), loaded);
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_EQ(loaded[0]->GetMarkedContent().GetCount(), 2);
    EXPECT_EQ(Text(loaded[0]->GetMarkedContent()[0]->GetTag()), "Sample");
    ASSERT_EQ(loaded[1]->GetMarkedContent().GetCount(), 1);
    EXPECT_EQ(Text(loaded[1]->GetMarkedContent()[0]->GetTag()), "Span");
}

// Objects stored, saved, reopened and loaded compare equal to the originals, and pikepdf finds
// them in the saved file's repository page.
TEST_F(GOObjectRepositoryTest, StoredObjectsSurviveASaveAndReopen) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("stored.pdf");
    GOGraphicsState state = *GOGraphicsState::Default();
    state.SetFillMode(2);
    state.SetFillColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                                   std::make_unique<GORGBValue>(1, 0.5, 0)));
    state.SetMatrix(GMatrix(2, 0, 0, 2, 10, 20));
    GOPathSegments segments;
    segments.MoveTo(GPointBase<double>(0, 0));
    segments.CurveTo(GPointBase<double>(1, 2), GPointBase<double>(3, 4), GPointBase<double>(5, 0));
    segments.ClosePath();
    const GOPath original(state, segments, GMatrix());
    {
        GODocument doc(true);
        GOObjectRepository repository(&doc, kRepositoryPage, true, true);
        repository.SetPath(PathOf(file));
        repository.StoreObject(GBuffer("Sample"), original);
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " -c \"import pikepdf,sys; d=pikepdf.open(sys.argv[1]); "
                                           "print(d.pages[1].Contents.read_bytes().decode())\" '" +
                                           file + "'",
                                       &output),
              0)
        << output;
    EXPECT_NE(output.find("/TOLK:Repository"), std::string::npos) << output;
    EXPECT_NE(output.find("1 0.5 0 rg"), std::string::npos) << output;

    GODocument reopened(PathOf(file));
    GOObjectRepository repository(&reopened, kRepositoryPage, false, false);
    std::vector<std::unique_ptr<GOContentObject>> loaded;
    repository.LoadObjects(GBuffer("Sample"), loaded);
    ASSERT_EQ(loaded.size(), 1u);
    auto* path = dynamic_cast<GOPath*>(loaded[0].get());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->GetMatrix().IsNearlyEqual(original.GetMatrix()));
    EXPECT_EQ(path->IsFilled(), original.IsFilled());
    EXPECT_EQ(path->GetFillRule(), original.GetFillRule());
    EXPECT_EQ(path->IsStroked(), original.IsStroked());
    EXPECT_TRUE(path->GetFillColor().IsEquivalent(original.GetFillColor()));
    ASSERT_EQ(path->GetSubPathCount(), 1);
    EXPECT_EQ(Text(path->GetSubPath(0)->GetSegments()),
              Text(original.GetSubPath(0)->GetSegments()));
}

// A stop requested by the user ends each operation at its progress section.
TEST_F(GOObjectRepositoryTest, AnAbortEndsEachOperation) {
    GODocument doc(true);
    GOObjectRepository repository(&doc, kRepositoryPage, true, false);
    const std::function<void()> operations[] = {
        [&] {
            GTable<GBuffer> ids;
            repository.ReadRepository(ids);
        },
        [&] { repository.HasID(GBuffer("A")); },
        [&] {
            GBuffer id;
            repository.MakeUniqueID(id);
        },
        [&] {
            GBuffer name("A");
            repository.MakeUniqueName(name);
        },
        [&] { repository.Clear(); },
    };
    for (size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        GDefaultProgressCenter center;
        GProgressCenter* previous = SetDefaultProgressCenter(&center);
        center.RequestAbort();
        EXPECT_THROW(operations[i](), GAbortException);
        SetDefaultProgressCenter(previous);
    }
}

// The file of a new repository: qpdf accepts it, pdfinfo finds two pages of 500 x 500 points,
// the model reopens it with the same boxes, and whatever the umask, nobody gets a right the
// umask withholds from new files.
TEST_F(GOObjectRepositoryTest, ASavedRepositoryReopensAndStaysPrivateToWriting) {
    QZV_NEED_TOOLS("qpdf", "pdfinfo");
    scratch::ScratchFolder folder;
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        const std::string file = folder.Path("repository" + std::to_string(mask) + ".pdf");
        const mode_t previous = ::umask(mask);
        {
            GODocument doc(true);
            GOObjectRepository repository(&doc, kRepositoryPage, true, true);
            repository.SetPath(PathOf(file));
            repository.Clear();
        }
        ::umask(previous);

        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0)
            << output;
        output.clear();
        shellcommand::RunCommand("pdfinfo '" + file + "'", &output);
        EXPECT_NE(output.find("Pages:           2\n"), std::string::npos) << output;
        EXPECT_NE(output.find("Page size:       500 x 500 pts"), std::string::npos) << output;

        GODocument reopened(PathOf(file));
        ASSERT_EQ(reopened.GetPageCount(), 2);
        for (int32_t i = 0; i < 2; ++i) {
            const OObjectRepositoryRect box = reopened.GetPage(i)->GetRawBox(GOPage::kMediaBox);
            EXPECT_EQ(box.Width(), 500);
            EXPECT_EQ(box.Height(), 500);
        }
        GOObjectRepository again(&reopened, kRepositoryPage, false, false);
        EXPECT_EQ(reopened.GetPageCount(), 2);

        struct stat st;
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        const mode_t mode = st.st_mode & 07777;
        EXPECT_EQ(mode & 0600, 0600u);
        EXPECT_EQ(mode & ~(0666 & ~mask), 0u) << std::oct << mode;
    }
}

} // namespace
