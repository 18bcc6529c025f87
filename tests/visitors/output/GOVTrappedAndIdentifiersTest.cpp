/*
 * Runs select and change visitors for the trapped flag, XMP file identifiers and broken metadata
 * packets over small PDFs, then judges the saved results with outside tools. The fixture writes
 * its two folders of input PDFs at the first need and shares them between tests through static
 * pointers. A typical test opens an input, runs a visitor, reads the instance count from the
 * document's record, saves under a new name, and lets qpdf, pikepdf, exiftool or pdftoppm read
 * that file. The last test needs neither PDFs nor tools: it writes settings into a record and
 * reads them back into a visitor that starts with other values.
 */
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangeRemoveNonWellFormedMetadata.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVChangeXMPFileIdentifiers.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govtrappedandidentifierstest {

// Binary mode keeps the bytes unconverted, so comparing two results compares the rendered images
// exactly.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The folders outlive the single test object, so outputs of all tests land beside the inputs.
// Output names therefore have to differ between tests: "trapped-out-", "trapped-run-", "ids-" and
// "fixed-" keep them apart.
class GOVTrappedAndIdentifiersTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("exiftool", "xmllint", "pdftoppm");
        // An empty pointer means the PDFs are not yet written. Later tests in the same process
        // find it filled and skip the Python script.
        if (!Consistency()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_metadata_consistency_fixtures.py", Consistency()));
        }
        if (!Streams()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_metadata_fixtures.py", Streams()));
        }
        // The helpers below dereference both folders without a check, so a test body must not
        // start while one is empty.
        ASSERT_TRUE(Consistency() && Streams());
    }

    // Returned by reference because SetUp hands the pointer itself to WriteFixtures to be filled.
    // The static is created at the first call.
    static std::unique_ptr<scratch::ScratchFolder>& Consistency() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::unique_ptr<scratch::ScratchFolder>& Streams() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string CaseFile(const std::string& name) {
        return Consistency()->Path(name + ".pdf");
    }

    // Error output is merged into the result, so a tool's warning also shows up in the text that
    // callers compare. A nonzero exit fails the test but does not stop it. Callers put paths in
    // single quotes, so a path must not contain one.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The Info Trapped entry and the XMP pdf:Trapped property as pikepdf and exiftool read
    // them: "info=<value or none> xmp=<value or none>".
    static std::string TrappedOf(const std::string& file) {
        // The script stands in single quotes for the shell, hence the double quotes inside it, and
        // the path arrives as sys.argv[1]. A PDF name prints with its slash, which is why the Info
        // side reads "/True" where the XMP side reads "True".
        const std::string info = Shell(std::string(pikepdffixtures::kPython) +
                                       " -c 'import pikepdf,sys\n"
                                       "i=pikepdf.open(sys.argv[1]).trailer.get(\"/Info\")\n"
                                       "v=i.get(\"/Trapped\") if i is not None else None\n"
                                       "print(\"none\" if v is None else str(v))' '" +
                                       file + "'");
        // With -s3 exiftool prints the bare value, and nothing at all for a missing property.
        // Putting "none" and a newline in its place lets the last step cut one character in either
        // case.
        std::string xmp = Shell("exiftool -s3 -XMP-pdf:Trapped '" + file + "'");
        if (xmp.empty())
            xmp = "none\n";
        return "info=" + info.substr(0, info.size() - 1) + " xmp=" + xmp.substr(0, xmp.size() - 1);
    }

    // Takes a configuration instead of a visitor because the metadata change keeps two of them,
    // one for repaired and one for removed packets.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }
};

