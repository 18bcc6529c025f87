// Forms and default colour spaces of a file written by pikepdf, through a page commit and a save:
// qpdf finds the saved files sound, pdftoppm and mutool render the rewritten pages as the
// originals, and pikepdf reads what the painter and the forms' new streams say.
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/GOVisitor.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOResourceManager.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/RenderAgreement.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentgeneratorformfiletest {

// A content object whose visit fails, as a failing write of a real object does.
class FailingObject : public GOContentObject {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor& visitor) override {
        try {
            throw GOSimpleException(4242);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
};

// What pikepdf reads of a page: its content, then for every XObject of its resources the name,
// the content and the Matrix of every pattern in the XObject's resources.
constexpr const char* kPageScript =
    "import pikepdf,sys\n"
    "d=pikepdf.open(sys.argv[1])\n"
    "p=d.pages[int(sys.argv[2])]\n"
    "print(p.obj.Contents.read_bytes().decode('latin-1'))\n"
    "xs=p.obj.Resources.get('/XObject',{})\n"
    "for k in sorted(xs.keys()):\n"
    "    x=xs[k]\n"
    "    print('XObject '+k+' '+x.read_bytes().decode('latin-1').replace(chr(10),' '))\n"
    "    for n,pt in x.get('/Resources',{}).get('/Pattern',{}).items():\n"
    "        print('Pattern '+k+' '+' '.join(str(float(v)) for v in pt.Matrix))\n"
    "cs=p.obj.Resources.get('/ColorSpace',{})\n"
    "print('ColorSpaces '+' '.join(str(k)+'='+str(v[0]) for k,v in cs.items()))\n";

class GOContentGeneratorFormFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_form_painting_fixtures.py", mFixtures));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }

    std::string Path(const char* name) const { return mFixtures->Path(name); }

    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << "\n"
                                                                           << output;
        return output;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return filebytes::ReadStream(in);
    }
    // The page (from 1) rendered at 36 dpi by the tool.
    std::string Render(const std::string& tool, const std::string& pdf, int page,
                       const std::string& stem) {
        const std::string out = mFixtures->Path(stem.c_str());
        const std::string p = std::to_string(page);
        if (tool == "pdftoppm")
            Run("pdftoppm -r 36 -f " + p + " -l " + p + " -singlefile '" + pdf + "' '" + out + "'");
        else
            Run("mutool draw -q -r 36 -o '" + out + ".ppm' '" + pdf + "' " + p);
        return Bytes(out + ".ppm");
    }
    void ExpectRendersAlike(const std::string& before, const std::string& after, int page,
                            std::initializer_list<const char*> tools) {
        for (const char* tool : tools) {
            SCOPED_TRACE(tool);
            const std::string stem = std::string(tool) + "-" + std::to_string(page);
            const std::string was = Render(tool, before, page, stem + "-before");
            const std::string now = Render(tool, after, page, stem + "-after");
            ASSERT_FALSE(was.empty());
            EXPECT_TRUE(was == now);
        }
    }
    static std::string PageReport(const std::string& pdf, int pageIndex) {
        return Run(std::string(pikepdffixtures::kPython) + " -c \"" + kPageScript + "\" '" + pdf +
                   "' " + std::to_string(pageIndex));
    }
    // Commits the pages after the edit, then saves.
    template <typename Edit>
    void CommitAndSave(const std::string& saved, std::initializer_list<int32_t> pages,
                       const Edit& edit, const char* original = "painting.pdf") {
        GODocument doc(pikepdffixtures::PathOf(Path(original)));
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        for (const int32_t index : pages) {
            const GSharedObject<GOPage> page = doc.GetPage(index);
            const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
            edit(*page);
            page->GetContent()->SetChanged();
            page->CommitContent(true);
            GOContextStack::Pop(pageToken);
        }
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        GOContextStack::Pop(docToken);
        Run("qpdf --check '" + saved + "'");
    }

    static int CountOf(const std::string& text, const std::string& what) {
        int count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    bool mStarted = false;
};

// Every form marked changed is written back: the forms that rely on the state they are painted
// with draw as before, because the painter now establishes it: the fill colours before the
// two paintings of F, the alpha the group is composited with; the inherited shading pattern of
// a scaled form is named inside it through a copy in the form's own coordinates.
TEST_F(GOContentGeneratorFormFileTest, RewrittenFormsRenderAsTheOriginals) {
    const std::string saved = Path("saved.pdf");
    CommitAndSave(saved, {0, 2}, [](GOPage& page) {
        GOContent* content = page.GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (auto* form = dynamic_cast<GOForm*>(content->GetAt(i)))
                form->GetContent()->SetChanged();
    });
    ExpectRendersAlike(Path("painting.pdf"), saved, 1, {"pdftoppm", "mutool"});
    // pdftoppm paints a pattern that a form inherits in the form's space, mutool in the space of
    // the page whose resources define it; the rewritten form names a copy of the pattern in its
    // own coordinates (its Matrix checked below).
    ExpectRendersAlike(Path("painting.pdf"), saved, 3, {"mutool"});

    const std::string first = PageReport(saved, 0);
    SCOPED_TRACE(first);
    EXPECT_NE(first.find("1 0 0 rg"), std::string::npos);
    EXPECT_NE(first.find("0 1 0 rg"), std::string::npos);
    EXPECT_NE(first.find(" gs"), std::string::npos);
    // Three new streams, none setting a fill space of its own: H's "sc" relies on the DeviceRGB
    // its painter establishes like F's and G's fills rely on the painter's red and green. F's
    // two placements come out byte for byte the same, so both paint one stream.
    EXPECT_EQ(CountOf(first, "XObject "), 3);
    EXPECT_EQ(CountOf(first, "/X1 Do"), 2);
    const size_t forms = first.find("XObject ");
    EXPECT_EQ(CountOf(first.substr(0, forms), " rg"), 4);
    EXPECT_EQ(CountOf(first.substr(forms), " rg"), 0);

    const std::string third = PageReport(saved, 2);
    SCOPED_TRACE(third);
    // The form's second square sets the pattern again after the first's green.
    const size_t form = third.find("XObject ");
    ASSERT_NE(form, std::string::npos);
    EXPECT_NE(third.find("/Pattern cs", form), std::string::npos);
    EXPECT_NE(third.find(" scn", form), std::string::npos);
    // The pattern's Matrix [1 0 0 1 5 5] followed by the inverse of the form's scale by 2.
    EXPECT_NE(third.find(" 0.5 0.0 0.0 0.5 2.5 2.5"), std::string::npos);
}

// The images pdfimages lists on the page (from 1).
int ImagesOnPage(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("pdfimages -list -f " + p + " -l " + p + " '" + pdf + "'",
                                       &output),
              0);
    int lines = 0;
    for (const char c : output)
        lines += c == '\n' ? 1 : 0;
    return lines - 2;
}

