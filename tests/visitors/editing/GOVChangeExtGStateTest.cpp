// The rendering-parameter change runs as an action list over a file pikepdf wrote, its grabbed
// values taken from objects of that file; pikepdf reads the graphics states of the written page
// (tests/visitors/editing/gstate_probe.py) and qpdf accepts it.
#include "visitors/editing/GOVChangeExtGState.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/resources/GOFunctionValues.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAObjectValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeextgstatetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using Lines = std::vector<std::string>;
using Functions = GTable<GSharedObject<GOFunction>>;

// The static folder is shared by the tests of this suite, so the Python script writes the files
// for the first test and later ones find them there. Edited copies go into the same folder and
// need names of their own.
class ChangeExtGStateTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_gstate_fixtures.py",
                                           sFolder);
        // A fatal failure here ends SetUp and keeps the test body from running, which matters
        // because Fixture dereferences sFolder without looking.
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    // With the pointer empty again, a repeated run of the suite in the same process writes its
    // files anew.
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Standard error is folded into the returned text, so a comparison of the output also notices
    // warnings. A nonzero exit is recorded as a failure, but the text still comes back and the
    // caller goes on.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Splits the probe's output into its lines, in the order printed, and drops blank ones, so the
    // expected lists need not account for a trailing newline.
    static Lines States(const std::string& file) {
        std::istringstream probe(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/editing/gstate_probe.py '" +
                                       file + "'"));
        Lines lines;
        for (std::string line; std::getline(probe, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    // The value is wrapped as exactly T, and T is part of what the setting holds. The callers
    // therefore spell it out instead of leaving it to deduction from the argument.
    template <class T>
    static void Grab(GOVChangeExtGState& change, const char* key, const T& value) {
        change.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ChangeExtGStateTest::sFolder;

TEST_F(ChangeExtGStateTest, TheGrabbedParameterGoesOnEveryElementThatDiffers) {
    struct Case {
        const char* name;
        int32_t type;
        // Sets the grabbed value from the file's samples.
        std::function<void(GOVChangeExtGState&, const GADict& samples)> grab;
        // Elements the change must report on the page. One that already has the grabbed value is
        // not counted.
        int instances;
        // The probe's lines after the change, one per square, including the parameters that must
        // stay as they were.
        Lines expected;
    };
    // The squares start as "BG none HT 60 TR Identity" and "BG N2 HT none TR N2", and a case may
    // alter a single column. With halftone 60 grabbed only the second differs, giving 1 instance;
    // transfer N3 differs from both Identity and N2, giving 2; a black generation of none differs
    // from N2 alone, giving 1.
    const std::vector<Case> cases = {
        // The first square's halftone is an equal dictionary: left alone.
        {"halftone", GOVChangeExtGState::kHalftone,
         [](GOVChangeExtGState& change, const GADict& samples) {
             // The flag says that a value was grabbed and the object setting carries it. They are
             // separate so that "grabbed, and it was none" can be told from "not grabbed", which
             // the black generation case relies on.
             Grab<bool>(change, "HasHT", true);
             Grab<GAObject>(change, "ObjHT", samples.Get(GName("HT")));
         },
         1,
         {"BG none HT 60 TR Identity", "BG N2 HT 60 TR N2"}},
        {"transfer", GOVChangeExtGState::kTransfer,
         [](GOVChangeExtGState& change, const GADict& samples) {
             Grab<bool>(change, "HasTR", true);
             // The transfer travels as a table of functions, even for a single one; a bare
             // function handle would be a setting of another type.
             Functions transfers;
             transfers.Append(GSharedObject<GOFunction>(
                 GOObjectFactory::Instance()->GetFunction(samples.Get(GName("TR")))));
             Grab<Functions>(change, "ObjTR", transfers);
         },
         2,
         {"BG none HT 60 TR N3", "BG N2 HT none TR N3"}},
        // A grabbed black generation of none removes the one there is.
        {"black generation", GOVChangeExtGState::kBlackGeneration,
         [](GOVChangeExtGState& change, const GADict&) { Grab<bool>(change, "HasBG", true); }, 1,
         {"BG none HT 60 TR Identity", "BG none HT none TR N2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = Fixture("gstate.pdf");
        // The type number keeps the outputs of the cases apart in the shared folder, while the
        // input is opened afresh for each case so that no change carries over.
        const std::string output = Fixture(std::string("gstate-") + std::to_string(c.type) + ".pdf");
        // Declared before the change, the entries and the pages, so it is destroyed after them;
        // the grabbed values are objects of this document.
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangeExtGState change;
        change.SetSeverity(GrDefaultLogging::kWarning);
        Grab<int32_t>(change, "Type", c.type);
        c.grab(change, document.GetPDFDoc().GetRoot().GetDict(GName("Samples")));
        // Loading comes after the type and the grabbed values are set, since a value set later
        // would not be part of this load.
        change.LoadSettings();
        GString why;
        ASSERT_TRUE(change.Validate(why));
        Entries entries;
        runlistfixture::Expand({&change}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Comparing with a list of one element also fixes the number of pages counted: a result
        // for a second page would fail.
        EXPECT_EQ(PageInstances(document, runlistfixture::EntryOf<GOVChangeExtGState>(entries)
                                              ->GetRecordConfiguration()),
                  std::vector<int>{c.instances});
        // The pages kept from the run hold the edited content. It is committed before Save, and
        // the tools read the output only after that.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        EXPECT_EQ(States(output), c.expected);
        // The replaced graphics states leave no entry the content no longer names.
        EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                        " " QZV_SOURCE_DIR "/tests/visitors/editing/resource_probe.py '" + output +
                        "'"),
                  "");
    }
}

TEST_F(ChangeExtGStateTest, AParameterThatWasNotGrabbedDoesNotValidate) {
    // Indexed by the type value, so the order must follow the enumeration: type 2, the transfer,
    // gives "transfer was not grabbed".
    const char* const words[] = {"black generation", "halftone", "transfer",
                                 "undercolor removal"};
    for (int32_t type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        GOVChangeExtGState change;
        change.SetSetting(GBuffer("Type"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(type)));
        change.LoadSettings();
        GString why;
        EXPECT_FALSE(change.Validate(why));
        // The placeholder %1 is expected literally, as Validate leaves the line number unfilled.
        EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
                  std::string("Line %1: ") + words[type] + " was not grabbed");
    }
    // Type 4 is one past the last valid type, 3. The black generation is flagged as grabbed to
    // show that a flag does not make up for a type out of range.
    GOVChangeExtGState outside;
    outside.SetSetting(GBuffer("Type"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    outside.SetSetting(GBuffer("HasBG"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    outside.LoadSettings();
    GString why;
    EXPECT_FALSE(outside.Validate(why));
}

TEST_F(ChangeExtGStateTest, TheGrabbedValuesTravelAsASamplePathInTheRepository) {
    // The settings document: a model document with a repository on its second page.
    GODocument document(pikepdffixtures::PathOf(Fixture("gstate.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GOVChangeExtGState written;
    written.SetSetting(GBuffer("Type"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    written.SetSetting(GBuffer("HasTR"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    Functions transfers;
    transfers.Append(GSharedObject<GOFunction>(GOObjectFactory::Instance()->GetFunction(
        document.GetPDFDoc().GetRoot().GetDict(GName("Samples")).Get(GName("TR")))));
    written.SetSetting(GBuffer("ObjTR"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<Functions>(transfers)));
    written.LoadSettings();
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                          false);
    // Attached before writing, because the grabbed values go through the repository and not into
    // plain tags. The same record is read back below, so the repository is still at hand then.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    ASSERT_TRUE(record.Has(GOVisitorIdentity::kMaxID));

    // A fresh object, so whatever it holds after ReadSettings came out of the record.
    GOVChangeExtGState read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetType(), GOVChangeExtGState::kTransfer);
    GString why;
    EXPECT_TRUE(read.Validate(why));
    const auto* readTransfers = GetValueAs<Functions>(read.GetSetting(GBuffer("ObjTR")).Get());
    ASSERT_NE(readTransfers, nullptr);
    ASSERT_EQ(readTransfers->GetCount(), 1);
    ASSERT_FALSE((*readTransfers)[0].IsNull());
    // Compared by content and not by identity, since reading may build another function object
    // from the stored sample.
    EXPECT_TRUE((*readTransfers)[0]->GetPDFObject().IsEquivalent(transfers[0]->GetPDFObject()));
    // Nothing else was grabbed: the sample carries no black generation.
    const auto* bg = GetValueAs<GSharedObject<GOFunction>>(read.GetSetting(GBuffer("ObjBG")).Get());
    // The setting must exist and hold a null handle, which is different from a missing setting.
    // Black generation is a single function here, unlike the table used for the transfer.
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->IsNull());
}

} // namespace govchangeextgstatetest
