/*
 * Runs the optional-content fix on fixture PDFs and judges the saved files from outside, with qpdf
 * and pdftoppm, so that the code under test does not confirm its own output. Each case goes from
 * an input through the fix to a new file, then compares the findings per fix, the configuration
 * list and the rendered page. The inputs stay as they are, since they also serve as the picture to
 * match and some are read by more than one case. A separate test needs no PDF: it writes the fix's
 * settings to a record and reads them back.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/conformance/GOVChangeOptionalContent.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govlayerconfigurationfixtest {

// Each configuration as name[+Order][+AS], /D first, as qpdf's JSON gives them.
std::string QpdfConfigs(const std::string& file) {
    // The script looks up a reference such as "7 0 R" under "obj:7 0 R" and cuts the two
    // characters "u:" that start qpdf's text strings. A configuration without /Name therefore
    // gives an empty name. Python's errors go into the same output, so a failed script shows up as
    // a mismatch in the caller's comparison.
    std::string output;
    shellcommand::RunCommand(
        "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
            " -c 'import json,sys\n"
            "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
            "def v(x):\n"
            "    return d[\"obj:\"+x][\"value\"] if isinstance(x,str) and x.endswith(\" R\") "
            "else x\n"
            "root=next(o[\"value\"] for o in d.values() if isinstance(o,dict) and "
            "isinstance(o.get(\"value\"),dict) and o[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
            "p=v(root[\"/OCProperties\"])\n"
            "out=[]\n"
            "for c in [p[\"/D\"]]+list(v(p.get(\"/Configs\",[]))):\n"
            "    c=v(c); s=c.get(\"/Name\",\"u:\")[2:]\n"
            "    s+=\"+Order\" if \"/Order\" in c else \"\"\n"
            "    s+=\"+AS\" if \"/AS\" in c else \"\"\n"
            "    out.append(s)\n"
            "print(\",\".join(out)+(\"\" if \"/Configs\" in p else \" (no Configs)\"))\n"
            "' 2>&1",
        &output);
    return output;
}

std::string Rendered(const std::string& file, const std::string& stem) {
    // With -singlefile pdftoppm writes exactly stem.ppm, with no page number added, which is the
    // name opened below.
    shellcommand::RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GOVLayerConfigurationFixTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/conformance/make_layer_config_fixtures.py", mConfigFolder));
    }
    std::string Path(const std::string& name) const { return mConfigFolder->Path() + "/" + name; }
    // Counts what one fix reported, by the ids filed under "Instances" in the record of that fix's
    // configuration.
    int InstancesIn(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    // Holds the generated inputs as well as the fixed files that the test writes beside them.
    std::unique_ptr<scratch::ScratchFolder> mConfigFolder;
};

TEST_F(GOVLayerConfigurationFixTest, FixesInOrder) {
    struct Case {
        const char* file;
        // The 8 removes /AS and the 16 removes the alternate configurations: 7 leaves "Alt+AS" as
        // it was, 15 strips the /AS, and 31 drops /Configs as a whole.
        int32_t flags;
        std::vector<int> findings; // names, unique, order, AS, alternates
        const char* written;
    };
    // A repeated name takes the first number that is free: in x1x.pdf the third configuration X
    // cannot become X1, which the second already has, so it becomes X2. Numbers for missing names
    // start at 0 instead. With 31, order.pdf reports only the removal of the alternates, not the
    // order and /AS findings that 15 gives.
    const Case kCases[] = {
        {"unnamed.pdf", 15, {2, 0, 0, 0, 0}, "Default,Config_0,Config_1\n"},
        {"same.pdf", 15, {0, 2, 0, 0, 0}, "X,X1,X2\n"},
        {"x1x.pdf", 15, {0, 1, 0, 0, 0}, "X,X1,X2\n"},
        // The nested order is complete and kept; "Alt" misses B; "NoOrder" has none.
        {"order.pdf", 15, {0, 0, 1, 1, 0}, "Default+Order,Alt,NoOrder\n"},
        {"order.pdf", 7, {0, 0, 1, 0, 0}, "Default+Order,Alt+AS,NoOrder\n"},
        {"order.pdf", 31, {0, 0, 0, 0, 1}, "Default+Order (no Configs)\n"},
        {"unnamed.pdf", 0, {0, 0, 0, 0, 0}, "Default,,\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.flags));
        const std::string input = Path(c.file);
        // The flags are part of the file name because unnamed.pdf and order.pdf run more than
        // once.
        const std::string target =
            Path(std::string("fixed-") + std::to_string(c.flags) + "-" + c.file);
        {
            // The document is gone at the end of this block, before the tools read the saved file.
            GODocument document(structurefixtures::PathOf(input));
            GOVChangeOptionalContent fix(c.flags);
            Run(fix, document);
            for (int32_t i = 0; i < 5; ++i)
                EXPECT_EQ(InstancesIn(document, fix.GetFixConfiguration(i)), c.findings[i])
                    << "fix " << i;
            const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        }
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        EXPECT_EQ(QpdfConfigs(target), c.written);
        // The fixes may change names and lists but not what the page shows, so the input is the
        // reference picture.
        EXPECT_EQ(Rendered(target, target + "-after"), Rendered(input, target + "-before"));
    }
    // The x1x case changed the third name only.
    EXPECT_EQ(QpdfConfigs(Path("x1x.pdf")), "X,X1,X\n");
}

TEST(GOVLayerConfigurationFixSettingsTest, RecordVersionsAndOldRecords) {
    for (bool removeConfigs : {false, true}) {
        SCOPED_TRACE(removeConfigs);
        // Removing the configurations raises the record's version from 1 to 2, and ReadBool finds
        // the tag for it only when the setting is on.
        GOVChangeOptionalContent fix(removeConfigs ? 31 : 15);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        fix.WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], removeConfigs ? 2 : 1);
        bool flag = false;
        EXPECT_EQ(record.ReadBool(GOVChangeOptionalContent::kRemoveConfigsTag, flag),
                  removeConfigs);
        // Starts with no flag set, so the true values below can only come from the record.
        GOVChangeOptionalContent read(0);
        read.ReadSettings(record);
        EXPECT_TRUE(read.GetAddNames());
        EXPECT_TRUE(read.GetRemoveAS());
        EXPECT_EQ(read.GetRemoveConfigs(), removeConfigs);
    }
    GOVChangeOptionalContent registered;
    EXPECT_TRUE(registered.GetAddNames());
    EXPECT_FALSE(registered.GetRemoveConfigs());
    // 7 is 1 + 2 + 4 and lacks the 8 for /AS.
    EXPECT_EQ(GOVChangeOptionalContent(7).GetRemoveAS(), false);
}

} // namespace govlayerconfigurationfixtest
