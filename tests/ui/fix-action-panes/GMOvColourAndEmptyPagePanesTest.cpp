// The panes of the empty-page check, select and removal, the transfer-function application, the
// overprint on all separations and the overprint select, over actions that declare the settings
// the real actions publish.
#include "core/streams/GException.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckEmptyPage.h"
#include "ui/fix-action-panes/GMOvChangeApplyTranferFunc.h"
#include "ui/fix-action-panes/GMOvChangeOptOnAllSeps.h"
#include "ui/fix-action-panes/GMOvChangeRemoveEmptyPage.h"
#include "ui/select-action-panes/GMOvSelectByOverprint.h"
#include "ui/select-action-panes/GMOvSelectEmptyPage.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <functional>
#include <memory>

using panetest::PaneTestVisitor;

namespace gmovcolourandemptypagepanestest {

class GMOvColourAndEmptyPagePanesTest : public panetest::PaneModuleTest {};

template <class W>
W* ColourPaneChild(const QWidget& pane, const char* name) {
    W* widget = pane.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

using EmptyPagePaneMaker = std::function<std::unique_ptr<QWidget>(GOVisitorBase*)>;

template <class P>
EmptyPagePaneMaker Maker() {
    return [](GOVisitorBase* visitor) { return std::make_unique<P>(visitor, nullptr); };
}

void DeclareEmptyPage(PaneTestVisitor& visitor, bool outside, int32_t box, bool invisible) {
    visitor.Declare("IgnoreObjectsOutsidePageBox", outside);
    visitor.Declare("PageBox", GOPage::PageBoxType(box));
    visitor.Declare("IgnoreWhiteAndInvisibleObjects", invisible);
}

TEST_F(GMOvColourAndEmptyPagePanesTest, EmptyPagePanesShowAndWriteTheirThreeSettings) {
    const struct {
        int32_t id;
        EmptyPagePaneMaker make;
        const char* title; // nullptr: no title
    } panes[] = {{1191, Maker<GMOvCheckEmptyPage>(), "Check for empty pages"},
                 {4201, Maker<GMOvSelectEmptyPage>(), nullptr},
                 {1043, Maker<GMOvChangeRemoveEmptyPage>(), nullptr}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.id);
        PaneTestVisitor visitor(p.id);
        DeclareEmptyPage(visitor, false, 4, true);
        const std::unique_ptr<QWidget> pane = p.make(&visitor);
        auto* outside = ColourPaneChild<GvvCheckBoxWithVariable>(*pane, "IgnoreObjectsOutsidePageBox");
        auto* box = ColourPaneChild<QComboBox>(*pane, "PageBox");
        auto* invisible = ColourPaneChild<GvvCheckBoxWithVariable>(*pane, "IgnoreWhiteAndInvisibleObjects");
        ASSERT_TRUE(outside && box && invisible);
        EXPECT_EQ(outside->text(), QStringLiteral("Ignore graphic objects completely outside the"));
        EXPECT_EQ(invisible->text(), QStringLiteral("Ignore paper-white and invisible objects"));
        EXPECT_EQ(ItemsOf(box), (QStringList{"media box", "crop box", "art box", "trim box",
                                             "bleed box"}));
        const QList<QLabel*> labels = pane->findChildren<QLabel*>();
        if (p.title) {
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels.front()->text(), QString::fromLatin1(p.title));
        } else {
            EXPECT_TRUE(labels.isEmpty());
        }
        EXPECT_FALSE(outside->isChecked());
        EXPECT_EQ(box->currentIndex(), 3) << "trim box";
        EXPECT_TRUE(box->isEnabled()) << "the page box stays enabled without the outside box";
        EXPECT_TRUE(invisible->isChecked());
        EXPECT_EQ(visitor.mWriteCount, 0);

        box->setCurrentIndex(4);
        EXPECT_EQ(visitor.Get<GOPage::PageBoxType>("PageBox"), GOPage::PageBoxType(5));
        box->setCurrentIndex(0);
        EXPECT_EQ(visitor.Get<GOPage::PageBoxType>("PageBox"), GOPage::PageBoxType(1));
        outside->click();
        EXPECT_TRUE(visitor.Get<bool>("IgnoreObjectsOutsidePageBox"));
        invisible->click();
        EXPECT_FALSE(visitor.Get<bool>("IgnoreWhiteAndInvisibleObjects"));

        // A stored box outside 1 to 5 shows none; the next choice stores 1 to 5.
        for (int32_t stored : {0, 6}) {
            PaneTestVisitor odd(p.id);
            DeclareEmptyPage(odd, true, stored, false);
            const std::unique_ptr<QWidget> oddPane = p.make(&odd);
            auto* oddBox = ColourPaneChild<QComboBox>(*oddPane, "PageBox");
            EXPECT_EQ(oddBox->currentIndex(), -1) << stored;
            oddBox->setCurrentIndex(1);
            EXPECT_EQ(odd.Get<GOPage::PageBoxType>("PageBox"), GOPage::PageBoxType(2));
        }
        PaneTestVisitor wrong(p.id);
        wrong.Declare("IgnoreObjectsOutsidePageBox", true);
        wrong.Declare("PageBox", int32_t(1));
        wrong.Declare("IgnoreWhiteAndInvisibleObjects", true);
        EXPECT_THROW(p.make(&wrong), GSimpleException);
    }
}

