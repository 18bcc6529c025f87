/*
 * Checks the widget that fetches an area or a page box from the host, in both its forms: a plain
 * grab button and a button with a menu of page boxes. ScopedAreaHooks brings the area provider
 * mArea and the page-box provider mPageBox; it has to exist before the widget, which attaches to
 * them while it is built. A test fills in the providers' data, then either calls GetArea or
 * GetPageBox with a mode, or calls Tell and looks at which actions are enabled. The mode decides
 * which provider answers and how the rectangle is converted.
 */
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"

#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovselectareawidgettest {

using panetest::ScopedAreaHooks;

class GMOvSelectAreaWidgetTest : public panetest::PaneModuleTest {};

// Compares with a small tolerance because some of the rectangles have gone through an inverted
// matrix.
void ExpectRect(const GRectBase<double>& rect, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(rect.mX0, x0, 1e-9);
    EXPECT_NEAR(rect.mY0, y0, 1e-9);
    EXPECT_NEAR(rect.mX1, x1, 1e-9);
    EXPECT_NEAR(rect.mY1, y1, 1e-9);
}

QAction* FindAction(const QWidget& widget, const char* name) {
    return widget.findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(GMOvSelectAreaWidgetTest, ButtonMenuAndActionsOfBothVariants) {
    ScopedAreaHooks hooks;
    {
        GMOvSelectAreaWidget plain(false, nullptr);
        auto* button = plain.findChild<QToolButton*>(QStringLiteral("GrabButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Grab position"));
        EXPECT_EQ(button->menu(), nullptr);
        ASSERT_NE(button->defaultAction(), nullptr);
        EXPECT_EQ(button->defaultAction()->text(), QStringLiteral("Grab Offsets"));
        // Has to be checked before the variant with the menu is built, since that one does ask the
        // page-box provider and would raise the count.
        EXPECT_EQ(hooks.mPageBox.mCalls, 0) << "the plain variant asks no page-box provider";
    }
    GMOvSelectAreaWidget withMenu(true, nullptr);
    auto* button = withMenu.findChild<QToolButton*>(QStringLiteral("GrabButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Grab position"));
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction*> top = button->menu()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), QStringLiteral("Grab Offsets"));
    ASSERT_NE(top[1]->menu(), nullptr);
    EXPECT_EQ(top[1]->text(), QStringLiteral("Grab Area from Page Box"));
    QStringList boxes;
    for (const QAction* action : top[1]->menu()->actions())
        boxes << action->text();
    EXPECT_EQ(boxes, QStringList({"Media Box", "Crop Box", "Trim Box", "Bleed Box", "Art Box"}));

    QSignalSpy area(&withMenu, &GMOvSelectAreaWidget::areaChanged);
    std::vector<GOPage::PageBoxType> signalled;
    QObject::connect(&withMenu, &GMOvSelectAreaWidget::pageBoxChanged,
                     [&signalled](GOPage::PageBoxType type) { signalled.push_back(type); });
    // The states are set by hand here and below, so that the signals are tested apart from what
    // the providers happen to offer.
    top[0]->setEnabled(true);
    top[0]->trigger();
    EXPECT_EQ(area.count(), 1);
    const QList<QAction*> boxActions = top[1]->menu()->actions();
    const GOPage::PageBoxType types[] = {GOPage::kMediaBox, GOPage::kCropBox, GOPage::kTrimBox,
                                         GOPage::kBleedBox, GOPage::kArtBox};
    for (int i = 0; i < 5; ++i) {
        boxActions[i]->setEnabled(true);
        boxActions[i]->trigger();
        // An ASSERT, because the next line indexes the vector and must not run if the signal did
        // not come. The exact size also catches an action that signals twice.
        ASSERT_EQ(signalled.size(), size_t(i + 1));
        EXPECT_EQ(signalled[i], types[i]) << i;
    }
}

