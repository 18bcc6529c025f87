#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"
#include "visitors/output/GOVSelectSpotAltSpace.h"

#include <QCheckBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovvisitorpanecolorspaceboxestest {

using panetest::PaneTestVisitor;

const char* const kTypeNames[10] = {
    "DeviceCMYK",    "DeviceGray",   "DeviceRGB",      "ICCTaggedGray", "ICCTaggedRGB",
    "ICCTaggedCMYK", "ICCTaggedLab", "CalibratedGray", "CalibratedRGB", "LabSpace"};
const char* const kSuffixes[2] = {"", "_Luminosity"};

// The twenty colour-space keys, all off.
class ColorSpaceKeysVisitor : public PaneTestVisitor {
public:
    ColorSpaceKeysVisitor() {
        for (const char* suffix : kSuffixes) {
            for (const char* name : kTypeNames)
                Declare((std::string(name) + suffix).c_str(), false);
        }
    }
};

// The boxes of the column in layout order.
std::vector<GvvCheckBoxWithVariable*> BoxesOf(QVBoxLayout* column) {
    std::vector<GvvCheckBoxWithVariable*> boxes;
    for (int i = 0; i < column->count(); ++i) {
        if (auto* box = qobject_cast<GvvCheckBoxWithVariable*>(column->itemAt(i)->widget()))
            boxes.push_back(box);
    }
    return boxes;
}

class GMOvVisitorPaneColorSpaceBoxesTest : public panetest::PaneModuleTest {};

// Each column has its boxes in order with their texts, binds each box to its type's key with the
// column's suffix, and a click writes that key and nothing else.
TEST_F(GMOvVisitorPaneColorSpaceBoxesTest, ColumnsByLabFlagAndSuffix) {
    const QStringList withLab = {
        "Device CMYK",     "Device gray",    "Device RGB",      "ICC tagged gray", "ICC tagged RGB",
        "ICC tagged CMYK", "ICC tagged Lab", "Calibrated gray", "Calibrated RGB",  "Lab"};
    QStringList withoutLab = withLab;
    withoutLab.removeAll("ICC tagged Lab");
    withoutLab.removeAll("Lab");
    const std::vector<int32_t> allTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int32_t> noLabTypes = {0, 1, 2, 3, 4, 5, 7, 8};
    for (bool lab : {false, true}) {
        for (const char* suffix : kSuffixes) {
            SCOPED_TRACE(std::string(lab ? "with Lab, suffix '" : "without Lab, suffix '") +
                         suffix + "'");
            ColorSpaceKeysVisitor visitor;
            GMOvVisitorPane pane(&visitor, nullptr);
            // The caller places the column; here it is only looked at.
            const std::unique_ptr<QVBoxLayout> owned(
                pane.AddColorSpaceCheckBoxes(lab, GBuffer(suffix)));
            QVBoxLayout* column = owned.get();
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->contentsMargins(), QMargins(0, 0, 0, 0));
            const std::vector<GvvCheckBoxWithVariable*> boxes = BoxesOf(column);
            const std::vector<int32_t>& types = lab ? allTypes : noLabTypes;
            ASSERT_EQ(boxes.size(), types.size());
            EXPECT_EQ(pane.HandlerCount(), int32_t(types.size()));
            QStringList texts;
            for (GvvCheckBoxWithVariable* box : boxes)
                texts << box->text();
            EXPECT_EQ(texts, lab ? withLab : withoutLab);
            for (size_t i = 0; i < boxes.size(); ++i) {
                const std::string key = std::string(kTypeNames[types[i]]) + suffix;
                EXPECT_EQ(boxes[i]->objectName().toStdString(), key);
                boxes[i]->click();
                for (const char* other : kSuffixes) {
                    for (int32_t t = 0; t < 10; ++t) {
                        const std::string name = std::string(kTypeNames[t]) + other;
                        const bool on =
                            (name == key) ||
                            (other == std::string(suffix) &&
                             std::find(types.begin(), types.begin() + i, t) != types.begin() + i);
                        EXPECT_EQ(visitor.Get<bool>(name.c_str()), on) << name;
                    }
                }
            }
        }
    }
}

// The spot alternate-space select keeps its ticked types: what the boxes write reads back equal
// from the visitor's record, and a rebuilt column shows it.
TEST_F(GMOvVisitorPaneColorSpaceBoxesTest, TickedTypesSurviveTheRecord) {
    GODocument model(true);
    const GADoc doc = model.GetPDFDoc();
    GOVSelectSpotAltSpace visitor;
    visitor.PublishValues();
    {
        GMOvVisitorPane pane(&visitor, nullptr);
        const std::unique_ptr<QVBoxLayout> column(pane.AddColorSpaceCheckBoxes(true, GBuffer()));
        const std::vector<GvvCheckBoxWithVariable*> boxes = BoxesOf(column.get());
        ASSERT_EQ(boxes.size(), 10u);
        // Lab and Device RGB switched over from whatever the visitor had.
        boxes[9]->click();
        boxes[2]->click();
    }
    const GTable<int32_t> written = visitor.ColorSpaceTypes();
    GADict recordDict(doc, GAObjectImp::kCreateIndirect);
    const GOTaggedRecord record(recordDict, false, false);
    visitor.WriteSettings(record);
    GOVSelectSpotAltSpace read;
    ASSERT_TRUE(read.ReadSettings(record));
    ASSERT_EQ(read.ColorSpaceTypes().GetCount(), written.GetCount());
    for (int32_t i = 0; i < written.GetCount(); ++i)
        EXPECT_EQ(read.ColorSpaceTypes()[i], written[i]);
    read.PublishValues();
    GMOvVisitorPane again(&read, nullptr);
    const std::unique_ptr<QVBoxLayout> column(again.AddColorSpaceCheckBoxes(true, GBuffer()));
    const std::vector<GvvCheckBoxWithVariable*> shown = BoxesOf(column.get());
    for (int32_t type = 0; type < 10; ++type)
        EXPECT_EQ(shown[type]->isChecked(), GOVColorSpaceTypeSettings::Holds(written, type))
            << kTypeNames[type];
}

} // namespace gmovvisitorpanecolorspaceboxestest
