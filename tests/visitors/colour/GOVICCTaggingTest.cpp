// ICC tagging and untagging through an action list's run list over pikepdf files: which paints
// end in which colour spaces (read back by pikepdf, profiles by their digests), how many changes
// are reported, that the outputs pass qpdf's check and render like the inputs (pdftoppm, within
// 2/255), and the stored records.
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOObjectRepository.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "model/resources/GOICCSpace.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace goviccttaggingtest {

// These four paths serve two purposes: the fixes take their profiles from them, and the expected
// lines are built from their digests. kS is the RGB profile the tag fix applies, kA is another RGB
// profile already tagged in the untagged.pdf fixture, and kP and kL are the CMYK and Lab profiles.
const std::string kS = objectcolourtest::kRGBProfile;
const std::string kA = objectcolourtest::kOtherRGBProfile;
const std::string kP = objectcolourtest::kCMYKProfile;
const std::string kL = objectcolourtest::kLabProfile;

// md5sum prints the 32 hexadecimal digits first and the file name after them, so the first 32
// characters are the digest alone. The path stands between single quotes in the shell command and
// so must not contain one.
std::string Md5(const std::string& path) {
    std::string out;
    shellcommand::RunCommand("md5sum '" + path + "'", &out);
    return out.substr(0, 32);
}

// A newline at the end of the text adds no empty element, so a probe that prints four lines gives
// exactly four strings and can be compared with a four-element list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The binary PPM's pixel bytes; empty when it does not read.
std::vector<unsigned char> TaggingPixels(const std::string& path) {
    const std::string bytes = objectcolourtest::ReadFileBytes(path);
    std::istringstream in(bytes);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    if (magic != "P6" || !in)
        return {};
    // The extraction of the maximum stops in front of the one whitespace byte that ends a PPM
    // header. Exactly one byte is taken here, because skipping whitespace in general would also
    // swallow pixel bytes that happen to have the value of a space or newline.
    in.get();
    return std::vector<unsigned char>(bytes.begin() + long(in.tellg()), bytes.end());
}

class ICCTaggingTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        for (const std::string& path : {kS, kA, kP, kL})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        // The fixtures are written once, by the first test to get here, and shared by the later
        // tests of the process. Inputs and outputs therefore live in one folder, and every output
        // needs a name of its own, as the tag-0.pdf to tag-4.pdf of the tagging cases have.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_icc_tag_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returned by reference so that WriteFixtures can fill the pointer. As a local static it
    // outlives the single test objects.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The arguments are pasted into the shell command as they are, which lets a caller pass a mode
    // word in front of a path, as in wtpt followed by a quoted profile. Quoting the paths is thus
    // the caller's part.
    static std::string Probe(const std::string& arguments) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_page_spaces.py " +
                                           arguments, &out),
                  0)
            << out;
        return out;
    }

    // Runs the fix over the file and saves it; the fix's instances.
    template <class Fix>
    int RunFix(Fix& fix, const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        // The run works on the entries that Expand makes from the fix, which is why the count
        // below is asked of the entry found by its type and not of the fix passed in.
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The changed content is committed page by page before Save, so that the file written
        // below, and with it the probe and the renderings, shows the result of the run.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const int instances =
            Instances(document, runlistfixture::EntryOf<Fix>(entries)->GetRecordConfiguration());
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        // qpdf leaves with a status other than 0 for warnings as well as for errors, so an output
        // that qpdf can merely repair fails here too.
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &check), 0)
            << check;
        return instances;
    }

    // The largest difference of a pixel component between pdftoppm's renderings.
    static int WorstDifference(const std::string& first, const std::string& second) {
        std::vector<unsigned char> pixels[2];
        const std::string files[2] = {first, second};
        // With -singlefile pdftoppm renders one page and appends only .ppm to the given root,
        // without a page number, which gives the name read below. At 36 dpi a point becomes half a
        // pixel, so a page of 612 by 792 points would be 306 by 396 pixels.
        for (int i = 0; i < 2; ++i) {
            std::string out;
            EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + files[i] + "' '" +
                                                   files[i] + "-r' 2>&1",
                                               &out),
                      0)
                << out;
            pixels[i] = TaggingPixels(files[i] + "-r.ppm");
        }
        // Two 8-bit components differ by 255 at most, so 256 cannot come from a comparison. It
        // marks an unreadable image or images of different size and fails the limit of 2 that the
        // tests set.
        if (pixels[0].empty() || pixels[0].size() != pixels[1].size())
            return 256;
        int worst = 0;
        for (size_t i = 0; i < pixels[0].size(); ++i)
            worst = std::max(worst, std::abs(int(pixels[0][i]) - int(pixels[1][i])));
        return worst;
    }
};

