/*
 * Tests the repeat tab of the graphic-element panes, which sets for each axis how graphic elements
 * are repeated and how far apart. RepeatHost builds the tab from a visitor's settings and finds
 * its controls by key or by label text. The repeat combo rules its axis: its five items each stand
 * for a repeat type with a distribute flag, and the chosen item decides which other controls are
 * enabled and whether the distance-kind label follows its combo. The tests go from item texts
 * through stored modes and enabling to written values.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRepeatTab.h"

#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsVisitor.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedLayout>
#include <QTabWidget>
#include <QValidator>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddgraphicelementsrepeattabtest {

using panetest::GraphicElementsVisitor;
using Support = GOVAddGraphicElementsAndRepeatSupport;

class GMOvAddGraphicElementsRepeatTabTest : public panetest::PaneModuleTest {};

struct RepeatHost {
    explicit RepeatHost(GraphicElementsVisitor* visitor)
        : pane(visitor, nullptr), tabs(new QTabWidget(&pane)) {
        // The keys come in horizontal and vertical pairs of one type, so a swapped pair would
        // still compile; the tests give the two axes different values to tell them apart.
        tab = new GMOvAddGraphicElementsRepeatTab(
            visitor, tabs, &pane, GBuffer("HorizontalRepeatType"), GBuffer("VerticalRepeatType"),
            GBuffer("HorizontalFixedNumber"), GBuffer("VerticalFixedNumber"),
            GBuffer("HorizontalDistanceType"), GBuffer("VerticalDistanceType"),
            GBuffer("HorizontalDistanceBetweenType"), GBuffer("VerticalDistanceBetweenType"),
            GBuffer("HorizontalDistance"), GBuffer("VerticalDistance"),
            GBuffer("UseCenterForMarginHorizontal"), GBuffer("UseCenterForMarginVertical"));
        tabs->addTab(tab, QStringLiteral("Repeat"));
    }
    template <typename T>
    T* Find(const QString& name) const {
        return tab->findChild<T*>(name);
    }
    QComboBox* Combo(const char* key) const { return Find<QComboBox>(QString::fromLatin1(key)); }
    // The label whose text it is.
    QLabel* Label(const char* text) const {
        // Gives the first match only. Texts that both axes share, such as "Distance:", need the
        // ordered lists that the enabling test collects.
        for (QLabel* label : tab->findChildren<QLabel*>())
            if (label->text() == QLatin1String(text))
                return label;
        return nullptr;
    }
    // The distance-kind label of the axis: the stack whose pages are the two distance texts.
    QStackedLayout* DistanceKind(int axis) const {
        // The search starts at the tab, so the tab widget's own stack, which lies above it, is not
        // met. The stacks are taken in the order they were added, horizontal as 0 and vertical as
        // 1, and an axis without one gives null.
        QList<QStackedLayout*> stacks = tab->findChildren<QStackedLayout*>();
        return axis < stacks.size() ? stacks[axis] : nullptr;
    }
    GMOvVisitorPane pane;
    QTabWidget* tabs;
    GMOvAddGraphicElementsRepeatTab* tab;
};

TEST_F(GMOvAddGraphicElementsRepeatTabTest, ItemsOfEachAxis) {
    GraphicElementsVisitor visitor;
    RepeatHost host(&visitor);
    for (const char* axis : {"Horizontal", "Vertical"}) {
        SCOPED_TRACE(axis);
        const QString prefix = QString::fromLatin1(axis);
        auto* mode = host.Find<QComboBox>(prefix + QStringLiteral("RepeatType"));
        auto* kind = host.Find<QComboBox>(prefix + QStringLiteral("DistanceType"));
        auto* between = host.Find<QComboBox>(prefix + QStringLiteral("DistanceBetweenType"));
        ASSERT_NE(mode, nullptr);
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(between, nullptr);
        QStringList items;
        for (int i = 0; i < mode->count(); ++i)
            items << mode->itemText(i);
        EXPECT_EQ(items, QStringList({"No repeat", "Repeat fixed number of graphic elements",
                                      "Distribute fixed number of graphic elements",
                                      "Repeat graphic elements in region",
                                      "Distribute graphic elements in region"}));
        EXPECT_EQ(kind->itemText(0), QStringLiteral("Ensure maximum distance"));
        EXPECT_EQ(kind->itemText(1), QStringLiteral("Ensure minimum distance"));
        EXPECT_EQ(between->itemText(0), QStringLiteral("Between edges"));
        EXPECT_EQ(between->itemText(1), QStringLiteral("Between centers"));
    }
    for (const char* text : {"Horizontal:", "Vertical:", "Number of Columns:", "Number of Rows:"})
        EXPECT_NE(host.Label(text), nullptr) << text;
    EXPECT_EQ(host.Find<GvvLineEditWithVariable>(QStringLiteral("HorizontalFixedNumber"))->width(),
              80);
    EXPECT_EQ(visitor.mWriteCount, 0);
}

// Stored pairs select the item of both their type and flag; a pair no item stands for selects
// none.
TEST_F(GMOvAddGraphicElementsRepeatTabTest, StoredRepeatModesSelectTheirItems) {
    // The expected index is -1, a combo with no current item, for a pair that no item has:
    // distributing without repeating, or the type number 3.
    const struct {
        Support::RepeatType type;
        bool distribute;
        int item;
    } cases[] = {
        {Support::kNoRepeat, false, 0},
        {Support::kFixedNumber, false, 1},
        {Support::kFixedNumber, true, 2},
        {Support::kFillRegion, false, 3},
        {Support::kFillRegion, true, 4},
        {Support::kNoRepeat, true, -1},
        {static_cast<Support::RepeatType>(3), false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.distribute);
        GraphicElementsVisitor visitor;
        visitor.Store("VerticalRepeatType", Support::RepeatMode(c.type, c.distribute));
        RepeatHost host(&visitor);
        EXPECT_EQ(host.Combo("VerticalRepeatType")->currentIndex(), c.item);
        EXPECT_EQ(host.Combo("HorizontalRepeatType")->currentIndex(), 0);
    }
}

// Which controls of an axis each repeat item enables, and the distance-kind label's text.
TEST_F(GMOvAddGraphicElementsRepeatTabTest, RepeatItemsEnableTheirControls) {
    // Items 1 and 2 use the fixed number, items 1, 3 and 4 take a distance, and the distributing
    // items 2 and 4 offer the center option. Item 4 enables the distance box without the plain
    // "Distance:" label, because the distance-kind label is enabled in its place. Item 2 leaves
    // every distance control off.
    const struct {
        int item;
        bool number, measure, distanceLabel, distribute, center;
    } cases[] = {
        {0, false, false, false, false, false}, {1, true, true, true, false, false},
        {2, true, false, false, false, true},   {3, false, true, true, false, false},
        {4, false, true, false, true, true},
    };
    for (const char* axis : {"Horizontal", "Vertical"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << axis << " item " << c.item);
            // A fresh visitor and host serve each pair of axis and item, ten in all, so what one
            // item enabled cannot carry over to the next.
            GraphicElementsVisitor visitor;
            RepeatHost host(&visitor);
            const QString prefix = QString::fromLatin1(axis);
            const bool horizontal = prefix == QLatin1String("Horizontal");
            host.Find<QComboBox>(prefix + QStringLiteral("RepeatType"))->setCurrentIndex(c.item);
            // The number label is found by its text; both axes' other labels are the same
            // texts, so the axis's own are taken in order.
            EXPECT_EQ(
                host.Label(horizontal ? "Number of Columns:" : "Number of Rows:")->isEnabled(),
                c.number);
            EXPECT_EQ(host.Find<QWidget>(prefix + QStringLiteral("FixedNumber"))->isEnabled(),
                      c.number);
            EXPECT_EQ(
                host.Find<QWidget>(prefix + QStringLiteral("DistanceBetweenType"))->isEnabled(),
                c.measure);
            EXPECT_EQ(host.Find<QWidget>(prefix + QStringLiteral("Distance"))->isEnabled(),
                      c.measure);
            EXPECT_EQ(host.Find<QWidget>(prefix + QStringLiteral("DistanceType"))->isEnabled(),
                      c.distribute);
            QStackedLayout* kind = host.DistanceKind(horizontal ? 0 : 1);
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(kind->parentWidget()->isEnabled(), c.distribute);
            const QString centerKey = QStringLiteral("UseCenterForMargin") + prefix;
            EXPECT_EQ(host.Find<QWidget>(centerKey)->isEnabled(), c.center);
            // The plain "Distance:" labels, horizontal first.
            QList<QLabel*> plain;
            QList<QLabel*> distribute;
            for (QLabel* label : host.tab->findChildren<QLabel*>()) {
                if (label->text() == QLatin1String("Distance:"))
                    plain << label;
                if (label->text() == QLatin1String("Distribute:"))
                    distribute << label;
            }
            // The counts must hold before the lists are indexed; two of each, one per axis, is
            // what lets the position stand for the axis.
            ASSERT_EQ(plain.size(), 2);
            ASSERT_EQ(distribute.size(), 2);
            EXPECT_EQ(plain[horizontal ? 0 : 1]->isEnabled(), c.distanceLabel);
            EXPECT_EQ(distribute[horizontal ? 0 : 1]->isEnabled(), c.distribute);
            // The other axis stays at "No repeat": everything below its repeat row is off.
            EXPECT_FALSE(plain[horizontal ? 1 : 0]->isEnabled());
        }
    }
}

TEST_F(GMOvAddGraphicElementsRepeatTabTest, DistanceKindLabelFollowsDistributingItems) {
    GraphicElementsVisitor visitor;
    // This pair is item 4, a distributing item, so the label takes its text from the stored
    // distance type as soon as the tab is built.
    visitor.Store("HorizontalRepeatType", Support::RepeatMode(Support::kFillRegion, true));
    visitor.Store("HorizontalDistanceType", Support::kMinimumDistance);
    RepeatHost host(&visitor);
    QStackedLayout* kind = host.DistanceKind(0);
    ASSERT_NE(kind, nullptr);
    // Reads the current page on each call, so the same lambda shows the label after every change.
    // The cast relies on the pages being labels.
    auto text = [kind] { return static_cast<QLabel*>(kind->currentWidget())->text(); };
    EXPECT_EQ(text(), QStringLiteral("Minimum distance:"));
    EXPECT_EQ(host.Combo("HorizontalDistanceType")->currentIndex(), 1);
    host.Combo("HorizontalDistanceType")->setCurrentIndex(0);
    EXPECT_EQ(text(), QStringLiteral("Maximum distance:"));
    EXPECT_EQ(visitor.Get<Support::DistanceType>("HorizontalDistanceType"),
              Support::kMaximumDistance)
        << "\"Ensure maximum distance\" writes 1";
    // A repeating item leaves the label as it is.
    host.Combo("HorizontalRepeatType")->setCurrentIndex(1);
    // The combo is disabled by now, but setCurrentIndex still works from code. The choice moves to
    // the minimum while the label keeps the text it had under the last distributing item.
    host.Combo("HorizontalDistanceType")->setCurrentIndex(1);
    EXPECT_EQ(text(), QStringLiteral("Maximum distance:"));
    // Item 2 distributes too, so the label catches up with the choice made meanwhile, even though
    // this item leaves the label disabled.
    host.Combo("HorizontalRepeatType")->setCurrentIndex(2);
    EXPECT_EQ(text(), QStringLiteral("Minimum distance:"));
}

TEST_F(GMOvAddGraphicElementsRepeatTabTest, NumberEditTakesWholeNumbersFromOne) {
    GraphicElementsVisitor visitor;
    RepeatHost host(&visitor);
    auto* number = host.Find<GvvLineEditWithVariable>(QStringLiteral("VerticalFixedNumber"));
    ASSERT_NE(number, nullptr);
    ASSERT_NE(number->validator(), nullptr);
    // Intermediate text may stand in the edit while the user types but does not count as a
    // finished entry; Invalid text is refused at once. Whole numbers below 1, such as 0 and -3,
    // are of the first kind, and text that is no whole number is of the second.
    const struct {
        const char* text;
        QValidator::State state;
    } cases[] = {{"1", QValidator::Acceptable},   {"250", QValidator::Acceptable},
                 {"0", QValidator::Intermediate}, {"-3", QValidator::Intermediate},
                 {"2.5", QValidator::Invalid},    {"x", QValidator::Invalid}};
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        EXPECT_EQ(number->validator()->validate(text, position), c.state) << c.text;
    }
}

TEST_F(GMOvAddGraphicElementsRepeatTabTest, ChoicesWriteTheirValuesAndReadBack) {
    GraphicElementsVisitor visitor;
    RepeatHost host(&visitor);
    // The axes get different items, 4 and 2, so a value written to the other axis's key would
    // show.
    host.Combo("HorizontalRepeatType")->setCurrentIndex(4);
    host.Combo("VerticalRepeatType")->setCurrentIndex(2);
    // Item 2 has this combo disabled, yet its setting must still be written when the index changes
    // from code.
    host.Combo("VerticalDistanceBetweenType")->setCurrentIndex(1);
    host.Combo("HorizontalDistanceType")->setCurrentIndex(1);
    host.Find<GvvUnitSpinBoxWithVariable>(QStringLiteral("HorizontalDistance"))->setValue(6.5);
    host.Find<GvvCheckBoxWithVariable>(QStringLiteral("UseCenterForMarginVertical"))
        ->setChecked(true);
    auto* number = host.Find<GvvLineEditWithVariable>(QStringLiteral("VerticalFixedNumber"));
    // No Return key or change of focus follows: setting the text alone must store it, converted to
    // the integer 4.
    number->setText(QStringLiteral("4"));

    // TypeOf gives -1 for a key with no value. The types are checked on their own because Get
    // returns a default T when it cannot read the held value as a T.
    EXPECT_EQ(visitor.TypeOf("HorizontalRepeatType"), 1040);
    EXPECT_EQ(visitor.TypeOf("HorizontalDistanceType"), 1038);
    EXPECT_EQ(visitor.TypeOf("VerticalDistanceBetweenType"), 1039);
    EXPECT_EQ(visitor.Get<Support::RepeatMode>("HorizontalRepeatType"),
              Support::RepeatMode(Support::kFillRegion, true));
    EXPECT_EQ(visitor.Get<Support::RepeatMode>("VerticalRepeatType"),
              Support::RepeatMode(Support::kFixedNumber, true));
    EXPECT_EQ(visitor.Get<Support::DistanceBetweenType>("VerticalDistanceBetweenType"),
              Support::kBetweenCenters);
    EXPECT_EQ(visitor.Get<Support::DistanceType>("HorizontalDistanceType"),
              Support::kMinimumDistance);
    EXPECT_EQ(visitor.Get<double>("HorizontalDistance"), 6.5);
    EXPECT_TRUE(visitor.Get<bool>("UseCenterForMarginVertical"));
    EXPECT_EQ(visitor.Get<int32_t>("VerticalFixedNumber"), 4);
    // The pair must reach the member as well, with the fill-region type as the number 2 and
    // distribute as the flag.
    EXPECT_EQ(visitor.MemberOf("HorizontalRepeatType").number, 2);
    EXPECT_TRUE(visitor.MemberOf("HorizontalRepeatType").flag);
    panetest::ExpectGraphicElementsRecordReadsBack(visitor);
}

} // namespace gmovaddgraphicelementsrepeattabtest