// Marks every form of the content changed, and the forms they paint.
void MarkFormsChanged(GOContent& content) {
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        if (auto* form = dynamic_cast<GOForm*>(content.GetAt(i))) {
            GOContent* nested = form->GetContent();
            ASSERT_NE(nested, nullptr);
            MarkFormsChanged(*nested);
            nested->SetChanged();
        }
    }
}

// Forms that draw on resources they lack, which the renderers take from the page that paints
// them, whether the forms have no resources of their own, lack some, or are painted by such a
// form: the rewritten pages keep what the forms draw, so pdfimages lists every image and the
// pages render as before; a form that holds all it draws leaves the page's unused image out.
// The forms are kept as they are, or written back too, nested ones included.
TEST_F(GOContentGeneratorFormFileTest, FormsKeepThePageResourcesTheyDrawOn) {
    QZV_NEED_TOOLS("pdfimages");
    const char* kOriginal = "borrowing.pdf";
    constexpr int kPages = 7;
    for (const bool formsToo : {false, true}) {
        SCOPED_TRACE(formsToo ? "forms written back too" : "pages written back");
        const std::string saved = Path(formsToo ? "borrowing-forms.pdf" : "borrowing-pages.pdf");
        CommitAndSave(
            saved, {0, 1, 2, 3, 4, 5, 6},
            [formsToo](GOPage& page) {
                if (formsToo)
                    MarkFormsChanged(*page.GetContent());
            },
            kOriginal);
        for (int page = 1; page <= kPages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            EXPECT_EQ(ImagesOnPage(saved, page), ImagesOnPage(Path(kOriginal), page));
            // mutool looks a name up in the resources of the stream using it alone.
            const std::string stem = "borrowing-" + std::to_string(page);
            const std::string was = Render("pdftoppm", Path(kOriginal), page, stem + "-before");
            const std::string now = Render("pdftoppm", saved, page, stem + (formsToo ? "f" : "p"));
            ASSERT_FALSE(was.empty());
            std::string why;
            EXPECT_TRUE(renderagreement::RendersAgree(was, now, 2, 500, why)) << why;
        }
        const std::string report = PageReport(saved, 4);
        EXPECT_EQ(report.find("XObject /Unused"), std::string::npos) << report;
        EXPECT_NE(report.find("XObject /X"), std::string::npos) << report;
    }
}

