/*
 * Runs the XMP metadata checks over small PDF fixtures and compares what they file in the report
 * with expected tables. The fixture class writes the PDFs through two Python scripts, then turns
 * the records of a run into plain counts, numbers and strings that a test can compare. In the run
 * tests a check gets its shared state first, then goes over the document, and only then are its
 * record and IsViolated() read. The last test runs no document: it sends the edition setting of
 * the type check through a tagged record and back.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVCheckDeprecatedXMPAttr.h"
#include "visitors/conformance/GOVCheckMetadataFilter.h"
#include "visitors/conformance/GOVCheckMetadataPresent.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govxmpmetadatacheckstest {

// GoogleTest makes a new object of this class for each test, so whatever has to outlive one test
// sits in function-local statics and not in members.
class GOVXMPMetadataChecksTest : public documentrun::DocumentRunTest {
protected:
    // The base class is set up first, then each script runs only if its folder is still empty,
    // which makes later tests in the same binary reuse the PDFs. A fatal failure here keeps the
    // test body from running, so the bodies may rely on both folders.
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        if (!Streams()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_metadata_fixtures.py", Streams()));
        }
        if (!Syntax()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_syntax_fixtures.py", Syntax()));
        }
        ASSERT_TRUE(Streams() && Syntax());
    }

    // Returns a reference to the owning pointer itself, so that SetUp() can have it filled in
    // place; the folder then lives until the program ends.
    static std::unique_ptr<scratch::ScratchFolder>& Streams() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::unique_ptr<scratch::ScratchFolder>& Syntax() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // "meta.pdf" and "pdfa.pdf" are metadata-stream fixtures, the rest syntax fixtures.
    static GPathName FixtureFile(const std::string& name) {
        const bool streams = name == "meta.pdf" || name == "pdfa.pdf";
        // Dereferences the chosen folder without a check, which holds because SetUp() has asserted
        // both. A new fixture from the metadata script must be added to the name test above, or it
        // is looked up in the syntax folder.
        return pikepdffixtures::PathOf((streams ? Streams() : Syntax())->Path(name));
    }

    // Counts under one given configuration. The type check files under two of them, so its test
    // needs this to tell them apart.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
    // Collects the numeric values filed under the key in the visitor's own configuration. Values
    // of another kind are skipped, so a wrong kind shows up as a missing element in the
    // comparison.
    std::vector<double> Numbers(GODocument& document, GOVisitorBase& visitor, const char* key) {
        std::vector<double> out;
        for (const GrValueRef& value :
             finding::ValuesUnder(RecordOf(document, visitor.GetRecordConfiguration()), key))
            if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                out.push_back(number->GetValue());
        return out;
    }
    // Does for byte strings what Numbers() does for numbers, but takes the configuration from the
    // caller, since the type check has more than one.
    std::vector<std::string> Bytes(GODocument& document, GrRecordConfiguration* configuration,
                                   const char* key) {
        std::vector<std::string> out;
        for (const GrValueRef& value : finding::ValuesUnder(RecordOf(document, configuration), key))
            if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                out.push_back(GBuffer::ToStdString(bytes->GetBytes()));
        return out;
    }
};

TEST_F(GOVXMPMetadataChecksTest, PresenceAsksForTheCatalogKeyOnly) {
    // The metadata-number.pdf row expects nothing missing, although the type check below reports
    // that same file as not XMP: an entry of the wrong kind still counts as present.
    for (const auto& [file, missing] : std::vector<std::pair<std::string, int>>{
             {"meta.pdf", 0}, {"types-none.pdf", 1}, {"metadata-number.pdf", 0}}) {
        SCOPED_TRACE(file);
        GODocument document(FixtureFile(file));
        GOVCheckMetadataPresent check;
        // Must come before Run(): the result that IsViolated() gives afterwards is kept in the
        // shared state.
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), missing);
        EXPECT_EQ(check.IsViolated(), missing > 0);
    }
}

TEST_F(GOVXMPMetadataChecksTest, StreamCountsOverTheWholeFile) {
    // meta.pdf: the image's Latin-1 packet and page 2's non-XML are not well formed; the form's
    // empty filter array and page 2's Flate filter count as filters; the array's bytes and page
    // 2's encoding attribute are deprecated.
    struct Case {
        const char* name;
        // A factory instead of a visitor, so that each row gets a fresh check inside the loop and
        // nothing carries over from the row before.
        std::function<GOVisitorBase*()> make;
        const char* file;
        int instances;
        // Name of the filed number to compare, or null for a check where only instances are
        // counted. The filter rows and the deprecated rows spell it differently, and each spelling
        // has to stay as it is for the lookup to find the value.
        const char* key;
        // One element per filed value, not per occurrence: for the filters of meta.pdf, two
        // occurrences give one instance holding the single number 2, hence {2}.
        std::vector<double> numbers;
    };
    const Case kCases[] = {
        {"well formed", [] { return new GOVCheckMetadataWellFormed; }, "meta.pdf", 2, nullptr, {}},
        {"well formed, sound",
         [] { return new GOVCheckMetadataWellFormed; },
         "pdfa.pdf",
         0,
         nullptr,
         {}},
        {"filter", [] { return new GOVCheckMetadataFilter; }, "meta.pdf", 1, "Occurences", {2}},
        {"filter, none",
         [] { return new GOVCheckMetadataFilter; },
         "pdfa.pdf",
         0,
         "Occurences",
         {}},
        {"deprecated",
         [] { return new GOVCheckDeprecatedXMPAttr; },
         "meta.pdf",
         1,
         "Occurrences",
         {2}},
        {"deprecated, three",
         [] { return new GOVCheckDeprecatedXMPAttr; },
         "pdfa.pdf",
         0,
         "Occurrences",
         {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(FixtureFile(c.file));
        std::unique_ptr<GOVisitorBase> check(c.make());
        // The factories return the general visitor type, while the shared state belongs to the
        // partial check. The cast to a reference throws std::bad_cast if a row makes a visitor
        // that is no such check, so a wrong row cannot pass unnoticed.
        dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck&>(*check).CreateSharedState();
        Run(*check, document);
        EXPECT_EQ(InstancesOf(document, *check), c.instances);
        if (c.key) {
            EXPECT_EQ(Numbers(document, *check, c.key), c.numbers);
        }
        EXPECT_EQ(dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck&>(*check).IsViolated(),
                  c.instances > 0);
    }
}

TEST_F(GOVXMPMetadataChecksTest, MetadataTypesByEdition) {
    struct Case {
        const char* file;
        int32_t edition;
        // Properties and types run in parallel: the property at an index needs the type at the
        // same index. For types-baddate.pdf, xmp:CreateDate goes with Date.
        std::vector<std::string> properties;
        std::vector<std::string> types;
        int notXMP;
    };
    const Case kCases[] = {
        {"types-baddate.pdf", 2004, {"xmp:CreateDate"}, {"Date"}, 0},
        {"types-baddate.pdf", 2016, {"xmp:CreateDate"}, {"Date"}, 0},
        {"types-sound.pdf", 2004, {}, {}, 0},
        // pdf:Author is deprecated: nothing is reported.
        {"types-deprecated.pdf", 2005, {}, {}, 0},
        {"metadata-number.pdf", 2004, {}, {}, 1},
        {"types-none.pdf", 2004, {}, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.edition));
        GODocument document(FixtureFile(c.file));
        GOVCheckMetadataType check(c.edition);
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(Bytes(document, check.GetWrongTypeConfiguration(), "MetadataProperty"),
                  c.properties);
        EXPECT_EQ(Bytes(document, check.GetWrongTypeConfiguration(), "RequiredType"), c.types);
        // Each wrong property is an instance of its own, so the count equals the length of the
        // property list.
        EXPECT_EQ(Instances(document, check.GetWrongTypeConfiguration()), int(c.properties.size()));
        EXPECT_EQ(Instances(document, check.GetNotXMPConfiguration()), c.notXMP);
        // The not-XMP finding alone leaves the shared state alone.
        EXPECT_EQ(check.IsViolated(), !c.properties.empty());
    }
}

TEST(GOVXMPMetadataChecksSettingsTest, MetadataTypeRecords) {
    for (const int32_t edition : {2004, 2016}) {
        SCOPED_TRACE(edition);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // One object writes and another one reads below, so the edition can only travel through
        // the record.
        GOVCheckMetadataType(edition).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        // The header version depends on the edition: 2004 is written as version 1, 2016 as version
        // 2.
        EXPECT_EQ(versions[0], edition == 2004 ? 1 : 2);
        int32_t stored = 0;
        // The version tag is found only for an edition other than 2004; for 2004 the record goes
        // without it.
        EXPECT_EQ(record.ReadLong(GOVCheckMetadataType::kVersionTag, stored), edition != 2004);
        // Starts from 2005, which neither pass of the loop expects, so ReadSettings() has to
        // replace it. That includes the 2004 pass, where the tag is absent and the edition must
        // still come out as 2004.
        GOVCheckMetadataType read(2005);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetXMPVersion(), edition);
    }
    GOVCheckMetadataType check(2004);
    // Gives the setting a boolean where the edition is a number; after LoadSettings() the edition
    // from the constructor must still stand.
    check.SetSetting(GBuffer("Version"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(check.GetXMPVersion(), 2004);
}

} // namespace govxmpmetadatacheckstest
