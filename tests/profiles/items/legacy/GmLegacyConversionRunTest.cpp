// Converted legacy profiles run over small documents written with pikepdf, as an action list's
// run list runs: the checks' findings against what pdfinfo, qpdf, mutool and pikepdf say of the
// document, and the fixes against what the same tools say of the saved result.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOText.h"
#include "profiles/GmActionListFile.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectType.h"

#include "tests/FileBytes.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/LegacyProfileFixture.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

using FindingKey = std::pair<int32_t, int32_t>;

class GmLegacyConversionRunTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        ProfileRunTest::SetUp();
        QZV_NEED_TOOLS("python3", "pdfinfo", "qpdf", "mutool");
        // The fixture documents, written once per process, copied into the test's folder.
        static const scratch::ScratchFolder made;
        static const std::string output =
            profilerun::Shell(std::string(pikepdffixtures::kPython) + " " + Probe() + " make " +
                              profilerun::Quote(made.Path()));
        ASSERT_TRUE(output.empty()) << output;
        for (const char* name : kFixtures) {
            std::ofstream copy(mFolder.Native(name), std::ios::binary);
            copy << filebytes::ReadFile(made.Path(name));
            ASSERT_TRUE(copy.good()) << name;
        }
    }

    static constexpr const char* kFixtures[] = {"plain.pdf", "packed.pdf", "secured.pdf",
                                                "spot.pdf", "ink.pdf"};

    // A name of the scratch folder, or an absolute path as it is.
    std::string Native(const std::string& name) const {
        return !name.empty() && name[0] == '/' ? name : mFolder.Native(name);
    }

    static std::string Probe() {
        return QZV_SOURCE_DIR "/tests/profiles/items/legacy/legacy_run_probe.py";
    }

    // What the tools say of the file (see legacy_run_probe.py): of the comma-separated keys
    // when given (for a file our code wrote, asked each time), else of every key. The answers
    // for a corpus file are kept in the reference cache, those for a fixture document are asked
    // once per process.
    std::map<std::string, std::string> Facts(const std::string& name,
                                             const std::string& keys = std::string()) {
        const std::string path = Native(name);
        const std::string command = std::string(pikepdffixtures::kPython) + " " + Probe() +
                                    " facts " + profilerun::Quote(path) +
                                    (keys.empty() ? "" : " " + keys);
        std::string text;
        if (!keys.empty()) {
            text = profilerun::Shell(command);
        } else if (IsCorpusFile(path)) {
            referencecache::Run(command + " 2>/dev/null", {Probe(), path},
                                "pdfinfo -v 2>&1; qpdf --version; mutool -v 2>&1; "
                                "pdffonts -v 2>&1; pdfimages -v 2>&1; gs --version; " +
                                    std::string(pikepdffixtures::kPython) +
                                    " -c 'import pikepdf; print(pikepdf.__version__)'",
                                &text);
        } else {
            static std::map<std::string, std::string> asked;
            std::string& answer = asked[filebytes::ReadFile(path)];
            if (answer.empty())
                answer = profilerun::Shell(command);
            text = answer;
        }
        std::map<std::string, std::string> facts;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                facts[line.substr(0, equals)] = line.substr(equals + 1);
        }
        EXPECT_FALSE(facts.empty()) << name;
        std::istringstream wanted(keys);
        std::string key;
        while (std::getline(wanted, key, ','))
            EXPECT_EQ(facts.count(key), 1u) << name << ": " << key;
        return facts;
    }

    // The profile of the settings converted, expanded, validated and run over the document, then
    // saved under saved when given: the instances found per visitor id and information entry.
    std::map<FindingKey, int> RunLegacy(const std::string& settings, const std::string& input,
                                        const std::string& saved = std::string(),
                                        const std::string& extra = std::string()) {
        std::map<FindingKey, int> out;
        std::string failure;
        if (!legacyprofile::Make(mFolder.Native("legacy.vpp"),
                                 legacyconversion::Json(settings, "2.015", extra), &failure)) {
            ADD_FAILURE() << failure;
            return out;
        }
        GmProfileFile file(mFolder.PathOf("legacy.vpp"), false);
        EXPECT_TRUE(file.IsValid());
        GOVTable table;
        EXPECT_EQ(ConvertLegacyProfile(table, file.GetProfile()), 0);
        table.Expand();
        GString message;
        int32_t line = 0;
        EXPECT_EQ(table.Validate(message, line, true), GOVTable::kValid) << "line " << line;
        try {
            GODocument document(pikepdffixtures::PathOf(Native(input)));
            Run(table, document);
            for (const profilerun::Finding& finding : Findings(table, document))
                out[{finding.visitorID, finding.field}] += finding.instances;
            mPages.clear();
            if (!saved.empty()) {
                const GADocSaveParams params(mFolder.PathOf(saved), 1, 0, 0);
                document.Save(&params);
            }
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << input << ": the run raised " << error.GetErrorId();
        }
        return out;
    }

    // An action-list file that removes the text.
    std::string MakeTextRemoval(const std::string& name) {
        GmActionListFile file(mFolder.PathOf(name), true);
        EXPECT_TRUE(file.IsValid());
        GmtVisitorNode root;
        root.AppendChild(new GOVSelectType(GOObjectKindSet(GOText::kKind)));
        root.AppendChild(new GOVDefaultRemove);
        WriteVisitorTree(root, *file.GetActionList());
        GmtVisitorNode::DeleteTree(root);
        EXPECT_TRUE(file.Save());
        return "\"" + mFolder.Native(name) + "\"";
    }

    static bool IsCorpusFile(const std::string& path) {
        const std::string folder = testtools::CorpusDir() + "/";
        return folder.size() > 1 && path.compare(0, folder.size(), folder) == 0;
    }

    static int Found(const std::map<FindingKey, int>& findings, int32_t id, int32_t field = 0) {
        const auto it = findings.find({id, field});
        return it == findings.end() ? 0 : it->second;
    }
};

