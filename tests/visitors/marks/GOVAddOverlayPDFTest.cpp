// Overlaying PDF pages run as action lists over pages pikepdf wrote (make_overlay_fixtures.py):
// the outputs pass qpdf --check and pdftoppm renders them at 150 dpi like the pages pikepdf's
// add_overlay and add_underlay made, or a placement written by hand where those cannot say it
// (at most 1 % of pixels off by more than 24 of 255); the repetition policies, scalings, alpha
// and the side; the source's failures; the record, validation and registration.
#include "visitors/marks/GOVAddOverlayPDF.h"
#include "core/memory/GConcreteValueImp.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GSilentUserMessage.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govaddoverlaypdftest {

using runlistfixture::Entries;

// Goes through UTF-8 so expectations can compare plain std::string values, and a failed one prints
// readable text.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Answers the password prompt with the passwords given, in turn, then cancels; counts the asks.
class PasswordAnswers : public GSilentUserMessage {
public:
    // Keeps the asked pointer without owning it. The counter belongs to the test, must start at 0
    // and must outlive this handler.
    PasswordAnswers(std::vector<std::string> answers, int* asked)
        : mAnswers(std::move(answers)), mAsked(asked) {}
    // The counter doubles as the index of the next answer. With the answers "nope" and "again",
    // the first two asks hand them out, and the third finds the index 2 past the end and cancels.
    bool AskPassword(const GString& title, const GString& prompt, GBuffer& password) override {
        EXPECT_EQ(Text(title), "This file is password-protected!");
        EXPECT_EQ(Text(prompt), "Please enter the password to unlock the file:");
        // A cancelled ask is counted too, so two answers followed by a cancel leave the counter at
        // 3.
        if (size_t(*mAsked) >= mAnswers.size()) {
            ++*mAsked;
            return false;
        }
        // The post-increment reads the answer at the old count and then counts the ask, so the
        // check above and the next call see the new total.
        const std::string& answer = mAnswers[size_t((*mAsked)++)];
        password = GBuffer(answer.data(), int32_t(answer.size()));
        return true;
    }

private:
    std::vector<std::string> mAnswers;
    int* mAsked;
};

// Says every file is open.
class EverythingOpen : public GOVOpenDocumentChecker {
public:
    bool IsOpen(const GPathName&) override { return true; }
};

// What one run left behind. The four counters are instances found in the document for the action's
// four records. The content counts hold one number per page, and pdfFile stays empty unless the
// invalid path record carries a string under "PDFFile".
struct Outcome {
    int overlaid = 0;
    int invalidPath = 0;
    int alreadyOpen = 0;
    int noPassword = 0;
    std::vector<int32_t> contentCounts;
    std::string pdfFile;
};

// Runs the overlay action on fixture files and compares renderings. The suite shares one scratch
// folder, which holds the inputs, the references and the outputs, so an output that is compared
// later needs a name of its own.
class AddOverlayPDFTest : public runlistfixture::RunListTest {
protected:
    static void SetUpTestSuite() { GOVInstallMarksVisitors(); }
    static void TearDownTestSuite() {
        sFolder.reset();
        GOVRemoveMarksVisitors();
    }
    // The tool check stands first because writing the fixtures already runs a Python script. The
    // library is started before the base class sets up, and TearDown undoes the two in reverse
    // order.
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The folder is static, so the first test to get here writes the fixtures and the later
        // ones reuse them. The assertion after it ends the test if the script left no folder.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/marks/make_overlay_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    // The message handler and the open-document checker are global, so both are cleared here as
    // well as in the tests. A test that ends early then leaves neither of them to the next one.
    void TearDown() override {
        RunListTest::TearDown();
        SetUserMessageHandler(nullptr);
        GOVOpenDocumentChecker::SetInstance(nullptr);
        GOVLibraryShutdown();
    }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Merges stderr into the output, so a failing command shows its own message. The expectation
    // does not stop the test, and the caller still gets whatever text was printed.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Builds an overlay of a fixture with scaling option 2 and publishes it. The tests that change
    // scaling, policy, alpha or region afterwards publish again before running. The password is
    // set without that, as it is never published.
    static GOVAddOverlayPDF Overlay(const std::string& source) {
        GOVAddOverlayPDF overlay;
        overlay.mSourcePath = pikepdffixtures::PathOf(Fixture(source));
        overlay.mScalingOption = 2;
        overlay.PublishValues();
        return overlay;
    }

