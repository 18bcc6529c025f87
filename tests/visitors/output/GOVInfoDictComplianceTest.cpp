/*
 * Runs a visitor that changes the Info dictionary and one that checks it over PDF files a Python
 * script writes, with a table of file and mode for both. The change cases follow one path: run the
 * visitor, look at its report and at the document in memory, save, then let qpdf and pikepdf read
 * the saved file. The check cases stop after the run and count instances in three record
 * configurations of the same visitor. The files are written in SetUp, before either table is
 * walked.
 */
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/output/GOVChangeInfoDictCompliance.h"
#include "visitors/output/GOVCheckInfoDictCompliance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinfodictcompliancetest {

class GOVInfoDictComplianceTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // A fatal assertion inside WriteFixtures leaves that helper but not its caller; the
        // wrapper ends SetUp as well, so a missing folder is noticed here and not later in
        // InfoFixture.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mInfoFolder));
    }

    std::string InfoFixture(const std::string& name) const {
        return mInfoFolder->Path() + "/" + name;
    }

    // The check visitor files its findings under several configurations. InstancesOf takes the
    // visitor itself; this one takes the configuration, for the two the check exposes through
    // getters of their own.
    int InstancesIn(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // The keys of the saved file's Info dictionary as pikepdf reads them, "none" without one.
    static std::string PikepdfInfoKeys(const std::string& file) {
        // The script stands in single quotes for the shell, so it uses double quotes inside, and
        // the file path must hold no single quote. Python's print ends the line, hence the "\n" in
        // the expected strings. Errors are merged into the output, so a failed read shows up as a
        // mismatch.
        std::string output;
        shellcommand::RunCommand(
            std::string(pikepdffixtures::kPython) +
                " -c 'import pikepdf,sys\n"
                "p=pikepdf.open(sys.argv[1])\n"
                "i=p.trailer.get(\"/Info\")\n"
                "print(\"none\" if i is None else \" \".join(sorted(i.keys())))\n"
                "' '" +
                file + "' 2>&1",
            &output);
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mInfoFolder;
};

TEST_F(GOVInfoDictComplianceTest, FixAppliesTheModeAndKeepsItForTheSave) {
    struct Case {
        const char* file;
        int32_t mode;
        int32_t reported;
        const char* savedKeys;
    };
    // 4312313 "PDF/X-6 compatible", 4312312 "PDF 2.0 compatible"; 0 no report.
    const Case kCases[] = {
        {"titleonly.pdf", 2, 4312313, "none\n"},
        {"piece.pdf", 2, 4312313, "/ModDate\n"},
        {"x6.pdf", 3, 4312313, "none\n"},
        {"titleonly.pdf", 1, 4312312, "/ModDate\n"},
        {"titleonly.pdf", 4, 0, "/ModDate /Title\n"},
        {"titleonly.pdf", 0, 0, "/ModDate /Title\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mode));
        // The mode is part of the name because titleonly.pdf is run under four modes: mode 2
        // writes fixed-2-titleonly.pdf, mode 1 writes fixed-1-titleonly.pdf.
        const std::string target =
            InfoFixture(std::string("fixed-") + std::to_string(c.mode) + "-" + c.file);
        {
            // The document lives in an inner scope, so it is gone before qpdf and pikepdf open the
            // saved target.
            GODocument document(structurefixtures::PathOf(InfoFixture(c.file)));
            GOVChangeInfoDictCompliance fix(c.mode);
            Run(fix, document);
            EXPECT_EQ(InstancesOf(document, fix), c.reported ? 1 : 0);
            const std::vector<GrValueRef> values = finding::ValuesUnder(
                RecordOf(document, fix.GetRecordConfiguration()), "NewInfoDictCompliance");
            if (c.reported) {
                // The size is asserted before values[0] is read, since an empty vector has no
                // first element.
                ASSERT_EQ(values.size(), 1u);
                const auto* id = dynamic_cast<const GrValueStringID*>(values[0].Get());
                ASSERT_NE(id, nullptr);
                EXPECT_EQ(id->GetID(), c.reported);
            }
            // Compared as std::string because == on two char pointers would compare addresses.
            // piece.pdf under mode 2 keeps /ModDate and so does not come this way.
            if (std::string(c.savedKeys) == "none\n") {
                // The Info dictionary is gone at once, before the save.
                const GAObject info = document.GetPDFDoc().GetInfo();
                EXPECT_FALSE(info.IsValid() && info->AsDict());
            }
            const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        EXPECT_EQ(PikepdfInfoKeys(target), c.savedKeys);
    }
}

TEST_F(GOVInfoDictComplianceTest, CheckReportsWhatTheRuleForbids) {
    // The last three numbers are instance counts, one for each configuration. Under mode 2 a file
    // falls under one of two findings: titleonly.pdf counts as present (0, 1, 0), piece.pdf as
    // having other keys (0, 0, 1), and bare.pdf gives nothing at all.
    struct Case {
        const char* file;
        int32_t mode;
        int deprecated;
        int present;
        int otherKeys;
    };
    const Case kCases[] = {
        {"titleonly.pdf", 1, 1, 0, 0}, {"dates.pdf", 1, 0, 0, 0},     {"info.pdf", 1, 1, 0, 0},
        {"emptyinfo.pdf", 2, 0, 1, 0}, {"titleonly.pdf", 2, 0, 1, 0}, {"piece.pdf", 2, 0, 0, 1},
        {"titleonly.pdf", 0, 0, 0, 0}, {"titleonly.pdf", 3, 0, 0, 0}, {"titleonly.pdf", 4, 0, 0, 0},
        {"bare.pdf", 2, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mode));
        GODocument document(structurefixtures::PathOf(InfoFixture(c.file)));
        GOVCheckInfoDictCompliance check(c.mode);
        Run(check, document);
        // All three counts are checked for every case, so a finding filed under the wrong
        // configuration fails twice: once where it is missing and once where it turned up.
        EXPECT_EQ(InstancesOf(document, check), c.deprecated);
        EXPECT_EQ(InstancesIn(document, check.GetPresentConfiguration()), c.present);
        EXPECT_EQ(InstancesIn(document, check.GetOtherKeysConfiguration()), c.otherKeys);
    }
}

} // namespace govinfodictcompliancetest