TEST_F(GOVTrappedAndIdentifiersTest, TrappedSelectionByPlaceAndState) {
    // The rows below tell the places apart only if Info and XMP really disagree in this file.
    ASSERT_EQ(TrappedOf(CaseFile("trapped-differs")), "info=/True xmp=False");
    struct Case {
        const char* file;
        // 1 asks for an unknown state, 2 for trapped, 3 for not trapped.
        int32_t condition;
        // 1 reads the XMP property, 2 the Info entry, 3 wants both to agree and 4 accepts either.
        int32_t readFrom;
        bool selected;
    };
    // With Info True and XMP False, condition 2 holds from place 2 and condition 3 from place 1.
    // From place 3 both fail because the two sides differ, and from place 4 both hold. Condition 1
    // fails there, since neither side is unknown. The last row is selected as unknown because that
    // file's False is not found in XMP.
    const Case kCases[] = {
        {"no-info", 1, 2, true},
        {"no-info", 1, 1, true},
        {"trapped-differs", 2, 2, true},
        {"trapped-differs", 3, 1, true},
        {"trapped-differs", 2, 3, false},
        {"trapped-differs", 3, 3, false},
        {"trapped-differs", 2, 4, true},
        {"trapped-differs", 3, 4, true},
        {"trapped-differs", 1, 4, false},
        {"trapped-same", 2, 3, true},
        {"trapped-same", 2, 0, true},
        {"trapped-info-false", 3, 0, true},
        {"trapped-info-false", 1, 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.condition) + " from " +
                     std::to_string(c.readFrom));
        GODocument document(pikepdffixtures::PathOf(CaseFile(c.file)));
        GOVSelectByTrappedFlag select(c.condition, c.readFrom);
        EXPECT_EQ(select.SelectDocument(&document), c.selected);
        // The clone has to carry both settings: with either one lost, some row would get another
        // answer.
        const std::unique_ptr<GOVisitorBase> clone(select.Clone());
        EXPECT_EQ(static_cast<GOVSelectByTrappedFlag*>(clone.get())->SelectDocument(&document),
                  c.selected);
    }
    GODocument document(pikepdffixtures::PathOf(CaseFile("no-info")));
    GOVSelectByTrappedFlag select(1, 2);
    ASSERT_TRUE(select.SelectDocument(&document));
    // The setting is stored by name and checked after LoadSettings. 7 lies outside the places 0 to
    // 4 used above; it is kept as given, and the document without Info is still selected.
    select.SetSetting(GBuffer("ReadFrom"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    select.LoadSettings();
    EXPECT_EQ(select.GetReadFrom(), 7);
    EXPECT_TRUE(select.SelectDocument(&document));
}

TEST_F(GOVTrappedAndIdentifiersTest, TrappedFixWritesBothPlaces) {
    struct Case {
        const char* file;
        bool onlyIfUnknown;
        // The state to write: 1 removes both entries, 2 writes True, 3 writes False.
        int32_t state;
        int changed;
        const char* after;
    };
    const Case kCases[] = {
        // False is no unknown state: left alone.
        {"trapped-info-false", true, 2, 0, ""},
        {"trapped-info-false", false, 2, 1, "info=/True xmp=True"},
        {"no-info", true, 3, 1, "info=/False xmp=False"},
        {"trapped-differs", false, 1, 1, "info=none xmp=none"},
        // Already so on both sides.
        {"trapped-same", false, 2, 0, ""},
    };
    // Counts skipped rows too, so each row has its own output name.
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.state));
        const std::string output =
            Consistency()->Path("trapped-out-" + std::to_string(n++) + ".pdf");
        {
            // The inner block ends the document's life before the outside tools open the saved
            // file. A continue inside it also skips those checks, as no output exists then.
            GODocument document(pikepdffixtures::PathOf(CaseFile(c.file)));
            GOVChangeTrappedFlag fix(c.onlyIfUnknown, c.state);
            Run(fix, document);
            EXPECT_EQ(InstancesOf(document, fix), c.changed);
            // The record names the state it writes.
            const int32_t kQuoted[] = {0, 4309454, 4309452, 4309453};
            // The cast gives null both for a missing constant and for one of another kind, and the
            // assertion then ends the test before the pointer is used.
            const auto* text = dynamic_cast<const GrValueStringID*>(
                fix.GetRecordConfiguration()->GetConstants()->GetValue(
                    GName("RequiredTrappedFlag")));
            ASSERT_NE(text, nullptr);
            // The state is the index, and slot 0 is filler because states start at 1. State 2
            // picks 4309452. This is checked for unchanged documents as well.
            EXPECT_EQ(text->GetID(), kQuoted[c.state]);
            // Saving writes the model's own packet: only changed documents are compared.
            if (!c.changed)
                continue;
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        // qpdf exits with a nonzero code for warnings as well as errors, so Shell accepts neither.
        Shell("qpdf --check '" + output + "'");
        EXPECT_EQ(TrappedOf(output), c.after);
    }
    GString description;
    GOVChangeTrappedFlag(true, 2).GetDescription(description);
    EXPECT_TRUE(description == GString("Change trapped flag to true"));
    // The same string is passed again, and the comparison is with the whole text, so the second
    // description must replace the first, not follow it.
    GOVSelectByTrappedFlag(3, 0).GetDescription(description);
    EXPECT_TRUE(description == GString("Select if trapped flag is set to not trapped"));
}

