// The object order runs as an action list over files pikepdf wrote: the selected squares move
// as the operation says, mutool traces the painting of each written file in the order of a file
// pikepdf wrote in the expected order, qpdf accepts it, and pdftoppm renders it as the input,
// since no two objects overlap.
#include "visitors/editing/GOVChangeLayering.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangelayeringtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

constexpr int32_t kPathKind = 21;
constexpr int32_t kSubPathKind = 17;
// "forward", "backward", "front", "back".
constexpr int32_t kReportMessages[] = {4313796, 4313797, 4313798, 4313799};

class ChangeLayeringTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_layering_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The squares selected, then the change; its instances on the only page.
    int RunAndSave(int32_t operation, const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVSelectType squares(GOObjectKindSet(kPathKind) | GOObjectKindSet(kSubPathKind));
        GOVChangeLayering change(operation);
        change.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&squares, &change}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        int instances = -1;
        for (const auto& entry : entries)
            if (auto* fix = dynamic_cast<GOVChangeLayering*>(entry.get())) {
                GrRecordConfiguration* configuration = fix->GetRecordConfiguration();
                instances = PageInstances(document, configuration).at(0);
                // The message names the operation through its report text.
                const GrValue* required =
                    configuration->GetConstants()->GetValue(GName("RequiredLayer"));
                EXPECT_TRUE(required &&
                            required->Equals(GrValueStringID(kReportMessages[operation])));
            }
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        return instances;
    }

    // mutool's fills, in painting order: the colour of each square, the place of each image.
    static std::vector<std::string> Painting(const std::string& file) {
        std::istringstream trace(Shell("mutool trace '" + file + "'"));
        std::vector<std::string> fills;
        for (std::string line; std::getline(trace, line);) {
            for (const char* attribute : {" color=\"", " transform=\""}) {
                const size_t at = line.find(attribute);
                if (line.find("<fill_") == std::string::npos || at == std::string::npos)
                    continue;
                const size_t from = at + std::string(attribute).size();
                fills.push_back(line.substr(from, line.find('"', from) - from));
                break;
            }
        }
        return fills;
    }

    static std::string Render(const std::string& file) {
        Shell("pdftoppm -r 72 -aa no -aaVector no '" + file + "' '" + file + "-page'");
        std::ifstream in(file + "-page-1.ppm", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ChangeLayeringTest::sFolder;

struct OrderCase {
    const char* fixture;
    int32_t operation;
    // The squares moved, each one instance.
    int instances;
};

TEST_F(ChangeLayeringTest, SelectedObjectsMoveWithinTheirContentAsTheOperationSays) {
    const OrderCase cases[] = {
        {"to-front", GOVChangeLayering::kToFront, 1},
        {"to-back", GOVChangeLayering::kToBack, 1},
        {"forward", GOVChangeLayering::kForward, 1},
        {"backward", GOVChangeLayering::kBackward, 1},
        // Two squares passing the same image keep their order.
        {"two-forward", GOVChangeLayering::kForward, 2},
        {"two-to-back", GOVChangeLayering::kToBack, 2},
        // Already in front of everything: neither moved nor reported, by either operation.
        {"front-most", GOVChangeLayering::kToFront, 0},
        {"front-most", GOVChangeLayering::kForward, 0},
        // Inside a form the square passes the form's image only; the page keeps its order.
        {"form-to-front", GOVChangeLayering::kToFront, 1},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.operation));
        const std::string input = Fixture(std::string(c.fixture) + ".pdf");
        const std::string output =
            Fixture(std::string(c.fixture) + "-" + std::to_string(c.operation) + "-out.pdf");
        const std::string expected = Fixture(std::string(c.fixture) + "-expected.pdf");
        EXPECT_EQ(RunAndSave(c.operation, input, output), c.instances);
        Shell("qpdf --check '" + output + "'");
        const std::vector<std::string> painted = Painting(output);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted, Painting(expected));
        if (c.instances > 0) {
            EXPECT_NE(painted, Painting(input));
        }
        const std::string rendered = Render(output);
        ASSERT_FALSE(rendered.empty());
        EXPECT_TRUE(rendered == Render(input));
    }
}

TEST_F(ChangeLayeringTest, EveryOperationBringsItsProcessingOrder) {
    // Objects that go in front are met last first.
    const int32_t lastFirst = GOProcessingStrategy::kLastToFirst;
    const int32_t firstFirst = GOProcessingStrategy::kFirstToLast;
    const struct {
        int32_t operation;
        int32_t order;
        const char* description;
    } cases[] = {
        {GOVChangeLayering::kForward, lastFirst, "Change object order forward"},
        {GOVChangeLayering::kBackward, firstFirst, "Change object order backward"},
        {GOVChangeLayering::kToFront, lastFirst, "Change object order to front"},
        {GOVChangeLayering::kToBack, firstFirst, "Change object order to back"},
        {7, firstFirst, "Change object order "},
    };
    GADoc document(GAMakeInMemoryDocument());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Through the record.
        GOVChangeLayering written(c.operation);
        const GOTaggedRecord record(GADict(document, GAObjectImp::kCreateIndirect), false, false);
        written.WriteSettings(record);
        GOVChangeLayering read(c.operation == GOVChangeLayering::kForward ? 3 : 0);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOperation(), c.operation);
        EXPECT_EQ(read.GetProcessingStrategy().GetContentOrder(), c.order);
        GString description;
        read.GetDescription(description);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), c.description);
        // Through the setting, and into a copy.
        GOVChangeLayering loaded(c.operation == GOVChangeLayering::kForward ? 3 : 0);
        loaded.SetSetting(GBuffer("LayeringAction"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.operation)));
        loaded.LoadSettings();
        EXPECT_EQ(loaded.GetOperation(), c.operation);
        const std::unique_ptr<GOVisitorBase> copy(loaded.Clone());
        EXPECT_EQ(static_cast<GOVChangeLayering&>(*copy).GetOperation(), c.operation);
        EXPECT_EQ(copy->GetProcessingStrategy().GetContentOrder(), c.order);
    }
    document.Close();
}

TEST_F(ChangeLayeringTest, TheRecordAndTheSettingKeepToTheirKinds) {
    // An absent tag reads as forward; a setting that is no long is not taken.
    GADoc document(GAMakeInMemoryDocument());
    const GOTaggedRecord empty(GADict(document, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeLayering read(GOVChangeLayering::kToBack);
    ASSERT_TRUE(read.ReadSettings(empty));
    EXPECT_EQ(read.GetOperation(), GOVChangeLayering::kForward);
    EXPECT_EQ(read.GetProcessingStrategy().GetContentOrder(), GOProcessingStrategy::kLastToFirst);

    GOVChangeLayering loaded(GOVChangeLayering::kToBack);
    loaded.SetSetting(GBuffer("LayeringAction"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(2.0)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetOperation(), GOVChangeLayering::kToBack);
    EXPECT_EQ(loaded.GetProcessingStrategy().GetContentOrder(),
              GOProcessingStrategy::kFirstToLast);
    document.Close();
}

} // namespace govchangelayeringtest