// The grab action follows the host's selection, the box actions the boxes the page has; both
// are computed anew when a provider notifies.
TEST_F(GMOvSelectAreaWidgetTest, EnabledStatesFollowTheProviders) {
    ScopedAreaHooks hooks;
    // The bleed box is left out on purpose: its action has to start disabled while that of the
    // trim box, which is present, starts enabled.
    hooks.mPageBox.mBoxes = {{GOPage::kMediaBox, {0, 0, 612, 792}},
                             {GOPage::kCropBox, {0, 0, 612, 792}},
                             {GOPage::kTrimBox, {10, 10, 602, 782}},
                             {GOPage::kArtBox, {20, 20, 592, 772}}};
    GMOvSelectAreaWidget widget(true, nullptr);
    QAction* grab = FindAction(widget, "GrabAreaAction");
    // The number in the object name is not the place in the menu: Trim Box comes third there but
    // is PageBoxAction4, and Bleed Box comes fourth but is PageBoxAction5.
    QAction* bleed = FindAction(widget, "PageBoxAction5");
    QAction* trim = FindAction(widget, "PageBoxAction4");
    ASSERT_NE(grab, nullptr);
    ASSERT_NE(bleed, nullptr);
    ASSERT_NE(trim, nullptr);
    EXPECT_FALSE(grab->isEnabled());
    EXPECT_FALSE(bleed->isEnabled());
    EXPECT_TRUE(trim->isEnabled());
    EXPECT_TRUE(hooks.mPageBox.mLastFlag);
    EXPECT_TRUE(hooks.mPageBox.mLastTransform);

    hooks.mPageBox.mBoxes[GOPage::kBleedBox] = {-9, -9, 621, 801};
    hooks.mPageBox.Tell();
    EXPECT_TRUE(bleed->isEnabled());
    hooks.mArea.mHasArea = true;
    hooks.mArea.mArea = {1, 2, 3, 4};
    hooks.mArea.Tell();
    EXPECT_TRUE(grab->isEnabled());
    hooks.mArea.mHasArea = false;
    hooks.mPageBox.mBoxes.erase(GOPage::kBleedBox);
    // Only the area provider notifies, although a page box was removed too. Both actions must end
    // up disabled, so a notification from either provider has to refresh the grab action and the
    // box actions together.
    hooks.mArea.Tell();
    EXPECT_FALSE(grab->isEnabled());
    EXPECT_FALSE(bleed->isEnabled());

    // Another subject's notification changes nothing.
    panetest::TestAreaProvider stranger;
    // An area is available again, so the grab action would become enabled if the widget recomputed
    // its states. That it stays disabled shows that the widget compares the subject with its own
    // providers.
    hooks.mArea.mHasArea = true;
    widget.Changed(&stranger);
    EXPECT_FALSE(grab->isEnabled());
}