TEST_F(GmLegacyConversionRunTest, DocumentCategory) {
    // Below PDF 1.4 is a problem, so is an unknown trapped flag, so are object streams.
    const std::string checks = "1000=1 3000=1 3001=1 3003=2 3002=0 3014=1 3015=1 1030=1 33002=1";
    for (const char* input : {"plain.pdf", "packed.pdf"}) {
        SCOPED_TRACE(input);
        auto facts = Facts(input);
        const auto findings = RunLegacy(checks + " 2000=1", input);
        EXPECT_EQ(Found(findings, 1120), facts["version"] < std::string("1.4") ? 1 : 0);
        EXPECT_EQ(Found(findings, 3125),
                  facts["trapped"] == "-" || facts["trapped"] == "Unknown" ? 1 : 0);
        EXPECT_EQ(Found(findings, 3242), facts["objstreams"] != "0" ? 1 : 0);
    }

    // Below PDF 1.6 is a problem: the fix sets 1.7; the trapped flag becomes true and the object
    // streams go. The checks, which run after the fixes, find nothing.
    const auto findings = RunLegacy(
        "1000=1 3000=1 3001=1 3003=4 3002=0 31208=1 31209=5 3014=1 3015=1 3203=1 3204=2 1030=1 "
        "33002=1 33103=1",
        "packed.pdf", "packed-fixed.pdf");
    EXPECT_EQ(Found(findings, 1120) + Found(findings, 3125) + Found(findings, 3242), 0);
    auto fixed = Facts("packed-fixed.pdf", "version,trapped,objstreams,check");
    EXPECT_EQ(fixed["version"], "1.7");
    EXPECT_EQ(fixed["trapped"], "True");
    EXPECT_EQ(fixed["objstreams"], "0");
    EXPECT_EQ(fixed["check"], "0");
}

