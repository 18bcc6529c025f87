// The default-colour-spaces fix over pikepdf files: which pages and forms end with which
// default spaces (read back by qpdf --json, the profiles by their digests), what is reported,
// that every output passes qpdf's check, and that adding sRGB as DefaultRGB renders like the
// input.
#include "core/text/GBuffer.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOUniformColorSpaceValue.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "model/GOObjectRepository.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangedefaultcolorstest {

// Each path must be readable, which SetUp requires before a test goes on. kP and kQ are both CMYK
// profiles, so a DefaultCMYK made from one can be told from the other by its digest, as the
// replace and keep cases need.
const std::string kP = objectcolourtest::kCMYKProfile;
const std::string kQ = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
const std::string kS = objectcolourtest::kRGBProfile;
const std::string kG = objectcolourtest::kGrayProfile;

// md5sum prints 32 hex digits and then the file name, so the first 32 characters are the digest.
// When the command prints nothing, the result is an empty string, because substr at 0 is valid
// even then.
std::string Md5(const std::string& path) {
    std::string out;
    shellcommand::RunCommand("md5sum '" + path + "'", &out);
    return out.substr(0, 32);
}

// The ICCBased space of the profile, made as the profile items make it.
GOVChangeDefaultColors::Space SpaceOf(const std::string& path) {
    // An empty path stands for "no default wanted for this kind" and gives a null Space, which is
    // how the cases below leave a kind out.
    if (path.empty())
        return GOVChangeDefaultColors::Space();
    GAArray array;
    MakeICCSpaceFromProfile(array, objectcolourtest::ProfileAt(path), 0);
    // EXPECT records the failure but lets the function run on, so the check that follows is needed
    // to keep an unusable array from reaching the object factory.
    EXPECT_TRUE(array.IsValid() && !array.IsNull()) << path;
    if (!array.IsValid() || array.IsNull())
        return GOVChangeDefaultColors::Space();
    return GOVChangeDefaultColors::Space(dynamic_cast<GOUniformColorSpace*>(
        GOObjectFactory::Instance()->GetColorSpaceResource(array, false)));
}

// The bytes of a binary PPM after its header; empty when it does not read.
std::vector<unsigned char> Pixels(const std::string& path, int& width, int& height) {
    const std::string bytes = objectcolourtest::ReadFileBytes(path);
    std::istringstream in(bytes);
    std::string magic;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Covers a wrong magic and a header whose numbers did not parse. The caller tells failure by
    // the empty vector alone, so width and height mean nothing then.
    if (magic != "P6" || !in)
        return {};
    // Exactly one whitespace byte parts the maximum from the raster, and >> stops in front of it.
    // Skipping all whitespace instead could swallow pixel bytes such as 10 or 32. With the header
    // "P6\n2 1\n255\n" the raster starts at byte 11.
    in.get();
    const size_t start = size_t(in.tellg());
    return std::vector<unsigned char>(bytes.begin() + long(start), bytes.end());
}

// A test passes profiles through SpaceOf into a fix, RunFix applies it to a fixture file and saves
// a copy, and Defaults reads that copy back through a separate Python script. The result is thus
// judged from the saved file, not from the objects in memory.
class ChangeDefaultColorsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "mutool", pikepdffixtures::kPython);
        for (const std::string& path : {kP, kQ, kS, kG})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        // SetUp runs before each test but the fixture files are made once, as the folder is
        // static. Outputs go into the same folder, so their names must not clash with the fixtures
        // or with each other.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_default_space_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returned by reference so that SetUp can have it filled. It is null until then, and Fixture
    // dereferences it, so Fixture may be called only after SetUp has succeeded.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // What the probe reads of the file's default spaces, the Separation lines left out.
    static std::vector<std::string> Defaults(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_default_spaces.py '" +
                                           file + "'", &out),
                  0)
            << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            // Trailing blanks are cut because the expected lines are compared as whole strings.
            // The order of the lines is kept and counts in that comparison too.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            if (line.find(" alt ") == std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    // Runs the fix over the file, saves the result; the fix's instances.
    int RunFix(GOVChangeDefaultColors& fix, const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        fix.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Changed content stays with the page objects until it is committed, so this must come
        // before Save, and the pages vector must hold the pages until then.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Findings are filed under the record configuration of the run list's entry, so the count
        // is asked for through that entry while the document is still open.
        auto* entry = runlistfixture::EntryOf<GOVChangeDefaultColors>(entries);
        const int instances = Instances(document, entry->GetRecordConfiguration());
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        return instances;
    }
};

