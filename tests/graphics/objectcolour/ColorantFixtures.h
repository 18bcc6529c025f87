#pragma once

// The colorant-space fixture (make_colorant_fixtures.py, written by pikepdf) opened as a model
// document, its colour spaces by resource name, and what qpdf says of spaces made in it once the
// document is saved (describe_color_space.py).

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/objectcolour/GOColorantRef.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace colorantfixtures {

// The bytes of a profile of the resource folder.
inline std::string ReadResourceProfile(const std::string& name) {
    std::ifstream in(QZV_SOURCE_DIR "/Resources/ICC/" + name, std::ios::binary);
    return filebytes::ReadStream(in);
}

class ColorantFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/objectcolour/make_colorant_fixtures.py", mFolder));
        mDoc =
            std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("colorants.pdf")));
        mPage = mDoc->GetPage(0);
        // A settings layer of the test's own, with the engine's device conversions (no colour
        // management) unless a test says otherwise.
        GCColorManipulation::Instance()->PushLayer();
        mLayerPushed = true;
        SetColorManagement(false);
    }
    void TearDown() override {
        if (mLayerPushed)
            GCColorManipulation::Instance()->PopLayer();
        mPage = GSharedObject<GOPage>();
        mDoc.reset();
    }

    static void SetColorManagement(bool on) {
        for (const bool general : {true, false})
            GCColorManipulation::Instance()->SetCMMMode(
                on ? GCColorSettingsLayer::kModeOn : GCColorSettingsLayer::kModeOff, general);
    }

    GADict SpacesDict() const {
        return mPage->GetPageDict().GetDict(GName("Resources")).GetDict(GName("ColorSpace"));
    }
    // The fixture's space of the resource name.
    GOColorSpaceResource* Space(const char* name) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(SpacesDict().Get(GName(name)),
                                                                  false);
    }
    GOColorantRef Colorant(const char* space, int32_t index) const {
        GOColorantRef ref;
        ref.mSpace = Space(space);
        ref.mIndex = index;
        return ref;
    }
    GOColorantList List(std::initializer_list<std::pair<const char*, int32_t>> entries) const {
        GOColorantList list;
        for (const auto& entry : entries)
            list.Append(Colorant(entry.first, entry.second));
        return list;
    }

    // A name of a runtime text (GName of a pointer keeps the pointer).
    static GName NameOf(const std::string& text) {
        GName name;
        name.Assign(GBuffer(text.c_str()));
        return name;
    }

    // Puts the spaces under the page's resources, saves the document and answers qpdf's lines
    // on them.
    // With functions, every function prints whole.
    std::string SavedDescription(
        const std::vector<std::pair<std::string, GSharedObject<GOColorSpaceResource>>>& spaces,
        bool functions = false) {
        std::string names = functions ? " --functions" : "";
        for (const auto& entry : spaces) {
            SpacesDict().Put(NameOf(entry.first), entry.second->GetPDFObject());
            names += " " + entry.first;
        }
        const std::string file = mFolder->Path("saved.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        mDoc->Save(&params);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0)
            << output;
        output.clear();
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/graphics/objectcolour/"
                                               "describe_color_space.py '" +
                                               file + "'" + names + " 2>&1",
                                           &output),
                  0)
            << output;
        return output;
    }
    // The decoded sample bytes of the tint transform of a space put under the name and saved.
    std::vector<int> SavedSamples(const std::string& name,
                                  const GSharedObject<GOColorSpaceResource>& space) {
        SpacesDict().Put(NameOf(name), space->GetPDFObject());
        const std::string file = mFolder->Path("samples.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        mDoc->Save(&params);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/graphics/objectcolour/"
                                               "describe_color_space.py '" +
                                               file + "' --samples " + name + " 2>&1",
                                           &output),
                  0)
            << output;
        std::vector<int> samples;
        std::istringstream in(output);
        int value = 0;
        while (in >> value)
            samples.push_back(value);
        return samples;
    }

    bool mLayerPushed = false;
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
};

} // namespace colorantfixtures