// In a run list the fix sees the selects' answer when the run leaves the document too: the
// Unknown and True documents are written False, the False one is left as it was.
TEST_F(GOVTrappedAndIdentifiersTest, TrappedSelectsInARunListChangeWhatTheySelect) {
    struct Case {
        const char* file;
        int changed;
        const char* after;
    };
    const Case kCases[] = {
        {"no-info", 1, "info=/False xmp=False"},
        {"trapped-same", 1, "info=/False xmp=False"},
        {"trapped-info-false", 0, ""},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string output =
            Consistency()->Path("trapped-run-" + std::to_string(n++) + ".pdf");
        {
            GOVSelectByTrappedFlag unknown(1, 0);
            GOVSelectByTrappedFlag trapped(2, 0);
            // The operator joins the answers of the two selects before it, so it has to come after
            // them and ahead of the change in the list.
            GOVSelectOperator either(GOVSelectOperator::kOr);
            // With false the visitor sets no condition of its own, so the selects alone decide.
            // For "trapped-info-false" neither unknown nor trapped holds, the operator yields no,
            // and the count stays 0.
            GOVChangeTrappedFlag fix(false, 3);
            fix.SetSeverity(GrDefaultLogging::kWarning);
            runlistfixture::Entries entries;
            runlistfixture::Expand({&unknown, &trapped, &either, &fix}, entries);
            GODocument document(pikepdffixtures::PathOf(CaseFile(c.file)));
            runlistfixture::RunOverPages(entries, document);
            int changed = 0;
            // Results are read from the entries that ran, found by the ID of the change. The
            // configuration is tested first because an entry may have none.
            for (const auto& entry : entries)
                if (entry->GetRecordConfiguration() && entry->GetID() == fix.GetID())
                    changed += InstancesOf(document, *entry);
            EXPECT_EQ(changed, c.changed);
            // Saving writes the model's own packet: only changed documents are compared.
            if (c.changed == 0)
                continue;
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        EXPECT_EQ(TrappedOf(output), c.after);
    }
}

TEST_F(GOVTrappedAndIdentifiersTest, NonWellFormedMetadataIsRepairedOrRemoved) {
    struct Case {
        // Decides the fate of a packet that cannot be repaired: removed when true, left in place
        // when false.
        bool removeIfUnfixable;
        int fixed;
        int removed;
        bool imageMetadataKept;
    };
    // Page 2's packet is no XML (an empty packet takes its place); the image's Latin-1 packet
    // reads with the toolkit only.
    const Case kCases[] = {{true, 1, 1, false}, {false, 1, 0, true}};
    // Page 2's packet is repaired in both rows, giving 1 fixed. The image's packet makes the
    // difference: true counts 1 removed and the image loses its entry, false counts 0 and it
    // stays.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.removeIfUnfixable);
        const std::string output =
            Streams()->Path(std::string("fixed-") + (c.removeIfUnfixable ? "1" : "0") + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(Streams()->Path("meta.pdf")));
            GOVChangeRemoveNonWellFormedMetadata fix(c.removeIfUnfixable);
            Run(fix, document);
            EXPECT_EQ(Instances(document, fix.GetFixedConfiguration()), c.fixed);
            EXPECT_EQ(Instances(document, fix.GetRemovedConfiguration()), c.removed);
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        // The image entry is fetched with get, as it may be gone. Page 2's packet is read
        // directly, so a missing one raises an error and fails the command. xmllint gets the bytes
        // on standard input and its exit code tells whether they are XML.
        const std::string places = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c 'import pikepdf,subprocess,sys\n"
            "p=pikepdf.open(sys.argv[1])\n"
            "im=p.pages[0].obj.Resources.XObject.Im1.get(\"/Metadata\")\n"
            "m=p.pages[1].obj.Metadata.read_bytes()\n"
            "ok=subprocess.run([\"xmllint\",\"--noout\",\"-\"],input=m).returncode==0\n"
            "print(\"image\" if im is not None else \"none\", \"xml\" if ok else \"broken\")' '" +
            output + "'");
        EXPECT_EQ(places, std::string(c.imageMetadataKept ? "image" : "none") + " xml\n");
        // The input is rendered as well, to give the reference images. pdftoppm adds the page
        // number and ".ppm" to the prefix.
        for (const std::string& file : {Streams()->Path("meta.pdf"), output})
            Shell("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        // Metadata does not show on a page, so both pages must match the input byte for byte.
        for (const char* page : {"-page-1.ppm", "-page-2.ppm"})
            EXPECT_EQ(ReadFileBytes(Streams()->Path("meta.pdf") + page),
                      ReadFileBytes(output + page));
    }
}