TEST_F(GMOvColourAndEmptyPagePanesTest, TransferFunctionKindsAndSpotBehaviours) {
    const struct {
        int32_t purpose;
        int index;
    } purposes[] = {{1024, 0}, {16384, 1}, {32768, 2}, {50176, 3}, {1024 + 16384, -1}};
    for (const auto& c : purposes) {
        SCOPED_TRACE(c.purpose);
        PaneTestVisitor visitor(3185);
        visitor.Declare("Purpose", c.purpose);
        visitor.Declare("SpotcolorBehaviour", int32_t(2));
        GMOvChangeApplyTranferFunc pane(&visitor, nullptr);
        auto* purpose = ColourPaneChild<QComboBox>(pane, "Purpose");
        auto* spot = ColourPaneChild<QComboBox>(pane, "SpotcolorBehaviour");
        ASSERT_TRUE(purpose && spot);
        EXPECT_EQ(ItemsOf(purpose),
                  (QStringList{"Path", "Text", "Image", "All objects listed above"}));
        EXPECT_EQ(ItemsOf(spot), (QStringList{"Ignore", "Apply on tint value",
                                              "Apply on alternate values"}));
        EXPECT_EQ(purpose->currentIndex(), c.index);
        EXPECT_EQ(spot->currentIndex(), 2);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    PaneTestVisitor visitor(3185);
    visitor.Declare("Purpose", int32_t(1024));
    visitor.Declare("SpotcolorBehaviour", int32_t(0));
    GMOvChangeApplyTranferFunc pane(&visitor, nullptr);
    QStringList labels;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Apply transfer function on object of type", "Spot colors"}));
    const int32_t purposeValues[] = {1024, 16384, 32768, 50176};
    for (int i = 3; i >= 0; --i) {
        ColourPaneChild<QComboBox>(pane, "Purpose")->setCurrentIndex(i);
        EXPECT_EQ(visitor.Get<int32_t>("Purpose"), purposeValues[i]);
    }
    for (int i = 2; i >= 0; --i) {
        ColourPaneChild<QComboBox>(pane, "SpotcolorBehaviour")->setCurrentIndex(i);
        EXPECT_EQ(visitor.Get<int32_t>("SpotcolorBehaviour"), i);
    }
    PaneTestVisitor wrong(3185);
    wrong.Declare("Purpose", true);
    wrong.Declare("SpotcolorBehaviour", int32_t(0));
    EXPECT_THROW(GMOvChangeApplyTranferFunc(&wrong, nullptr), GSimpleException);
}

TEST_F(GMOvColourAndEmptyPagePanesTest, OverprintOnAllSeparationsBindsFillAndStroke) {
    PaneTestVisitor visitor(4321);
    visitor.Declare("ChangeFillColor", true);
    visitor.Declare("ChangeStrokeColor", false);
    GMOvChangeOptOnAllSeps pane(&visitor, nullptr);
    auto* fill = ColourPaneChild<GvvCheckBoxWithVariable>(pane, "ChangeFillColor");
    auto* stroke = ColourPaneChild<GvvCheckBoxWithVariable>(pane, "ChangeStrokeColor");
    ASSERT_TRUE(fill && stroke);
    EXPECT_EQ(pane.findChild<QLabel*>()->text(), QStringLiteral("Apply to"));
    EXPECT_EQ(fill->text(), QStringLiteral("Fill color"));
    EXPECT_EQ(stroke->text(), QStringLiteral("Stroke color"));
    EXPECT_TRUE(fill->isChecked());
    EXPECT_FALSE(stroke->isChecked());
    EXPECT_EQ(visitor.mWriteCount, 0);
    stroke->click();
    EXPECT_TRUE(visitor.Get<bool>("ChangeStrokeColor"));
    fill->click();
    EXPECT_FALSE(visitor.Get<bool>("ChangeFillColor"));
    PaneTestVisitor wrong(4321);
    wrong.Declare("ChangeFillColor", int32_t(1));
    wrong.Declare("ChangeStrokeColor", false);
    EXPECT_THROW(GMOvChangeOptOnAllSeps(&wrong, nullptr), GSimpleException);
}

struct OverprintFlags {
    bool fillCheck, fillState, strokeCheck, strokeState;
};

void DeclareOverprint(PaneTestVisitor& visitor, const OverprintFlags& f) {
    visitor.Declare("FillCheck", f.fillCheck);
    visitor.Declare("FillState", f.fillState);
    visitor.Declare("StrokeCheck", f.strokeCheck);
    visitor.Declare("StrokeState", f.strokeState);
}

TEST_F(GMOvColourAndEmptyPagePanesTest, OverprintSelectShowsItsTogglesAndStoresAllFour) {
    const OverprintFlags shown[] = {
        {false, true, true, false}, {true, true, false, false}, {true, false, true, true}};
    for (const OverprintFlags& f : shown) {
        PaneTestVisitor visitor(2103);
        DeclareOverprint(visitor, f);
        GMOvSelectByOverprint pane(&visitor, nullptr);
        auto* fillButton = ColourPaneChild<QToolButton>(pane, "FillState");
        auto* strokeButton = ColourPaneChild<QToolButton>(pane, "StrokeState");
        ASSERT_TRUE(fillButton && strokeButton);
        EXPECT_EQ(ColourPaneChild<GvvCheckBoxWithVariable>(pane, "FillCheck")->isChecked(), f.fillCheck);
        EXPECT_EQ(ColourPaneChild<GvvCheckBoxWithVariable>(pane, "StrokeCheck")->isChecked(),
                  f.strokeCheck);
        // A button is enabled exactly while its box is checked, whatever its state holds.
        EXPECT_EQ(fillButton->isEnabled(), f.fillCheck);
        EXPECT_EQ(fillButton->isChecked(), f.fillState);
        EXPECT_EQ(strokeButton->isEnabled(), f.strokeCheck);
        EXPECT_EQ(strokeButton->isChecked(), f.strokeState);
        EXPECT_EQ(fillButton->size(), QSize(20, 20));
        EXPECT_FALSE(fillButton->icon().isNull());
        EXPECT_EQ(visitor.mWriteCount, 0) << "building the pane writes nothing";
    }

    PaneTestVisitor visitor(2103);
    DeclareOverprint(visitor, {false, true, false, false});
    GMOvSelectByOverprint pane(&visitor, nullptr);
    EXPECT_EQ(pane.findChild<QLabel*>()->text(), QStringLiteral("Select objects with"));
    ColourPaneChild<GvvCheckBoxWithVariable>(pane, "FillCheck")->click();
    EXPECT_TRUE(ColourPaneChild<QToolButton>(pane, "FillState")->isEnabled());
    EXPECT_EQ(visitor.mWriteCount, 4) << "one change stores all four";
    EXPECT_TRUE(visitor.Get<bool>("FillCheck"));
    EXPECT_TRUE(visitor.Get<bool>("FillState"));
    EXPECT_FALSE(visitor.Get<bool>("StrokeCheck"));
    EXPECT_FALSE(visitor.Get<bool>("StrokeState"));
    const QImage pressed = ColourPaneChild<QToolButton>(pane, "FillState")->icon().pixmap(16).toImage();
    ColourPaneChild<QToolButton>(pane, "FillState")->click();
    EXPECT_FALSE(visitor.Get<bool>("FillState"));
    EXPECT_EQ(visitor.mWriteCount, 8);
    EXPECT_NE(ColourPaneChild<QToolButton>(pane, "FillState")->icon().pixmap(16).toImage(), pressed)
        << "the artwork follows the pressed state";
    ColourPaneChild<GvvCheckBoxWithVariable>(pane, "StrokeCheck")->click();
    ColourPaneChild<QToolButton>(pane, "StrokeState")->click();
    EXPECT_TRUE(visitor.Get<bool>("StrokeCheck"));
    EXPECT_TRUE(visitor.Get<bool>("StrokeState"));

    for (const char* key : {"FillCheck", "FillState", "StrokeCheck", "StrokeState"}) {
        SCOPED_TRACE(key);
        PaneTestVisitor wrong(2103);
        DeclareOverprint(wrong, {true, true, true, true});
        wrong.Declare(key, int32_t(1));
        EXPECT_THROW(GMOvSelectByOverprint(&wrong, nullptr), GSimpleException);
    }
}

} // namespace gmovcolourandemptypagepanestest
