// The output-intent fix over files written by pikepdf: registered and custom characterizations,
// embedded profiles and external profile references, intents of another subtype left alone, an
// intent that ends empty removed, and a second run that finds nothing to do. Saved files are
// read back by pikepdf, checked by qpdf and rendered by pdftoppm; the profile's facts come from
// exiftool and Python's hashlib. Also the settings record with its versions and old readings.
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangepdfxoutputintenttest {

// The same profile file is handed to the fix and measured by the outside tools, so the expected
// description, MD5 and version bytes can't drift from what the fix was given.
const char* const kISOcoated = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const char* const kRegistry = "http://www.color.org";

// Folds stderr into the text, so a tool's complaint shows up in the failed comparison. Trailing
// newlines go, which lets a one-line answer be compared or pasted into a path as it stands.
std::string Shell(const std::string& command) {
    std::string output;
    shellcommand::RunCommand(command + " 2>&1", &output);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// Empty text gives no lines at all, not one empty line. A newline at the very end would add a last
// empty line ("a\n" gives "a" and ""), which Shell has already prevented by trimming.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Keeps empty fields, so the positions stay fixed: "a||b" gives "a", "" and "b", and an empty line
// gives one empty field. A line with six bars therefore has seven fields.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find('|', start);
        fields.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// The defaults describe a PDF/X-1a:2003 fix that writes the FOGRA39 registration and no profile. A
// test changes just the fields its case is about. The texts are held as bare pointers, so they
// have to outlive the options, as string literals do.
struct Options {
    int32_t version = GOPDFXSupport::kPDFX1a2003;
    bool registration = true;
    const char* identifier = "FOGRA39";
    const char* registryName = kRegistry;
    bool profile = false;
    std::vector<const char*> urls;
    // Overrides the choice made from the texts when not -2.
    int32_t index = -2;
};

// Each test gets freshly written PDF files in its own scratch folder. Make turns Options into a
// configured fix, the inherited Run applies it to a document, and Instances counts what was
// reported. Intents and RenderDigest work on saved files through outside programs, so the results
// are not judged by the code under test.
class GOVChangePDFXOutputIntentTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // A fatal failure inside a helper ends only that helper. The macro makes SetUp stop as
        // well, so the colour engine isn't started for a test without files.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_output_intent_fix_fixtures.py", mIntentFolder));
        RegisterOutputConditionTexts();
        // The colour engine's caches as the visitor kit's start makes them, unless running.
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GOPDFXSupport::CreateICCProfileInfoCache();
            // Remembers that this fixture did the starting. An engine that was already running
            // belongs to someone else, and TearDown must leave it alone.
            mStartedColourEngine = true;
        }
    }
    void TearDown() override {
        // Takes the parts down in the reverse order of SetUp, and before the base class cleans up
        // its own state.
        if (mStartedColourEngine) {
            GOPDFXSupport::DestroyICCProfileInfoCache();
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
        documentrun::DocumentRunTest::TearDown();
    }

    // The colour space text is CMYK for every fix made here. Whether a registry row is chosen
    // depends on the identifier and registry name, unless the index override replaces that choice.
    std::unique_ptr<GOVChangePDFXOutputIntent> Make(const Options& o) {
        GTable<GString> urls;
        for (const char* url : o.urls)
            urls.Append(GString(url));
        auto fix = std::make_unique<GOVChangePDFXOutputIntent>(
            o.version, o.registration, o.profile, GString(o.identifier), GString(o.registryName),
            GString("CMYK"), GOColorSpec(), urls, false);
        // The profile comes from the cache, so this needs the instance that SetUp guarantees.
        if (o.profile)
            fix->SetICCProfile(
                GCICCProfileCache::Instance()->GetProfile(pikepdffixtures::PathOf(kISOcoated)));
        // The override takes the route of a stored setting: the value is first filed by name, and
        // LoadSettings then applies it. Setting it without the load would leave the choice made
        // from the texts in force.
        if (o.index != -2) {
            fix->SetSetting(GBuffer("ICCRegistration"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(o.index)));
            fix->LoadSettings();
        }
        return fix;
    }

    // Counts the entries in the document's record for one configuration. The cast gives a signed
    // number to compare with the expected int.
    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    std::string In(const std::string& name) const { return mIntentFolder->Path(name); }

    // The script prints one line per intent with seven fields parted by bars, a dash for an absent
    // entry, and the single line "none" when there are no intents. The path is in single quotes
    // for the shell, so it may hold spaces but no single quote.
    static std::string Intents(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/output/read_output_intents.py '" + file +
                     "'");
    }
    // Without an output name pdftoppm writes the pages to its standard output. md5sum reads them
    // from the pipe and so prints no file name, which lets the digests of two different files be
    // equal. The low resolution and gray keep it quick but show only changes visible at that
    // scale.
    static std::string RenderDigest(const std::string& file) {
        return Shell("pdftoppm -r 36 -gray '" + file + "' | md5sum");
    }

    std::unique_ptr<scratch::ScratchFolder> mIntentFolder;
    bool mStartedColourEngine = false;
};

