// The varnish creation run as an action list over files pikepdf wrote: the plates Ghostscript's
// tiffsep device separates of each output against its input (tests/visitors/editing/
// varnish_plates.py), how the output paints as pikepdf reads it, the rectangles over shadings,
// the record, its constants and the registration; qpdf accepts every output.
#include "visitors/editing/GOVChangeCreateVarnish.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govcreatevarnishtest {

using runlistfixture::Entries;

// One page of varnish_plates.py.
struct Plates {
    // The fields stand in the order the script prints them. The counts are inked dots: varnish on
    // the named plate, ink for what the sources print; each box bounds its dots and stays all zero
    // when there are none.
    int varnish = 0;
    int box[4] = {0, 0, 0, 0};
    int ink = 0;
    int inkBox[4] = {0, 0, 0, 0};
    // True when the script finds the process plates unchanged between input and output.
    bool same = false;
    // Read as a single word, so a plate name with a blank in it would be cut at the blank.
    std::string spots;
};

// RunAndSave makes the varnished file, and then Separations or Python describe it as text or
// numbers to compare. Unlike a local list, mEntries outlives the run, so a test can still look
// into the record configuration after the document is closed.
class CreateVarnishTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "gs", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_varnish_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        // The editing visitors are started before the base fixture's SetUp, and TearDown undoes
        // the two in the opposite order.
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVEditVisitorsShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The varnish's findings; its record configuration stays in mConfiguration while mEntries
    // lives.
    int RunAndSave(const GOVChangeCreateVarnish& varnish, const std::string& input,
                   const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        // Clearing destroys the previous run's entries and with them the configuration
        // mConfiguration may still point to; the pointer is set anew further down, before anything
        // reads it.
        mEntries.clear();
        runlistfixture::Expand({&varnish}, mEntries);
        // The severity goes to every expanded entry, not only to the varnish itself.
        for (auto& entry : mEntries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(mEntries, document, pages);
        int instances = 0;
        // Reset first, so a run whose list holds no varnish entry leaves null and 0 findings
        // instead of the former run's pointer.
        mConfiguration = nullptr;
        if (auto* entry = runlistfixture::EntryOf<GOVChangeCreateVarnish>(mEntries)) {
            mConfiguration = entry->GetRecordConfiguration();
            instances = Instances(document, mConfiguration);
        }
        // Committing comes before the save, because the tests judge the varnish from the written
        // file.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        Shell("qpdf --check '" + Fixture(output) + "'");
        return instances;
    }

    // Arguments are passed to the shell as they are, so callers quote their paths themselves.
    static std::string Python(const std::string& script, const std::string& arguments) {
        std::string out =
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/editing/" + script + " " + arguments);
        // Trailing line breaks are dropped so that expected texts can be written without them;
        // breaks between lines stay.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    // Returns one entry for each line the script prints, in page order. The last argument gives
    // the script a place for its plates named after the output, so two outputs do not share one.
    static std::vector<Plates> Separations(const std::string& input, const std::string& output,
                                           const std::string& name) {
        std::istringstream lines(
            Python("varnish_plates.py", "'" + Fixture(input) + "' '" + Fixture(output) + "' '" +
                                            name + "' '" + sFolder->Path(output) + "-plates'"));
        std::vector<Plates> pages;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            Plates p;
            std::string word;
            fields >> p.varnish;
            // A box is four numbers or a single "-". On "-" the loop stops after that one word, so
            // the next read starts at the following field and the box keeps its zeros: "0 - 0 -
            // same Varnish" gives no dots, two zero boxes, same as true and the spot name.
            for (int& v : p.box) {
                fields >> word;
                if (word == "-")
                    break;
                v = std::stoi(word);
            }
            fields >> p.ink;
            for (int& v : p.inkBox) {
                fields >> word;
                if (word == "-")
                    break;
                v = std::stoi(word);
            }
            fields >> word;
            p.same = word == "same";
            fields >> p.spots;
            pages.push_back(p);
        }
        return pages;
    }

    Entries mEntries;
    // Not owned: it points into an entry of mEntries and is valid until the next RunAndSave clears
    // them.
    GrRecordConfiguration* mConfiguration = nullptr;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CreateVarnishTest::sFolder;

// Each edge may be off by one dot, since a copy and its source can round differently when
// rasterised. The array references keep the length of 4 in the type, so a shorter array does not
// compile.
void ExpectBoxNear(const int (&actual)[4], const int (&expected)[4]) {
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(std::abs(actual[i] - expected[i]), 1) << i;
}

TEST_F(CreateVarnishTest, EveryObjectGetsItsVarnishAboveIt) {
    GOVChangeCreateVarnish varnish(GBuffer("Varnish"), true);
    // Eight findings for eight pages, one source object or pair on each; the page clipped away
    // counts too.
    EXPECT_EQ(RunAndSave(varnish, "varnish.pdf", "varnished.pdf"), 8);
    // Copies of line art, text and the mask; a filled rectangle over the image; filled and
    // stroked rectangles over the shadings; each right after its source.
    EXPECT_EQ(Python("paint_probe.py", "'" + Fixture("varnished.pdf") + "'"),
              "B B | S S | Tr0 Tr0 | image f | mask mask | W n sh B | W n sh B | W n sh B");
    const std::vector<Plates> plates = Separations("varnish.pdf", "varnished.pdf", "Varnish");
    // Fatal, because the checks that follow rely on the page count, and index 7 must be the last
    // page.
    ASSERT_EQ(plates.size(), 8u);
    for (size_t page = 0; page < plates.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const Plates& p = plates[page];
        // Overprinted, the varnish leaves the process plates as they were.
        EXPECT_TRUE(p.same);
        // An exact match: no spot plate besides the varnish may turn up.
        EXPECT_EQ(p.spots, "Varnish");
        // This page leaves before the box comparison: with no ink its box is all zero, while the
        // stroke's stray dot could lie anywhere.
        if (page == 7) {
            // Clipped away: at most the dot that stroking an empty rectangle leaves.
            EXPECT_LE(p.varnish, 4);
            EXPECT_EQ(p.ink, 0);
            continue;
        }
        // The boxes show that the varnish sits in the right place, the count after them that it
        // fills it. The count may miss by 5 % plus 2 dots: for 1000 inked dots, by 52.
        ExpectBoxNear(p.box, p.inkBox);
        // The copies cover what their sources ink; the rectangles the whole box.
        EXPECT_NEAR(p.varnish, p.ink, p.ink * 0.05 + 2);
    }
}

TEST_F(CreateVarnishTest, WithoutOverprintTheVarnishKnocksOutTheInkBelow) {
    GOVChangeCreateVarnish varnish(GBuffer("Gloss"), false);
    RunAndSave(varnish, "varnish.pdf", "knocked-out.pdf");
    const std::vector<Plates> plates = Separations("varnish.pdf", "knocked-out.pdf", "Gloss");
    ASSERT_EQ(plates.size(), 8u);
    // Without overprint the varnish clears the process inks beneath it, so the plates must differ
    // from the input's. The first page is enough to show it.
    EXPECT_FALSE(plates[0].same);
    EXPECT_EQ(plates[0].spots, "Gloss");
    EXPECT_GT(plates[0].varnish, 0);
    // The document was local to RunAndSave and is gone by now; the configuration is still there
    // because mEntries keeps its entry.
    ASSERT_NE(mConfiguration, nullptr);
    EXPECT_EQ(mConfiguration->GetContext()->GetMessageID(), 4308112);
    // "Created varnish" shows neither constant, so neither is kept.
    EXPECT_EQ(mConfiguration->GetConstants()->GetValue(GName("VarnishName")), nullptr);
    EXPECT_EQ(mConfiguration->GetConstants()->GetValue(GName("Overprint")), nullptr);
}

TEST_F(CreateVarnishTest, ShadingRectanglesKeepWithinTheLimitAndTheClip) {
    // The wide page has a clip of 20000 each way, yet its rectangle stops at 15000. On the other
    // page nothing of the shading is left within the clip, and the rectangle shrinks to four equal
    // points at the origin.
    const struct {
        const char* input;
        const char* paths;
    } kCases[] = {
        {"wide-shading.pdf",
         "page: re -20000 -20000 40000 40000 : W n\n"
         "page: m -15000 -15000 l 15000 -15000 l 15000 15000 l -15000 15000 h : B"},
        {"clipped-away.pdf", "page: re 0 0 10 10 : W n\npage: m 0 0 l 0 0 l 0 0 l 0 0 h : B"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.input);
        GOVChangeCreateVarnish varnish(GBuffer("Varnish"), true);
        const std::string output = std::string("covered-") + c.input;
        // The clipped-away shading is still a finding and still gets its path, empty as it is.
        EXPECT_EQ(RunAndSave(varnish, c.input, output), 1);
        EXPECT_EQ(Python("path_probe.py", "'" + Fixture(output) + "'"), c.paths);
    }
}

// The Separation is made also for an empty name; its alternate inks nothing at full tint.
TEST_F(CreateVarnishTest, TheSeparationIsMadeForAnyName) {
    for (const char* name : {"", "Spot Varnish"}) {
        SCOPED_TRACE(name);
        GOVChangeCreateVarnish varnish{GBuffer(name), true};
        // An empty name cannot tell its file apart, so the file name gets a word of its own.
        const std::string output = std::string("named-") + (*name ? "spot" : "empty") + ".pdf";
        RunAndSave(varnish, "wide-shading.pdf", output);
        // The script prints a line for each Separation among the first page's colour spaces, so
        // the exact comparison also fails if there is none or a second one. The name is cut after
        // its slash, which leaves '' for the empty one. C1 is the alternate at full tint and C0 at
        // none; both are all zero.
        EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                        " -c \"import sys, pikepdf\n"
                        "pdf = pikepdf.open(sys.argv[1])\n"
                        "spaces = pdf.pages[0].Resources.ColorSpace\n"
                        "for key in spaces.keys():\n"
                        "    cs = spaces[key]\n"
                        "    if cs[0] == '/Separation':\n"
                        "        f = cs[3]\n"
                        "        print(repr(str(cs[1])[1:]), str(cs[2]), [float(v) for v in "
                        "f.C1], [float(v) for v in f.C0])\" '" +
                        Fixture(output) + "'"),
                  "'" + std::string(name) +
                      "' /DeviceCMYK [0.0, 0.0, 0.0, 0.0] [0.0, 0.0, 0.0, 0.0]\n");
    }
}

