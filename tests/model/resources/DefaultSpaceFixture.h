/*
 * Runs each test between SetUp, which writes the PDF into a scratch folder, starts the library,
 * opens the document and puts a resource manager over the first page, and TearDown, which lets go
 * of these in the opposite order. The lookup helpers share that one manager. Paths and images are
 * kept in vectors of the fixture, so the references handed to a test stay good until TearDown.
 * SavedSpaces changes the page itself, saves it to a second file and reads that file back through
 * a Python script.
 */
#pragma once

// What the tests of the two colour-space replacement visitors share: the page of defaults.pdf
// (tests/model/resources/make_default_space_fixtures.py, written by pikepdf) with its resources
// behind a resource manager, elements built over them, and the page's colour spaces as qpdf
// reads them after a save.

#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace defaultspacefixture {

// A coloured tiling pattern space over a base, until the model has its class: its base is what
// a visitor would wrongly replace if it looked through the pattern.
class ColoredTilingStandIn : public GOColorSpaceResource {
public:
    // The PDF object is just the name Pattern, so the base can't be found from the object;
    // GetBaseSpace is the way to reach it.
    ColoredTilingStandIn(const GADoc& doc, GOColorSpaceResource* base)
        : GOColorSpaceResource(GAName(doc, GBuffer("Pattern"), GAObjectImp::kCreateDirect)),
          mBase(base) {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ClampValue(GOColorValue&) const override {}
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue>) const override {
        return nullptr;
    }
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override { return nullptr; }
    // Identity stands in for comparison: two of these over the same base are still unequal.
    bool IsEquivalent(const GOColorSpaceResource& other) const override { return &other == this; }
    bool IsEqual(const GOColorSpaceResource& other) const override { return &other == this; }
    ColorSpaceType GetType() const override { return kTilingPattern; }
    void GetFamilyName(GBuffer& name) const override { name = GBuffer("Pattern"); }
    GOColorSpaceResource* GetBaseSpace() override { return mBase; }

private:
    // Not owned: nothing here deletes it, so the base has to outlive its use through this space.
    GOColorSpaceResource* mBase;
};

class DefaultSpaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // A fatal failure inside a helper returns from that helper alone; without this wrapper
        // SetUp would go on to open a file that was never written.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/resources/make_default_space_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = GADocFactory::GetDefault()->OpenDocument(
            pikepdffixtures::PathOf(mFolder->Path("defaults.pdf")), GBuffer(), true);
        mResources = std::make_unique<GOResourceManager>(PageDict().Get(GName("Resources")));
    }
    void TearDown() override {
        // Paths and images hold pointers to resources, so they go before the manager, the manager
        // before the document, and the library last.
        mPaths.clear();
        mImages.clear();
        mResources.reset();
        // GoogleTest calls TearDown even when SetUp failed half way, so the document may never
        // have been opened.
        if (mDoc.IsValid())
            mDoc.Close();
        GOLibraryShutdown();
    }

    GADict PageDict() const {
        // Takes entry 0 of the root Kids array as the page, which holds for a page tree without
        // intermediate nodes.
        return mDoc.GetRoot().GetDict(GName("Pages")).GetArray(GName("Kids")).GetDict(0);
    }
    GOColorSpaceResource* Space(const char* name) {
        return mResources->GetColorSpace(GBuffer(name), true, false);
    }
    GOColorSpaceResource* Device(const char* family) {
        return mResources->ResolveColorSpace(GBuffer(family));
    }
    GOPath& Path(GOColorSpaceResource* fill, std::unique_ptr<GOColorValue> fillValue,
                 GOColorSpaceResource* stroke = nullptr) {
        // The vector owns pointers, not paths, so its growth leaves references from earlier calls
        // intact.
        mPaths.push_back(std::make_unique<GOPath>());
        GOPath& path = *mPaths.back();
        path.SetFillColor(GOColorSpec(fill, std::move(fillValue)));
        // With no stroke space given, the path keeps the stroke colour it was constructed with.
        if (stroke != nullptr)
            path.SetStrokeColor(GOColorSpec(stroke));
        return path;
    }
    GOImage& Image(const char* name) {
        auto* resource = dynamic_cast<GOImageResource*>(mResources->GetXObject(GBuffer(name)));
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_NE(resource, nullptr) << name;
        mImages.push_back(std::make_unique<GOImage>(resource));
        return *mImages.back();
    }

    // Enters the space's object in the page's colour spaces under the name, saves, and answers
    // the entries asked for as qpdf's JSON gives them (an indirect entry resolved), one line
    // each.
    std::vector<std::string> SavedSpaces(const char* name, GOColorSpaceResource* space,
                                         const std::vector<std::string>& names) {
        GAObject object = space->GetPDFObject();
        object.MoveToDoc(mDoc, false);
        // The entry stays in the open document, so a later call in the same test saves it too.
        GADict(PageDict().GetDict(GName("Resources")).Get(GName("ColorSpace")))
            .Put(GName(name), object);
        const std::string target = mFolder->Path("saved.pdf");
        mDoc.Save(GADocSaveParams(pikepdffixtures::PathOf(target), 0, 0, 0));
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/model/resources/"
                              "show_page_colorspaces.py '" +
                              target + "'";
        // The names go into the command unquoted, so they must be plain words for the shell; only
        // the target path is quoted.
        for (const std::string& entry : names)
            command += " " + entry;
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        std::string line;
        // The line end is dropped and a final one adds no empty entry: "a\nb\n" gives two lines.
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    std::unique_ptr<GOResourceManager> mResources;
    std::vector<std::unique_ptr<GOPath>> mPaths;
    std::vector<std::unique_ptr<GOImage>> mImages;
};

} // namespace defaultspacefixture
