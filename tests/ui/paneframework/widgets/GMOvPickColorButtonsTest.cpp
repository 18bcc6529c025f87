/*
 * Tests the widgets around picking a colour: a row of optional pick and grab buttons, a rendered
 * pane that passes a colour patch to a preview, and the handler that ties such a pane to a colour
 * setting. Button clicks and menu actions are counted as signals. The pane gets its preview from a
 * globally installed factory, so those tests put in their own factory first and take it out at the
 * end. In the handler tests, adding the handler loads the setting into the patch, and handing the
 * patch to the pane again writes it back.
 */
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"

#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/resources/GORGBValue.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPaneNilFactory.h"
#include "ui/GovRenderedPreview.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GalvAcroRenderedPaneHandler.h"
#include "visitors/services/GOColorPatchContents.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpickcolorbuttonstest {

using panetest::PaneTestVisitor;

// The counts of the three signals, in declaration order.
struct PickSignals {
    // Each spy counts from its construction on, so this has to be built before the first click.
    // The signal names are looked up at run time: a misspelt one still compiles but would count
    // nothing.
    explicit PickSignals(GMOvPickColorButtons& buttons)
        : pick(&buttons, SIGNAL(PickButtonClicked())),
          fill(&buttons, SIGNAL(FillActionTriggered())),
          stroke(&buttons, SIGNAL(StrokeActionTriggered())) {}
    // Gives pick, fill, stroke in that order, so {1, 0, 0} means one pick and no grab.
    std::vector<int> Counts() const { return {pick.count(), fill.count(), stroke.count()}; }
    QSignalSpy pick;
    QSignalSpy fill;
    QSignalSpy stroke;
};

class GMOvPickColorButtonsTest : public panetest::PaneModuleTest {};

TEST_F(GMOvPickColorButtonsTest, ButtonsExistAsAskedAndRelayTheirClicks) {
    // Covers the four combinations of the two flags. The names are the object names expected in
    // the layout, from the first position on.
    const struct {
        bool pick;
        bool grab;
        std::vector<const char*> layout;
    } cases[] = {
        {false, false, {}},
        {true, false, {"pickButton"}},
        {false, true, {"grabButton"}},
        {true, true, {"pickButton", "grabButton"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pick ? "pick" : "no pick") + (c.grab ? ", grab" : ", no grab"));
        GMOvPickColorButtons buttons(c.pick, c.grab, nullptr);
        PickSignals signalCounts(buttons);
        // The buttons in order, then a stretch.
        auto* row = qobject_cast<QHBoxLayout*>(buttons.layout());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->contentsMargins(), QMargins(0, 0, 0, 0));
        // The extra item is the stretch. With both buttons the row holds three items, and the
        // stretch sits at index 2.
        ASSERT_EQ(row->count(), int(c.layout.size()) + 1);
        for (size_t i = 0; i < c.layout.size(); ++i) {
            ASSERT_NE(row->itemAt(int(i))->widget(), nullptr);
            EXPECT_EQ(row->itemAt(int(i))->widget()->objectName(), QLatin1String(c.layout[i]));
        }
        EXPECT_NE(row->itemAt(int(c.layout.size()))->spacerItem(), nullptr);
        // Searches the children as well as the layout, so a button that was built but not laid out
        // would be noticed.
        EXPECT_EQ(buttons.findChildren<QToolButton*>().size(), int(c.layout.size()));

        auto* pick = buttons.findChild<QToolButton*>(QStringLiteral("pickButton"));
        auto* grab = buttons.findChild<QToolButton*>(QStringLiteral("grabButton"));
        EXPECT_EQ(pick != nullptr, c.pick);
        EXPECT_EQ(grab != nullptr, c.grab);
        if (pick) {
            EXPECT_EQ(pick->toolTip(), QStringLiteral("Pick Color"));
            QTest::mouseClick(pick, Qt::LeftButton);
            EXPECT_EQ(signalCounts.Counts(), (std::vector<int>{1, 0, 0}));
        }
        if (grab) {
            EXPECT_EQ(grab->toolTip(), QStringLiteral("Grab Color"));
            // In this mode a press on the button opens the menu and does not fire an action of its
            // own, so the actions are triggered directly below.
            EXPECT_EQ(grab->popupMode(), QToolButton::InstantPopup);
            QMenu* menu = grab->menu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->parent(), grab);
            const QList<QAction*> actions = menu->actions();
            ASSERT_EQ(actions.size(), 2);
            EXPECT_EQ(actions[0]->text(), QStringLiteral("Grab Fill"));
            EXPECT_EQ(actions[1]->text(), QStringLiteral("Grab Stroke"));
            EXPECT_EQ(actions[0]->objectName(), QStringLiteral("grabFillAction"));
            EXPECT_TRUE(actions[0]->isEnabled());
            EXPECT_TRUE(actions[1]->isEnabled());
            // Counts add up over the whole case, so the earlier click on the pick button is still
            // in them. With both buttons the results are {1, 0, 1} and then {1, 1, 1}.
            const int picked = c.pick ? 1 : 0;
            // Stroke goes first and is checked alone, so two actions wired to each other's signal
            // would fail here.
            actions[1]->trigger();
            EXPECT_EQ(signalCounts.Counts(), (std::vector<int>{picked, 0, 1}));
            actions[0]->trigger();
            EXPECT_EQ(signalCounts.Counts(), (std::vector<int>{picked, 1, 1}));
        }
        // Enabling what was not built does nothing.
        buttons.SetGrabActionsEnabled(false, false);
        if (!c.pick && !c.grab) {
            EXPECT_EQ(signalCounts.Counts(), (std::vector<int>{0, 0, 0}));
        }
    }
}