TEST_F(ChangeDefaultColorsTest, EachPageAndFormGetsTheWantedDefaultsOfTheKindsItUses) {
    struct Case {
        const char* name;
        const char* file;
        // Profile paths of the wanted spaces, empty for none. The instances field is the expected
        // number of findings, and defaults holds the probe's lines in order.
        std::string gray, rgb, cmyk;
        bool onlyIfAbsent;
        int instances;
        std::vector<std::string> defaults;
    };
    // A page and a form count separately: gray-form.pdf changes both and expects 2, while form.pdf
    // changes only its form and expects 1. Removing a default is reported only where its kind is
    // used, hence 1 for default-rgb.pdf and 0 for unused-rgb.pdf.
    const Case cases[] = {
        {"separation with a CMYK alternate counts as CMYK", "separation.pdf", "", kS, kP, false, 1,
         {"page0 DefaultCMYK ICCBased " + Md5(kP)}},
        {"an unused DefaultRGB goes without a report", "unused-rgb.pdf", "", kS, "", false, 0,
         {"page0 none"}},
        {"only if absent keeps a different DefaultCMYK", "default-cmyk.pdf", "", "", kP, true, 0,
         {"page0 DefaultCMYK ICCBased " + Md5(kQ)}},
        {"a different DefaultCMYK is replaced", "default-cmyk.pdf", "", "", kP, false, 1,
         {"page0 DefaultCMYK ICCBased " + Md5(kP)}},
        {"an equivalent DefaultCMYK stays unreported", "default-p.pdf", "", "", kP, false, 0,
         {"page0 DefaultCMYK ICCBased " + Md5(kP)}},
        {"only if absent adds an absent one", "rgb.pdf", "", kS, kP, true, 1,
         {"page0 DefaultRGB ICCBased " + Md5(kS)}},
        {"no wanted spaces remove used defaults", "default-rgb.pdf", "", "", "", false, 1,
         {"page0 none"}},
        {"a gray page", "gray.pdf", kG, kS, kP, false, 1,
         {"page0 DefaultGray ICCBased " + Md5(kG)}},
        {"forms have their own resources", "form.pdf", kG, kS, kP, false, 1,
         {"page0 none", "page0/form0 DefaultRGB ICCBased " + Md5(kS)}},
        {"a gray page drawing a form keeps its own default when written back", "gray-form.pdf",
         kG, kS, kP, false, 2,
         {"page0 DefaultGray ICCBased " + Md5(kG), "page0/form0 DefaultRGB ICCBased " + Md5(kS)}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeDefaultColors fix(SpaceOf(c.gray), SpaceOf(c.rgb), SpaceOf(c.cmyk));
        fix.SetOnlyIfAbsent(c.onlyIfAbsent);
        // The running index gives each case its own output, since two cases start from
        // default-cmyk.pdf and would otherwise overwrite each other's result.
        const std::string output = Fixture("out-" + std::to_string(index++) + ".pdf");
        EXPECT_EQ(RunFix(fix, Fixture(c.file), output), c.instances);
        std::string check;
        // qpdf exits with a nonzero status for warnings as well as for errors, so an output that
        // qpdf merely repairs fails here too.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &check), 0)
            << check;
        EXPECT_EQ(Defaults(output), c.defaults);
    }
}

// DeviceRGB given sRGB as its default means what it meant: mutool draws both alike.
TEST_F(ChangeDefaultColorsTest, AddingSRGBAsDefaultRGBRendersLikeTheInput) {
    GOVChangeDefaultColors fix(SpaceOf(""), SpaceOf(kS), SpaceOf(""));
    const std::string output = Fixture("rendered.pdf");
    // Without this and the next check the comparison could pass for nothing: a fix that changed
    // nothing would also render like the input.
    ASSERT_EQ(RunFix(fix, Fixture("rgb.pdf"), output), 1);
    ASSERT_EQ(Defaults(output), std::vector<std::string>{"page0 DefaultRGB ICCBased " + Md5(kS)});
    int widths[2] = {0, 0};
    int heights[2] = {0, 0};
    std::vector<unsigned char> pixels[2];
    const std::string files[2] = {Fixture("rgb.pdf"), output};
    for (int i = 0; i < 2; ++i) {
        const std::string ppm = files[i] + ".ppm";
        std::string out;
        // mutool numbers pages from 1, so this draws the page that the probe calls page0.
        ASSERT_EQ(shellcommand::RunCommand("mutool draw -q -r 72 -c rgb -o '" + ppm + "' '" +
                                               files[i] + "' 1 2>&1",
                                           &out),
                  0)
            << out;
        pixels[i] = Pixels(ppm, widths[i], heights[i]);
        ASSERT_FALSE(pixels[i].empty());
    }
    ASSERT_EQ(widths[0], widths[1]);
    ASSERT_EQ(heights[0], heights[1]);
    // The loop below indexes both buffers by the length of the first, so equal sizes must be
    // certain before it runs.
    ASSERT_EQ(pixels[0].size(), pixels[1].size());
    int worst = 0;
    // The largest difference over all channel bytes, not an average, so a single wrong pixel
    // shows. Bytes 10 and 12 differ by 2, which the limit below still allows.
    for (size_t i = 0; i < pixels[0].size(); ++i)
        worst = std::max(worst, std::abs(int(pixels[0][i]) - int(pixels[1][i])));
    EXPECT_LE(worst, 2);
}

// The spaces travel as repository colours under the three tags, Gray, CMYK, RGB; an empty one
// leaves its tag out.
TEST_F(ChangeDefaultColorsTest, TheSpacesTravelAsRepositoryColours) {
    GODocument document(pikepdffixtures::PathOf(Fixture("rgb.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    // The constructor takes gray, RGB, CMYK, but the tags run gray, CMYK, RGB. Leaving RGB empty
    // therefore leaves out the last tag, kMaxID + 2, and not the middle one.
    GOVChangeDefaultColors written(SpaceOf(kG), SpaceOf(""), SpaceOf(kP));
    written.SetOnlyIfAbsent(true);
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                          false);
    // The repository has to be attached before the settings are written, as the spaces are stored
    // as its colours.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID));
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID + 1));
    EXPECT_FALSE(record.Has(GOVisitorIdentity::kMaxID + 2));
    // Starts out as the opposite of what was written, with RGB set and the other two empty.
    // Reading must therefore fill gray and CMYK and also clear RGB for its absent tag; keeping the
    // old value would fail the test.
    GOVChangeDefaultColors read(SpaceOf(""), SpaceOf(kS), SpaceOf(""));
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetOnlyIfAbsent());
    ASSERT_FALSE(read.GetGray().IsNull());
    ASSERT_FALSE(read.GetCMYK().IsNull());
    EXPECT_TRUE(read.GetRGB().IsNull());
    // Compared by equivalence, because SpaceOf builds a new space at each call and the pointers
    // need not match.
    EXPECT_TRUE(read.GetGray()->IsEquivalent(*SpaceOf(kG)));
    EXPECT_TRUE(read.GetCMYK()->IsEquivalent(*SpaceOf(kP)));
    const auto* keyed =
        GetValueAs<GOVChangeDefaultColors::Space>(read.GetSetting(GBuffer("CMYKTag")).Get());
    ASSERT_NE(keyed, nullptr);
    // Here the pointers must match: the setting looked up by key has to hold the very object that
    // GetCMYK returns, not an equivalent copy.
    EXPECT_EQ(keyed->Get(), read.GetCMYK().Get());
}

} // namespace govchangedefaultcolorstest