TEST(CreateVarnishSettingsTest, RecordsLoadsAndNames) {
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeCreateVarnish(GBuffer("Matt"), true).WriteSettings(record);
    GBuffer stored;
    EXPECT_TRUE(record.ReadString(GOVChangeCreateVarnish::kVarnishNameTag, stored));
    EXPECT_TRUE(stored == GBuffer("Matt"));
    // The defaults are checked first: they differ from what the record holds, so the values seen
    // after ReadSettings must come from it.
    GOVChangeCreateVarnish read;
    EXPECT_TRUE(read.GetVarnishName() == GBuffer());
    EXPECT_FALSE(read.GetOverprint());
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetVarnishName() == GBuffer("Matt"));
    EXPECT_TRUE(read.GetOverprint());
    // Reading also publishes the value as a setting, so a later LoadSettings starts from what the
    // record said.
    EXPECT_TRUE(*GetValueAs<GBuffer>(read.GetSetting(GBuffer("VarnishName")).Get()) ==
                GBuffer("Matt"));
    // Loading takes each value only in its own type.
    read.SetSetting(GBuffer("VarnishName"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("Gloss"))));
    // An integer 0 is not a bool, so overprint stays true after loading, while the name, given as
    // a GBuffer, is taken.
    read.SetSetting(GBuffer("Overprint"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    read.LoadSettings();
    EXPECT_TRUE(read.GetVarnishName() == GBuffer("Gloss"));
    EXPECT_TRUE(read.GetOverprint());
    // Now the other way round: the bool given as a name is passed over and "Gloss" stays, while
    // overprint takes its false. One setting of the wrong type does not stop the other from
    // loading.
    read.SetSetting(GBuffer("VarnishName"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    read.SetSetting(GBuffer("Overprint"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    read.LoadSettings();
    EXPECT_TRUE(read.GetVarnishName() == GBuffer("Gloss"));
    EXPECT_FALSE(read.GetOverprint());

    // The settings checks above run without the library; it is started here for the name and
    // description texts and shut down once they are read.
    ASSERT_TRUE(GOVLibraryStartup());
    GString text;
    read.GetName(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Create varnish");
    read.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Create varnish");
    EXPECT_TRUE(read.Validate(text));
    EXPECT_EQ(read.GetFlags(), 0xC01F080u);
    GOVLibraryShutdown();
}

// Calls the static ShadingCover directly, so the cutting is checked without a page.
TEST(CreateVarnishSettingsTest, ShadingCoversAreCutByTheClipAndTheLimit) {
    // The cover is the overlap of box, clip and the limit of 15000 each way. For the box 0 0 100
    // 100 and the clip 50 -10 200 60, the larger lows are 50 and 0 and the smaller highs 100 and
    // 60. Where nothing overlaps, as with a clip from 200 on or a box that starts at 16000, the
    // result is the zero rectangle, not an inverted one.
    const struct {
        GRectBase<double> box;
        bool clipped;
        GRectBase<double> clip;
        GRectBase<double> cover;
    } kCases[] = {
        {{0, 0, 100, 100}, false, {}, {0, 0, 100, 100}},
        {{0, 0, 100, 100}, true, {50, -10, 200, 60}, {50, 0, 100, 60}},
        {{0, 0, 100, 100}, true, {200, 200, 300, 300}, {0, 0, 0, 0}},
        {{-20000, 5, 30000, 16000}, false, {}, {-15000, 5, 15000, 15000}},
        {{16000, 0, 17000, 10}, false, {}, {0, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        // A null clip stands for "not clipped"; the clip given in such a case is not looked at.
        const GRectBase<double> cover =
            GOVChangeCreateVarnish::ShadingCover(c.box, c.clipped ? &c.clip : nullptr);
        // Exact comparison is right here: each edge is taken over from the box, the clip or the
        // limit, or is 0, with no arithmetic that could round.
        EXPECT_EQ(cover.mX0, c.cover.mX0);
        EXPECT_EQ(cover.mY0, c.cover.mY0);
        EXPECT_EQ(cover.mX1, c.cover.mX1);
        EXPECT_EQ(cover.mY1, c.cover.mY1);
    }
}

} // namespace govcreatevarnishtest