// Chooses the action in the grab menu as the user does: the menu opens, the action is clicked.
void ChooseInMenu(QMenu* menu, QAction* action) {
    // popup() returns at once, unlike exec(), which would wait for the menu to close before the
    // click could be sent.
    menu->popup(QPoint(0, 0));
    // A failed ASSERT returns from this helper only, and the calling test carries on. The click
    // needs an exposed window to land on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    // Closes the menu in case it is still open, as it can be after a click on a disabled entry, so
    // that the next popup starts afresh.
    menu->hide();
}

TEST_F(GMOvPickColorButtonsTest, OnlyEnabledGrabActionsTrigger) {
    GMOvPickColorButtons buttons(false, true, nullptr);
    PickSignals signalCounts(buttons);
    auto* fill = buttons.findChild<QAction*>(QStringLiteral("grabFillAction"));
    auto* stroke = buttons.findChild<QAction*>(QStringLiteral("grabStrokeAction"));
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(stroke, nullptr);
    // The counts run on from case to case, since buttons and spies are shared. The third case,
    // with both actions disabled, therefore repeats {0, 1, 1}, and the fourth adds one to each for
    // {0, 2, 2}.
    const struct {
        bool fillEnabled;
        bool strokeEnabled;
        std::vector<int> counts;
    } cases[] = {
        {true, false, {0, 1, 0}},
        {false, true, {0, 1, 1}},
        {false, false, {0, 1, 1}},
        {true, true, {0, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fillEnabled) + std::to_string(c.strokeEnabled));
        buttons.SetGrabActionsEnabled(c.fillEnabled, c.strokeEnabled);
        EXPECT_EQ(fill->isEnabled(), c.fillEnabled);
        EXPECT_EQ(stroke->isEnabled(), c.strokeEnabled);
        QMenu* menu = buttons.findChild<QToolButton*>(QStringLiteral("grabButton"))->menu();
        ChooseInMenu(menu, fill);
        ChooseInMenu(menu, stroke);
        EXPECT_EQ(signalCounts.Counts(), c.counts);
    }
}

