// The PDF/X-3 device-colour fix runs as an action of a list over files pikepdf wrote with CMYK,
// gray and RGB output intents, or none; which pages and forms end with which default spaces is
// read back by pikepdf, every output passes qpdf's check, and the spaces travel in the record as
// repository colours.
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/content/GOUniformColorSpaceValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pdfx3devicecolorsruntest {

using Space = GOVChangePDFX3DeviceColors::Space;

const std::string kCMYK = objectcolourtest::kCMYKProfile;
const std::string kRGB = objectcolourtest::kRGBProfile;
const std::string kGray = objectcolourtest::kGrayProfile;

// The ICCBased space of the profile, made as the profile items make it.
Space SpaceOf(const std::string& path) {
    // An empty path means that the fix gets no tag for this colour kind, which the cases below
    // write as "".
    if (path.empty())
        return Space();
    GAArray array;
    MakeICCSpaceFromProfile(array, objectcolourtest::ProfileAt(path), 0);
    // EXPECT_TRUE only records the failure and lets the function go on, so the same condition is
    // tested again to keep a bad array away from the object factory.
    EXPECT_TRUE(array.IsValid() && !array.IsNull()) << path;
    if (!array.IsValid() || array.IsNull())
        return Space();
    return Space(dynamic_cast<GOUniformColorSpace*>(
        GOObjectFactory::Instance()->GetColorSpaceResource(array, false)));
}

// Readies what each run needs: the input files, the registered default-colours visitor and an
// output folder. RunFix turns an input into a saved output and Defaults reads that output back as
// lines, so a test compares the file itself and not the fix's state in memory.
class PDFX3DeviceColorsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // Static, so the script writes the input files once and later tests of the binary reuse
        // them. The tests must therefore save to mOut and leave this folder unchanged.
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        for (const std::string& path : {kCMYK, kRGB, kGray}) {
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        }
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/conformance/make_pdfx3_fixtures.py", sFolder));
        }
        // Stops here if the script step left no folder, since the next line dereferences it.
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
        // The visitor library of this binary runs without the colour family: its
        // default-colour-spaces fix is registered for the test, as the program's start does.
        if (GetRegisteredVisitorKind(GOVChangeDefaultColors::kVisitorID) < 0)
            mDefaultColors = std::make_unique<GOVisitorRegistration>(
                [](GOVisitorRegistration& registration) {
                    CreateChangeDefaultColors(registration);
                },
                [](GOVisitorRegistration&) {});
    }
    void TearDown() override {
        // The registration goes before the base class tears down, the reverse of the order in
        // SetUp.
        mDefaultColors.reset();
        RunListTest::TearDown();
    }

    // What the probe reads of the file's default spaces.
    static std::vector<std::string> Defaults(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/conformance/read_pdfx3_defaults.py '" +
                                               file + "'",
                                           &out),
                  0)
            << out;
        // One string per line, in the order printed, so comparing the vectors also checks the
        // order of pages and forms. A newline at the end of the output adds no empty entry.
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Runs the fix over the fixture and saves the result; the fix's instances.
    int RunFix(GOVChangePDFX3DeviceColors& fix, const std::string& input,
               const std::string& output) {
        // Declared before the entries and pages, so the document is destroyed after them when the
        // function returns.
        GODocument document(pikepdffixtures::PathOf(mFolder + "/" + input));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The order matters from here on: the pages commit their content, the instances are
        // counted, the page handles are dropped, and the document is saved last, so the file holds
        // the committed content.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The entry is looked up in the expanded list because its record configuration is what the
        // instances are counted by.
        auto* entry = runlistfixture::EntryOf<GOVChangePDFX3DeviceColors>(entries);
        EXPECT_NE(entry, nullptr);
        // ASSERT macros can't be used in a function that returns a value, so a missing entry ends
        // in -1, which no case expects as its count.
        if (!entry)
            return -1;
        EXPECT_EQ(entry->GetRecordConfiguration()->GetContext()->GetMessageID(), 4308509);
        const int instances = Instances(document, entry->GetRecordConfiguration());
        pages.clear();
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        return instances;
    }

    // The path of the shared input folder, while mOut is a new folder for each test.
    std::string mFolder;
    scratch::ScratchFolder mOut;
    std::unique_ptr<GOVisitorRegistration> mDefaultColors;
};

