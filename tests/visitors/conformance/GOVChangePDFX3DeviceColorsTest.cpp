// The PDF/X-3 device-colour fix in a program without the colour visitors: a container that needs
// a default is a failure of the visit, reported through the visitor's exception handler, never a
// change reported as made; the prototype's identity and settings. Runs with the colour
// visitors' fix are in the profile items' tests, which have that family.
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/content/GOUniformColorSpaceValue.h"
#include "pdf/objects/GAArray.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/visitors/document/RenderingStart.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVisitorExHandler.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace govchangepdfx3devicecolorstest {

using Space = GOVChangePDFX3DeviceColors::Space;

// Fixture for runs of the fix over generated files. SetUp writes the PDF files, then prepares the
// run list, then starts the rendering, and each step is stopped by a fatal failure of the one
// before it.
class PDFX3WithoutColourVisitorsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // The folder is static, so the generator script runs once per process and later tests of
        // the suite reuse its files. A failed generation leaves the pointer as it is, and the next
        // SetUp tries again while it is null.
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/conformance/make_pdfx3_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(mRendering.Start());
    }
    std::string mFolder;
    renderingstart::RenderingStart mRendering;
};

TEST_F(PDFX3WithoutColourVisitorsTest, ANeededDefaultIsAFailureOfTheVisit) {
    // The premise of the test: visitor 3200 must give a negative kind here. In a program where it
    // is registered, the failure expected below need not occur.
    ASSERT_LT(GetRegisteredVisitorKind(3200), 0);
    const std::string rgb = objectcolourtest::kRGBProfile;
    QZV_NEED(!objectcolourtest::ReadFileBytes(rgb).empty(), rgb);
    GAArray array;
    MakeICCSpaceFromProfile(array, objectcolourtest::ProfileAt(rgb), 0);
    ASSERT_TRUE(array.IsValid() && !array.IsNull());
    // The cast gives null when the resource is not a uniform colour space. The handle is then
    // null, and the assertion below stops the test before the fix receives it.
    const Space tag(dynamic_cast<GOUniformColorSpace*>(
        GOObjectFactory::Instance()->GetColorSpaceResource(array, false)));
    ASSERT_FALSE(tag.IsNull());

    GODocument document(pikepdffixtures::PathOf(mFolder + "/cmyk.pdf"));
    // Only the second space is supplied, the RGB one; the two others stay null.
    GOVChangePDFX3DeviceColors fix(Space(), tag, Space(), 0);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    fix.SetReportMode(GrDefaultLogging::kFailureNonCritical);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&fix}, entries);
    Run(entries, document);
    // Expansion puts the run's own visitors in the entries, so results are read from the entry
    // found here and not from the local fix.
    auto* run = runlistfixture::EntryOf<GOVChangePDFX3DeviceColors>(entries);
    ASSERT_NE(run, nullptr);
    // Kind 4 is CMYK, so device RGB content does not agree with this intent and needs a default.
    EXPECT_EQ(run->GetOutputIntentColorKind(), 4);
    // Pages 0 and 3 and the form need a default RGB: none is reported as given.
    EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), 0);
    // Failures have a record configuration apart from that of the changes, which is why zero
    // changes and at least one failure can both hold. The count is a lower bound, as the number of
    // failures per page is not fixed here.
    GrRecordConfiguration* failures = run->GetVisitorExHandler().GetFailureConfiguration();
    ASSERT_NE(failures, nullptr);
    EXPECT_GE(Instances(document, failures), 1);
}

TEST(PDFX3DeviceColorsIdentityTest, PrototypeAndSettings) {
    GOVChangePDFX3DeviceColors fix(Space(), Space(), Space(), 0);
    EXPECT_EQ(fix.GetID(), 4325);
    EXPECT_EQ(fix.GetFlags(), 0x1000u);
    EXPECT_EQ(fix.GetVersion(), 3);
    GString text;
    fix.GetName(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
              "Add default color spaces for color spaces that are not compliant to the Output "
              "Intent");
    // Validation accepts a fix whose three spaces are all null, so a default left out is not an
    // error of the settings.
    EXPECT_TRUE(fix.Validate(text));
    for (const char* key : {"GrayTag", "CMYKTag", "RGBTag", "PDFXVersion"})
        EXPECT_TRUE(fix.HasSetting(GBuffer(key))) << key;
    // This tests the type of the setting's value, not its content: the pointer leads to a Space
    // handle, which is itself null in this prototype.
    ASSERT_NE(GetValueAs<Space>(fix.GetSetting(GBuffer("RGBTag")).Get()), nullptr);
}

} // namespace govchangepdfx3devicecolorstest