TEST_F(GmLegacyConversionRunTest, InformationCategory) {
    auto facts = Facts("plain.pdf");
    // An author containing Smith, a producer containing Acme and missing dates are problems.
    const auto findings = RunLegacy(
        "2000=1 1001=1 4006=1 4007=0 4008=Smith 4012=1 4013=0 4014=Acme 4018=1", "plain.pdf");
    EXPECT_EQ(Found(findings, 1159, 3), facts["author"].find("Smith") != std::string::npos ? 1 : 0);
    EXPECT_EQ(Found(findings, 1159, 5),
              facts["producer"].find("Acme") != std::string::npos ? 1 : 0);
    EXPECT_EQ(Found(findings, 3110), facts["creation"] == "0" || facts["moddate"] == "0" ? 1 : 0);

    // The author is changed, the empty producer filled with "Unknown" (whose check stays and,
    // running after the fix, reports it) and the dates added.
    const auto fixedFindings = RunLegacy(
        "1001=1 4006=1 4007=0 4008=Smith 4204=1 4205=Jones 4012=1 4013=0 4014=Unknown 4208=1 "
        "4018=1 4211=1",
        "plain.pdf", "plain-info.pdf");
    auto fixed = Facts("plain-info.pdf", "author,producer,creation,moddate,check");
    EXPECT_EQ(fixed["author"], "Jones");
    EXPECT_EQ(fixed["producer"], "Unknown");
    EXPECT_EQ(fixed["creation"], "1");
    EXPECT_EQ(fixed["moddate"], "1");
    EXPECT_EQ(fixed["check"], "0");
    EXPECT_EQ(Found(fixedFindings, 1159, 5), 1);
    EXPECT_EQ(Found(fixedFindings, 1159, 3), 0);
}

TEST_F(GmLegacyConversionRunTest, SecurityCategory) {
    // Any security, printing not allowed and copying not allowed are problems.
    const std::string settings = "1002=1 5000=1 5004=1 5005=1 5006=1 5009=1 5010=1";
    for (const char* input : {"plain.pdf", "secured.pdf"}) {
        SCOPED_TRACE(input);
        auto facts = Facts(input);
        const auto findings = RunLegacy(settings, input);
        EXPECT_EQ(Found(findings, 2089), facts["encrypted"] == "1" ? 1 : 0);
        EXPECT_EQ(Found(findings, 1155), facts["print"] == "0" ? 1 : 0);
        EXPECT_EQ(Found(findings, 1157), facts["extract"] == "0" ? 1 : 0);
    }
}

TEST_F(GmLegacyConversionRunTest, ObjectCategory) {
    auto facts = Facts("plain.pdf");
    const std::string checks = "1026=1 29001=1 29002=1 31012=1";
    const auto findings = RunLegacy(checks + " 2000=1", "plain.pdf");
    EXPECT_EQ(Found(findings, 3151), facts["thumbs"] != "0" ? 1 : 0);
    EXPECT_EQ(Found(findings, 3152), facts["outlines"] == "1" ? 1 : 0);
    EXPECT_EQ(Found(findings, 3203), facts["javascript"] == "1" ? 1 : 0);

    const auto fixedFindings =
        RunLegacy(checks + " 29201=1 29202=1 31207=1", "plain.pdf", "plain-objects.pdf");
    EXPECT_EQ(Found(fixedFindings, 3151) + Found(fixedFindings, 3152) + Found(fixedFindings, 3203),
              0);
    auto fixed = Facts("plain-objects.pdf", "thumbs,outlines,javascript,check");
    EXPECT_EQ(fixed["thumbs"], "0");
    EXPECT_EQ(fixed["outlines"], "0");
    EXPECT_EQ(fixed["javascript"], "0");
    EXPECT_EQ(fixed["check"], "0");
}

