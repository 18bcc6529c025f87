// The panes of the graphics-state actions, and of the line-style fixes beside them, as the
// action-list editor shows them: each action added from the library gets its own pane inside the
// decorations; one setting changed through its widget is saved with the list and found again
// when it is reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/fix-action-panes/GMOvChangeDash.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvgraphicsstatepanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

class GmvGraphicsStatePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {};

std::function<void(GMOvVisitorPane*)> PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

// The third of the pane's picture buttons.
void ClickThirdButton(GMOvVisitorPane* pane) {
    const QList<QToolButton*> buttons = pane->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 3);
    buttons[2]->click();
}

template <typename T>
std::function<void(const GOVisitorBase&)> Expect(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value);
    };
}

std::function<void(const GOVisitorBase&)> ExpectRequests(int32_t fill, int32_t stroke) {
    return [fill, stroke](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<int32_t>(saved, "FillRequest"), fill);
        EXPECT_EQ(StoredSetting<int32_t>(saved, "StrokeRequest"), stroke);
    };
}

TEST_F(GmvGraphicsStatePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
        // The library lists one action of a name: the text fixes of the overprint family are
        // found under the general fix's row, and come into the list with a stored file.
        bool inLibrary = true;
    };
    const Case cases[] = {
        // Both flags start on: the fill toggle turns fill overprint off.
        {1003, "GMOvChangeOverprint", Click("FillRequestOn"), ExpectRequests(0, 2)},
        {1016, "GMOvChangeOverprint", Click("StrokeRequest"), ExpectRequests(2, 999), false},
        {1017, "GMOvChangeOverprint", Click("StrokeRequestOn"), ExpectRequests(2, 0), false},
        {1013, "GMOvChangePointSize", PickItem("Mode", 1), Expect<int32_t>("Mode", 2)},
        {1014, "GMOvChangeCharSpacing", Type("NewCharSpacing", "-2.5"),
         Expect<double>("NewCharSpacing", -2.5)},
        {1015, "GMOvChangeWordSpacing", Type("WordSpacing", "-0.25"),
         Expect<double>("WordSpacing", -0.25)},
        {1059, "GMOvChangeSmoothness", Type("Smoothness", "0.0125"),
         Expect<double>("Smoothness", 0.0125)},
        {1058, "GMOvChangeStrokeAdjustment", Click("StrokeAdjustment#1"),
         Expect<GTriState>("StrokeAdjustment", kTriStateNo)},
        {1018, "GMOvChangeRenderingIntent", PickItem("NewRenderingIntent", 3),
         Expect<GBuffer>("NewRenderingIntent", GBuffer("Saturation"))},
        {1154, "GMOvCheckRenderingIntent", PickItem("Operator", 2),
         Expect<int32_t>("Operator", 6970)},
        {3135, "GMOvCheckOverprint", Click("FillCheck"), Expect<bool>("FillCheck", false)},
        {3136, "GMOvCheckOverprint", Click("StrokeCheck"), Expect<bool>("StrokeCheck", false)},
        {4401, "GMOvCheckOverprintMode", Click("OPMState#1"), Expect<int32_t>("OPMState", 1)},
        {3241, "GMOvSelectOPM", PickItem("SelectIfNotEqual", 1),
         Expect<bool>("SelectIfNotEqual", true)},
        {4955, "GMOvCheckBlackPointCompensation", Click("AnyBlackPointCompensation#1"),
         Expect<bool>("AnyBlackPointCompensation", false)},
        {3149, "GMOvSelectByRenderingIntent", PickItem("WantedIntent", 2),
         Expect<GBuffer>("WantedIntent", GBuffer("Perceptual"))},
        {4390, "GMOvSelectBlendModes", Click("BlendMultiply"),
         Expect<bool>("BlendMultiply", false)},
        // The line-style fixes.
        {1008, "GMOvChangeLineCap", ClickThirdButton, Expect<int32_t>("LineCap", 2)},
        {1009, "GMOvChangeLineJoin", ClickThirdButton, Expect<int32_t>("LineJoin", 2)},
        {1011, "GMOvChangeMiterLimit", Type("MiterLimit", "4.5"),
         Expect<double>("MiterLimit", 4.5)},
        {1012, "GMOvChangeDash",
         [](GMOvVisitorPane* pane) {
             auto* dash = qobject_cast<GMOvChangeDash*>(pane);
             ASSERT_NE(dash, nullptr);
             dash->GetSimpleDashButton()->click();
         },
         [](const GOVisitorBase& saved) {
             const GTable<double> array = StoredSetting<GTable<double>>(saved, "DashArray");
             ASSERT_EQ(array.GetCount(), 2);
             EXPECT_EQ(array[0], 5.0);
             EXPECT_EQ(array[1], 5.0);
         }},
        {1057, "GMOvChangeFlatness", Type("Flatness", "2.5"), Expect<double>("Flatness", 2.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            c.inLibrary ? AddConfigureAndReopen(c.id, c.paneClass, c.change)
                        : ChooseConfigureAndReopen(c.id, 1003, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

} // namespace gmvgraphicsstatepanesendtoendtest