TEST_F(GMOvSelectAreaWidgetTest, AreaInEachMode) {
    // `hasArea` says whether the host has a selection. Modes 0, 1 and 3 answer false without one,
    // while mode 2 answers true either way with the rectangle that the provider has already
    // transformed.
    const struct {
        const char* name;
        bool hasArea;
        // Mode 1 applies the inverse of this matrix. When it counts as singular, the area comes
        // back unchanged and the offsets are ignored as well: with 7, 7 in the last such case the
        // result is still {110, 120, 210, 220}.
        GMatrix matrix;
        // Mode 3 measures from the lower corner of the media box, here 10, 20, and then undoes the
        // matrix: 110 - 10 = 100, and with a scale of 2 this becomes 50. Numbers outside 0 to 3
        // give false.
        int32_t mode;
        bool expected;
        // In mode 1 with scale 2 and offsets 10, 20, the left edge is (110 - 10) / 2 = 50 and the
        // lower one (120 - 20) / 2 = 50. The quarter turn takes x, y back to y, -x, so the corners
        // become 120, -110 and 220, -210; the result has the y values swapped so that the smaller
        // comes first.
        GRectBase<double> result;
    } cases[] = {
        {"as given", true, GMatrix(2, 0, 0, 2, 5, 5), 0, true, {110, 120, 210, 220}},
        {"without page matrix, scaled",
         true,
         GMatrix(2, 0, 0, 2, 10, 20),
         1,
         true,
         {50, 50, 100, 100}},
        {"without page matrix, quarter turn",
         true,
         GMatrix(0, 1, -1, 0, 0, 0),
         1,
         true,
         {120, -210, 220, -110}},
        // Determinant 1e-40, and a diagonal entry below 1e-30: both count as the identity.
        {"without page matrix, singular",
         true,
         GMatrix(1e-20, 1e-20, 0, 1e-20, 0, 0),
         1,
         true,
         {110, 120, 210, 220}},
        {"without page matrix, singular diagonal",
         true,
         GMatrix(1e-31, 0, 0, 1, 7, 7),
         1,
         true,
         {110, 120, 210, 220}},
        {"with page transform", true, GMatrix(), 2, true, {1, 2, 3, 4}},
        {"with page transform, nothing selected", false, GMatrix(), 2, true, {1, 2, 3, 4}},
        {"from the media box", true, GMatrix(), 3, true, {100, 100, 200, 200}},
        {"from the media box, scaled",
         true,
         GMatrix(2, 0, 0, 2, 0, 0),
         3,
         true,
         {50, 50, 100, 100}},
        {"as given, nothing selected", false, GMatrix(), 0, false, {}},
        {"without page matrix, nothing selected", false, GMatrix(), 1, false, {}},
        {"from the media box, nothing selected", false, GMatrix(), 3, false, {}},
        {"unknown mode", true, GMatrix(), 4, false, {}},
        {"negative mode", true, GMatrix(), -1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New hooks for each case, so no box, matrix or selection carries over. They are declared
        // before the widget and so outlive it, which it needs in order to detach.
        ScopedAreaHooks hooks;
        hooks.mArea.mHasArea = c.hasArea;
        hooks.mArea.mArea = {110, 120, 210, 220};
        hooks.mArea.mTransformedArea = {1, 2, 3, 4};
        hooks.mArea.mMatrix = c.matrix;
        hooks.mArea.mBoxes[GOPage::kMediaBox] = {10, 20, 622, 812};
        GMOvSelectAreaWidget widget(false, nullptr);
        GRectBase<double> area;
        ASSERT_EQ(widget.GetArea(area, c.mode), c.expected);
        if (c.expected)
            ExpectRect(area, c.result.mX0, c.result.mY0, c.result.mX1, c.result.mY1);
    }
}

TEST_F(GMOvSelectAreaWidgetTest, PageBoxInEachMode) {
    // The two providers hold different trim boxes, with left edges 1 and 2, so `left` in the table
    // shows which of them answered.
    ScopedAreaHooks hooks;
    hooks.mArea.mBoxes[GOPage::kTrimBox] = {1, 1, 9, 9};
    hooks.mPageBox.mBoxes[GOPage::kTrimBox] = {2, 2, 8, 8};
    GMOvSelectAreaWidget withMenu(true, nullptr);
    GMOvSelectAreaWidget plain(false, nullptr);
    const struct {
        const char* name;
        GMOvSelectAreaWidget* widget;
        GOPage::PageBoxType type;
        int32_t mode;
        bool expected;
        double left;
        bool transform;
    } cases[] = {
        {"mode 0 asks the area provider", &withMenu, GOPage::kTrimBox, 0, true, 1, false},
        {"mode 0 without that box", &withMenu, GOPage::kBleedBox, 0, false, 0, false},
        {"mode 2 with the page transform", &withMenu, GOPage::kTrimBox, 2, true, 2, true},
        {"mode 3 without the page transform", &withMenu, GOPage::kTrimBox, 3, true, 2, false},
        {"mode 2 without a page-box provider", &plain, GOPage::kTrimBox, 2, false, 0, false},
        {"mode 3 without a page-box provider", &plain, GOPage::kTrimBox, 3, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GRectBase<double> box;
        ASSERT_EQ(c.widget->GetPageBox(c.type, box, c.mode), c.expected);
        if (c.expected) {
            EXPECT_EQ(box.mX0, c.left);
            // Mode 0 goes to the area provider, so what the page-box provider recorded last would
            // belong to an earlier call and says nothing about this one.
            if (c.mode != 0) {
                EXPECT_TRUE(hooks.mPageBox.mLastFlag);
                EXPECT_EQ(hooks.mPageBox.mLastTransform, c.transform);
            }
        }
    }
    // Mode 1 and unknown modes answer false without asking anyone.
    const int32_t areaCalls = hooks.mArea.mBoxCalls;
    const int32_t boxCalls = hooks.mPageBox.mCalls;
    // Mode 1 is valid for GetArea but not for GetPageBox, so it is refused here just like the
    // unknown mode 5.
    for (int32_t mode : {1, 5}) {
        GRectBase<double> box;
        EXPECT_FALSE(withMenu.GetPageBox(GOPage::kTrimBox, box, mode)) << mode;
    }
    EXPECT_EQ(hooks.mArea.mBoxCalls, areaCalls);
    EXPECT_EQ(hooks.mPageBox.mCalls, boxCalls);
}

// A provider's failure reaches the caller; the widget does not swallow it.
TEST_F(GMOvSelectAreaWidgetTest, ProviderExceptionsPassToTheCaller) {
    ScopedAreaHooks hooks;
    GMOvSelectAreaWidget widget(false, nullptr);
    // Switched on after the widget is built, so the exception can come from nothing but the
    // GetArea calls below.
    hooks.mArea.mThrow = true;
    GRectBase<double> area;
    EXPECT_THROW(widget.GetArea(area, 0), GException);
    EXPECT_THROW(widget.GetArea(area, 3), GException);
}

// Destroyed, the widget leaves the providers without observers; an owned provider goes with it.
TEST_F(GMOvSelectAreaWidgetTest, DetachesFromTheProvidersAndDeletesAnOwnedOne) {
    ScopedAreaHooks hooks;
    {
        GMOvSelectAreaWidget widget(true, nullptr);
        // One observer on each provider: the widget attaches once, and the counts of 0 below show
        // that its destructor undoes exactly that.
        EXPECT_EQ(hooks.mArea.GetObservers().GetCount(), 1);
        EXPECT_EQ(hooks.mPageBox.GetObservers().GetCount(), 1);
    }
    EXPECT_EQ(hooks.mArea.GetObservers().GetCount(), 0);
    EXPECT_EQ(hooks.mPageBox.GetObservers().GetCount(), 0);

    // Unlike the provider in ScopedAreaHooks, this one is made anew for each call and handed over
    // in a GAutoPtr, so the receiver has to delete it.
    struct OwningHook : GAreaSelectionHook {
        GAutoPtr<GAreaSelectionProvider> CreateProvider() override {
            return GAutoPtr<GAreaSelectionProvider>(new panetest::TestAreaProvider());
        }
    } owning;
    InstallAreaSelectionHook(&owning);
    {
        // AddressSanitizer reports the provider if the widget leaks it.
        GMOvSelectAreaWidget widget(false, nullptr);
        GRectBase<double> area;
        EXPECT_FALSE(widget.GetArea(area, 0));
    }
    // `owning` is declared after `hooks` and so is destroyed first. The earlier hook has to be put
    // back while `owning` still exists, or the installed pointer would refer to a dead object.
    InstallAreaSelectionHook(&hooks.mAreaHook);
}

} // namespace gmovselectareawidgettest
