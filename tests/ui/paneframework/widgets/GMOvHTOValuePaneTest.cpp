/*
 * Checks a pane that edits a point and its coordinate system, bound by a handler to three settings
 * of a test visitor. Data is followed both ways: stored settings appear in the spin boxes and the
 * popup, and a change in a widget goes back to the visitor as a write. HTOPane assembles visitor
 * pane, value pane and handler, and the tests then reach the widgets by object name. Settings are
 * stored before the handler is added, because adding it is what loads them. The last tests cover
 * the handler's keys, variable bindings and settings of the wrong type.
 */
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "tests/ui/paneframework/ChoiceWidgetsVisitor.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvHTOValuePaneHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

using panetest::ChoiceWidgetsVisitor;

namespace {

class GMOvHTOValuePaneTest : public panetest::PaneModuleTest {};

// Expects a visitor that outlives it: the tests declare the visitor first, so it is destroyed
// last. The value pane is a child of the visitor pane and is deleted with it, so this struct
// deletes nothing itself.
struct HTOPane {
    explicit HTOPane(ChoiceWidgetsVisitor* visitor) : pane(visitor, nullptr) {
        values = new GMOvHTOValuePane(&pane);
        handler = new GalvHTOValuePaneHandler(GBuffer("HTOX"), GBuffer("HTOY"),
                                              GBuffer("CoordinateSystem"), values);
        pane.AddHandler(handler);
    }
    // The two spin boxes carry the setting keys as object names, so the same string finds both the
    // widget and the setting. The result is null when no such box exists.
    GvvUnitSpinBoxWithVariable* Box(const char* name) const {
        return values->findChild<GvvUnitSpinBoxWithVariable*>(QString::fromLatin1(name));
    }
    QComboBox* Popup() const {
        return values->findChild<QComboBox*>(QStringLiteral("CoordinateSystem"));
    }
    GMOvVisitorPane pane;
    GMOvHTOValuePane* values;
    GalvHTOValuePaneHandler* handler;
};

TEST_F(GMOvHTOValuePaneTest, ShowsThePointAndTheCoordinateSystem) {
    ChoiceWidgetsVisitor visitor;
    visitor.Store("HTOX", 36.0);
    visitor.Store("HTOY", 72.0);
    visitor.Store("CoordinateSystem", int32_t(1));
    HTOPane hto(&visitor);
    ASSERT_NE(hto.Box("HTOX"), nullptr);
    ASSERT_NE(hto.Box("HTOY"), nullptr);
    ASSERT_NE(hto.Popup(), nullptr);
    EXPECT_EQ(hto.Box("HTOX")->value(), 36.0);
    EXPECT_EQ(hto.Box("HTOY")->value(), 72.0);
    EXPECT_EQ(hto.Box("HTOX")->width(), 80);
    ASSERT_EQ(hto.Popup()->count(), 2);
    EXPECT_EQ(hto.Popup()->itemText(0), QStringLiteral("HTO on page"));
    EXPECT_EQ(hto.Popup()->itemText(1), QStringLiteral("HTO in form"));
    EXPECT_EQ(hto.Popup()->itemData(1).toInt(), 1);
    EXPECT_EQ(hto.Popup()->currentIndex(), 1);
    QStringList labels;
    // The search is recursive, so a further QLabel anywhere inside the pane would change this list
    // and fail the comparison.
    for (const QLabel* label : hto.values->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({"X:", "Y:"}));
    // Loading must not echo back: showing the stored values counts no write.
    EXPECT_EQ(visitor.mWriteCount, 0);
}

TEST_F(GMOvHTOValuePaneTest, AnyChangeWritesAllThreeSettings) {
    // Each row makes one change from the start values 1.0 and 20.0 and names the full state
    // expected afterwards. The lambdas capture nothing, which lets them convert to the plain
    // function pointer. No coordinate system is stored, so the first two rows expect 0 for it.
    const struct {
        const char* name;
        void (*change)(HTOPane&);
        double x;
        double y;
        int32_t system;
    } cases[] = {
        {"X", [](HTOPane& p) { p.Box("HTOX")->setValue(10.0); }, 10.0, 20.0, 0},
        {"Y", [](HTOPane& p) { p.Box("HTOY")->setValue(5.5); }, 1.0, 5.5, 0},
        {"in form", [](HTOPane& p) { p.Popup()->setCurrentIndex(1); }, 1.0, 20.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceWidgetsVisitor visitor;
        visitor.Store("HTOX", 1.0);
        visitor.Store("HTOY", 20.0);
        HTOPane hto(&visitor);
        // The spy is attached once the pane is loaded, so it counts just the signals of the change
        // under test.
        QSignalSpy changed(hto.values, SIGNAL(ValueChanged()));
        c.change(hto);
        EXPECT_EQ(changed.count(), 1);
        // The handler writes the group as a whole. In the "X" row the box goes from 1.0 to 10.0,
        // and the visitor receives 10.0, 20.0 and 0 in three writes, though the pane announces a
        // single change.
        EXPECT_EQ(visitor.mWriteCount, 3);
        EXPECT_EQ(visitor.mX, c.x);
        EXPECT_EQ(visitor.mY, c.y);
        EXPECT_EQ(visitor.mCoordinateSystem, c.system);
        // The lengths are stored as doubles, type 14, and the coordinate system as an int32_t,
        // type 12. Writing another type would make the settings unreadable to the handler.
        EXPECT_EQ(visitor.TypeOf("HTOX"), 14);
        EXPECT_EQ(visitor.TypeOf("CoordinateSystem"), 12);
        panetest::ExpectRecordReadsBack(visitor);
    }
}

TEST_F(GMOvHTOValuePaneTest, AnUnknownCoordinateSystemIsWrittenBackAsItWas) {
    ChoiceWidgetsVisitor visitor;
    visitor.Store("CoordinateSystem", int32_t(7));
    HTOPane hto(&visitor);
    // No popup item stands for 7, so nothing is selected.
    EXPECT_EQ(hto.Popup()->currentIndex(), -1);
    // Changing X writes the coordinate system too, although the popup has no selection. The stored
    // 7 must come through that write instead of becoming -1 or 0.
    hto.Box("HTOX")->setValue(3.0);
    EXPECT_EQ(visitor.mCoordinateSystem, 7);
    EXPECT_EQ(visitor.mX, 3.0);
}

TEST_F(GMOvHTOValuePaneTest, KeysBelongToThePartsNotToThePane) {
    ChoiceWidgetsVisitor visitor;
    HTOPane hto(&visitor);
    // A widget can be handled without having a key: the pane covers three settings, so no single
    // key fits it. For the lengths the inner line edit carries the key, while the spin box around
    // it is not handled at all.
    const struct {
        const char* name;
        const QObject* widget;
        bool handled;
        const char* key;
    } cases[] = {
        {"pane", hto.values, true, nullptr},
        {"X line edit", hto.Box("HTOX")->lineEdit(), true, "HTOX"},
        {"Y line edit", hto.Box("HTOY")->lineEdit(), true, "HTOY"},
        {"popup", hto.Popup(), true, "CoordinateSystem"},
        {"X box itself", hto.Box("HTOX"), false, nullptr},
        {"nothing", nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hto.handler->HandlesWidget(c.widget), c.handled);
        // Filled beforehand to show that the call replaces the old content even when it returns
        // false.
        GBuffer key("stale");
        EXPECT_EQ(hto.handler->GetKeyForWidget(c.widget, key), c.key != nullptr);
        EXPECT_TRUE(key == GBuffer(c.key ? c.key : ""));
    }
}

TEST_F(GMOvHTOValuePaneTest, VariablesBindTheLengthsByTheirKeys) {
    ChoiceWidgetsVisitor visitor;
    HTOPane hto(&visitor);
    hto.pane.SetEnabled(true);
    hto.Box("HTOY")->GetLineEditWithVariable()->SetVariable(QStringLiteral("Offset"));
    const GString* bound = visitor.GetVariableBindings().Find(GName("HTOY"));
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(*bound == GString("Offset"));
    // The binding belongs to one length; its neighbour stays unbound.
    EXPECT_EQ(visitor.GetVariableBindings().Find(GName("HTOX")), nullptr);
}

TEST_F(GMOvHTOValuePaneTest, SettingsOfAnotherTypeRaiseTheGeneralException) {
    const struct { const char* key; } cases[] = {{"CoordinateSystem"}, {"HTOX"}, {"HTOY"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ChoiceWidgetsVisitor visitor;
        // In the "CoordinateSystem" row this X is valid and could be loaded before the bad setting
        // is met. The final check on x shows that it does not reach the pane.
        visitor.Store("HTOX", 9.0);
        if (std::string(c.key) == "CoordinateSystem")
            visitor.Declare(c.key, 1.0);
        else
            visitor.Declare(c.key, int32_t(1));
        // Built by hand instead of through HTOPane: an exception leaving that constructor would
        // destroy the pane, and its values could not be examined afterwards.
        GMOvVisitorPane pane(&visitor, nullptr);
        auto* values = new GMOvHTOValuePane(&pane);
        try {
            pane.AddHandler(new GalvHTOValuePaneHandler(GBuffer("HTOX"), GBuffer("HTOY"),
                                                        GBuffer("CoordinateSystem"), values));
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2450);
        }
        // Starting at -1 tells a value really delivered by GetValues from a variable it left
        // alone.
        double x = -1;
        double y = -1;
        values->GetValues(x, y);
        EXPECT_EQ(x, 0.0) << "the pane is left as it was";
    }
}

} // namespace
