#include "ui/paneframework/GMOvVisitorPane.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

using panetest::PaneTestVisitor;

namespace {

GName MOvVisitorPaneNameOf(const char* key) {
    GName name;
    name.Assign(GBuffer(key));
    return name;
}

// Binds any object and touches no setting: for what the pane does with the widget itself.
class MOvVisitorPaneBareHandler : public GalvPaneHandler {
public:
    MOvVisitorPaneBareHandler(const char* key, QObject* widget)
        : GalvPaneHandler(GBuffer(key), widget) {}
    void Connect(GMOvVisitorPane*) override {}
    void ReadFromVisitor(GOVisitorBase*) override {}
    void WriteToVisitor(GOVisitorBase*) override {}
};

class GMOvVisitorPaneTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override {
        mVisitor.Declare("Depth", int32_t(4));
        mVisitor.Declare("Label", GString("abc"));
        mVisitor.Declare("Enabled", true);
    }

    PaneTestVisitor mVisitor;
};

TEST_F(GMOvVisitorPaneTest, VariablesStartOnExactlyWhenTheVisitorHasBindings) {
    {
        GMOvVisitorPane pane(&mVisitor, nullptr);
        EXPECT_FALSE(pane.IsEnabled());
    }
    const GString variable("PageCount");
    mVisitor.GetVariableBindings().Rebind(MOvVisitorPaneNameOf("Depth"), &variable);
    {
        GMOvVisitorPane pane(&mVisitor, nullptr);
        EXPECT_TRUE(pane.IsEnabled());
    }
    GMOvVisitorPane placeholder(nullptr, nullptr);
    EXPECT_FALSE(placeholder.IsEnabled());
    EXPECT_EQ(placeholder.GetVisitor(), nullptr);
    EXPECT_EQ(placeholder.GetVisitorPane(), &placeholder);
}

TEST_F(GMOvVisitorPaneTest, BoundWidgetsWithoutANameAreNamedAfterTheirKey) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* first = new GvvLineEditWithVariable(&pane);
    auto* second = new GvvLineEditWithVariable(&pane);
    auto* third = new GvvLineEditWithVariable(&pane);
    auto* named = new GvvCheckBoxWithVariable(QStringLiteral("on"), &pane);
    named->setObjectName(QStringLiteral("enabledBox"));
    auto* group = new QButtonGroup(&pane);
    auto* left = new QRadioButton(&pane);
    auto* right = new QRadioButton(&pane);
    right->setObjectName(QStringLiteral("rightButton"));
    group->addButton(left, 3);
    group->addButton(right, 7);
    auto* other = new QRadioButton(&pane);
    group->addButton(other, 9);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), first));
    // A second handler of the same widget changes nothing.
    pane.AddHandler(new MOvVisitorPaneBareHandler("Depth", first));
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), second));
    pane.AddHandler(new MOvVisitorPaneBareHandler("Depth", third));
    pane.AddHandler(new GalvCheckBoxHandler(GBuffer("Enabled"), named));
    pane.AddHandler(new MOvVisitorPaneBareHandler("Side", group));
    const struct {
        QObject* widget;
        const char* name;
    } cases[] = {
        {first, "Depth"}, {second, "Depth#2"},    {third, "Depth#3"}, {named, "enabledBox"},
        {left, "Side#3"}, {right, "rightButton"}, {other, "Side#9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->objectName(), QLatin1String(c.name)) << c.name;
    EXPECT_TRUE(group->objectName().isEmpty());
}

TEST_F(GMOvVisitorPaneTest, BuildingPublishesOnceAndWritesNothing) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    auto* depth = new GvvLineEditWithVariable(&pane);
    auto* enabled = new GvvCheckBoxWithVariable(QStringLiteral("on"), &pane);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), depth));
    pane.AddHandler(new GalvCheckBoxHandler(GBuffer("Enabled"), enabled));

    EXPECT_EQ(depth->text(), QStringLiteral("4"));
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_EQ(mVisitor.mPublishCount, 1);
    EXPECT_EQ(mVisitor.mWriteCount, 0);
    EXPECT_EQ(mVisitor.mLoadCount, 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GMOvVisitorPaneTest, EditMakesEveryHandlerOfTheWidgetWriteThenOneReload) {
    mVisitor.Declare("Also", true);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* box = new GvvCheckBoxWithVariable(QStringLiteral("both"), &pane);
    pane.AddHandler(new GalvCheckBoxHandler(GBuffer("Enabled"), box));
    pane.AddHandler(new GalvCheckBoxHandler(GBuffer("Also"), box));
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    ASSERT_EQ(mVisitor.mWriteCount, 0);

    box->setChecked(false);

    EXPECT_FALSE(mVisitor.Get<bool>("Enabled"));
    EXPECT_FALSE(mVisitor.Get<bool>("Also"));
    EXPECT_EQ(mVisitor.mWriteCount, 2);
    EXPECT_EQ(mVisitor.mLoadCount, 1);
    EXPECT_EQ(changed.count(), 1);

    GBuffer key("stale");
    ASSERT_TRUE(pane.KeyForSender(box, key));
    EXPECT_TRUE(key == GBuffer("Enabled")) << "the first handler added names the key";
}

