// The overprint fix's pane over its real visitors: per flag a box (change it or not) and a toggle
// (on or off), 999 for a flag left alone, 2 on, 0 off; every change rewrites both requests.
#include "ui/fix-action-panes/GMOvChangeOverprint.h"

#include "core/memory/GConcreteValueImp.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QImage>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeoverprinttest {

class GMOvChangeOverprintTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        mVisitor = Create<GOVisitorBase>(1003);
        ASSERT_NE(mVisitor, nullptr);
    }
    void Store(int32_t fill, int32_t stroke) {
        mVisitor->SetSetting(GBuffer("FillRequest"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(fill)));
        mVisitor->SetSetting(GBuffer("StrokeRequest"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(stroke)));
        // Taken in, as reading a stored list makes it.
        mVisitor->LoadSettings();
    }
    std::vector<int32_t> Requests() const {
        return {SettingOf<int32_t>(*mVisitor, "FillRequest"),
                SettingOf<int32_t>(*mVisitor, "StrokeRequest")};
    }

    std::unique_ptr<GOVisitorBase> mVisitor;
};

struct Controls {
    GvvCheckBoxWithVariable* fill;
    QToolButton* fillToggle;
    GvvCheckBoxWithVariable* stroke;
    QToolButton* strokeToggle;
};

Controls ControlsOf(const GMOvChangeOverprint& pane) {
    return {pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("FillRequest")),
            pane.findChild<QToolButton*>(QStringLiteral("FillRequestOn")),
            pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("StrokeRequest")),
            pane.findChild<QToolButton*>(QStringLiteral("StrokeRequestOn"))};
}

// 0 the fill box, 1 its toggle, 2 the stroke box, 3 its toggle.
QAbstractButton* ButtonOf(const Controls& controls, int which) {
    const std::vector<QAbstractButton*> buttons = {controls.fill, controls.fillToggle,
                                                   controls.stroke, controls.strokeToggle};
    return buttons[size_t(which)];
}

// The toggle's picture: the artwork of its state.
bool ShowsArtwork(const QToolButton* button, const char* name) {
    const QImage shown = button->icon().pixmap(16, 16).toImage();
    const QImage artwork = GetArtworkIcon(QString::fromLatin1(name)).pixmap(16, 16).toImage();
    return !artwork.isNull() && shown == artwork;
}

// Stored requests as the controls show them: box checked, toggle checked, toggle enabled. A
// value other than 0, 2 and 999 leaves the controls as they start: unchecked, the toggle disabled
// with its box.
TEST_F(GMOvChangeOverprintTest, RequestsShowAsBoxAndToggle) {
    const struct {
        int32_t stored;
        bool checked;
        bool on;
    } cases[] = {{0, true, false},
                 {2, true, true},
                 {999, false, false},
                 {1, false, false},
                 {5, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored, c.stored);
        GMOvChangeOverprint pane(mVisitor.get(), nullptr);
        const Controls controls = ControlsOf(pane);
        ASSERT_TRUE(controls.fill && controls.fillToggle && controls.stroke &&
                    controls.strokeToggle);
        EXPECT_EQ(controls.fill->text(), QStringLiteral("Fill overprint"));
        EXPECT_EQ(controls.stroke->text(), QStringLiteral("Stroke overprint"));
        for (QToolButton* toggle : {controls.fillToggle, controls.strokeToggle}) {
            EXPECT_TRUE(toggle->text().isEmpty());
            EXPECT_TRUE(toggle->isCheckable());
            EXPECT_EQ(toggle->isChecked(), c.on);
            EXPECT_EQ(toggle->isEnabled(), c.checked);
            EXPECT_TRUE(
                ShowsArtwork(toggle, c.on ? "GMOv_overprint_On.png" : "GMOv_overprint.png"));
        }
        EXPECT_EQ(controls.fill->isChecked(), c.checked);
        EXPECT_EQ(controls.stroke->isChecked(), c.checked);
        EXPECT_EQ(Requests(), (std::vector<int32_t>{c.stored, c.stored}))
            << "showing wrote nothing";
    }
}

// From a fill left alone: the box enables the toggle and stores 0 at once; the toggle stores 2
// and back 0; unchecking stores 999 and keeps the toggle's state, which checking restores. Every
// step rewrites both requests: a stroke request of 1 is stored as 999 from the first change on.
TEST_F(GMOvChangeOverprintTest, EnableAndRestoreSequenceRewritesBothRequests) {
    Store(999, 1);
    GMOvChangeOverprint pane(mVisitor.get(), nullptr);
    const Controls controls = ControlsOf(pane);
    ASSERT_TRUE(controls.fill && controls.fillToggle && controls.stroke && controls.strokeToggle);
    EXPECT_FALSE(controls.stroke->isChecked());
    EXPECT_FALSE(controls.strokeToggle->isEnabled());
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    const struct {
        const char* step;
        int control;
        std::vector<int32_t> stored;
        bool toggleEnabled;
        bool toggleOn;
        const char* artwork;
    } steps[] = {
        {"check fill", 0, {0, 999}, true, false, "GMOv_overprint.png"},
        {"fill on", 1, {2, 999}, true, true, "GMOv_overprint_On.png"},
        {"fill off", 1, {0, 999}, true, false, "GMOv_overprint.png"},
        {"fill on again", 1, {2, 999}, true, true, "GMOv_overprint_On.png"},
        {"uncheck fill", 0, {999, 999}, false, true, "GMOv_overprint_On.png"},
        {"check fill again", 0, {2, 999}, true, true, "GMOv_overprint_On.png"},
        {"check stroke", 2, {2, 0}, true, true, "GMOv_overprint_On.png"},
    };
    int count = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // Both requests are written anew: clear them, so that an unwritten one shows.
        Store(-1, -1);
        ButtonOf(controls, s.control)->click();
        EXPECT_EQ(Requests(), s.stored);
        EXPECT_EQ(changed.count(), ++count);
        EXPECT_EQ(controls.fillToggle->isEnabled(), s.toggleEnabled);
        EXPECT_EQ(controls.fillToggle->isChecked(), s.toggleOn);
        EXPECT_TRUE(ShowsArtwork(controls.fillToggle, s.artwork));
    }
    EXPECT_TRUE(controls.strokeToggle->isEnabled());
    EXPECT_FALSE(controls.strokeToggle->isChecked());
}

// The three ids share the pane; each stores its requests into a record that reads back.
TEST_F(GMOvChangeOverprintTest, EachIdStoresItsRequestsIntoItsRecord) {
    for (int32_t id : {1003, 1016, 1017}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer("FillRequest"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(999)));
        visitor->SetSetting(GBuffer("StrokeRequest"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
        visitor->LoadSettings();
        {
            GMOvChangeOverprint pane(visitor.get(), nullptr);
            const Controls controls = ControlsOf(pane);
            ASSERT_TRUE(controls.fill && controls.fillToggle && controls.strokeToggle);
            controls.fill->click();
            controls.fillToggle->click();
            controls.strokeToggle->click();
        }
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "FillRequest"), 2);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "StrokeRequest"), 0);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetID(), id);
        EXPECT_EQ(SettingOf<int32_t>(*read, "FillRequest"), 2);
        EXPECT_EQ(SettingOf<int32_t>(*read, "StrokeRequest"), 0);
    }
}

} // namespace gmovchangeoverprinttest
