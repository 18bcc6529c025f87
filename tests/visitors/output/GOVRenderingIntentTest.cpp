// The rendering-intent selection and fix over files pikepdf wrote: which content objects each
// comparator picks, what the fix sets and reports, and the stored records with their versions.
#include "visitors/output/GOVChangeRenderingIntent.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govrenderingintenttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Picks = std::vector<bool>;

// Serves the tests that only read the fixture files. The folder is static because gtest builds a
// new fixture object for each test, while the generator script needs to run only once for the
// whole suite.
class RenderingIntentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script runs only while the pointer is null, so the first test pays for it and later
        // ones reuse the files. If the script fails, the fatal failure ends SetUp here and the
        // test body does not run.
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_device_parameter_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
    }
    // Resetting here drops the folder when the suite ends rather than at program exit, and a
    // repeated run of the suite starts from null and writes the files again.
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Runs the selection over the first page (index 0) and gives one flag per content object, in
    // the order the tables below list the objects.
    static Picks PicksOf(const std::string& file, GOVSelect& select) {
        return outputtestsupport::PicksOnPage(Fixture(file), 0, select);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> RenderingIntentTest::sFolder;

// The intents of intents.pdf in content order, as mutool reads them (0 perceptual,
// 1 relative colorimetric, also for none and for an unknown name, 2 saturation, 3 absolute).
TEST_F(RenderingIntentTest, TheFixtureHoldsTheIntentsItSays) {
    QZV_NEED_TOOLS("mutool");
    std::string trace;
    ASSERT_EQ(shellcommand::RunCommand("mutool trace '" + Fixture("intents.pdf") + "'", &trace), 0);
    std::string intents;
    // The search text is five characters long, so at + 5 is the first character of the attribute's
    // value, and one digit is enough for an intent. Restarting at at + 1 moves past the current
    // match; without it the loop would not end.
    for (size_t at = trace.find(" ri=\""); at != std::string::npos;
         at = trace.find(" ri=\"", at + 1))
        intents += trace.substr(at + 5, 1);
    // Object by object: no intent reads as 1, Perceptual as 0, Saturation as 2,
    // RelativeColorimetric as 1, lower-case perceptual as 1 because the name is unknown, and
    // AbsoluteColorimetric as 3.
    EXPECT_EQ(intents, "102113");
}

TEST_F(RenderingIntentTest, SelectsByComparatorAndObjectType) {
    using S = GOVSelectByRenderingIntent;
    struct Case {
        const char* name;
        const char* wanted;
        // A bit mask of element types, so kPaths | kTexts admits both kinds. With 0 no element
        // qualifies, whatever the comparator says.
        int32_t purpose;
        int32_t comparator;
        // Names compare by exact case: for Perceptual and kEqual only the second object is picked,
        // not the fifth, whose name is perceptual. The same object is the only one kNonStandard
        // picks, while kNoneOrStandard also accepts the object without an intent. A comparator
        // code outside the known ones picks nothing.
        Picks expected;
    };
    // None, Perceptual (path), Saturation (text), RelativeColorimetric (image XObject),
    // perceptual (path), AbsoluteColorimetric (inline image).
    const Case cases[] = {
        {"equal", "Perceptual", S::kEveryElement, S::kEqual, {0, 1, 0, 0, 0, 0}},
        {"equal image", "RelativeColorimetric", S::kEveryElement, S::kEqual, {0, 0, 0, 1, 0, 0}},
        {"not equal", "Perceptual", S::kEveryElement, S::kNotEqual, {1, 0, 1, 1, 1, 1}},
        {"set", "", S::kEveryElement, S::kSet, {0, 1, 1, 1, 1, 1}},
        {"not set", "", S::kEveryElement, S::kNotSet, {1, 0, 0, 0, 0, 0}},
        {"none or standard", "", S::kEveryElement, S::kNoneOrStandard, {1, 1, 1, 1, 0, 1}},
        {"non-standard", "", S::kEveryElement, S::kNonStandard, {0, 0, 0, 0, 1, 0}},
        {"texts", "", S::kTexts, S::kSet, {0, 0, 1, 0, 0, 0}},
        {"paths", "", S::kPaths, S::kSet, {0, 1, 0, 0, 1, 0}},
        {"images", "", S::kImages, S::kSet, {0, 0, 0, 1, 0, 1}},
        {"texts never images", "AbsoluteColorimetric", S::kTexts, S::kEqual, {0, 0, 0, 0, 0, 0}},
        {"paths and texts", "", S::kPaths | S::kTexts, S::kNotSet, {1, 0, 0, 0, 0, 0}},
        {"no type", "", 0, S::kNotSet, {0, 0, 0, 0, 0, 0}},
        {"unknown comparator", "Perceptual", S::kEveryElement, 6975, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new selection, so nothing one row leaves in it can change the picks of
        // the next.
        GOVSelectByRenderingIntent select(GBuffer(c.wanted), c.purpose, c.comparator);
        EXPECT_EQ(PicksOf("intents.pdf", select), c.expected);
    }
}

TEST(GOVSelectByRenderingIntentTest, PartnerComparatorsSelectOppositeElements) {
    const char* intents[] = {"", "Perceptual", "perceptual", "Saturation", "Foo"};
    // The walk relies on the numbering of the comparators: starting at kEqual, each code is
    // followed directly by its opposite. A new comparator put between two partners would shift the
    // pairs, so additions belong in pairs after the last one.
    for (int32_t code = GOVSelectByRenderingIntent::kEqual;
         code <= GOVSelectByRenderingIntent::kNonStandard; code += 2)
        for (const char* intent : intents) {
            SCOPED_TRACE(std::to_string(code) + " " + intent);
            const GBuffer wanted("Perceptual");
            // The inequality demands that exactly one of the two matches. It also fails when both
            // say no, so a gap in the codes would show up here.
            EXPECT_NE(GOVSelectByRenderingIntent::Matches(code, GBuffer(intent), wanted),
                      GOVSelectByRenderingIntent::Matches(code + 1, GBuffer(intent), wanted));
        }
}

// Gives the record tests a suite name of their own. The in-memory records and the reading of their
// version list come from the base class, and the tests of both the selection and the fix use them.
class RenderingIntentRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(RenderingIntentRecordsTest, SelectRecordsCarryTheVersionOlderReadersKnow) {
    using S = GOVSelectByRenderingIntent;
    struct Case {
        const char* wanted;
        int32_t comparator;
        // The number stored for the wanted name, 666 to 669 for the four standard intents. The
        // lookup is by exact case, so perceptual gets 0.
        int32_t code;
        // Rows with kNoneOrStandard or kNonStandard expect 3, the others 2: a record asks for the
        // newer version only when its comparator needs it.
        int32_t version;
    };
    const Case cases[] = {
        {"AbsoluteColorimetric", S::kEqual, 666, 2}, {"RelativeColorimetric", S::kNotEqual, 667, 2},
        {"Perceptual", S::kNotSet, 668, 2},          {"Saturation", S::kNoneOrStandard, 669, 3},
        {"Saturation", S::kNonStandard, 669, 3},     {"perceptual", S::kEqual, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparator);
        S written(GBuffer(c.wanted), S::kTexts, c.comparator);
        const GOTaggedRecord record = NewRecord();
        written.WriteHeader(record);
        written.WriteSettings(record);
        // The whole list is compared, so a second version beside the expected one would fail too.
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        // Starts at -1 because 0 is a real stored value here, the one for an unknown name, and
        // must be told apart from a variable that was never written.
        int32_t code = -1;
        EXPECT_TRUE(record.ReadLong(S::kWantedIntentTag, code));
        EXPECT_EQ(code, c.code);
        // The reader begins with a purpose that no row writes, so kTexts below can only have come
        // from the record. Its Saturation is also what must survive when the stored code is 0.
        S read(GBuffer("Saturation"), S::kEveryElement, S::kEqual);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPurpose(), S::kTexts);
        EXPECT_EQ(read.GetComparator(), c.comparator);
        // An unknown name is stored as 0, which leaves the intent the reader had.
        EXPECT_TRUE(read.GetWantedIntent() == GBuffer(c.code ? c.wanted : "Saturation"));
        // The setting has to be there after every read, also in the last row, where the record
        // brought no usable intent.
        EXPECT_TRUE(read.GetSetting(GBuffer("WantedIntent")).Get() != nullptr);
    }
}

TEST_F(RenderingIntentRecordsTest, AFirstVersionRecordReadsWithTheEqualComparator) {
    using S = GOVSelectByRenderingIntent;
    const GOTaggedRecord old = NewRecord();
    old.WriteLong(S::kPurposeTag, S::kPaths);
    old.WriteLong(S::kWantedIntentTag, 668);
    // The comparator is planted on purpose. A version 1 record must give kEqual, neither this
    // stored kNonStandard nor the kNotSet the reader was built with, and the three differ so that
    // each wrong path is visible.
    old.WriteLong(S::kComparatorTag, S::kNonStandard);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    S read(GBuffer("Saturation"), S::kEveryElement, S::kNotSet);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetPurpose(), S::kPaths);
    EXPECT_TRUE(read.GetWantedIntent() == GBuffer("Perceptual"));
    EXPECT_EQ(read.GetComparator(), S::kEqual);
    // A record of a newer version only is not read.
    const GOTaggedRecord newer = NewRecord();
    newer.WriteLong(S::kPurposeTag, S::kPaths);
    newer.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
    S untouched(GBuffer("Saturation"), S::kImages, S::kNotSet);
    // ReadSettings returns true here although it takes nothing over, so its result does not tell
    // whether a record was used. Only the unchanged kImages and kNotSet show that.
    ASSERT_TRUE(untouched.ReadSettings(newer));
    EXPECT_EQ(untouched.GetPurpose(), S::kImages);
    EXPECT_EQ(untouched.GetComparator(), S::kNotSet);
}