// A DefaultRGB of the page: colours read through it are written as the device colours they
// were; a device colour added to them makes the output name the default's space itself and
// drops the default; a failing generation leaves the model as it was read.
TEST_F(GOContentGeneratorFormFileTest, DefaultSpacesAroundAWriteBack) {
    struct Case {
        const char* name;
        bool addDeviceColour;
        bool fail;
        bool defaultKept;
    };
    const Case cases[] = {
        {"colours read through the default", false, false, true},
        {"a device colour added", true, false, false},
        {"a failing generation", true, true, true},
    };
    constexpr int32_t kCalRGB = 1025;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument doc(pikepdffixtures::PathOf(Path("painting.pdf")));
        const GOContextStack::Token docToken = GOContextStack::SetCurrentDocument(&doc);
        const GSharedObject<GOPage> page = doc.GetPage(1);
        const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
        GOContent* content = page->GetContent();
        auto* read = dynamic_cast<GOPath*>(content->GetAt(0));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetFillColor().GetColorSpace()->GetType(), kCalRGB);
        if (c.addDeviceColour) {
            GOGraphicsState state = *GOGraphicsState::Default();
            state.SetFillColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                                           std::make_unique<GORGBValue>(0, 0, 1)));
            state.SetFillMode(2);
            GOPathSegments square;
            square.SetRect(GPointBase<double>(0, 0), GPointBase<double>(10, 10));
            content->Append(std::make_unique<GOPath>(state, square, GMatrix()));
        }
        if (c.fail)
            content->Append(std::make_unique<FailingObject>());
        content->SetChanged();
        int32_t error = 0;
        try {
            page->CommitContent(true);
        } catch (const GOSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, c.fail ? 4242 : 0);
        // The model names the default again.
        EXPECT_EQ(read->GetFillColor().GetColorSpace()->GetType(), kCalRGB);
        EXPECT_EQ(page->GetResources()->GetDefaultRGB() != nullptr, c.defaultKept);
        if (c.addDeviceColour) {
            auto* added = dynamic_cast<GOPath*>(content->GetAt(1));
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->GetFillColor().GetColorSpace()->GetType(),
                      GOColorSpaceResource::kDeviceRGB);
        }
        const std::string saved = Path((std::string("defaults-") + (c.fail ? "f" : "") +
                                        (c.addDeviceColour ? "d" : "") + ".pdf")
                                           .c_str());
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        GOContextStack::Pop(pageToken);
        GOContextStack::Pop(docToken);
        Run("qpdf --check '" + saved + "'");
        const std::string report = PageReport(saved, 1);
        SCOPED_TRACE(report);
        EXPECT_EQ(report.find("DefaultRGB=/CalRGB") != std::string::npos, c.defaultKept);
        if (c.fail) {
            EXPECT_EQ(report.rfind("1 0 0 rg 20 20 160 160 re f", 0), 0u);
        } else if (!c.addDeviceColour) {
            EXPECT_NE(report.find("1 0 0 rg"), std::string::npos);
            EXPECT_EQ(report.find(" cs"), std::string::npos);
            ExpectRendersAlike(Path("painting.pdf"), saved, 2, {"pdftoppm", "mutool"});
        } else {
            // The read colour in the calibrated space under a name of its own, the added one
            // in DeviceRGB.
            EXPECT_NE(report.find(" cs\n1 0 0 sc"), std::string::npos);
            EXPECT_NE(report.find("0 0 1 rg"), std::string::npos);
            EXPECT_NE(report.find("=/CalRGB"), std::string::npos);
        }
    }
}

} // namespace gocontentgeneratorformfiletest