// A factory whose previews remember the contents they were given.
class RememberingPreview : public QWidget, public GovRenderedPreview {
public:
    explicit RememberingPreview(QWidget* parent) : QWidget(parent) {}
    // Keeps the pointer without taking ownership, and counts calls so that a test can tell one
    // handover from several.
    void SetRenderingContents(GORenderingContents* contents) override {
        mContents = contents;
        ++mCalls;
    }
    GORenderingContents* GetRenderingContents() const override { return mContents; }
    GORenderingContents* mContents = nullptr;
    int mCalls = 0;
};

class PreviewFactory : public GovRenderedPaneFactory {
public:
    bool IsAvailable() override { return true; }
    // The preview becomes a Qt child of the given parent, which deletes it.
    QWidget* CreatePane(QWidget* parent) override { return new RememberingPreview(parent); }
};

// Installs a factory for one test; then the program's factory, which makes no previews, comes
// back, or none when none was installed before, so that no later test finds one it did not make.
class InstalledFactory {
public:
    // The initialiser runs before SetFactory, so mHadFactory records the state from before this
    // test's factory went in. Asked for after the change, that state would be lost.
    explicit InstalledFactory(GovRenderedPaneFactory* factory)
        : mHadFactory(GovRenderedPaneFactory::GetNilFactory() != nullptr) {
        GovRenderedPaneFactory::SetFactory(factory);
    }
    ~InstalledFactory() {
        // Only the fact that a factory existed was kept, not the object, so a fresh
        // GovRenderedPaneNilFactory takes its place.
        GovRenderedPaneFactory::SetFactory(mHadFactory ? new GovRenderedPaneNilFactory : nullptr);
    }

private:
    bool mHadFactory;
};

// Pairs a colour space with a value of the same kind, and gives the value away through the
// unique_ptr. RGBColor does the same with three components.
GOColorSpec CMYKColor(double c, double m, double y, double k) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                       std::make_unique<GOCMYKValue>(c, m, y, k));
}

GOColorSpec RGBColor(double r, double g, double b) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                       std::make_unique<GORGBValue>(r, g, b));
}

TEST_F(GMOvPickColorButtonsTest, WithoutPreviewsTheRenderedPaneStaysEmptyButPassesThePatchOn) {
    // Declared before the pane, so it is in place when the pane is built and, as locals are
    // destroyed in reverse order, goes only after the pane.
    InstalledFactory factory(new GovRenderedPaneNilFactory);
    GMOvRenderedPane pane(nullptr);
    EXPECT_EQ(pane.layout(), nullptr);
    EXPECT_TRUE(pane.children().isEmpty());
    EXPECT_EQ(pane.GetColorPatchContents(), nullptr);
    QSignalSpy spy(&pane, SIGNAL(ValueChanged()));
    GOColorPatchContents patch(nullptr);
    pane.SetColorPatchContents(&patch);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(pane.GetColorPatchContents(), &patch);
    // Handing over null counts as a change too: the signal count goes from 1 to 2, and the pane
    // forgets the patch.
    pane.SetColorPatchContents(nullptr);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(pane.GetColorPatchContents(), nullptr);
}

TEST_F(GMOvPickColorButtonsTest, APreviewShowsEachPatchHandedToThePane) {
    InstalledFactory factory(new PreviewFactory);
    GMOvRenderedPane pane(nullptr);
    // The cast succeeds only for a preview made by PreviewFactory, which shows that the pane used
    // the installed factory.
    auto* preview = dynamic_cast<RememberingPreview*>(pane.GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->parent(), &pane);
    auto* row = qobject_cast<QHBoxLayout*>(pane.layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count(), 1);
    EXPECT_EQ(row->stretch(0), 1);
    QSignalSpy spy(&pane, SIGNAL(ValueChanged()));
    GOColorPatchContents patch(nullptr);
    pane.SetColorPatchContents(&patch);
    EXPECT_EQ(preview->mContents, &patch);
    // One handover must reach the preview exactly once; a second call for the same patch would go
    // unseen by the pointer check alone.
    EXPECT_EQ(preview->mCalls, 1);
    EXPECT_EQ(spy.count(), 1);
}