// Each row runs the fix on a fixture, checks the reported counts, saves, and then examines the
// saved file from outside: its structure, its look and its intents field by field.
TEST_F(GOVChangePDFXOutputIntentTest, FixWritesTheIntentTheSettingsAsk) {
    QZV_NEED_TOOLS("/usr/bin/exiftool");
    // The -s3 option prints the bare value without the tag name, ready to stand in an expected
    // field.
    const std::string description =
        Shell(std::string("exiftool -s3 -ICC_Profile:ProfileDescription '") + kISOcoated + "'");
    // Hashes the whole file, so a %M field matches only when the profile's bytes are unaltered.
    const std::string md5 =
        Shell(std::string(pikepdffixtures::kPython) +
              " -c 'import hashlib,sys;"
              "print(hashlib.md5(open(sys.argv[1],\"rb\").read()).hexdigest())' '" +
              kISOcoated + "'");
    // Bytes 8 to 11 of an ICC header hold the profile version. They are compared as eight hex
    // digits.
    const std::string iccVersion = Shell(
        std::string(pikepdffixtures::kPython) +
        " -c 'import sys;print(open(sys.argv[1],\"rb\").read()[8:12].hex())' '" + kISOcoated + "'");
    // An empty description would turn each %D into an empty field, and a comparison with it would
    // prove nothing about the profile.
    ASSERT_FALSE(description.empty());
    struct Case {
        const char* name;
        const char* file;
        Options options;
        int changed;
        // Zero in each row, also where the emptied intent disappears: that case is counted as one
        // change.
        int removed;
        // pikepdf's lines of the saved file's intents; "%D" the profile description, "%M" the
        // profile's MD5, "%V" its version bytes; "FOGRA39INFO" the registry's info of the row.
        std::vector<std::string> intents;
    };
    Options x1a;
    Options x4;
    x4.version = GOPDFXSupport::kPDFX4;
    x4.profile = true;
    // Copied from x4, so the profile stays switched on. Only the version and the URLs differ, and
    // the expected line then shows the profile's facts in the reference field, with a dash where
    // the embedded profile's MD5 stood.
    Options x4p = x4;
    x4p.version = GOPDFXSupport::kPDFX4p;
    x4p.urls = {"http://a.example/p.icc", "http://b.example/p.icc"};
    Options none;
    // Index -1 chooses no registry row even though the registration flag stays true, and no
    // profile is asked for either, so the fix has nothing to write.
    none.index = -1;
    const Case cases[] = {
        {"FOGRA39 for X-1a:2003",
         "plain.pdf",
         x1a,
         1,
         0,
         {"/GTS_PDFX|FOGRA39|http://www.color.org|-|FOGRA39INFO|-|-"}},
        {"FOGRA39 with profile for X-4",
         "plain.pdf",
         x4,
         1,
         0,
         {"/GTS_PDFX|FOGRA39|http://www.color.org|%D|FOGRA39INFO|%M|-"}},
        {"second GTS_PDFX intent dropped, PDF/A one kept",
         "twox.pdf",
         x1a,
         1,
         0,
         {"/GTS_PDFX|FOGRA39|http://www.color.org|-|FOGRA39INFO|-|-", "/GTS_PDFA1|A|-|-|-|-|-"}},
        {"X-4p profile becomes a reference",
         "plain.pdf",
         x4p,
         1,
         0,
         {"/GTS_PDFX|FOGRA39|http://www.color.org|%D|FOGRA39INFO|-|%D;2;/URL=http://a.example/"
          "p.icc,/URL=http://b.example/p.icc;%M;CMYK;%V"}},
        {"no choice and no profile on a bare file", "plain.pdf", none, 0, 0, {"none"}},
        {"no choice and no profile: the emptied intent goes",
         "twox.pdf",
         none,
         1,
         0,
         {"/GTS_PDFA1|A|-|-|-|-|-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with the same fixture share one target and save over it. That works because each
        // row reads its result before the next one runs and always starts from the fixture, not
        // from an earlier result.
        const std::string target = In(std::string("fixed-") + c.file);
        {
            // The inner block closes the document before the outside tools open the saved file.
            GODocument document(pikepdffixtures::PathOf(In(c.file)));
            std::unique_ptr<GOVChangePDFXOutputIntent> fix = Make(c.options);
            Run(*fix, document);
            EXPECT_EQ(Instances(document, fix->GetChangedConfiguration()), c.changed);
            EXPECT_EQ(Instances(document, fix->GetRemovedConfiguration()), c.removed);
            EXPECT_EQ(Instances(document, fix->GetFailedConfiguration()), 0);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            ASSERT_NO_THROW(document.Save(&params));
        }
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        // Output intents describe the printing condition, so changing them must not alter how the
        // pages render.
        EXPECT_EQ(RenderDigest(target), RenderDigest(In(c.file)));
        const std::vector<std::string> lines = Lines(Intents(target));
        // A file without intents still yields the one line "none", so its row expects one entry,
        // not an empty list. The assertion also guards the indexing of c.intents below.
        ASSERT_EQ(lines.size(), c.intents.size()) << Intents(target);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string expected = c.intents[i];
            for (const auto& [mark, value] : std::vector<std::pair<std::string, std::string>>{
                     {"%D", description}, {"%M", md5}, {"%V", iccVersion}}) {
                // Replaces every occurrence, since the X-4p line names %D twice. The loop ends
                // only because no value contains its own mark.
                for (size_t at = expected.find(mark); at != std::string::npos;
                     at = expected.find(mark))
                    expected.replace(at, mark.size(), value);
            }
            const std::vector<std::string> got = Fields(lines[i]);
            const std::vector<std::string> want = Fields(expected);
            ASSERT_EQ(got.size(), want.size()) << lines[i];
            for (size_t f = 0; f < got.size(); ++f) {
                SCOPED_TRACE(f);
                // This field is matched by its beginning: rfind with position 0 can find the text
                // only at the start of the field.
                if (want[f] == "FOGRA39INFO") {
                    // The registry's one-line description of the condition.
                    EXPECT_EQ(got[f].rfind("OFCOM. ISO 12647-2:2004 / Amd 1, Offset commercial "
                                           "and specialty printing",
                                           0),
                              0u)
                        << got[f];
                    EXPECT_EQ(got[f].find('\n'), std::string::npos);
                } else {
                    EXPECT_EQ(got[f], want[f]);
                }
            }
        }
    }
}

// The first run changes twox.pdf and saves it. The second starts from that saved file in a new
// document with a new fix, so it can rely only on what was written, not on anything left in
// memory.
TEST_F(GOVChangePDFXOutputIntentTest, ASecondRunReportsNothing) {
    const std::string first = In("first.pdf");
    const std::string second = In("second.pdf");
    Options x4;
    x4.version = GOPDFXSupport::kPDFX4;
    x4.profile = true;
    {
        GODocument document(pikepdffixtures::PathOf(In("twox.pdf")));
        std::unique_ptr<GOVChangePDFXOutputIntent> fix = Make(x4);
        Run(*fix, document);
        EXPECT_EQ(Instances(document, fix->GetChangedConfiguration()), 1);
        const GADocSaveParams params(pikepdffixtures::PathOf(first), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
    }
    {
        GODocument document(pikepdffixtures::PathOf(first));
        std::unique_ptr<GOVChangePDFXOutputIntent> fix = Make(x4);
        Run(*fix, document);
        EXPECT_EQ(Instances(document, fix->GetChangedConfiguration()), 0);
        const GADocSaveParams params(pikepdffixtures::PathOf(second), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
    }
    // Zero reported changes alone would not show a silent rewrite, so the intents of both saved
    // files are compared too.
    EXPECT_EQ(Intents(second), Intents(first));
}

// Builds a fix for each combination of flags and URLs and asks Validate alone; no document is
// needed. The reason text is compared only for the rows that must be refused.
TEST_F(GOVChangePDFXOutputIntentTest, ValidateNamesWhatKeepsTheFixFromRunning) {
    struct Case {
        const char* name;
        int32_t version;
        bool registration;
        bool profile;
        std::vector<const char*> urls;
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {"registration only", GOPDFXSupport::kPDFX1a2003, true, false, {}, true, ""},
        {"nothing chosen",
         GOPDFXSupport::kPDFX1a2003,
         false,
         false,
         {},
         false,
         "Line %1: No ICC settings selected"},
        {"PDF/A without profile",
         GOPDFXSupport::kPDFA1,
         true,
         false,
         {},
         false,
         "Line %1: Must enable fix for ICC profile for PDF/A-1"},
        {"X-4p without URLs",
         GOPDFXSupport::kPDFX4p,
         true,
         true,
         {},
         false,
         "Line %1: No URL path to external ICC profile provided"},
        {"X-4p with a URL",
         GOPDFXSupport::kPDFX4p,
         true,
         true,
         {"http://a.example/p.icc"},
         true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.version = c.version;
        o.registration = c.registration;
        o.profile = c.profile;
        o.urls = c.urls;
        std::unique_ptr<GOVChangePDFXOutputIntent> fix = Make(o);
        GString why;
        EXPECT_EQ(fix->Validate(why), c.valid);
        if (!c.valid) {
            const std::string text = GString::ToStdString(why, GUtf8EncodingGet());
            // The version's display name may differ in wording; the message before it may not.
            const std::string expected(c.why);
            // Both texts are cut at the place where the expected one has " for PDF/A", leaving
            // "Line %1: Must enable fix for ICC profile". The other messages lack that part, so
            // find gives npos and substr keeps them whole.
            EXPECT_EQ(text.substr(0, expected.find(" for PDF/A")),
                      expected.substr(0, expected.find(" for PDF/A")));
        }
    }
}

// Writes a fix's settings to a record, reads them into a fix that began with other values, then
// feeds the same fix a hand-made record of version 1.
TEST_F(GOVChangePDFXOutputIntentTest, SettingsRecordsRoundTripAndOldRecordsRead) {
    Options x4p;
    x4p.version = GOPDFXSupport::kPDFX4p;
    x4p.urls = {"http://a.example/p.icc"};
    std::unique_ptr<GOVChangePDFXOutputIntent> written = Make(x4p);
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    written->WriteSettings(record);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 6);
    GString identifier;
    ASSERT_TRUE(record.ReadText(GOVChangePDFXOutputIntent::kIdentifierTag, identifier));
    EXPECT_EQ(GString::ToStdString(identifier, GUtf8EncodingGet()), "FOGRA39");

    // Begins with no texts and no registration, so it holds the custom index. The 56 and the true
    // flag found after reading can then come only from the record.
    Options blank;
    blank.registration = false;
    blank.identifier = "";
    blank.registryName = "";
    std::unique_ptr<GOVChangePDFXOutputIntent> read = Make(blank);
    EXPECT_EQ(read->GetRegistryIndex(), GOVChangePDFXOutputIntent::kCustomIndex);
    ASSERT_TRUE(read->ReadSettings(record));
    EXPECT_EQ(read->GetTargetVersion(), GOPDFXSupport::kPDFX4p);
    // 56 is the row that the FOGRA39 identifier and its registry name select in the written fix.
    EXPECT_EQ(read->GetRegistryIndex(), 56);
    EXPECT_TRUE(read->GetCheckRegistration());
    ASSERT_EQ(read->GetProfileURLs().GetCount(), 1);
    EXPECT_TRUE(read->GetDocumentFlag());
    EXPECT_FALSE(read->GetPagesFlag());

    // Version 1: tag 3 is the registration flag, the profile flag its negation, tag 4 the index.
    const GOTaggedRecord old(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GTable<int32_t> one;
    one.Append(1);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, one);
    old.WriteBool(GOVChangePDFXOutputIntent::kOldCombinedFlagTag, true);
    old.WriteLong(GOVChangePDFXOutputIntent::kOldIndexTag, 56);
    // The fix still holds the values of the newer record. This record carries no target version,
    // and the 0 expected below shows that the earlier PDF/X-4p is not kept.
    ASSERT_TRUE(read->ReadSettings(old));
    EXPECT_TRUE(read->GetCheckRegistration());
    EXPECT_FALSE(read->GetCheckProfile());
    EXPECT_EQ(read->GetRegistryIndex(), 56);
    EXPECT_EQ(read->GetTargetVersion(), 0);
}

} // namespace govchangepdfxoutputintenttest