TEST(GOVSelectByRenderingIntentTest, SettingsLoadOnlyByValueKind) {
    using S = GOVSelectByRenderingIntent;
    // These constructor values are what must remain wherever a setting of the wrong kind is
    // ignored.
    S select(GBuffer("AbsoluteColorimetric"), S::kImages, S::kEqual);
    // The purpose is accepted as an int32_t only. A double is passed over even when it holds a
    // whole number, so kImages stays, while the string given for the intent is taken.
    select.SetSetting(GBuffer("Purpose"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(2048.0)));
    select.SetSetting(GBuffer("WantedIntent"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("Foo"))));
    select.LoadSettings();
    EXPECT_EQ(select.GetPurpose(), S::kImages);
    EXPECT_TRUE(select.GetWantedIntent() == GBuffer("Foo"));
    select.SetSetting(GBuffer("Purpose"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(S::kPaths)));
    // Now the kinds are swapped: the purpose is a proper integer and the intent is a number. The 3
    // is not looked up as an intent code, so Foo from the first load stays.
    select.SetSetting(GBuffer("WantedIntent"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    select.LoadSettings();
    EXPECT_EQ(select.GetPurpose(), S::kPaths);
    EXPECT_TRUE(select.GetWantedIntent() == GBuffer("Foo"));
}

// Runs the fix on a document, saves it and examines the result with outside tools. It keeps its
// own folder because its base class differs from that of the selection tests, and the saved files
// go into that folder too.
class RenderingIntentFixTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_device_parameter_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        // The base is set up last, so a failed assertion above returns before it has started.
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Hides the inherited Run, which is why Fix names RunListTest::Run in full. Error output is
    // merged into the result so that a failure prints the tool's own complaint. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    static std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The intents mutool reads per painting operation, in order.
    static std::string Intents(const std::string& file) {
        const std::string trace = Run("mutool trace '" + file + "'");
        std::string intents;
        for (size_t at = trace.find(" ri=\""); at != std::string::npos;
             at = trace.find(" ri=\"", at + 1))
            intents += trace.substr(at + 5, 1);
        return intents;
    }

    // Returns the bytes of the first page's picture, and an empty string if the picture cannot be
    // opened. The name ending in -1 holds for documents of fewer than ten pages, since pdftoppm
    // pads the number to the width of the page count.
    static std::string Rendered(const std::string& file) {
        Run("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        std::ifstream in(file + "-page-1.ppm", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // What one run reported. The zeros stand for nothing found: required stays 0 when the fix has
    // no such constant, as in the removal.
    struct Outcome {
        int instances = 0;
        int32_t message = 0;
        int32_t required = 0;
        std::vector<int32_t> removed;
    };

    // Runs the fix on input, collects what it reported and saves the changed document as output.
    // The input file is opened afresh on every call, so the cases do not build on each other. If
    // no run is found, it returns the defaults and saves nothing.
    Outcome Fix(const GBuffer& intent, const std::string& input, const std::string& output) {
        Outcome outcome;
        GOVChangeRenderingIntent fix(intent);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        // Results are read from the entry in the expanded list, not from the local fix that was
        // handed to Expand.
        auto* run = runlistfixture::EntryOf<GOVChangeRenderingIntent>(entries);
        if (!run || !run->GetRecordConfiguration()) {
            ADD_FAILURE() << "no run";
            return outcome;
        }
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        outcome.instances = Instances(document, configuration);
        outcome.message = configuration->GetContext()->GetMessageID();
        // The cast gives null if the constant is absent or of another kind, and required then
        // keeps its 0.
        if (const auto* id = dynamic_cast<const GrValueStringID*>(
                configuration->GetConstants()->GetValue(GName("RequiredRenderingIntent"))))
            outcome.required = id->GetID();
        for (const GrValueRef& value : Values(document, configuration, "RemovedRenderingIntent"))
            if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                outcome.removed.push_back(id->GetID());
        // Sorting frees the expected lists from the order in which the instances are reported.
        std::sort(outcome.removed.begin(), outcome.removed.end());
        // The pages are committed before they are released, and both happen before the save, so
        // that the written file contains what the run changed in the page content.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        return outcome;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> RenderingIntentFixTest::sFolder;

// intents.pdf: none, Perceptual (path), Saturation (text), RelativeColorimetric (image
// XObject), perceptual (path), AbsoluteColorimetric (inline image).
TEST_F(RenderingIntentFixTest, TheFixSetsOrRemovesTheIntentOfEveryElement) {
    struct Case {
        const char* intent;
        // Counts only the elements that really change. Perceptual gives 5 because one of the six
        // already has it, Foo gives 6 because none does, and the removal gives 5 because one has
        // no intent to begin with.
        int instances;
        int32_t message;
        // Each standard name has its own string, and other names share 4300522: it is required for
        // Foo and also appears among the removed ones for perceptual.
        int32_t required;
        std::vector<int32_t> removed;
        // The fourth digit belongs to the image XObject and stays 1 even where the others change,
        // as in 222122. Foo and the removal both trace as 111111, since an unknown name and a
        // missing one read alike.
        const char* traced;
        // The printed /Intent of the image, with print's newline. Python prints None once the key
        // is gone, which is what tells the removal from Foo.
        const char* imageIntent;
    };
    // The removed intents (sorted) are reported only where the message shows them.
    const Case cases[] = {
        {"Perceptual", 5, 4301093, 4300505, {}, "000100", "/Perceptual\n"},
        {"Saturation", 5, 4301093, 4300506, {}, "222122", "/Saturation\n"},
        {"AbsoluteColorimetric", 5, 4301093, 4300503, {}, "333133", "/AbsoluteColorimetric\n"},
        {"Foo", 6, 4301093, 4300522, {}, "111111", "/Foo\n"},
        {"", 5, 4308499, 0, {4300503, 4300504, 4300505, 4300506, 4300522}, "111111", "None\n"},
    };
    const std::string input = Fixture("intents.pdf");
    const std::string before = Rendered(input);
    // An unreadable picture would come back empty, and two empty strings would compare equal
    // below, so the reference must hold something.
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        // The empty intent produces intent-.pdf, the file the check after the loop opens by name.
        const std::string output = Fixture(std::string("intent-") + c.intent + ".pdf");
        const Outcome outcome = Fix(GBuffer(c.intent), input, output);
        EXPECT_EQ(outcome.instances, c.instances);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.required, c.required);
        EXPECT_EQ(outcome.removed, c.removed);
        // Run expects exit code 0, and qpdf returns another code for warnings as well as errors,
        // so the saved file has to pass without either.
        Run("qpdf --check '" + output + "'");
        EXPECT_EQ(Intents(output), c.traced);
        // The image XObject keeps its intent in its own dictionary, which mutool does not
        // trace.
        EXPECT_EQ(
            Run(std::string(pikepdffixtures::kPython) +
                " -c 'import pikepdf,sys\n"
                "p=pikepdf.open(sys.argv[1])\n"
                "print(*[v.get(\"/Intent\") for k, v in p.pages[0].Resources.XObject.items()])"
                "' '" +
                output + "'"),
            c.imageIntent);
        // Compared inside EXPECT_TRUE so that a mismatch does not print two binary pictures into
        // the log.
        EXPECT_TRUE(Rendered(output) == before);
        // What the first run set, a second run finds in place.
        EXPECT_EQ(Fix(GBuffer(c.intent), output, output + "-again.pdf").instances, 0);
    }
    // After the removal no element has an intent left.
    GOVSelectByRenderingIntent anyIntent(GBuffer(), GOVSelectByRenderingIntent::kEveryElement,
                                         GOVSelectByRenderingIntent::kSet);
    EXPECT_EQ(outputtestsupport::PicksOnPage(Fixture("intent-.pdf"), 0, anyIntent),
              Picks(6, false));
}

TEST(GOVChangeRenderingIntentTest, NameAndDescriptionFollowTheIntent) {
    struct Case {
        const char* intent;
        // Setting any intent shares one ID, and only the removal has another. The fix chooses
        // between the two by whether its intent is empty.
        int32_t id;
        const char* name;
        // A standard name is shown as words, RelativeColorimetric as relative colorimetric, while
        // an unknown name such as Foo appears as it was given.
        const char* description;
    };
    const Case cases[] = {
        {"Perceptual", 1018, "Change rendering intent", "Change rendering intent to perceptual"},
        {"RelativeColorimetric", 1018, "Change rendering intent",
         "Change rendering intent to relative colorimetric"},
        {"Foo", 1018, "Change rendering intent", "Change rendering intent to Foo"},
        {"", 3190, "Remove rendering intent", "Remove rendering intent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        GOVChangeRenderingIntent fix{GBuffer(c.intent)};
        EXPECT_EQ(fix.GetID(), c.id);
        GString name;
        fix.GetName(name);
        EXPECT_TRUE(name == GString(c.name));
        GString description;
        fix.GetDescription(description);
        EXPECT_TRUE(description == GString(c.description));
    }
}

TEST_F(RenderingIntentRecordsTest, FixRecordsStoreTheIntentsCode) {
    struct Case {
        const char* intent;
        bool stored;
        // These codes are not those of the selection's records: AbsoluteColorimetric is 1 here and
        // 666 there.
        int32_t code;
        const char* read;
    };
    // Code 20 is written for another name but read by no one: the reader keeps its own.
    const Case cases[] = {
        {"AbsoluteColorimetric", true, 1, "AbsoluteColorimetric"},
        {"RelativeColorimetric", true, 2, "RelativeColorimetric"},
        {"Perceptual", true, 3, "Perceptual"},
        {"Saturation", true, 4, "Saturation"},
        {"Foo", true, 20, "Saturation"},
        {"", false, 0, "Saturation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const GOTaggedRecord record = NewRecord();
        GOVChangeRenderingIntent{GBuffer(c.intent)}.WriteSettings(record);
        EXPECT_EQ(record.Has(GOVChangeRenderingIntent::kIntentTag), c.stored);
        // Starts at 0 because the removal writes no tag, and the value must then still be 0 after
        // the read.
        int32_t code = 0;
        record.ReadLong(GOVChangeRenderingIntent::kIntentTag, code);
        EXPECT_EQ(code, c.code);
        // Saturation is what the reader falls back on, both for code 20 and for a record without
        // the tag. ReadSettings returns true in those cases as well.
        GOVChangeRenderingIntent read{GBuffer("Saturation")};
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetNewRenderingIntent() == GBuffer(c.read));
    }
    // The removal reads no intent, whatever the record holds.
    const GOTaggedRecord record = NewRecord();
    // 3 is the code for Perceptual, which a fix that sets an intent would take over. Ignoring it
    // keeps a removal from turning into a change.
    record.WriteLong(GOVChangeRenderingIntent::kIntentTag, 3);
    // The braces matter: with parentheses around GBuffer() this would declare a function instead
    // of an object.
    GOVChangeRenderingIntent removal{GBuffer()};
    ASSERT_TRUE(removal.ReadSettings(record));
    EXPECT_TRUE(removal.GetNewRenderingIntent().IsEmpty());
}

} // namespace govrenderingintenttest