TEST_F(GOVTrappedAndIdentifiersTest, FileIdentifiersSelectedAndWrittenAnew) {
    // One identifier alone is not enough: "undated-one-id" is selected just like the file without
    // XMP.
    for (const auto& [file, selected] : std::vector<std::pair<std::string, bool>>{
             {"dated-with-ids", false}, {"undated-one-id", true}, {"no-xmp", true}}) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(CaseFile(file)));
        EXPECT_EQ(GOVSelectXMPFileIdentifiers().SelectDocument(&document), selected);
    }
    // Lowercase hexadecimal in groups of 8, 4, 4, 4 and 12; the full match permits nothing around
    // it.
    const testregex::Regex form(
        "uuid:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::vector<std::string> ids;
    // Both runs start from the same input, so an identifier derived from the document's content
    // alone would come out equal and fail the last check.
    for (int run = 0; run < 2; ++run) {
        const std::string output = Consistency()->Path("ids-" + std::to_string(run) + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(CaseFile("no-xmp")));
            GOVChangeXMPFileIdentifiers fix;
            Run(fix, document);
            EXPECT_EQ(InstancesOf(document, fix), 1);
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        const std::string values = Shell(
            "exiftool -s3 -XMP-xmpMM:DocumentID -XMP-xmpMM:VersionID -XMP-xmpMM:RenditionClass '" +
            output + "'");
        // The first line is the DocumentID, as the tags are printed in the order asked for. What
        // follows it must be exactly version 0 and class Default.
        const size_t end = values.find('\n');
        ids.push_back(values.substr(0, end));
        EXPECT_TRUE(form.FullMatch(ids.back())) << values;
        EXPECT_EQ(values.substr(end + 1), "0\nDefault\n");
        // Reopening the saved file shows that the change satisfies the select that would ask for
        // it.
        GODocument written(pikepdffixtures::PathOf(output));
        EXPECT_FALSE(GOVSelectXMPFileIdentifiers().SelectDocument(&written));
    }
    EXPECT_NE(ids[0], ids[1]);
}

TEST(GOVTrappedAndIdentifiersSettingsTest, RecordsByVersion) {
    struct TrappedCase {
        int32_t readFrom;
        int32_t listed;
    };
    // The listed version depends on the place to read from: 0 lists 1, while 3 lists 2.
    for (const TrappedCase& c : {TrappedCase{0, 1}, TrappedCase{3, 2}}) {
        SCOPED_TRACE(c.readFrom);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVSelectByTrappedFlag(3, c.readFrom).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        // Asserted before the index below, which needs one element.
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.listed);
        // Starts with other values than the record holds, so the equalities hold only if reading
        // replaced both.
        GOVSelectByTrappedFlag read(1, 4);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCondition(), 3);
        EXPECT_EQ(read.GetReadFrom(), c.readFrom);
    }
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVChangeRemoveNonWellFormedMetadata(remove).WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        // Removing lists version 1, keeping lists version 2.
        EXPECT_EQ(versions[0], remove ? 1 : 2);
        bool stored = true;
        // The result tells whether the tag was found. It is stored for false only, so a record
        // without it stands for true.
        EXPECT_EQ(
            record.ReadBool(GOVChangeRemoveNonWellFormedMetadata::kRemoveIfUnfixableTag, stored),
            !remove);
        // Starts with the opposite value. For a record without the tag, reading must therefore set
        // true itself and not leave the member alone.
        GOVChangeRemoveNonWellFormedMetadata read(!remove);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetRemoveIfUnfixable(), remove);
    }
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVChangeTrappedFlag(false, 3).WriteHeader(record);
    // Both settings differ from the written ones here too, so neither check can pass on a leftover
    // value.
    GOVChangeTrappedFlag read(true, 1);
    read.ReadSettings(record);
    EXPECT_FALSE(read.GetOnlyIfUnknown());
    EXPECT_EQ(read.GetTrappedFlag(), 3);
}

} // namespace govtrappedandidentifierstest