class GalvAcroRenderedPaneHandlerTest : public panetest::PaneModuleTest {
protected:
    // Sets up one ordinary colour, one colour without a colour space and one setting that is no
    // colour. "Missing" is left undeclared on purpose of the error test, which asks for it by
    // name.
    void SetUp() override {
        mVisitor.Declare("ColorSpec", CMYKColor(0.1, 0.2, 0.3, 0.4));
        mVisitor.Declare("NoSpace", GOColorSpec());
        mVisitor.Declare("Count", int32_t(3));
    }
    PaneTestVisitor mVisitor;
};

TEST_F(GalvAcroRenderedPaneHandlerTest, ReadsTheColourAndWritesEveryNewPatchBack) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    auto* rendered = new GMOvRenderedPane(&pane);
    GOColorPatchContents patch(nullptr);
    // Adding the handler reads the setting straight away: the patch takes the stored colour and
    // the pane receives the patch, all before the checks below.
    pane.AddHandler(new GalvAcroRenderedPaneHandler(GBuffer("ColorSpec"), rendered, &patch));
    EXPECT_EQ(rendered->GetColorPatchContents(), &patch);
    EXPECT_TRUE(patch.GetColor() == CMYKColor(0.1, 0.2, 0.3, 0.4));
    // The pane signals a change when it is given a patch, but during reading that must not turn
    // into a write or a VisitorChanged.
    EXPECT_EQ(mVisitor.mWriteCount, 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(rendered->objectName(), QStringLiteral("ColorSpec"));

    // A new colour in the patch, handed to the pane again, reaches the visitor.
    patch.SetColor(RGBColor(0.5, 0.25, 1.0));
    // The pointer is the one the pane already holds. It must still count as a new value, because
    // the colour inside the patch has changed, and it must lead to exactly one write.
    rendered->SetColorPatchContents(&patch);
    EXPECT_EQ(mVisitor.mWriteCount, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mVisitor.TypeOf("ColorSpec"), 1005);
    EXPECT_TRUE(mVisitor.Get<GOColorSpec>("ColorSpec") == RGBColor(0.5, 0.25, 1.0));
    // The written record reads back equal into a fresh patch.
    GMOvVisitorPane again(&mVisitor, nullptr);
    auto* second = new GMOvRenderedPane(&again);
    GOColorPatchContents other(nullptr);
    again.AddHandler(new GalvAcroRenderedPaneHandler(GBuffer("ColorSpec"), second, &other));
    EXPECT_TRUE(other.GetColor() == patch.GetColor());
}

TEST_F(GalvAcroRenderedPaneHandlerTest, AColourWithoutSpaceKeepsThePatch) {
    GMOvRenderedPane rendered(nullptr);
    GOColorPatchContents patch(nullptr);
    // Gives the patch a colour of its own first, so that overwriting it with the setting that has
    // no space would show.
    patch.SetColor(CMYKColor(0, 1, 0, 0));
    GalvAcroRenderedPaneHandler handler(GBuffer("NoSpace"), &rendered, &patch);
    QSignalSpy spy(&rendered, SIGNAL(ValueChanged()));
    // Calls the handler directly, without a pane around it, so nothing else can touch the patch or
    // the signal count.
    handler.ReadFromVisitor(&mVisitor);
    EXPECT_TRUE(patch.GetColor() == CMYKColor(0, 1, 0, 0));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(GalvAcroRenderedPaneHandlerTest, ASettingOfAnotherTypeRaises2450) {
    GMOvRenderedPane rendered(nullptr);
    GOColorPatchContents patch(nullptr);
    // "Count" exists but holds an integer, and "Missing" does not exist. Both must end in the same
    // error number.
    for (const char* key : {"Count", "Missing"}) {
        SCOPED_TRACE(key);
        GalvAcroRenderedPaneHandler handler(GBuffer(key), &rendered, &patch);
        try {
            handler.ReadFromVisitor(&mVisitor);
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2450);
        }
    }
}

} // namespace gmovpickcolorbuttonstest
