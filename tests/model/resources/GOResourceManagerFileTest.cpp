// The resource manager over files written by pikepdf (make_fixtures.py): the managers run the
// way pages and their owners run them, the document is saved, and qpdf judges the saved file
// (its check, and the resources as its JSON shows them, printed by show_resources.py).
#include "model/resources/GOResourceManager.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/ScratchUserFolders.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/ResourceManagerTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using resmantest::FakeResource;
using resmantest::Kinds;
using shellcommand::RunCommand;

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

class GOResourceManagerFileTest : public resmantest::FactoryTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", kPython);
        pikepdffixtures::WriteFixtures("tests/model/resources/make_fixtures.py", mFolder);
    }

    GADoc Open(const std::string& name) {
        return GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path(name)), GBuffer(),
                                                        true);
    }

    // The n-th page (from 1) of a flat page tree.
    static GADict Page(const GADoc& doc, int32_t n) {
        return doc.GetRoot().GetDict("Pages").GetArray("Kids").GetDict(n - 1);
    }

    // Saves the document under a new name, closes it, and answers the resources as qpdf reads
    // them, once qpdf's check passed.
    std::string SaveAndShow(const GADoc& doc, const std::string& name) {
        const std::string target = mFolder->Path(name);
        doc.Save(GADocSaveParams(PathOf(target), 0, 0, 0));
        doc.Close();
        std::string output;
        EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
        EXPECT_EQ(RunCommand(std::string(kPython) +
                                 " " QZV_SOURCE_DIR "/tests/model/resources/show_resources.py '" +
                                 target + "' 2>&1",
                             &output),
                  0)
            << output;
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

const char* const kAllProcSets = "[/PDF /Text /ImageB /ImageC /ImageI]";

// A page borrows a colour space from the page tree's root: the root's generation keeps it
// while the page's manager holds the borrowing, and drops it once the page forgot it.
TEST_F(GOResourceManagerFileTest, NamesBorrowedByAChildSurviveTheParentsPruning) {
    enum Then { kKeepChild, kDeleteChild, kChildRegenerates };
    struct Case {
        const char* what;
        Then then;
        const char* rootSpaces;
    };
    const Case cases[] = {
        {"child alive", kKeepChild, "<<CSa /DeviceRGB DefaultCMYK /DeviceCMYK>>"},
        {"child deleted", kDeleteChild, "<<DefaultCMYK /DeviceCMYK>>"},
        {"child begins a generation of its own", kChildRegenerates, "<<DefaultCMYK /DeviceCMYK>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GADoc doc = Open("inheritance.pdf");
        GOResourceManager root(doc.GetRoot().GetDict("Pages").GetDict("Resources"));
        auto page = std::make_unique<GOResourceManager>(Page(doc, 1).GetDict("Resources"));
        page->SetParent(&root, false);

        GOColorSpaceResource* borrowed = page->GetColorSpace(GBuffer("CSa"), true, true);
        ASSERT_NE(borrowed, nullptr);
        EXPECT_EQ(borrowed, root.GetColorSpace(GBuffer("CSa"), true, true));
        EXPECT_EQ(page->GetColorSpace(GBuffer("Own"), true, false)->GetPDFObject().GetType(),
                  GAObjectImp::kName);
        if (c.then == kDeleteChild)
            page.reset();
        else if (c.then == kChildRegenerates)
            page->BeginContentGeneration();

        root.BeginContentGeneration();
        root.EndContentGeneration();
        EXPECT_FALSE(root.IsModified());
        page.reset();

        const std::string expected = std::string("pages ColorSpace: ") + c.rootSpaces + "\n" +
                                     "pages ProcSet: " + kAllProcSets + "\n" +
                                     "page1 ColorSpace: <<Own /DeviceGray>>\n";
        EXPECT_EQ(SaveAndShow(doc, "inheritance-out.pdf"), expected);
    }
}

// A page without resources that writes gets its own copy of the nearest ancestor's: what it
// adds, prunes and completes stays on the page.
TEST_F(GOResourceManagerFileTest, APageWithoutResourcesWritesIntoACopyOfItsAncestors) {
    const GADoc doc = Open("inheritance.pdf");
    GOResourceManager root(doc.GetRoot().GetDict("Pages").GetDict("Resources"));
    const GADict page2 = Page(doc, 2);
    GOResourceManager page(doc);
    page.SetParent(&root, false);

    GADict fontDict(doc, kIndirect);
    fontDict.Put("Type", GAName(doc, GBuffer("Font"), kDirect));
    fontDict.Put("BaseFont", GAName(doc, GBuffer("Helvetica"), kDirect));
    GSharedObject<GOResource> font(new FakeResource(Kinds({1, 31, 34, 36, 38}), fontDict));
    page.BeginContentGeneration();
    EXPECT_EQ(GBuffer::ToStdString(page.GetNameForResource(font.Get())), "F1");
    page.EndContentGeneration();
    ASSERT_TRUE(page.IsModified());
    page2.Put("Resources", page.GetWritableResources());
    page.ClearModified();

    // The root's entries stay as they were: the page pruned and completed its copy.
    EXPECT_EQ(SaveAndShow(doc, "copied-out.pdf"),
              std::string("pages ColorSpace: <<CSa /DeviceRGB CSb /DeviceGray "
                          "DefaultCMYK /DeviceCMYK>>\n"
                          "pages ProcSet: [/PDF]\n"
                          "pages Properties: <<P0 <<MCID 0>>>>\n"
                          "page1 ColorSpace: <<Own /DeviceGray>>\n"
                          "page2 ColorSpace: <<DefaultCMYK /DeviceCMYK>>\n"
                          "page2 Font: <<F1 <<BaseFont /Helvetica Type /Font>>>>\n"
                          "page2 ProcSet: ") +
                  kAllProcSets + "\n");
}

// New names beside taken ones, as a Type 3 font's resources (kept whole) get them.
TEST_F(GOResourceManagerFileTest, NewNamesStepOverTheNamesAFileHolds) {
    const GADoc doc = Open("taken-names.pdf");
    GOResourceManager manager(Page(doc, 1).GetDict("Resources"));
    manager.SetKeepUnusedResources(true);
    manager.BeginContentGeneration();
    for (int32_t width : {10, 20}) {
        GADict gs(doc, kIndirect);
        gs.Put("LW", GANumber(doc, width, kDirect));
        GSharedObject<GOResource> state(new FakeResource(Kinds({1, 31, 33}), gs));
        manager.AddResource(state.Get());
    }
    for (const char* family : {"CalGray", "CalRGB", "Lab"}) {
        GAArray space(doc, kIndirect);
        space.Append(GAName(doc, GBuffer(family), kDirect));
        GSharedObject<GOResource> resource(new FakeResource(Kinds({1, 31, 32, 55, 58}), space));
        manager.AddResource(resource.Get());
    }
    manager.EndContentGeneration();

    EXPECT_EQ(SaveAndShow(doc, "taken-names-out.pdf"),
              std::string("page1 ColorSpace: <<CS1 /DeviceRGB CS2 /DeviceGray CS3 /DeviceCMYK "
                          "CS4 [/CalGray] CS5 [/CalRGB] CS6 [/Lab]>>\n"
                          "page1 ExtGState: <<GS1 <<LW 1 Type /ExtGState>> GS2 <<LW 20>> "
                          "GS3 <<LW 10>> GS5 <<LW 5 Type /ExtGState>>>>\n"
                          "page1 ProcSet: ") +
                  kAllProcSets + " (indirect)\n");
}

// Shared resources are unshared before a generation prunes them: the other pages keep theirs.
TEST_F(GOResourceManagerFileTest, PruningOnePageLeavesThePagesItSharedWithAlone) {
    const GADoc doc = Open("shared.pdf");
    for (int32_t n : {1, 3}) {
        const GADict page = Page(doc, n);
        GOResourceManager manager(page.GetDict("Resources"));
        manager.BeginContentGeneration();
        manager.EndContentGeneration();
        EXPECT_EQ(manager.IsModified(), n == 3) << "only an indirect dictionary is replaced";
        if (manager.IsModified()) {
            page.Put("Resources", manager.GetWritableResources());
            manager.ClearModified();
        }
    }
    EXPECT_EQ(SaveAndShow(doc, "shared-out.pdf"),
              std::string("page1 ProcSet: ") + kAllProcSets + "\n" +
                  "page2 Font: <<F1 <<BaseFont /Helvetica Subtype /Type1 Type /Font>> "
                  "F2 <<BaseFont /Courier Subtype /Type1 Type /Font>>>> (indirect)\n"
                  "page2 ProcSet: [/PDF /Text]\n"
                  "page3 ProcSet: " +
                  kAllProcSets + "\n" +
                  "page4 Resources (indirect)\n"
                  "page4 ColorSpace: <<CS0 /DeviceRGB>>\n"
                  "page4 ProcSet: [/PDF]\n");
}

// The default spaces outlive a generation that used nothing; removing one takes only it.
TEST_F(GOResourceManagerFileTest, DefaultSpacesAreKeptAndRemovedOneByOne) {
    const GADoc doc = Open("defaults.pdf");
    GOResourceManager manager(Page(doc, 1).GetDict("Resources"));
    manager.SetDefaultRGB(nullptr);
    manager.BeginContentGeneration();
    manager.EndContentGeneration();
    EXPECT_EQ(SaveAndShow(doc, "defaults-out.pdf"),
              std::string("page1 ColorSpace: <<DefaultCMYK /DeviceCMYK DefaultGray "
                          "/DeviceGray>>\n"
                          "page1 ProcSet: ") +
                  kAllProcSets + " (indirect)\n");
}

// Mode 2 by the version in the file's header.
TEST_F(GOResourceManagerFileTest, ProcSetByVersion) {
    struct Case {
        const char* file;
        bool changed;
        const char* expected;
    };
    const Case cases[] = {
        {"procset-1.3.pdf", true, "page1 ProcSet: [/PDF /ImageC /Text /ImageB /ImageI]\n"},
        {"procset-1.4.pdf", false, "page1 ProcSet: [/PDF /ImageC]\n"},
        {"procset-2.0.pdf", true, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const GADoc doc = Open(c.file);
        doc.GetParams().mWriteProcSet = 2;
        GOResourceManager manager(Page(doc, 1).GetDict("Resources"));
        EXPECT_EQ(manager.UpdateProcSet(), c.changed);
        EXPECT_EQ(SaveAndShow(doc, std::string("out-") + c.file), c.expected);
    }
}

} // namespace