TEST_F(ICCTaggingTest, TaggingReplacesTheUntaggedSpacesOfTheKindForTheChosenPaints) {
    // A paint is described by its operation, its space and the digest of the embedded profile.
    // Comparing digests asks for the same profile byte for byte, not just for some ICC-based
    // space.
    const std::string fillSRGB = "fill ICCBased " + Md5(kS);
    const std::string strokeSRGB = "stroke ICCBased " + Md5(kS);
    const std::string fillAdobe = "fill ICCBased " + Md5(kA);
    struct Case {
        const char* name;
        bool replaceTagged;
        int32_t state;
        int instances;
        std::vector<std::string> paints;
    };
    // The states read as 0 for neither, 1 for both, 2 for fill only and 3 for stroke only. The
    // last row shows the input's own paints, and each count equals the number of places where a
    // row departs from it: the second row differs in three places, so three changes are expected.
    // DeviceCMYK stays in every row because the chosen profile is an RGB one.
    const Case cases[] = {
        {"fill and stroke", false, 1, 2, {fillSRGB, strokeSRGB, fillAdobe, "fill DeviceCMYK"}},
        {"re-tagging the other RGB profile too", true, 1, 3,
         {fillSRGB, strokeSRGB, fillSRGB, "fill DeviceCMYK"}},
        {"fill only", false, 2, 1, {fillSRGB, "stroke DeviceRGB", fillAdobe, "fill DeviceCMYK"}},
        {"stroke only", false, 3, 1,
         {"fill DeviceRGB", strokeSRGB, fillAdobe, "fill DeviceCMYK"}},
        {"neither", false, 0, 0,
         {"fill DeviceRGB", "stroke DeviceRGB", fillAdobe, "fill DeviceCMYK"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeICCTagColor fix(c.replaceTagged, c.state);
        fix.SetProfile(objectcolourtest::ProfileAt(kS), GOVChangeICCTagColor::kRGB);
        ASSERT_FALSE(fix.GetChosenSpace().IsNull());
        GString why;
        EXPECT_TRUE(fix.Validate(why));
        const std::string output = Fixture("tag-" + std::to_string(index++) + ".pdf");
        EXPECT_EQ(RunFix(fix, Fixture("untagged.pdf"), output), c.instances);
        EXPECT_EQ(Lines(Probe("'" + output + "'")), c.paints);
        // DeviceRGB tagged with sRGB renders as it did; re-tagging Adobe RGB numbers as sRGB
        // changes what they mean.
        if (!c.replaceTagged) {
            EXPECT_LE(WorstDifference(Fixture("untagged.pdf"), output), 2);
        }
    }
}

TEST_F(ICCTaggingTest, UntaggingGivesDeviceSpacesAndLabWithTheProfilesPoints) {
    // The flags stand for fill, stroke and blend, in that order. The three changes expected are
    // the two fills, RGB and Lab, and the one stroke.
    GOVChangeRemoveICCTagColor fix(true, true, false);
    const std::string output = Fixture("untagged-out.pdf");
    EXPECT_EQ(RunFix(fix, Fixture("tagged.pdf"), output), 3);
    // The expected Lab line is taken from the profile itself by the same script, so no white point
    // is written into the test. The access by at throws if the script printed nothing, which fails
    // the test.
    const std::string lab = Lines(Probe("wtpt '" + kL + "'")).at(0);
    EXPECT_EQ(Lines(Probe("'" + output + "'")),
              (std::vector<std::string>{"fill DeviceRGB", "fill " + lab, "stroke DeviceCMYK"}));

    // Fill only leaves the stroke's tag.
    GOVChangeRemoveICCTagColor fillOnly(true, false, false);
    const std::string second = Fixture("untagged-fill.pdf");
    EXPECT_EQ(RunFix(fillOnly, Fixture("tagged.pdf"), second), 2);
    EXPECT_EQ(Lines(Probe("'" + second + "'")).back(), "stroke ICCBased " + Md5(kP));

    // Removing the sRGB tag renders as it did.
    GOVChangeRemoveICCTagColor srgb(true, true, false);
    const std::string third = Fixture("srgb-out.pdf");
    EXPECT_EQ(RunFix(srgb, Fixture("srgb.pdf"), third), 2);
    EXPECT_EQ(Lines(Probe("'" + third + "'")),
              (std::vector<std::string>{"fill DeviceRGB", "stroke DeviceRGB"}));
    EXPECT_LE(WorstDifference(Fixture("srgb.pdf"), third), 2);
}

TEST_F(ICCTaggingTest, RecordsOfTheTwoFixes) {
    struct RemoveCase {
        bool fill, stroke, blend;
        int32_t version;
        bool hasMode;
        int32_t mode;
    };
    // Both paints without blend is stored as version 1 with no mode. Otherwise a mode is written,
    // 0 for neither, 2 for fill only and 3 for stroke only, and the version is 2, or 3 in the row
    // that sets blend.
    const RemoveCase removes[] = {{true, true, false, 1, false, 0},
                                  {false, false, false, 2, true, 0},
                                  {true, false, false, 2, true, 2},
                                  {false, true, true, 3, true, 3}};
    for (const RemoveCase& c : removes) {
        SCOPED_TRACE(c.version);
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        const GOVChangeRemoveICCTagColor written(c.fill, c.stroke, c.blend);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(1), c.hasMode);
        int32_t mode = -1;
        if (c.hasMode) {
            ASSERT_TRUE(record.ReadLong(1, mode));
            EXPECT_EQ(mode, c.mode);
        }
        // The reader starts with all three flags set, so each false expected below must have come
        // from the record and cannot be left over from the constructor.
        GOVChangeRemoveICCTagColor read(true, true, true);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFill(), c.fill);
        EXPECT_EQ(read.GetStroke(), c.stroke);
        EXPECT_EQ(read.GetBlend(), c.blend);
    }
    // A keyed setting that is no bool is refused.
    GOVChangeRemoveICCTagColor keyed(true, true, false);
    keyed.SetSetting(GBuffer("Stroke"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    EXPECT_THROW(keyed.LoadSettings(), GException);

    // The tag fix keeps its profile in the repository; State 3 gives version 3.
    GODocument document(pikepdffixtures::PathOf(Fixture("untagged.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOVChangeICCTagColor written(true, GOVChangeICCTagColor::kStrokeOnly);
    written.SetProfile(objectcolourtest::ProfileAt(kP), GOVChangeICCTagColor::kCMYK);
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                          false);
    // The repository has to be attached before the settings are written, since the profile goes
    // there and not into the record alone. Record and repository are built on the same document.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID));
    // Both arguments differ from those of the written fix, so the state and the re-tagging flag
    // checked below can only come from the record.
    GOVChangeICCTagColor read(false, 1);
    ASSERT_TRUE(read.ReadSettings(record));
    ASSERT_FALSE(read.GetChosenSpace().IsNull());
    EXPECT_EQ(read.GetColorSpaceCode(), GOVChangeICCTagColor::kCMYK);
    EXPECT_EQ(read.GetState(), GOVChangeICCTagColor::kStrokeOnly);
    EXPECT_TRUE(read.GetReplaceAlreadyTagged());
    EXPECT_TRUE(read.GetICCName() == written.GetICCName());
    EXPECT_TRUE(read.GetChosenSpace()->IsEquivalent(*written.GetChosenSpace()));
    // A profile of another kind than asked leaves no space: invalid.
    GOVChangeICCTagColor wrong(false, 1);
    wrong.SetProfile(objectcolourtest::ProfileAt(kS), GOVChangeICCTagColor::kCMYK);
    GString why;
    EXPECT_FALSE(wrong.Validate(why));
    EXPECT_NE(why.Find(GString("No ICC profile selected"), 0), -1);
}

} // namespace goviccttaggingtest
