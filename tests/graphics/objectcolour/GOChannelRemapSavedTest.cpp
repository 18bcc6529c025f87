// Channel remaps applied to the shadings and the image of a file written by pikepdf, saved and
// read back from qpdf --json (check_remapped_channels.py): the remapped spaces' colorants, the
// written functions within 0.0075 of the remapped colours of the sources, the mesh records and
// image samples remapped one by one, the sources unchanged; the saved files are drawn by MuPDF
// and poppler without complaint.
#include "graphics/objectcolour/GOChannelRemap.h"

#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gochannelremapsavedtest {

class GOChannelRemapSavedTest : public objectcolourtest::ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        Unmanaged();
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "mutool", "pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/objectcolour/make_channel_remap_fixtures.py", mFolder));
    }
    static GOColorantRef Ref(int32_t index, const char* name, GOColorSpaceResource* space) {
        GOColorantRef ref;
        ref.mIndex = index;
        ref.mName = GBuffer(name);
        ref.mSpace = space;
        return ref;
    }
    // [/DeviceN [/Cyan /Magenta /Yellow /Black] /DeviceCMYK { }] in the document.
    static GOColorSpaceResource* ProcessIn(const GADoc& pdf) {
        const GAArray array(pdf, GAObjectImp::kCreateIndirect);
        array.Append(GAName(pdf, GBuffer("DeviceN"), GAObjectImp::kCreateDirect));
        const GAArray names(pdf, GAObjectImp::kCreateDirect);
        for (const char* n : {"Cyan", "Magenta", "Yellow", "Black"})
            names.Append(GAName(pdf, GBuffer(n), GAObjectImp::kCreateDirect));
        array.Append(names);
        array.Append(GAName(pdf, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect));
        array.Append(
            GOObjectFactory::CreateCalculatorFunction(pdf, 4, 4, GBuffer("{ }"))->GetPDFObject());
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOChannelRemapSavedTest, RemappedShadingsAndImageReadBackFromQpdf) {
    const std::string source = mFolder->Path("remap.pdf");
    // Orange and Green of the file's space: moved, merged into one channel, dropped, converted
    // into the process colorants.
    struct Case {
        const char* name;
        std::function<void(GOChannelRemapTable&, GOColorSpaceResource& source, const GADoc&)> make;
    } const cases[] = {
        {"moved",
         [](GOChannelRemapTable& t, GOColorSpaceResource&, const GADoc& pdf) {
             t.Set(GBuffer("Orange"),
                   Ref(0, "Red",
                       GOObjectFactory::CreateSeparationSpace(pdf, GBuffer("Red"), 0, 1, 1, 0)));
         }},
        {"merged", [](GOChannelRemapTable& t, GOColorSpaceResource& s,
                      const GADoc&) { t.Set(GBuffer("Orange"), Ref(1, "Green", &s)); }},
        {"dropped",
         [](GOChannelRemapTable& t, GOColorSpaceResource&, const GADoc&) {
             t.Set(GBuffer("Green"), Ref(GOColorantRef::kNoColorant, "", nullptr));
         }},
        {"converted",
         [](GOChannelRemapTable& t, GOColorSpaceResource&, const GADoc& pdf) {
             t.Set(GBuffer("Orange"), Ref(GOColorantRef::kAllColorants, "", ProcessIn(pdf)));
         }},
    };
    const std::function<std::string(const std::string&)> draws[] = {
        [](const std::string& f) {
            return "mutool draw -q -N -r 72 -c cmyk -o '" + f + ".pam' '" + f + "' 2>&1";
        },
        [](const std::string& f) {
            return "pdftoppm -r 72 -singlefile '" + f + "' '" + f + "' 2>&1";
        },
    };
    std::string sourceSays[std::size(draws)];
    for (size_t d = 0; d < std::size(draws); ++d)
        ASSERT_EQ(shellcommand::RunCommand(draws[d](source), &sourceSays[d]), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = mFolder->Path(std::string("remap-") + c.name + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(source));
            const GADoc pdf = document.GetPDFDoc();
            GSharedObject<GOPage> page = document.GetPage(0);
            const GADict resources = page->GetPageDict().GetDict(GName("Resources"));
            const GADict shadings = resources.GetDict(GName("Shading"));
            const GADict xobjects = resources.GetDict(GName("XObject"));
            GOObjectFactory& factory = *GOObjectFactory::Instance();
            auto* ax =
                dynamic_cast<GOShadingResource*>(factory.GetShadingResource(shadings.Get("AX")));
            auto* m4 =
                dynamic_cast<GOShadingResource*>(factory.GetShadingResource(shadings.Get("M4")));
            ASSERT_TRUE(ax && m4);
            GOColorSpaceResource* space = ax->GetColorSpace();
            ASSERT_NE(space, nullptr);
            GOChannelRemapTable remap;
            c.make(remap, *space, pdf);
            GSharedObject<GOColorSpaceResource> destination;
            BuildRemappedSpace(destination, pdf, *space, remap, true);
            ASSERT_FALSE(destination.IsNull());
            // The sources stay beside the results, to be compared with the file's.
            shadings.Put("AX0", shadings.Get("AX"));
            shadings.Put("M40", shadings.Get("M4"));
            for (const char* key : {"AX", "M4"}) {
                GOShadingResource* remapped = nullptr;
                RemapShadingChannels(remapped, *space, remap, key[0] == 'A' ? *ax : *m4,
                                     *destination);
                ASSERT_NE(remapped, nullptr) << key;
                shadings.Put(key, remapped->GetPDFObject());
            }
            auto* imageResource =
                dynamic_cast<GOImageResource*>(factory.GetXObjectResource(xobjects.Get("Im")));
            ASSERT_NE(imageResource, nullptr);
            GOImage image(imageResource);
            ASSERT_TRUE(RemapImageChannels(*space, remap, image, *destination));
            xobjects.Put("Im", image.GetResource()->GetPDFObject());
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 0, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0)
            << output;
        output.clear();
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/graphics/objectcolour/"
                                               "check_remapped_channels.py '" +
                                               source + "' '" + saved + "' " + c.name + " 2>&1",
                                           &output),
                  0)
            << output;
        // Drawn by both tools, which say no more about the remapped file than about its
        // source (poppler warns of the source's DeviceN space, and of the remapped ones with
        // more than one colorant).
        for (size_t d = 0; d < std::size(draws); ++d) {
            output.clear();
            EXPECT_EQ(shellcommand::RunCommand(draws[d](saved), &output), 0) << draws[d](saved);
            EXPECT_TRUE(output.empty() || output == sourceSays[d]) << draws[d](saved) << output;
        }
    }
}

} // namespace gochannelremapsavedtest
