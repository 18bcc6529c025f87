// Annotations of a file written by pikepdf: every subtype read as qpdf reads it, writers that a
// document without the annotation permission refuses before announcing anything, and written
// values that qpdf and pikepdf read back after a save.
#include "model/elements/GOAnnotation.h"

#include "core/containers/GSignal.h"
#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/elements/GOAnnotChangeMessage.h"
#include "model/elements/GOAnnotCustom.h"
#include "model/elements/GOAnnotLine.h"
#include "model/elements/GOAnnotText.h"
#include "model/elements/GOAnnotWidget.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/AnnotationListing.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goannotationfiletest {

// Reads a generated file both through the model and through qpdf, and compares the two as one text
// line per annotation. The fixture writes the PDF and starts the library, and each test then opens
// its own document inside its body, so that document is gone before TearDown shuts the library
// down. Refused writers are told by their error id and by a count of messages that stays at 0.
// Written values are saved first and then read by outside tools, so an error shared by the model's
// reader and writer cannot hide itself.
class Announcements : public GReceiver<GOAnnotChangeMessage> {
public:
    // Listens on both signals, so a writer that announced its change and then failed would be
    // counted as well as one that succeeded.
    Announcements() {
        Connect(GOAnnotation::kWillChangeSignal);
        Connect(GOAnnotation::kDidChangeSignal);
    }
    void Receive(int32_t, const GOAnnotChangeMessage&) override { ++mCount; }
    int32_t mCount = 0;
};

class GOAnnotationFileTest : public ::testing::Test {
protected:
    // The fixtures come first, under ASSERT_NO_FATAL_FAILURE: a failed ASSERT in a called function
    // returns from that function alone, and without the wrapper SetUp would go on with mFixtures
    // possibly unset.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/make_annotation_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::string Fixture(const std::string& name) const { return mFixtures->Path(name); }
    // Standard error is joined to the output so that a failed command's own words show in the
    // message. A failure ends Run but not its caller, which goes on to its next line.
    static void Run(const std::string& command) {
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    }
    // With a single file in the list the name in each pair tells nothing, so just the line is
    // kept, in qpdf's order. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    std::vector<std::string> QpdfLinesOf(const std::string& file) const {
        std::vector<std::pair<std::string, std::string>> read;
        EXPECT_TRUE(annotationlisting::QpdfLines({file}, mFixtures->Path("list.txt"), read));
        std::vector<std::string> lines;
        for (const auto& entry : read)
            lines.push_back(entry.second);
        return lines;
    }
    // The sizes are asserted before the loop, because it indexes both lists with one counter.
    static void ExpectSameLines(const std::vector<std::string>& ours,
                                const std::vector<std::string>& theirs) {
        ASSERT_EQ(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i)
            EXPECT_TRUE(annotationlisting::SameLine(ours[i], theirs[i]))
                << "model: " << ours[i] << "\nqpdf:  " << theirs[i];
    }

    // Also the place for what the tests write themselves: the locked copy, the saved file and the
    // list given to qpdf.
    std::unique_ptr<scratch::ScratchFolder> mFixtures;
};

TEST_F(GOAnnotationFileTest, EverySubtypeReadsAsQpdfReadsIt) {
    QZV_NEED_TOOLS("qpdf");
    const std::string file = Fixture("annotations.pdf");
    GODocument doc(pikepdffixtures::PathOf(file));
    ExpectSameLines(annotationlisting::ModelLines(doc), QpdfLinesOf(file));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    // Asserted, since indexes 0 and 28 are used below: 28 is the last of 29.
    ASSERT_EQ(page->GetAnnotationCount(), 29) << "a null and a number among /Annots are skipped";
    EXPECT_NE(dynamic_cast<GOAnnotText*>(page->GetAnnotation(0)), nullptr);
    EXPECT_NE(dynamic_cast<GOAnnotCustom*>(page->GetAnnotation(28)), nullptr);
    EXPECT_EQ(page->GetAnnotation(28)->ReadSubtype(), GOAnnotation::kCustom);
    EXPECT_FALSE(doc.GetPDFDoc().IsModified()) << "reading changes nothing";
}