TEST_F(PDFX3DeviceColorsTest, DevicesOutsideTheIntentGetTheirTagsAsDefaults) {
    // An empty gray, rgb or cmyk path hands the fix a null space. The instances count the pages
    // and forms changed, not the spaces added: the gray-intent form gains DefaultCMYK and
    // DefaultRGB, yet counts once.
    struct Case {
        const char* name;
        const char* file;
        std::string gray, rgb, cmyk;
        int instances;
        std::vector<std::string> defaults;
    };
    // In the first case page 0, form 2 and page 3 gain DefaultRGB, which makes the 3 instances,
    // and page 3 keeps its CalGray. The last case runs the same file without tags and expects no
    // change at all.
    const Case cases[] = {
        {"CMYK intent: RGB gets its default, gray and CMYK stay, a default gray stays",
         "cmyk.pdf",
         kGray,
         kRGB,
         kCMYK,
         3,
         {"page 0 DefaultRGB=ICCBased/3", "page 1", "page 2", "form 2 DefaultRGB=ICCBased/3",
          "page 3 DefaultGray=CalGray DefaultRGB=ICCBased/3"}},
        {"gray intent: both defaults of the form in one run",
         "gray.pdf",
         kGray,
         kRGB,
         kCMYK,
         1,
         {"page 0", "form 0 DefaultCMYK=ICCBased/4 DefaultRGB=ICCBased/3"}},
        {"RGB intent without a gray tag: the Separation's CMYK alternate counts",
         "rgb.pdf",
         "",
         kRGB,
         kCMYK,
         1,
         {"page 0", "page 1 DefaultCMYK=ICCBased/4"}},
        {"no output intent",
         "none.pdf",
         kGray,
         kRGB,
         kCMYK,
         0,
         {"page 0", "page 1", "page 2", "form 2", "page 3 DefaultGray=CalGray"}},
        {"no tags",
         "cmyk.pdf",
         "",
         "",
         "",
         0,
         {"page 0", "page 1", "page 2", "form 2", "page 3 DefaultGray=CalGray"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangePDFX3DeviceColors fix(SpaceOf(c.gray), SpaceOf(c.rgb), SpaceOf(c.cmyk), 0);
        // Every case saves to the same name, so both the qpdf check and the read-back have to
        // follow the run of their own case.
        const std::string out = mOut.Path("out.pdf");
        EXPECT_EQ(RunFix(fix, c.file, out), c.instances);
        std::string check;
        // qpdf also exits with a nonzero status for warnings, so an output that is merely odd
        // fails too; 2>&1 brings its messages into the failure text.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        EXPECT_EQ(Defaults(out), c.defaults);
    }
}

// The spaces travel as repository colours under three tags (gray, CMYK, RGB) from 0x7FFFFFF0,
// the PDF/X version under tag 1 with the version list by version.
TEST_F(PDFX3DeviceColorsTest, TheRecordKeepsSpacesAndVersion) {
    // The document serves only as the home of the repository and the records; it is never saved.
    GODocument document(pikepdffixtures::PathOf(mFolder + "/none.pdf"));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    // Version 0 goes with list entry 1, version 4 with 2 and version 9 with 3. The middle case
    // leaves gray out, to show how a null space travels.
    const struct {
        int32_t version;
        int32_t list;
        bool gray;
    } cases[] = {{0, 1, true}, {4, 2, false}, {9, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        GOVChangePDFX3DeviceColors written(SpaceOf(c.gray ? kGray : ""), SpaceOf(kRGB),
                                           SpaceOf(kCMYK), c.version);
        GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                              false);
        // The repository is set before the settings are written or read, because the spaces are
        // stored as its colours.
        record.SetRepository(&repository);
        written.WriteSettings(record);
        // A null gray leaves its tag out altogether instead of storing an empty value.
        EXPECT_EQ(record.Has(0x7FFFFFF0), c.gray);
        EXPECT_TRUE(record.Has(0x7FFFFFF1));
        EXPECT_TRUE(record.Has(0x7FFFFFF2));
        // Starts at -1, so that an untouched variable can't pass for version 0.
        int32_t stored = -1;
        EXPECT_TRUE(record.ReadLong(1, stored));
        EXPECT_EQ(stored, c.version);
        GTable<int32_t> versions;
        ASSERT_TRUE(written.ReadVersionList(record, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.list);
        // Starts out unlike anything written: version 7, a gray space, and no RGB or CMYK. In the
        // case without gray, reading must therefore clear the gray already held and not just skip
        // the absent tag.
        GOVChangePDFX3DeviceColors read(SpaceOf(kGray), Space(), Space(), 7);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPDFXVersion(), c.version);
        EXPECT_EQ(read.GetGray().IsNull(), !c.gray);
        ASSERT_FALSE(read.GetRGB().IsNull());
        ASSERT_FALSE(read.GetCMYK().IsNull());
        // Reading builds its own space objects, so they are compared by content and not by
        // pointer.
        EXPECT_TRUE(read.GetRGB()->IsEquivalent(*SpaceOf(kRGB)));
        EXPECT_TRUE(read.GetCMYK()->IsEquivalent(*SpaceOf(kCMYK)));
    }
    // The version is taken only as a long.
    GOVChangePDFX3DeviceColors loaded(Space(), Space(), Space(), 5);
    loaded.SetSetting(GBuffer("PDFXVersion"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(4)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetPDFXVersion(), 0);
}

} // namespace pdfx3devicecolorsruntest
