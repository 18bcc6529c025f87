/*
 * Runs the date check and two date fixes over PDFs that a Python script writes, and holds their
 * findings, flags and saved files against what pikepdf reads independently. A test opens a fixture
 * from the scratch folder, runs a visitor on it and reads the recorded findings. For a fix it then
 * saves under a new name in the same folder, and the outside tools look at that saved file, not at
 * the document in memory. The settings test at the end needs no PDF: it writes visitors to tagged
 * records and reads them back.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangePDFInfoDate.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentdatestest {

class GOVDocumentDatesTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // A fatal failure inside a helper leaves just the helper. The macro makes SetUp return as
        // well, and gtest then skips the test body, which would otherwise work with a folder that
        // was never filled.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mDateFolder));
    }

    std::string DateFixture(const std::string& name) const {
        return mDateFolder->Path() + "/" + name;
    }

    // The Info dates and the XMP dates as pikepdf reads them, "-" for an absent one.
    static std::string PikepdfDates(const std::string& file) {
        std::string output;
        // The script stands in single quotes for the shell, so it uses double quotes throughout,
        // and the file path must hold no single quote. It prints four lines in fixed order: Info
        // creation, Info modification, XMP creation, XMP modification. Because stderr is merged
        // in, a failing script shows its traceback in the test's message.
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c 'import pikepdf,sys\n"
                                     "p=pikepdf.open(sys.argv[1])\n"
                                     "i=p.trailer.get(\"/Info\") or {}\n"
                                     "m=p.open_metadata()\n"
                                     "for k in (\"/CreationDate\",\"/ModDate\"):\n"
                                     "  print(str(i[k]) if k in i else \"-\")\n"
                                     "for k in (\"xmp:CreateDate\",\"xmp:ModifyDate\"):\n"
                                     "  print(m.get(k,\"-\"))\n"
                                     "' '" +
                                     file + "' 2>&1",
                                 &output);
        return output;
    }

    static std::string Rendered(const std::string& file) {
        std::string output;
        // Without an output name pdftoppm writes the pages to stdout, so one string holds the
        // whole rendering and no image files are left behind.
        shellcommand::RunCommand("pdftoppm -r 36 '" + file + "' 2>/dev/null", &output);
        return output;
    }

    // The message id the visitor's own record holds under "DateType", 0 when none.
    int32_t DateTypeOf(GODocument& document, GOVisitorBase& visitor) {
        const std::vector<GrValueRef> values =
            finding::ValuesUnder(RecordOf(document, visitor.GetRecordConfiguration()), "DateType");
        // Several values give 0 just as none does, so a visitor that recorded its date type twice
        // fails a case that expects an id.
        if (values.size() != 1)
            return 0;
        const auto* id = dynamic_cast<const GrValueStringID*>(values[0].Get());
        return id ? id->GetID() : 0;
    }

    // Holds the fixtures and the files saved by the tests. It is filled in SetUp, and DateFixture
    // dereferences it without a test, so no path may be asked for earlier.
    std::unique_ptr<scratch::ScratchFolder> mDateFolder;
};

TEST_F(GOVDocumentDatesTest, CheckNamesTheMissingDates) {
    struct Case {
        const char* file;
        int32_t readFrom;
        int32_t dateType;
    };
    // 4309412 creation date, 4309413 modification date, 4309414 both; 0 no finding.
    const Case kCases[] = {{"bare.pdf", 0, 4309414},     {"infodate.pdf", 2, 4309413},
                           {"infodate.pdf", 1, 4309414}, {"infodate.pdf", 3, 4309414},
                           {"infodate.pdf", 4, 4309413}, {"y2kmod.pdf", 2, 0},
                           {"y2kmod.pdf", 7, 4309414}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.readFrom));
        GODocument document(structurefixtures::PathOf(DateFixture(c.file)));
        GOVCheckDocumentDates check(c.readFrom);
        Run(check, document);
        // Two missing dates still make one instance, because 4309414 stands for both together.
        EXPECT_EQ(InstancesOf(document, check), c.dateType ? 1 : 0);
        EXPECT_EQ(DateTypeOf(document, check), c.dateType);
    }
}

TEST_F(GOVDocumentDatesTest, FixAddsTheVisitorsDateWhereMissing) {
    QZV_NEED_TOOLS("pdftoppm");
    GOVChangeDocumentDates prototype(4);
    // The clone does the writing, while the expected text comes from the prototype. The comparison
    // below therefore holds only if cloning carries the date over instead of taking a new one.
    const std::unique_ptr<GOVisitorBase> copy(prototype.Clone());
    auto& fix = static_cast<GOVChangeDocumentDates&>(*copy);
    ASSERT_TRUE(fix.GetDateText() == prototype.GetDateText());
    const std::string date(prototype.GetDateText().Data(), prototype.GetDateText().Length());
    const std::string target = DateFixture("dated.pdf");
    {
        GODocument document(structurefixtures::PathOf(DateFixture("bare.pdf")));
        Run(fix, document);
        EXPECT_TRUE(fix.WasCreationDateAdded());
        EXPECT_TRUE(fix.WasModDateAdded());
        // One instance for the date type, one for the date.
        EXPECT_EQ(InstancesOf(document, fix), 2);
        EXPECT_EQ(DateTypeOf(document, fix), 4309414);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    std::string output;
    EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    const std::string dates = PikepdfDates(target);
    // Each line takes date.size() + 1 characters with its newline, so the cut covers exactly the
    // two Info lines. The XMP lines stay out of the comparison but appear in the failure message.
    EXPECT_EQ(dates.substr(0, 2 * (date.size() + 1)), date + "\n" + date + "\n") << dates;
    EXPECT_EQ(Rendered(DateFixture("bare.pdf")), Rendered(target));

    // Under 3 a creation date in one place is not missing; under 4 it is rewritten.
    struct Case {
        int32_t readFrom;
        bool creationAdded;
    };
    // The check and the fix treat 3 and 4 differently for this file. With 3 the check reports the
    // creation date missing while the fix leaves it alone; with 4 the check accepts it and the fix
    // writes it.
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.readFrom);
        GODocument document(structurefixtures::PathOf(DateFixture("infodate.pdf")));
        GOVChangeDocumentDates change(c.readFrom);
        // The result is 3 in both cases, although under source 3 just the modification date is
        // added. Which date was written can be told from the two flags alone.
        EXPECT_EQ(change.ChangeDocument(&document), 3);
        EXPECT_EQ(change.WasCreationDateAdded(), c.creationAdded);
        EXPECT_TRUE(change.WasModDateAdded());
    }
}

TEST_F(GOVDocumentDatesTest, FiveDigitYearsAreRepaired) {
    struct Case {
        const char* file;
        bool creation;
        bool modification;
        const char* creationDate;
        const char* modificationDate;
    };
    const Case kCases[] = {
        {"y2k.pdf", true, true, "D:20000101120000", "D:20000315083000"},
        {"y2kmod.pdf", false, true, "D:20000101120000", "D:20000202100000"},
        // Saving writes a modification date of its own.
        {"infodate.pdf", false, false, "D:20210405060708Z", "D:"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string target = DateFixture(std::string("repaired-") + c.file);
        {
            GODocument document(structurefixtures::PathOf(DateFixture(c.file)));
            GOVChangePDFInfoDate fix;
            Run(fix, document);
            EXPECT_EQ(fix.WasCreationDateRepaired(), c.creation);
            EXPECT_EQ(fix.WasModDateRepaired(), c.modification);
            // With both dates repaired this gives 2, and 2 + 1 = 3 instances; with one date it
            // gives 1 and 2 instances. An untouched file must leave no instance at all, hence the
            // separate case for 0.
            const int expected = (c.creation ? 1 : 0) + (c.modification ? 1 : 0);
            // Each date as found, then the date types (one table when both).
            EXPECT_EQ(InstancesOf(document, fix), expected == 0 ? 0 : expected + 1);
            const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        const std::string dates = PikepdfDates(target);
        // The inner find stops at the first newline, the outer one at the second, and the final +
        // 1 keeps that newline. What remains is the two Info lines without the XMP ones.
        const std::string info = dates.substr(0, dates.find('\n', dates.find('\n') + 1) + 1);
        // pikepdf prints the dates as stored, with an offset the writer may have added.
        EXPECT_EQ(info.substr(0, std::string(c.creationDate).size()), c.creationDate) << dates;
        // The leading newline ties the match to the start of the second line. Without it the
        // expectation "D:" would be met by the creation date.
        EXPECT_NE(info.find(std::string("\n") + c.modificationDate), std::string::npos) << dates;
    }
}

TEST(GOVDocumentDatesSettingsTest, RecordsKeepTheirReadSource) {
    struct Case {
        int32_t readFrom;
        bool checkVersionOne;
        bool fixVersionOne;
    };
    // Each visitor has one source that fits a version 1 record: 0 for the check, 4 for the fix.
    // Other sources here raise the version to 2.
    for (const Case& c : {Case{0, true, false}, Case{3, false, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.readFrom);
        recordfile::RecordDocument checkDocument;
        const GOTaggedRecord checkRecord(checkDocument.Record(), false, false);
        GOVCheckDocumentDates(c.readFrom).WriteHeader(checkRecord);
        GTable<int32_t> versions;
        checkRecord.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.checkVersionOne ? 1 : 2);
        // Starts from a source that none of the cases uses, so a read that changed nothing would
        // fail.
        GOVCheckDocumentDates checkRead(2);
        checkRead.ReadSettings(checkRecord);
        EXPECT_EQ(checkRead.GetReadFrom(), c.readFrom);

        recordfile::RecordDocument fixDocument;
        const GOTaggedRecord fixRecord(fixDocument.Record(), false, false);
        GOVChangeDocumentDates(c.readFrom).WriteHeader(fixRecord);
        fixRecord.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        EXPECT_EQ(versions[0], c.fixVersionOne ? 1 : 2);
        EXPECT_EQ(fixRecord.Has(GOVChangeDocumentDates::kReadFromTag), !c.fixVersionOne);
        // For source 4 the record holds no read-source tag, yet this object must go from 1 to 4.
        // Reading therefore has to set the value that a missing tag implies.
        GOVChangeDocumentDates fixRead(1);
        fixRead.ReadSettings(fixRecord);
        EXPECT_EQ(fixRead.GetReadFrom(), c.readFrom);
    }
}

} // namespace govdocumentdatestest