TEST_F(GOAnnotationFileTest, WritersNeedTheAnnotationPermission) {
    QZV_NEED_TOOLS("qpdf");
    // The copy has the same annotations in the same order, so the indexes used below fit both
    // files. Just the annotation right is taken away.
    const std::string locked = Fixture("locked.pdf");
    Run("qpdf --encrypt user owner 256 --annotate=n -- '" + Fixture("annotations.pdf") + "' '" +
        locked + "'");
    // Opened as the user: the owner password would lift the restriction, and the writers would
    // then not be refused.
    GODocument doc(pikepdffixtures::PathOf(locked), GBuffer("user"));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    GOAnnotation* square = page->GetAnnotation(4);
    GOAnnotation* line = page->GetAnnotation(3);
    const GAStream stream = CreateStreamFromBuffer(doc.GetPDFDoc(), GBuffer("0 0 m"));
    GTable<GQuad> quads;
    quads.Append(GQuad({0, 0}, {1, 0}, {1, 1}, {0, 1}));
    // The pair of opacities 1 and 1 is in the list on purpose: these are the defaults, which are
    // dropped instead of stored, and even so the call must be refused. The permission therefore
    // has to be looked at before the values are.
    const struct Case {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"rect", [&] { square->SetRect(GRectBase<double>(0, 0, 1, 1)); }},
        {"quads", [&] { square->SetQuadPoints(quads); }},
        {"flags", [&] { square->SetFlags(2); }},
        {"opacity", [&] { square->SetOpacity(0.5); }},
        {"fill opacity", [&] { square->SetFillOpacity(0.5); }},
        {"opacities", [&] { square->SetOpacities(1.0, 1.0); }},
        {"appearance dict", [&] { square->SetAppearanceDict(GADict()); }},
        {"appearance stream", [&] { square->SetAppearanceStream(stream, GBuffer(), 'N'); }},
        {"line",
         [&] {
             // The pointer is used unchecked, so annotation 3 of the fixture has to stay a line.
             dynamic_cast<GOAnnotLine*>(line)->SetLine({0, 0}, {1, 1});
         }},
        {"add a note",
         [&] {
             const GADoc pdf = doc.GetPDFDoc();
             const GADict note(pdf, GAObjectImp::kCreateIndirect);
             note.Put("Subtype", GAName(pdf, GBuffer("Text"), GAObjectImp::kCreateDirect));
             page->AddAnnotation(std::make_unique<GOAnnotText>(note));
         }},
        {"remove a note", [&] { page->RemoveAnnotation(page->GetAnnotation(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new listener for each case starts the count at 0 again, so a message is charged to the
        // writer that sent it.
        Announcements announcements;
        // Starts at 0, so a writer that goes through without throwing fails the comparison below
        // instead of passing unnoticed.
        int32_t error = 0;
        try {
            c.write();
        } catch (const GOSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, 1122101);
        EXPECT_EQ(announcements.mCount, 0) << "refused before any message";
    }
    // Covers the add and the remove together: neither may have touched the page's table before it
    // was refused.
    EXPECT_EQ(page->GetAnnotationCount(), 29);

    // Showing and hiding through the view mode is no change of the document.
    EXPECT_NO_THROW(square->UseAlternateFlags());
    EXPECT_NO_THROW(square->RestoreOriginalFlags());
    // Other annotations need the permission to change the document, which this one grants.
    auto widget = std::make_unique<GOAnnotWidget>(doc.GetPDFDoc(), GRectBase<double>(1, 1, 2, 2));
    EXPECT_NO_THROW(page->AddAnnotation(std::move(widget)));
}

TEST_F(GOAnnotationFileTest, WrittenValuesReadBackAfterASave) {
    QZV_NEED_TOOLS("qpdf");
    const std::string saved = Fixture("saved.pdf");
    {
        // The inner block closes the document before qpdf and pikepdf open the saved file.
        GODocument doc(pikepdffixtures::PathOf(Fixture("annotations.pdf")));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        GOAnnotation* highlight = page->GetAnnotation(6);
        GTable<GQuad> quads;
        quads.Append(GQuad({1, 2}, {3, 4}, {5, 6}, {7, 8}));
        highlight->SetQuadPoints(quads);
        // The corners are given in reverse on purpose: 300 400 100 200 has to come back as 100 200
        // 300 400.
        highlight->SetRect(GRectBase<double>(300, 400, 100, 200));
        highlight->SetFlags(4);
        highlight->SetOpacities(0.5, 0.25);
        page->GetAnnotation(0)->UseAlternateFlags();
        auto widget =
            std::make_unique<GOAnnotWidget>(doc.GetPDFDoc(), GRectBase<double>(10, 20, 30, 40));
        // Given before the widget has a page, for the state On. The script below checks that this
        // made an indirect /AP with the stream under /N and On.
        widget->SetAppearanceStream(
            CreateStreamFromBuffer(doc.GetPDFDoc(), GBuffer("0 0 m 1 1 l S")), GBuffer("On"), 'N');
        page->AddAnnotation(std::move(widget));
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
    }
    Run("qpdf --check '" + saved + "'");
    const std::vector<std::string> lines = QpdfLinesOf(saved);
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_TRUE(annotationlisting::SameLine(lines[0], "0|Text|F=0|R=10 100 25 130|Q=-"))
        << lines[0] << ": the own flags kept in the view mode";
    EXPECT_TRUE(annotationlisting::SameLine(lines[6],
                                            "0|Highlight|F=4|R=100 200 300 400|Q=1 2 3 4 5 6 7 8"))
        << lines[6];
    EXPECT_TRUE(annotationlisting::SameLine(lines[29], "0|Widget|F=0|R=10 20 30 40|Q=-"))
        << lines[29];

    std::string output;
    // The script indexes the raw /Annots, where the null and the number that the model skips still
    // take a place: highlight 6 is a[7] and widget 29 is a[31]. Its strings use single quotes
    // because the shell command wraps it in double ones.
    const std::string script = "import pikepdf,sys\n"
                               "d=pikepdf.open(sys.argv[1])\n"
                               "a=d.pages[0].Annots\n"
                               "h=a[7]\n"
                               "w=a[31]\n"
                               "t=a[0]\n"
                               "print(float(h.CA),float(h.ca),w.P.objgen==d.pages[0].objgen,"
                               "w.AP.is_indirect,w.AP.N.On.read_bytes().decode(),int(t.F),"
                               "bool(t['/TOLK:ViewModeSupport'].UsingAltFlags))\n";
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " -c \"" + script +
                                           "\" '" + saved + "' 2>&1",
                                       &output),
              0)
        << output;
    // The raw /F of the note is 2, while the listing above shows F=0, the flags saved by the view
    // mode. 0.5 and 0.25 are exact in binary, so their printed form is stable.
    EXPECT_EQ(output, "0.5 0.25 True True 0 0 m 1 1 l S 2 True\n");
}

} // namespace goannotationfiletest
