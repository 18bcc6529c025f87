#include "visitors/document/GOVInformLayers.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/PressInventoryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformlayerstest {

using pressinventory::Finding;
using pressinventory::FindingsOf;

class GOVInformLayersTest : public pressinventory::PressInventoryTest {
protected:
    // The layer findings sorted by name.
    std::vector<Finding> Layers(GODocument& document, GOVInformLayers& inventory) {
        std::vector<Finding> layers =
            FindingsOf(DocumentRecord(document, inventory.GetLayerConfiguration()));
        std::sort(layers.begin(), layers.end(), [](const Finding& a, const Finding& b) {
            return a.at("LayerName") < b.at("LayerName");
        });
        return layers;
    }
};

TEST_F(GOVInformLayersTest, LabelsAndLayersOfTheDefaultConfiguration) {
    GODocument document(pikepdffixtures::PathOf(Fixture("layers.pdf")));
    GOVInformLayers inventory;
    Run(inventory, document);

    const std::vector<Finding> labels =
        FindingsOf(DocumentRecord(document, inventory.GetLabelConfiguration()));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(
        labels[0],
        (Finding{{"IsLabel", "true"}, {"LayerName", "Group"}, {"PositionInDefaultOrder", "[1]"}}));

    struct Expected {
        const char* name;
        const char* intent;
        const char* position;
        const char* defaultState;
        const char* locked;
        const char* view;
        const char* exportState;
        const char* print;
        const char* stepsGroup;
        const char* stepsType;
        const char* isEmpty;
    };
    const Expected kLayers[] = {
        // No /Intent: viewing; on through /ON under /BaseState /Unchanged; the /AS entries of
        // View and Export count its own states; no /AS entry for Print, so none despite its
        // /Usage /Print; marked content refers to it.
        {"Layer A", "[id:4311592]", "[[0]]", "true", "false", "true", "false", "empty", "empty",
         "empty", "false"},
        // Two known intents as message ids, a third as its text; under the label; locked; in
        // the View entry without a /Usage of its own.
        {"Layer B", "[id:4311592,id:4311593,Technical]", "[[1,0]]", "false", "true", "empty",
         "empty", "empty", "empty", "empty", "true"},
        // Twice in the order, in walk order; processing steps.
        {"Layer C", "[id:4311593]", "[[1,1],[2]]", "false", "false", "empty", "empty", "empty",
         "<Structural>", "<Cutting>", "true"},
    };
    const std::vector<Finding> layers = Layers(document, inventory);
    ASSERT_EQ(layers.size(), 3u);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Expected& e = kLayers[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(layers[i], (Finding{{"LayerName", e.name},
                                      {"IsLabel", "false"},
                                      {"Intent", e.intent},
                                      {"PositionInDefaultOrder", e.position},
                                      {"DefaultState", e.defaultState},
                                      {"Locked", e.locked},
                                      {"ViewState", e.view},
                                      {"ExportState", e.exportState},
                                      {"PrintState", e.print},
                                      {"ProcStepsGroup", e.stepsGroup},
                                      {"ProcStepsType", e.stepsType},
                                      {"IsEmpty", e.isEmpty}}));
    }
    EXPECT_TRUE(inventory.HasLogged());
    // The label and the layer records only.
    EXPECT_EQ(DocumentRecordCount(document), 2);
}

TEST_F(GOVInformLayersTest, NoLayersIsSaidOnce) {
    const char* const kFiles[] = {"no_layers.pdf", "no_intents.pdf"};
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        GOVInformLayers inventory;
        Run(inventory, document);
        EXPECT_FALSE(inventory.HasLogged());
        EXPECT_EQ(DocumentRecordCount(document), 1);
        mDatabase->Clear();
    }
}

TEST_F(GOVInformLayersTest, LayersOfAnotherDocumentAreNotReported) {
    GODocument other(pikepdffixtures::PathOf(Fixture("layers.pdf")));
    GODocument document(pikepdffixtures::PathOf(Fixture("layers.pdf")));
    GOVInformLayers inventory;
    GTable<GOOCGroup*> foreign;
    other.GetOptionalContent()->GetOCGroups(foreign);
    ASSERT_EQ(foreign.GetCount(), 3);
    inventory.InformOCGroup(foreign[0]);
    // The same layer given twice is kept once.
    inventory.InformOCGroup(foreign[0]);
    EXPECT_EQ(inventory.GetVisitedGroups().size(), 1u);
    std::unique_ptr<GOVisitorBase> copy(inventory.Clone());
    EXPECT_EQ(static_cast<GOVInformLayers*>(copy.get())->GetVisitedGroups().size(), 1u);
    Run(inventory, document);
    // The document's own three, not the other's.
    EXPECT_EQ(Layers(document, inventory).size(), 3u);
    // What the document gave is let go with it.
    EXPECT_TRUE(inventory.GetVisitedGroups().empty());
}

// The layer names and the number of labels of corpus files against qpdf.
TEST_F(GOVInformLayersTest, CorpusLayersMatchQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    std::istringstream probe(
        pressinventory::ProbeOutput("layers", testtools::SmallCorpusPdfs(2000000)));
    std::string line;
    std::getline(probe, line);
    int withLayers = 0;
    while (probe && line.compare(0, 2, "# ") == 0) {
        const std::string file = line.substr(2);
        std::vector<std::string> theirs;
        while (std::getline(probe, line) && line.compare(0, 2, "# ") != 0)
            theirs.push_back(line);
        if (theirs.empty() || theirs[0] == "error")
            continue;
        const std::string labelLine = theirs.back();
        theirs.pop_back();
        // Layers without a text name, and repeated names, are told apart by neither side.
        if (std::find(theirs.begin(), theirs.end(), "?") != theirs.end())
            continue;
        SCOPED_TRACE(file);
        std::vector<std::string> names;
        size_t labels = 0;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            GOVInformLayers inventory;
            Run(inventory, document);
            for (const Finding& f : Layers(document, inventory))
                names.push_back(f.at("LayerName"));
            labels = FindingsOf(DocumentRecord(document, inventory.GetLabelConfiguration())).size();
        } catch (const GException&) {
            continue;
        }
        mDatabase->Clear();
        std::sort(theirs.begin(), theirs.end());
        theirs.erase(std::unique(theirs.begin(), theirs.end()), theirs.end());
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        EXPECT_EQ(names, theirs);
        EXPECT_EQ("labels " + std::to_string(labels), labelLine);
        withLayers += theirs.empty() ? 0 : 1;
    }
    if (corpusshard::SumOverShards(withLayers)) {
        EXPECT_GT(withLayers, 0);
    }
}

} // namespace govinformlayerstest
