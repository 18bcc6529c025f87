// Shadings of a file written by pikepdf converted, put beside their sources and saved; qpdf
// --json then shows the sources unchanged, the written functions within 0.0075 of the tint of
// the sources' colours and the rewritten mesh records converted one by one
// (check_converted_shadings.py).
#include "graphics/objectcolour/GOShadingConversion.h"

#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOShadingResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/objectcolour/ShadingTintStandIns.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingsavedconversiontest {

using shadingtintstandins::AffineTint;

// Each source shading is converted into its target space with a known tint and put into the same
// Shading dictionary under a second name, so one saved file holds both for the script to compare.
TEST(GOShadingSavedConversionTest, ConvertedShadingsMatchTheirSourcesInQpdf) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/objectcolour/make_shading_conversion_fixtures.py", folder));
    const std::string source = folder->Path("shadings.pdf");
    auto document = std::make_unique<GODocument>(pikepdffixtures::PathOf(source));
    // Colour management goes off on a layer of its own, for both values of the second argument,
    // and the PopLayer near the end takes that layer away again.
    GCColorManipulation::Instance()->PushLayer();
    for (const bool general : {true, false})
        GCColorManipulation::Instance()->SetCMMMode(GCColorSettingsLayer::kModeOff, general);
    {
        // The inner block lets the page and dictionary handles go out of scope before
        // document.reset() destroys the document they came from.
        GSharedObject<GOPage> page = document->GetPage(0);
        // This is a handle onto the page's own dictionary: Put works through it although it is
        // const, and what it puts is written out by Save.
        const GADict shadings =
            page->GetPageDict().GetDict(GName("Resources")).GetDict(GName("Shading"));
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        // The tints are held by value in the case array, so ConvertShading is handed a pointer to
        // something it must not delete.
        struct Case {
            const char* mSource;
            const char* mConverted;
            GOColorSpaceResource* mTarget;
            AffineTint mTint;
        };
        // Each tint reads as input count, constants, then weights. AX gives K = 1 - x, so 0.25
        // becomes (0, 0, 0, 0.75); ST weighs three inputs, so (1, 0, 0) becomes 0.25; M4 takes a
        // quarter of the sum of four inputs from 1, so (0.4, 0, 0, 0.4) becomes 0.8.
        Case cases[] = {
            {"AX", "AXc", factory.GetDeviceCMYKSpace(), AffineTint(1, {0, 0, 0, 1}, {0, 0, 0, -1})},
            {"ST", "STc", factory.GetDeviceGraySpace(), AffineTint(3, {0}, {0.25, 0.5, 0.25})},
            {"M4", "M4c", factory.GetDeviceGraySpace(),
             AffineTint(4, {1}, {-0.25, -0.25, -0.25, -0.25})},
        };
        for (Case& c : cases) {
            SCOPED_TRACE(c.mSource);
            // The cast gives null for a resource of another type, and the assertion below stops
            // the test before the pointer is dereferenced.
            auto* shading = dynamic_cast<GOShadingResource*>(
                factory.GetShadingResource(shadings.Get(GName(c.mSource))));
            ASSERT_NE(shading, nullptr);
            GAObject result;
            ConvertShading(result, *shading, *c.mTarget, &c.mTint, false);
            ASSERT_FALSE(result.IsNull());
            GName name;
            name.Assign(GBuffer(c.mConverted));
            shadings.Put(name, result);
        }
        // Saving to a second path keeps the source file as it was, which the script needs because
        // it is given both.
        const std::string saved = folder->Path("saved.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(saved), 0, 0, 0);
        document->Save(&params);
        std::string output;
        // 2>&1 puts qpdf's error messages into the text shown on failure, and EXPECT rather than
        // ASSERT lets the script below run even when this check fails.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0)
            << output;
        // Emptied so that a failure of the script isn't reported with qpdf's text in front.
        output.clear();
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/graphics/objectcolour/"
                                               "check_converted_shadings.py '" +
                                               source + "' '" + saved + "' 2>&1",
                                           &output),
                  0)
            << output;
    }
    GCColorManipulation::Instance()->PopLayer();
    // The document goes before the scratch folder, which was declared first and is therefore
    // destroyed last.
    document.reset();
}

class GOShadingRenderedConversionTest : public objectcolourtest::ObjectColourTest {};

// An RGB axial shading converted into DeviceCMYK with the working profiles, drawn by mutool in
// CMYK, against the source drawn in RGB and converted per pixel by transicc
// (compare_rendered_shading.py): CIE94 at most 2 for 99% of the pixels.
TEST_F(GOShadingRenderedConversionTest, ConvertedAxialShadingDrawsAsTransiccConvertsIt) {
    // Unlike the test above, this one needs real colour conversion, so management is set up before
    // the document is opened and the convertor is made.
    ManageColours();
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/objectcolour/make_rendered_shading_fixtures.py", folder));
    const std::string source = folder->Path("axial.pdf");
    auto document = std::make_unique<GODocument>(pikepdffixtures::PathOf(source));
    {
        GSharedObject<GOPage> page = document->GetPage(0);
        const GADict shadings =
            page->GetPageDict().GetDict(GName("Resources")).GetDict(GName("Shading"));
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        auto* shading =
            dynamic_cast<GOShadingResource*>(factory.GetShadingResource(shadings.Get("Sh0")));
        ASSERT_NE(shading, nullptr);
        const GTable<GSharedObject<GOFunction>> noTransfer;
        GAObject result;
        // The convertor is made with new and no pointer to it is kept here; the last argument is
        // true, where the test above passes false for a tint that its own array holds.
        ConvertShading(result, *shading, *factory.GetDeviceCMYKSpace(),
                       new GOColorConvertorFunction(*factory.GetDeviceRGBSpace(),
                                                    *factory.GetDeviceCMYKSpace(), true, 3, false,
                                                    noTransfer, nullptr, nullptr, 6),
                       true);
        ASSERT_FALSE(result.IsNull());
        // The result replaces the source under the same name, so the page's content draws the
        // converted shading without being edited, while the file at the source path still has the
        // RGB one.
        shadings.Put("Sh0", result);
        const std::string saved = folder->Path("converted.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(saved), 0, 0, 0);
        document->Save(&params);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/graphics/objectcolour/"
                                               "compare_rendered_shading.py '" +
                                               source + "' '" + saved + "' '" +
                                               objectcolourtest::kRGBProfile + "' '" +
                                               objectcolourtest::kCMYKProfile + "' 2>&1",
                                           &output),
                  0)
            << output;
        // Printed on success too, so the script's report can be read in the log of a passing run.
        std::cout << output;
    }
    document.reset();
}

} // namespace goshadingsavedconversiontest