TEST_F(GMOvVisitorPaneTest, TypedTextReachesEveryTypeBoundToTheField) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* field = new GvvLineEditWithVariable(&pane);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), field));
    field->setText(QStringLiteral("12"));
    EXPECT_EQ(mVisitor.Get<int32_t>("Depth"), 12);
    EXPECT_EQ(mVisitor.mLoadCount, 1);
}

TEST_F(GMOvVisitorPaneTest, SignalOfAWidgetNoHandlerServesChangesNothing) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), new GvvLineEditWithVariable(&pane)));
    auto* stranger = new GvvLineEditWithVariable(&pane);
    QObject::connect(stranger, SIGNAL(textChanged(const QString&)), &pane,
                     SLOT(VisitorNeedsUpdate()));
    QObject::connect(stranger, SIGNAL(VariableChanged(const QString&)), &pane,
                     SLOT(VariableNeedsUpdate(const QString&)));
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));

    stranger->setText(QStringLiteral("99"));
    emit stranger->VariableChanged(QStringLiteral("Var"));

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mVisitor.mLoadCount, 0);
    EXPECT_TRUE(mVisitor.GetVariableBindings().IsEmpty());
    GBuffer key("stale");
    EXPECT_FALSE(pane.KeyForSender(stranger, key));
    EXPECT_TRUE(key.IsEmpty());
}

TEST_F(GMOvVisitorPaneTest, PaneWithoutHandlersIgnoresChanges) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* field = new QLineEdit(&pane);
    QObject::connect(field, SIGNAL(textChanged(const QString&)), &pane, SLOT(VisitorNeedsUpdate()));
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    field->setText(QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mVisitor.mLoadCount, 0);
}

TEST_F(GMOvVisitorPaneTest, VariableChangeBindsTheKeyWithoutReload) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* field = new GvvLineEditWithVariable(&pane);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), field));
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    const GOVariableBindings& bindings = mVisitor.GetVariableBindings();

    emit field->VariableChanged(QString());
    EXPECT_EQ(changed.count(), 1) << "an empty name on an unbound key still announces";
    EXPECT_TRUE(bindings.IsEmpty());

    emit field->VariableChanged(QStringLiteral("First"));
    emit field->VariableChanged(QStringLiteral("Second"));
    ASSERT_EQ(bindings.Count(), 1);
    ASSERT_NE(bindings.Find(MOvVisitorPaneNameOf("Depth")), nullptr);
    EXPECT_TRUE(*bindings.Find(MOvVisitorPaneNameOf("Depth")) == GString("Second"));

    emit field->VariableChanged(QString());
    EXPECT_TRUE(bindings.IsEmpty());
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(mVisitor.mLoadCount, 0);
    EXPECT_EQ(mVisitor.mWriteCount, 0);
}

TEST_F(GMOvVisitorPaneTest, BoundVariableIsShownWithoutASecondBinding) {
    const GString variable("Pages");
    mVisitor.GetVariableBindings().Rebind(MOvVisitorPaneNameOf("Depth"), &variable);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    auto* field = new GvvLineEditWithVariable(&pane);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Depth"), field));

    EXPECT_EQ(field->GetVariableId(), QStringLiteral("Pages"));
    EXPECT_EQ(field->GetEnabler(), &pane);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mVisitor.GetVariableBindings().Count(), 1);
}

TEST_F(GMOvVisitorPaneTest, CommitAlwaysReloadsAndAnnounces) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    pane.CommitVisitorSettings();
    pane.CommitVisitorSettings();
    EXPECT_EQ(mVisitor.mLoadCount, 2);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(GMOvVisitorPaneTest, MetaCastAnswersTheEnablerPart) {
    GMOvVisitorPane pane(&mVisitor, nullptr);
    void* enabler = pane.qt_metacast("GvvVariablesEnabler");
    EXPECT_EQ(enabler, static_cast<void*>(static_cast<GvvVariablesEnabler*>(&pane)));
    EXPECT_NE(pane.qt_metacast("GMOvActionPane"), nullptr);
}

} // namespace