TEST_F(GmLegacyConversionRunTest, LineArtAndDeviceParameterCategories) {
    auto facts = Facts("plain.pdf");
    const std::string gstate = "," + facts["gstate"] + ",";
    auto has = [&gstate](const char* key) {
        return gstate.find(std::string(",") + key + ",") != std::string::npos;
    };
    // Lines under 0.1 pt, a flatness above 1, and custom halftones, transfer functions,
    // under-colour removal and rendering intents of any object are problems.
    const std::string checks = "1020=1 23000=1 23001=0.1 23007=1 23008=1 1013=1 16002=1 16003=5 "
                               "16000=1 16001=5 16004=1 16005=5 16014=1";
    const auto findings = RunLegacy(checks + " 2000=1", "plain.pdf");
    EXPECT_EQ(Found(findings, 3140), std::stod(facts["minwidth"]) < 0.1 ? 1 : 0);
    EXPECT_EQ(Found(findings, 3141), has("FL") ? 1 : 0);
    EXPECT_EQ(Found(findings, 1171), has("HT") ? 1 : 0);
    EXPECT_EQ(Found(findings, 1168), has("TR") ? 1 : 0);
    EXPECT_EQ(Found(findings, 1177), has("UCR") ? 1 : 0);
    EXPECT_EQ(Found(findings, 1154), has("RI") ? 1 : 0);

    const auto fixedFindings = RunLegacy(
        checks + " 23200=1 23202=1 16202=1 16200=1 16203=1 16209=1", "plain.pdf", "plain-gs.pdf");
    auto fixed = Facts("plain-gs.pdf", "gstate,minwidth,check");
    EXPECT_TRUE(fixed["gstate"] == "FL" || fixed["gstate"] == "-") << fixed["gstate"];
    EXPECT_EQ(fixed["minwidth"], "0.1");
    EXPECT_EQ(fixed["check"], "0");
    for (int32_t id : {3140, 3141, 1171, 1168, 1177, 1154})
        EXPECT_EQ(Found(fixedFindings, id), 0) << id;
}

} // namespace

