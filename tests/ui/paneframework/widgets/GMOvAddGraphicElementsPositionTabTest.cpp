/*
 * Tests the position tab of the graphic-element panes: its two anchor combos, the codes they store
 * and the optional check box that enables them. PositionHost builds the tab inside a real pane and
 * tab widget from a visitor's settings. Values stored in the visitor before the host is built show
 * how the tab reads; changes made to the controls afterwards show how it writes.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPositionTab.h"

#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsVisitor.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddgraphicelementspositiontabtest {

using panetest::GraphicElementsVisitor;

class GMOvAddGraphicElementsPositionTabTest : public panetest::PaneModuleTest {};

// The hosting pane with its tab widget and the tab, as the paste pane (with the enable key) or
// the add-object pane (without) builds it.
struct PositionHost {
    PositionHost(GraphicElementsVisitor* visitor, bool withEnable)
        : pane(visitor, nullptr), tabs(new QTabWidget(&pane)) {
        // The tab gets its keys from outside, and its controls carry them as object names, which
        // is how Combo and Enable find them. An empty first key leaves the check box out.
        tab = new GMOvAddGraphicElementsPositionTab(
            visitor, tabs, &pane, withEnable ? GBuffer("MoveObjectsToCorner") : GBuffer(),
            GBuffer("RelativeToObject"), GBuffer("RelativeToPage"));
        tabs->addTab(tab, QStringLiteral("Position"));
    }
    QComboBox* Combo(const char* key) const {
        return tab->findChild<QComboBox*>(QString::fromLatin1(key));
    }
    GvvCheckBoxWithVariable* Enable() const {
        return tab->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("MoveObjectsToCorner"));
    }
    // Collects what the check box switches: the tab's three labels, found by type, and its two
    // combos, five widgets in all. The check box itself is left out because it is the switch.
    std::vector<QWidget*> Dependents() const {
        std::vector<QWidget*> widgets;
        for (QLabel* label : tab->findChildren<QLabel*>())
            widgets.push_back(label);
        widgets.push_back(Combo("RelativeToObject"));
        widgets.push_back(Combo("RelativeToPage"));
        return widgets;
    }
    // Declared before tabs because members are initialized in this order and the tab widget takes
    // the pane as its parent. The pane then deletes the tab widget and the tab with it, so the two
    // raw pointers below own nothing.
    GMOvVisitorPane pane;
    QTabWidget* tabs;
    GMOvAddGraphicElementsPositionTab* tab;
};

TEST_F(GMOvAddGraphicElementsPositionTabTest, AnchorItemsAndStoredCodes) {
    GraphicElementsVisitor visitor;
    visitor.Store("RelativeToObject", int32_t(7));
    visitor.Store("RelativeToPage", int32_t(2));
    PositionHost host(&visitor, false);
    QComboBox* object = host.Combo("RelativeToObject");
    QComboBox* region = host.Combo("RelativeToPage");
    ASSERT_NE(object, nullptr);
    ASSERT_NE(region, nullptr);
    const QStringList anchors = {"center",      "lower left",   "upper left",
                                 "lower right", "upper right",  "center left",
                                 "center top",  "center right", "center bottom"};
    for (QComboBox* combo : {object, region}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, anchors);
    }
    // A stored code is the index of the item: 7 counts from "center" at 0 to "center right", and 2
    // gives "upper left".
    EXPECT_EQ(object->currentText(), QStringLiteral("center right"));
    EXPECT_EQ(region->currentText(), QStringLiteral("upper left"));
    QStringList labels;
    for (const QLabel* label : host.tab->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels,
              QStringList({"Place the graphic elements", "relative to the", "of the region."}));
    EXPECT_EQ(host.Enable(), nullptr) << "an empty enable key builds no check box";
    for (QWidget* widget : host.Dependents())
        EXPECT_TRUE(widget->isEnabled());
    // Selecting the stored items while the tab is built must not count as a choice, so nothing may
    // have been written back.
    EXPECT_EQ(visitor.mWriteCount, 0);
}

TEST_F(GMOvAddGraphicElementsPositionTabTest, ChoicesWriteTheirCodesAndReadBack) {
    GraphicElementsVisitor visitor;
    PositionHost host(&visitor, true);
    host.Combo("RelativeToObject")->setCurrentIndex(2);
    EXPECT_EQ(visitor.Get<int32_t>("RelativeToObject"), 2) << "\"upper left\" writes 2";
    host.Combo("RelativeToPage")->setCurrentIndex(8);
    EXPECT_EQ(visitor.Get<int32_t>("RelativeToPage"), 8);
    ASSERT_NE(host.Enable(), nullptr);
    host.Enable()->setChecked(true);
    EXPECT_TRUE(visitor.Get<bool>("MoveObjectsToCorner"));
    // The choices must also arrive in the members behind the settings, where a checked box counts
    // as 1.
    EXPECT_EQ(visitor.MemberOf("RelativeToObject").number, 2);
    EXPECT_EQ(visitor.MemberOf("MoveObjectsToCorner").number, 1);
    panetest::ExpectGraphicElementsRecordReadsBack(visitor);
}

// The check box enables every label and combo of the tab; unchecked they keep their values.
TEST_F(GMOvAddGraphicElementsPositionTabTest, EnableBoxSwitchesTheAnchorControls) {
    GraphicElementsVisitor visitor;
    visitor.Store("RelativeToObject", int32_t(4));
    PositionHost host(&visitor, true);
    GvvCheckBoxWithVariable* enable = host.Enable();
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable->text(), QStringLiteral("Move graphic elements"));
    EXPECT_FALSE(enable->isChecked());
    const std::vector<QWidget*> dependents = host.Dependents();
    // The count is fixed first so that the loops below cannot pass by running over too few
    // widgets.
    ASSERT_EQ(dependents.size(), 5u);
    for (QWidget* widget : dependents)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    enable->setChecked(true);
    for (QWidget* widget : dependents)
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    enable->setChecked(false);
    for (QWidget* widget : dependents)
        EXPECT_FALSE(widget->isEnabled());
    // Code 4, "upper right", was stored before the box was ever checked and must survive both
    // switches.
    EXPECT_EQ(host.Combo("RelativeToObject")->currentIndex(), 4);
}

} // namespace gmovaddgraphicelementspositiontabtest