    // Runs the action over the input and saves the result under the output name. The order
    // matters: the records are read after the run and before FinishRun, the content is counted
    // before it is committed, and the commit comes before the save.
    Outcome RunAndSave(const GOVAddOverlayPDF& overlay, const std::string& input,
                       const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        runlistfixture::Expand({&overlay}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Outcome outcome;
        // The results are read from the entry that ran, not from the overlay passed in. If
        // expansion gave no such entry, the counters stay 0 and the password check is skipped.
        if (auto* entry = runlistfixture::EntryOf<GOVAddOverlayPDF>(entries)) {
            outcome.overlaid = Instances(document, entry->GetRecordConfiguration());
            outcome.invalidPath = Instances(document, entry->GetInvalidPathRecord());
            outcome.alreadyOpen = Instances(document, entry->GetAlreadyOpenRecord());
            outcome.noPassword = Instances(document, entry->GetPasswordRecord());
            // The record, its constants and the string value are tested one after the other, since
            // a run whose source loaded has no reason to fill them. A value of another type also
            // leaves pdfFile empty.
            const GrRecordConfiguration* invalid = entry->GetInvalidPathRecord();
            if (invalid && invalid->GetConstants())
                if (const auto* file = dynamic_cast<const GrValueString*>(
                        invalid->GetConstants()->GetValue(GName("PDFFile"))))
                    outcome.pdfFile = Text(file->GetText());
            // The password goes with the run.
            entry->FinishRun();
            EXPECT_EQ(entry->mPassword.Length(), 0);
        }
        // An overlaid page counts its own content plus one added object, so 2 where an untouched
        // page has 1. The commit writes the changed content back to the page so that the save
        // below includes it.
        for (const GSharedObject<GOPage>& page : pages) {
            outcome.contentCounts.push_back(page->GetContent()->GetCount());
            page->CommitContent(true);
        }
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // qpdf exits with a nonzero code for warnings as well as errors, so a file it merely had
        // to repair fails here too.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return outcome;
    }

    // The share of pixels of the worst page off by more than 24 of 255.
    static double OffPixels(const std::string& a, const std::string& b) {
        // pdftoppm writes one PPM per page, numbered after the given prefix. It pads the numbers
        // to equal width, so sorting the names by text in the script below keeps the page order.
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 150 '" + Fixture(file) + "' '" + Fixture(file) + "-page'");
        // Takes the largest of the three channel differences for each pixel and builds a histogram
        // of it. Bins 25 and up are summed, so a difference of 24 passes and one of 25 counts. The
        // sum is divided by the pixel count, and the worst page wins. Unequal page counts or sizes
        // fail the script instead of being compared.
        const std::string out =
            Shell(std::string(pikepdffixtures::kPython) +
                  " -c \"import sys, glob\nfrom PIL import Image, ImageChops\n"
                  "pa=sorted(glob.glob(sys.argv[1]+'-page*.ppm')); pb=sorted(glob.glob(sys.argv[2]+"
                  "'-page*.ppm'))\nassert len(pa)==len(pb) and pa, (pa, pb)\nworst=0\n"
                  "for x, y in zip(pa, pb):\n"
                  " a=Image.open(x).convert('RGB'); b=Image.open(y).convert('RGB')\n"
                  " assert a.size==b.size, (a.size, b.size)\n"
                  " r,g,bl=ImageChops.difference(a,b).split()\n"
                  " h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
                  " worst=max(worst, sum(h[25:])/float(a.size[0]*a.size[1]))\n"
                  "print(worst)\" '" +
                  Fixture(a) + "' '" + Fixture(b) + "'");
        // The result is a share from 0 to 1, so the limit of 0.01 in the tests means 1 % of a
        // page. If the script failed, its output is an error text, and stod throws on it.
        return std::stod(out);
    }

    // Created by the first SetUp and released in TearDownTestSuite, so files written by one test
    // stay readable for the whole suite.
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddOverlayPDFTest::sFolder;

// Policy 0 overlays the first two of the five target pages and leaves the other three alone.
// Policies 1 and 2 reach all five with the same counts, so only the rendering can tell those two
// apart.
TEST_F(AddOverlayPDFTest, RepetitionPoliciesDecideWhatTheLaterPagesGet) {
    const struct {
        int32_t policy;
        const char* reference;
        int overlaid;
        std::vector<int32_t> counts;
    } kCases[] = {
        {0, "ref-policy0.pdf", 2, {2, 2, 1, 1, 1}},
        {1, "ref-policy1.pdf", 5, {2, 2, 2, 2, 2}},
        {2, "ref-policy2.pdf", 5, {2, 2, 2, 2, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reference);
        GOVAddOverlayPDF overlay = Overlay("source.pdf");
        overlay.mRepetitionPolicy = c.policy;
        overlay.PublishValues();
        // The prefix keeps the output from overwriting the reference of the same name in the
        // shared folder.
        const std::string output = std::string("out-") + c.reference;
        const Outcome outcome = RunAndSave(overlay, "target.pdf", output);
        EXPECT_EQ(outcome.overlaid, c.overlaid);
        EXPECT_EQ(outcome.contentCounts, c.counts);
        EXPECT_EQ(outcome.invalidPath + outcome.alreadyOpen + outcome.noPassword, 0);
        EXPECT_LE(OffPixels(output, c.reference), 0.01);
    }
    // The comparison tells the policies apart.
    EXPECT_GT(OffPixels("out-ref-policy1.pdf", "ref-policy2.pdf"), 0.05);
}

// Runs each case on a single page and compares it with its own reference. The instance count alone
// would not notice a wrong side, scale or opacity, as it is 1 in all five cases.
TEST_F(AddOverlayPDFTest, ScalingAlignmentAlphaAndSideRenderAsAsked) {
    const struct {
        const char* name;
        int32_t scaling;
        int32_t alignment;
        double alpha;
        bool underlay;
        bool region;
        const char* reference;
    } kCases[] = {
        {"underlay", 2, 0, 1.0, true, false, "ref-underlay.pdf"},
        {"unscaled, lower left, clipped to the region", 0, 1, 1.0, false, true, "ref-clipped.pdf"},
        {"30 % opaque", 2, 0, 0.3, false, false, "ref-alpha.pdf"},
        {"filling, centred", 5, 0, 1.0, false, false, "ref-fill.pdf"},
        // The source's hidden layer does not come along.
        {"hidden layer", 2, 0, 1.0, false, false, "ref-layered.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Only the layered case reads another source. The choice hangs on the reference's name, so
        // renaming that reference would quietly switch the case back to the plain source.
        GOVAddOverlayPDF overlay =
            Overlay(std::string(c.reference) == "ref-layered.pdf" ? "layered.pdf" : "source.pdf");
        overlay.mScalingOption = c.scaling;
        overlay.mAlignmentOption = c.alignment;
        // Despite the member's name the value is a fraction: 0.3 stands for 30 % and 1.0 for fully
        // opaque.
        overlay.mAlphaPercentage = c.alpha;
        overlay.mUnderlaySourceContent = c.underlay;
        overlay.mAreaEntryStyle = c.region;
        // The corners are given as left, bottom, right, top, so this region is 100 wide and 50
        // high. It is set in all cases, but only the clipped one turns mAreaEntryStyle on.
        overlay.mOverlayRegion = GRectBase<double>(50, 50, 150, 100);
        overlay.PublishValues();
        const std::string output = std::string("out-") + c.reference;
        const Outcome outcome = RunAndSave(overlay, "one.pdf", output);
        EXPECT_EQ(outcome.overlaid, 1);
        EXPECT_LE(OffPixels(output, c.reference), 0.01);
    }
}

// The password stored in the action is tried before anyone is asked, so the right one gives no
// prompt. A wrong one leads to prompts that repeat until an answer fits or the user cancels.
// Cancelling adds one instance of the password record and no overlay.
TEST_F(AddOverlayPDFTest, AnEncryptedSourceOpensWithItsPassword) {
    const struct {
        const char* name;
        const char* password;
        std::vector<std::string> answers;
        int asked;
        int overlaid;
        int refused;
    } kCases[] = {
        {"right password, silently", "secret", {}, 0, 1, 0},
        {"asked after a wrong one", "wrong", {"secret"}, 1, 1, 0},
        {"asked until cancelled", "", {"nope", "again"}, 3, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        // The handler points at the counter of this round, which is why it is removed again before
        // the round ends.
        SetUserMessageHandler(new PasswordAnswers(c.answers, &asked));
        GOVAddOverlayPDF overlay = Overlay("encrypted.pdf");
        overlay.mPassword = GBuffer(c.password);
        const Outcome outcome = RunAndSave(overlay, "one.pdf", "encrypted-out.pdf");
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(outcome.overlaid, c.overlaid);
        EXPECT_EQ(outcome.noPassword, c.refused);
        SetUserMessageHandler(nullptr);
    }
}

// A source that cannot be used gives one record instance for the whole run, not one for each of
// the five target pages. It also leaves the content of all the pages as it was.
TEST_F(AddOverlayPDFTest, SourcesThatCannotBeLoadedAreReported) {
    const std::string missing = Fixture("missing.pdf");
    const std::string notPdf = Fixture("make-not-a-pdf.txt");
    // Makes a file that exists and can be read but holds no PDF, so this case gets past a mere
    // check for existence.
    Shell("printf 'plain text' > '" + notPdf + "'");
    // The relative case names a file that does exist in the fixture folder, yet it counts as
    // invalid because the path is not a full one. The last case uses a good file and fails only
    // because the checker calls it open.
    const struct {
        const char* name;
        std::string path;
        bool open;
        int invalid;
        int alreadyOpen;
    } kCases[] = {
        {"relative", "source.pdf", false, 1, 0},
        {"missing", missing, false, 1, 0},
        {"not a PDF", notPdf, false, 1, 0},
        {"empty", "", false, 1, 0},
        {"open in the host", Fixture("source.pdf"), true, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EverythingOpen checker;
        // The checker lives on this round's stack, so the instance is reset right after the run
        // and before the object goes away.
        GOVOpenDocumentChecker::SetInstance(c.open ? &checker : nullptr);
        GOVAddOverlayPDF overlay;
        overlay.mSourcePath = pikepdffixtures::PathOf(c.path);
        overlay.PublishValues();
        const Outcome outcome = RunAndSave(overlay, "target.pdf", "failed-out.pdf");
        GOVOpenDocumentChecker::SetInstance(nullptr);
        EXPECT_EQ(outcome.overlaid, 0);
        EXPECT_EQ(outcome.invalidPath, c.invalid);
        EXPECT_EQ(outcome.alreadyOpen, c.alreadyOpen);
        EXPECT_EQ(outcome.contentCounts, (std::vector<int32_t>{1, 1, 1, 1, 1}));
        // Only the invalid path record is searched for the file name, so the already-open case has
        // nothing to compare. The name must come back exactly as it was given, relative or not.
        if (c.invalid) {
            EXPECT_EQ(outcome.pdfFile, c.path);
        }
    }
}

// Needs no rendering. It takes the settings through a record and back, then checks the password's
// handling, the fit flags, validation and the registered action in turn.
TEST_F(AddOverlayPDFTest, RecordsSettingsValidationAndRegistration) {
    GOVAddOverlayPDF written = Overlay("source.pdf");
    written.mPassword = GBuffer("secret");
    written.mRepetitionPolicy = 2;
    // The source and target boxes get different values, 4 and 3, so swapped tags would show when
    // the record is read back.
    written.mSourcePageBox = 4;
    written.mAreaEntryStyle = true;
    written.mOverlayRegion = GRectBase<double>(1, 2, 3, 4);
    written.mTargetPageBox = 3;
    written.mAlignmentOption = 6;
    written.mAlphaPercentage = 0.25;
    written.mUnderlaySourceContent = true;
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    written.WriteSettings(record);
    // Ten tags and the version list: the password is not among them.
    EXPECT_EQ(record.GetDict().GetCount(), 11);
    GAObject path;
    record.Get(GOVAddOverlayPDF::kSourcePathTag, path);
    // The path is stored as a PDF name object, not as a string object.
    EXPECT_EQ(path.GetType(), GAObjectImp::kName);
    GOVAddOverlayPDF read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(Text(read.mSourcePath.GetPathString()), Fixture("source.pdf"));
    EXPECT_EQ(read.mPassword.Length(), 0);
    EXPECT_EQ(read.mRepetitionPolicy, 2);
    EXPECT_EQ(read.mSourcePageBox, 4);
    EXPECT_TRUE(read.mAreaEntryStyle);
    EXPECT_EQ(read.mOverlayRegion.mY1, 4);
    EXPECT_EQ(read.mTargetPageBox, 3);
    EXPECT_EQ(read.mScalingOption, 2);
    EXPECT_EQ(read.mAlignmentOption, 6);
    EXPECT_EQ(read.mAlphaPercentage, 0.25);
    EXPECT_TRUE(read.mUnderlaySourceContent);
    // Another version changes nothing.
    const GOTaggedRecord future(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    future.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    future.WriteLong(GOVAddOverlayPDF::kRepetitionPolicyTag, 1);
    // The read succeeds although the record lists only version 3. The stored policy 1 is ignored,
    // and the object keeps the 2 it had from the record before.
    ASSERT_TRUE(read.ReadSettings(future));
    EXPECT_EQ(read.mRepetitionPolicy, 2);

    // The password a pane puts in is taken, never published back.
    GOVAddOverlayPDF loaded;
    loaded.SetSetting(GBuffer("Password"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("pw"))));
    // Loading moves the password into the member and empties the published setting, so the text
    // cannot be read back from the settings.
    loaded.LoadSettings();
    EXPECT_EQ(std::string(loaded.mPassword.Data(), size_t(loaded.mPassword.Length())), "pw");
    const GBuffer* published = GetValueAs<GBuffer>(loaded.GetSetting(GBuffer("Password")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->Length(), 0);
    loaded.PublishValues();
    // Fetched anew, since publishing may have replaced the value the old pointer referred to. The
    // member still holds "pw" here, and what is published must be empty all the same.
    published = GetValueAs<GBuffer>(loaded.GetSetting(GBuffer("Password")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->Length(), 0);

    // The flags are sums of bits: option 2 gives 1 + 4, and options 3, 4 and 5 add 8, 16 or 32 to
    // that 5. The values 6 and -1 lie just outside the range on either side and give no flags.
    const struct {
        int32_t option;
        int32_t flags;
    } kFits[] = {{0, 0}, {1, 1}, {2, 5}, {3, 13}, {4, 21}, {5, 37}, {6, 0}, {-1, 0}};
    for (const auto& f : kFits)
        EXPECT_EQ(GOVAddOverlayPDF::FitFlagsOf(f.option), f.flags) << f.option;

    GString why;
    GOVAddOverlayPDF empty;
    EXPECT_FALSE(empty.Validate(why));
    // Validation leaves the %1 in the message, so putting in the line number is up to the caller.
    EXPECT_EQ(Text(why), "Line %1: You must specify a source PDF file");
    EXPECT_TRUE(written.Validate(why));

    // The caller owns the visitor that is created, hence the unique_ptr.
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(GOVAddOverlayPDF::kVisitorID));
    ASSERT_NE(visitor, nullptr);
    EXPECT_NE(dynamic_cast<GOVAddOverlayPDF*>(visitor.get()), nullptr);
    EXPECT_EQ(visitor->GetFlags(), 201453696u);
    EXPECT_EQ(visitor->GetKind(), GOVisitorBase::kAdd);
    EXPECT_EQ(visitor->ModificationFlags(), 4);
    visitor->GetName(why);
    EXPECT_EQ(Text(why), "Overlay PDF");
    GTable<GOVisitorBase*> list;
    visitor->ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    // The list holds plain pointers that the caller must delete. They are taken over before the
    // first assertion, so a failing one does not leak them.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        owned.emplace_back(list[i]);
    // The action brings its helpers along: the two that handle the last-added mark come first, and
    // the overlay itself must run last.
    ASSERT_EQ(owned.size(), 4u);
    EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(owned[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVSetLastAdded*>(owned[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVAddOverlayPDF*>(owned[3].get()), nullptr);
}

} // namespace govaddoverlaypdftest