namespace {

// The first set of embedded lists runs only while fixes are allowed, the second always.
TEST_F(GmLegacyConversionRunTest, EmbeddedActionLists) {
    ASSERT_EQ(Facts("plain.pdf")["texts"], "1");
    const std::string list = MakeTextRemoval("remove-text.oal");
    const struct {
        const char* name;
        const char* settings;
        const char* setting;
        const char* texts;
    } cases[] = {
        {"first set with fixes allowed", "1034=1", "36100", "0"},
        {"first set with fixes disabled", "1034=1 2000=1", "36100", "1"},
        {"second set with fixes disabled", "1034=1 2000=1", "36101", "0"},
        {"lists switched off", "1034=0", "36101", "1"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RunLegacy(test.settings, "plain.pdf", "plain-lists.pdf",
                  std::string(", \"lists\": {\"") + test.setting + "\": [" + list + "]}");
        auto facts = Facts("plain-lists.pdf", "texts,check");
        EXPECT_EQ(facts["texts"], test.texts);
        EXPECT_EQ(facts["check"], "0");
    }
}

} // namespace

namespace {

// Checks of several categories over real files: each finding as the tools see the file.
TEST_F(GmLegacyConversionRunTest, CorpusFiles) {
    QZV_NEED_CORPUS();
    const std::string checks = "2000=1 1000=1 3000=1 3001=1 3003=2 3002=0 3014=1 3015=1 1030=1 "
                               "33002=1 1002=1 5000=1 5004=1 5005=1 5006=1 5009=1 5010=1 1026=1 "
                               "29002=1 1001=1 4018=1";
    for (const char* name :
         {"qpdf/big-ostream.pdf", "qpdf/minimal.pdf", "qpdf/V4.pdf", "qpdf/V4-aes.pdf",
          "qpdf/outlines-with-actions.pdf", "qpdf/enc-R3,V2.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        auto facts = Facts(path);
        const auto findings = RunLegacy(checks, path);
        EXPECT_EQ(Found(findings, 1120), facts["version"] < std::string("1.4") ? 1 : 0);
        EXPECT_EQ(Found(findings, 3125),
                  facts["trapped"] == "-" || facts["trapped"] == "Unknown" ? 1 : 0);
        EXPECT_EQ(Found(findings, 3242), facts["objstreams"] != "0" ? 1 : 0);
        EXPECT_EQ(Found(findings, 2089), facts["encrypted"] == "1" ? 1 : 0);
        EXPECT_EQ(Found(findings, 1155), facts["print"] == "0" ? 1 : 0);
        EXPECT_EQ(Found(findings, 1157), facts["extract"] == "0" ? 1 : 0);
        EXPECT_EQ(Found(findings, 3152), facts["outlines"] == "1" ? 1 : 0);
        EXPECT_EQ(Found(findings, 3110),
                  facts["creation"] == "0" || facts["moddate"] == "0" ? 1 : 0);
    }
}

} // namespace

namespace {

// Font checks over real files: fonts not embedded, TrueType fonts (composite ones ignored) and
// Type 3 fonts are found where pdffonts lists them. (pdffonts does not list the fonts that the
// glyphs of a Type 3 font use, so no file here has one.)
TEST_F(GmLegacyConversionRunTest, FontCategoriesOverCorpusFiles) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdffonts");
    const std::string checks = "2000=1 1018=1 21001=1 1015=1 18000=1 34004=1 18002=1";
    for (const char* name :
         {"pdfjs/PDFJS-7562-reduced.pdf", "pdfjs/ThuluthFeatures.pdf",
          "pdfjs/IdentityToUnicodeMap_charCodeOf.pdf", "pdfjs/Type3WordSpacing.pdf",
          "pdfjs/bug1019475_1.pdf", "pdfjs/ShowText-ShadingPattern.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        auto facts = Facts(path);
        ASSERT_NE(facts["fonts"], "0");
        const auto findings = RunLegacy(checks, path);
        EXPECT_EQ(Found(findings, 1180) > 0, facts["unembedded"] != "0");
        EXPECT_EQ(Found(findings, 1131) > 0, facts["truetype"] != "0");
        EXPECT_EQ(Found(findings, 1132) > 0, facts["type3"] != "0");
    }
}

} // namespace

namespace {

// Colour categories over the plain document (a blue DeviceRGB stroke, black DeviceGray text):
// the colour set of black alone finds the stroke where mutool sees a colour other than gray.
TEST_F(GmLegacyConversionRunTest, ColourCategories) {
    auto facts = Facts("plain.pdf");
    ASSERT_NE(facts["spaces"].find("DeviceRGB"), std::string::npos) << facts["spaces"];
    const auto findings = RunLegacy("1011=1 14000=1 14001=1 2000=1", "plain.pdf");
    EXPECT_EQ(Found(findings, 3193) > 0, facts["nongray"] != "0");
}

} // namespace

namespace {

// Image checks over real files: JPEG colour and grayscale images, JBIG2 1-bit images and images
// under 100 ppi are found where pdfimages -list shows them (soft masks do not count for the
// filter checks, they do for the resolution check).
TEST_F(GmLegacyConversionRunTest, ImageCategoriesOverCorpusFiles) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages");
    for (const char* name :
         {"pdfjs/bug1703683_page2_reduced.pdf", "pdfjs/bug1708040.pdf", "pdfjs/cmykjpeg.pdf",
          "pdfjs/bug1669099.pdf", "pdfjs/bug1883609.pdf", "pdfjs/bitmap-mmr.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        auto facts = Facts(path);
        const auto colour =
            RunLegacy("2000=1 1023=1 26000=1 26001=1 1022=1 25000=1 25001=100", path);
        EXPECT_EQ(Found(colour, 2088) > 0, facts["jpeg"] != "0");
        EXPECT_EQ(Found(colour, 1150) > 0, facts["lowppi"] != "0");
        const auto oneBit = RunLegacy("2000=1 1023=1 26006=1 26007=1", path);
        EXPECT_EQ(Found(oneBit, 2088) > 0, facts["jbig2"] != "0");
    }
}

// The recompression of JPEG images to Flate: pdfimages shows no JPEG image in the saved file,
// which qpdf finds sound; the filter check, running after the fix, finds nothing.
TEST_F(GmLegacyConversionRunTest, ImageRecompressionOverCorpusFiles) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages");
    for (const char* name : {"pdfjs/cmykjpeg.pdf", "pdfjs/bug1883609.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        ASSERT_NE(Facts(path)["jpeg"], "0");
        const auto findings =
            RunLegacy("1023=1 26000=1 26001=1 26200=1 26201=1", path, "recompressed.pdf");
        EXPECT_EQ(Found(findings, 2088), 0);
        auto fixed = Facts("recompressed.pdf", "jpeg,check");
        EXPECT_EQ(fixed["jpeg"], "0");
        EXPECT_EQ(fixed["check"], "0");
    }
}

// Annotation checks over real files: text notes, external hyperlinks and annotations that do not
// print are found where pikepdf sees them; the fixes remove the external hyperlinks and set the
// others to print, as pikepdf sees the saved file.
TEST_F(GmLegacyConversionRunTest, AnnotationCategoriesOverCorpusFiles) {
    QZV_NEED_CORPUS();
    const std::string checks = "1025=1 28000=1 28001=1 28015=1 28013=1 28014=1";
    for (const char* name :
         {"pdfjs/annotation-link-text-popup.pdf", "pdfjs/bug1708041.pdf", "pdfjs/bug1019475_1.pdf",
          "pdfjs/annotation-freetext.pdf", "pdfjs/bigboundingbox.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        auto facts = Facts(path);
        const auto findings = RunLegacy(checks + " 2000=1", path);
        EXPECT_EQ(Found(findings, 2022) > 0, facts["textnotes"] != "0");
        EXPECT_EQ(Found(findings, 3182) > 0, facts["extlinks"] != "0");
        EXPECT_EQ(Found(findings, 3180) > 0, facts["noprint"] != "0");
    }
    for (const char* name : {"pdfjs/bug1019475_1.pdf", "pdfjs/bigboundingbox.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        auto facts = Facts(path);
        ASSERT_NE(facts["extlinks"], "0");
        const auto findings = RunLegacy(checks + " 28205=1 28204=1", path, "annotations.pdf");
        EXPECT_EQ(Found(findings, 3182) + Found(findings, 3180), 0);
        auto fixed = Facts("annotations.pdf", "extlinks,noprint,annots,check");
        EXPECT_EQ(fixed["extlinks"], "0");
        EXPECT_EQ(fixed["noprint"], "0");
        EXPECT_EQ(std::stoi(fixed["annots"]),
                  std::stoi(facts["annots"]) - std::stoi(facts["extlinks"]));
        EXPECT_EQ(fixed["check"], "0");
    }
}

} // namespace

namespace {

// Page checks over real files: media boxes of different sizes and media boxes other than Letter
// (5 pt either way, in either orientation) are found where pdfinfo -box shows them; the fix adds
// pages up to four, as qpdf counts them; when the run leaves the document, the page-count check
// reports its one page under the relation "fewer than four", not under "more than four".
TEST_F(GmLegacyConversionRunTest, PageCategoriesOverCorpusFiles) {
    QZV_NEED_CORPUS();
    const std::string checks = "1004=1 7001=1 7003=1 7004=612 7005=792";
    for (const char* name : {"qpdf/boxes.pdf", "qpdf/boxes2.pdf", "qpdf/minimal.pdf",
                             "qpdf/outlines-with-actions.pdf", "pdfjs/bug1708040.pdf"}) {
        SCOPED_TRACE(name);
        const std::string path = testtools::CorpusPath(name);
        auto facts = Facts(path);
        const auto findings = RunLegacy(checks + " 2000=1", path);
        EXPECT_EQ(Found(findings, 1164) > 0, facts["samesize"] == "0");
        EXPECT_EQ(Found(findings, 1192) > 0, facts["notletter"] != "0");
    }
    const std::string path = testtools::CorpusPath("qpdf/minimal.pdf");
    ASSERT_EQ(Facts(path)["npages"], "1");
    // Relations 0 "below" and 4 "above".
    for (const int relation : {0, 4}) {
        SCOPED_TRACE(relation);
        const auto counted =
            RunLegacy("1005=1 8003=1 8004=0 8005=" + std::to_string(relation) + " 8006=4", path);
        EXPECT_EQ(Found(counted, 1163) > 0, relation == 0);
    }
    const auto findings = RunLegacy("1005=1 8003=1 8004=0 8005=0 8006=4 8201=1 8202=0 8203=4", path,
                                    "more-pages.pdf");
    EXPECT_EQ(Found(findings, 1163), 0);
    auto fixed = Facts("more-pages.pdf", "npages,check");
    EXPECT_EQ(fixed["npages"], "4");
    EXPECT_EQ(fixed["check"], "0");
}

// The output-intent fix of a legacy profile without the conformance conversion: pikepdf sees a
// PDF/X output intent with the fix's condition in the saved file, which qpdf finds sound.
TEST_F(GmLegacyConversionRunTest, OutputIntentFixOverCorpusFile) {
    QZV_NEED_CORPUS();
    const std::string path = testtools::CorpusPath("qpdf/minimal.pdf");
    ASSERT_EQ(Facts(path)["intents"], "0");
    RunLegacy("1029=1 31001=1 31202=1 31200=1 39003=1 35007=http://www.color.org 35008=FOGRA39 "
              "35009=Coated_FOGRA39",
              path, "intent.pdf", legacyconversion::Icc({{31201, legacyconversion::kIccCMYK}}));
    auto fixed = Facts("intent.pdf", "intents,intent,condition,check");
    EXPECT_EQ(fixed["intents"], "1");
    EXPECT_EQ(fixed["intent"], "GTS_PDFX");
    EXPECT_EQ(fixed["condition"], "FOGRA39");
    EXPECT_EQ(fixed["check"], "0");
}

} // namespace

namespace {

// Colour conversion and spot colours over the plain document (a DeviceRGB stroke, DeviceGray
// text) and the spot document (a fill in the spot colour "PANTONE Red", a DeviceRGB stroke): the
// checks find RGB and spot colours where mutool's trace shows them, and after the fixes the
// trace of the saved file shows neither and Ghostscript makes no spot plate, in a file qpdf
// finds sound.
TEST_F(GmLegacyConversionRunTest, ColourConversionAndSpotColours) {
    QZV_NEED_TOOLS("gs");
    // Page by page, as a run list runs them: the colour-management level of a page holds for
    // the remaps after it.
    mPageByPage = true;
    for (const char* name : {"plain.pdf", "spot.pdf"}) {
        SCOPED_TRACE(name);
        auto facts = Facts(name);
        const bool rgb = facts["spaces"].find("DeviceRGB") != std::string::npos;
        const bool spot = facts["spaces"].find("Separation") != std::string::npos;
        const auto findings =
            RunLegacy("2000=1 1008=1 11000=1 1009=1 12000=1 1012=1 15000=1 15001=PANTONE_Red "
                      "15002=1 15003=PANTONE_Blue",
                      name);
        // Colour-type checks of RGB (page content and group spaces) and of spot colours; the
        // named spot colour where Ghostscript's separations hold its plate.
        EXPECT_EQ(Found(findings, 2078) > 0, rgb || spot);
        EXPECT_EQ(Found(findings, 3156) > 0, facts["plates"] == "PANTONE Red");
    }
    // Colour management on with sRGB and CMYK profiles, which the conversions go through.
    const auto findings = RunLegacy("9298=1 1008=1 11000=1 11200=1 1009=1 12000=1 12200=1 2001=1",
                                    "spot.pdf", "spot-cmyk.pdf",
                                    legacyconversion::Icc({{9302, legacyconversion::kIccSRGB},
                                                           {9304, legacyconversion::kIccCMYK},
                                                           {9305, legacyconversion::kIccCMYK}}));
    EXPECT_EQ(Found(findings, 2078), 0);
    auto fixed = Facts("spot-cmyk.pdf", "spaces,plates,check");
    EXPECT_EQ(fixed["spaces"], "DeviceCMYK");
    EXPECT_EQ(fixed["plates"], "-");
    EXPECT_EQ(fixed["check"], "0");
}

} // namespace

namespace {

// Ink coverage of the rendered page and of its objects over the ink document (one CMYK fill edge
// to edge, so the largest coverage anywhere is the page's): found above a limit under the
// coverage that Ghostscript's ink_cov measures, not above one over it.
TEST_F(GmLegacyConversionRunTest, InkCoverageOfTheRenderedPage) {
    QZV_NEED_TOOLS("gs");
    const int coverage = std::stoi(Facts("ink.pdf")["inkcov"]);
    ASSERT_GT(coverage, 20);
    for (const int limit : {coverage - 10, coverage + 10}) {
        SCOPED_TRACE(limit);
        const auto findings = RunLegacy(
            "2000=1 1008=1 11004=1 40101=1 40102=10 11005=" + std::to_string(limit), "ink.pdf");
        EXPECT_EQ(Found(findings, 4731) > 0, coverage > limit);
        // Per object: the one fill's coverage is the page's.
        const auto objects =
            RunLegacy("2000=1 1008=1 11004=1 40101=0 11005=" + std::to_string(limit), "ink.pdf");
        EXPECT_EQ(Found(objects, GOVCheckCMYKInkCoverage::kMaximumID) > 0, coverage > limit);
    }
}

} // namespace
