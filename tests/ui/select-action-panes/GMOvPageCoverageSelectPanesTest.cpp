// The panes of the page selects by gray surface (4838) and by the coverage of the non-black
// inks (4837) over the real actions: defaults, every bound widget driven once, the rebuilt panes
// and the stored records; the two comparisons the gray-surface pane offers against the codes it
// cannot show, the page boxes outside 1 to 5 and the number ranges.
#include "ui/select-action-panes/GMOvSelectPageByGraySurface.h"
#include "ui/select-action-panes/GMOvSelectPageByNonBlackInkCoverage.h"

#include "core/text/GComparatorBase.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/ink/GOVSelectPageByGraySurface.h"
#include "visitors/ink/GOVSelectPageByNonBlackInkCoverage.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QValidator>

#include <memory>

namespace gmovpagecoverageselectpanestest {

using boundwidgets::Build;
using panetest::PaneTestVisitor;
using panetest::SettingOf;

class GMOvPageCoverageSelectPanesTest : public panetest::LandedPaneTest {};

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The texts of the labels in the order the layouts show them.
void CollectLabels(const QLayout* layout, QStringList& texts) {
    // The condition also ends the recursion: an item without a nested layout passes null, and the
    // loop is then skipped.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Items that hold a layout or a spacer have no widget. The cast of a null pointer gives
        // null, so they add no text here.
        if (const auto* label = qobject_cast<const QLabel*>(item->widget()))
            texts << label->text();
        // A nested layout is read at its place in the parent, so the texts come out in reading
        // order. Labels inside the layout of a child widget are not reached.
        CollectLabels(item->layout(), texts);
    }
}

QStringList Labels(const QWidget* pane) {
    QStringList texts;
    CollectLabels(pane->layout(), texts);
    return texts;
}

// validate takes text and position by reference and may change them, so both are local copies.
// Input that the validator rates as intermediate, meaning it could still be completed, counts as
// not acceptable too.
bool Acceptable(const GvvLineEditWithVariable* field, const char* typed) {
    QString text = QString::fromLatin1(typed);
    int position = text.size();
    return field->validator()->validate(text, position) == QValidator::Acceptable;
}

// The names stand in the order of the page box values 1 to 5, so the row is the value minus one:
// the trim box has value 4 and row 3.
const QStringList kBoxes = {"media box", "crop box", "art box", "trim box", "bleed box"};

// Takes plain numbers and casts them, so that a test can store codes that no row of the popups
// stands for. The surface and the tolerance stay the same in all cases.
void DeclareGraySurface(PaneTestVisitor& visitor, int32_t compare, int32_t box) {
    visitor.Declare("CompareOperator", GComparatorBase::Operator(compare));
    visitor.Declare("ReferenceSurface", 10.0);
    visitor.Declare("GrayTolerance", 3.0);
    visitor.Declare("PageBoxType", GOPage::PageBoxType(box));
}

TEST_F(GMOvPageCoverageSelectPanesTest, GraySurfaceShowsTheDefaultsAndStoresEachWidget) {
    const auto visitor = Create<GOVSelectPageByGraySurface>(GOVSelectPageByGraySurface::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // The pane exists only in this block. The second pane further down can therefore take its
        // values from the visitor alone.
        const auto built = Build(visitor.get());
        ASSERT_NE(built, nullptr);
        ASSERT_STREQ(built->metaObject()->className(), "GMOvSelectPageByGraySurface");
        // The static cast relies on the class name asserted just before.
        auto* pane = static_cast<GMOvSelectPageByGraySurface*>(built.get());
        auto* comparison = pane->findChild<QComboBox*>(QStringLiteral("CompareOperator"));
        auto* surface =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("ReferenceSurface"));
        auto* tolerance =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("GrayTolerance"));
        auto* box = pane->findChild<QComboBox*>(QStringLiteral("PageBoxType"));
        // Compares the widget found by its object name with the one from the accessor, so both
        // ways of access must lead to the same object.
        ASSERT_EQ(comparison, pane->GetComparison());
        ASSERT_EQ(surface, pane->GetSurfaceField());
        ASSERT_EQ(tolerance, pane->GetToleranceField());
        ASSERT_EQ(box, pane->GetPageBox());
        EXPECT_EQ(Labels(pane),
                  (QStringList{"Select page if non-gray surface is", "% of total page area",
                               "Ignore color that deviates less than", "% from gray",
                               "Page area is defined by"}));
        EXPECT_EQ(Items(comparison), (QStringList{"less than", "more than"}));
        EXPECT_EQ(Items(box), kBoxes);
        EXPECT_EQ(comparison->currentIndex(), 0);
        EXPECT_DOUBLE_EQ(surface->text().toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(tolerance->text().toDouble(), 3.0);
        // Row 3 is the trim box, value 4.
        EXPECT_EQ(box->currentIndex(), 3);
        EXPECT_EQ(surface->width(), 80);
        EXPECT_EQ(tolerance->width(), 80);

        // The spy starts after the defaults were checked and counts the four edits below, each of
        // which must report exactly one change.
        QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
        comparison->setCurrentIndex(1);
        EXPECT_EQ(SettingOf<GComparatorBase::Operator>(*visitor, "CompareOperator"),
                  GComparatorBase::Operator(6));
        // The field shows percent while the visitor keeps a fraction: 12.5 is stored as 0.125, and
        // the tolerance of 1.25 as 0.0125. Setting the text is enough for the write; no end of
        // editing is needed.
        surface->setText(QStringLiteral("12.5"));
        EXPECT_DOUBLE_EQ(visitor->GetReferenceSurface(), 0.125);
        tolerance->setText(QStringLiteral("1.25"));
        EXPECT_DOUBLE_EQ(visitor->GetGrayTolerance(), 0.0125);
        box->setCurrentIndex(0);
        EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, "PageBoxType"), GOPage::kMediaBox);
        EXPECT_EQ(changed.count(), 4);
    }
    const auto rebuilt = Build(visitor.get());
    auto* pane = qobject_cast<GMOvSelectPageByGraySurface*>(rebuilt.get());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetComparison()->currentIndex(), 1);
    // The way back multiplies again, so the stored 0.125 must appear as 12.5 in the new pane.
    EXPECT_DOUBLE_EQ(pane->GetSurfaceField()->text().toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(pane->GetToleranceField()->text().toDouble(), 1.25);
    EXPECT_EQ(pane->GetPageBox()->currentIndex(), 0);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetCompareOperator(), 6);
    // The small tolerance leaves room for rounding on the way through the stored record.
    EXPECT_NEAR(stored->GetReferenceSurface(), 0.125, 1e-12);
    EXPECT_NEAR(stored->GetGrayTolerance(), 0.0125, 1e-12);
    EXPECT_EQ(stored->GetPageBoxType(), 1);
}

// Only "less than" (1) and "more than" (6) can be shown; the other codes and page boxes outside
// 1 to 5 leave their popups without a current item, and building writes nothing.
TEST_F(GMOvPageCoverageSelectPanesTest, GraySurfaceShowsOnlyLessAndMoreThan) {
    // Comparison and page box are matched separately: code 4 with box 4 leaves the first popup
    // empty but selects row 3 in the second. Box values 0 and 6 are the nearest ones outside the
    // range.
    const struct {
        int32_t compare;
        int32_t box;
        int compareItem;
        int boxItem;
    } cases[] = {{1, 1, 0, 0},   {6, 5, 1, 4},  {2, 0, -1, -1},
                 {3, 6, -1, -1}, {4, 4, -1, 3}, {5, 2, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compare << " " << c.box);
        // The stand-alone test visitor counts its writes. The count of 0 proves that a value
        // without a row is left as it is and not replaced by a default.
        PaneTestVisitor visitor(GOVSelectPageByGraySurface::kVisitorID);
        DeclareGraySurface(visitor, c.compare, c.box);
        GMOvSelectPageByGraySurface pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetComparison()->currentIndex(), c.compareItem);
        EXPECT_EQ(pane.GetPageBox()->currentIndex(), c.boxItem);
        EXPECT_EQ(visitor.mWriteCount, 0);
    }
    PaneTestVisitor visitor(GOVSelectPageByGraySurface::kVisitorID);
    DeclareGraySurface(visitor, 1, 4);
    GMOvSelectPageByGraySurface pane(&visitor, nullptr);
    // Both fields take 0 to 100 with at most two decimals. "99.999" lies in the range but has a
    // third decimal, while "100.01" has two but exceeds the limit.
    for (const GvvLineEditWithVariable* field :
         {pane.GetSurfaceField(), pane.GetToleranceField()}) {
        EXPECT_TRUE(Acceptable(field, "0"));
        EXPECT_TRUE(Acceptable(field, "100"));
        EXPECT_TRUE(Acceptable(field, "99.99"));
        EXPECT_FALSE(Acceptable(field, "99.999"));
        EXPECT_FALSE(Acceptable(field, "100.01"));
        EXPECT_FALSE(Acceptable(field, "-1"));
    }
}

TEST_F(GMOvPageCoverageSelectPanesTest, NonBlackCoverageShowsTheDefaultsAndStoresEachWidget) {
    const auto visitor =
        Create<GOVSelectPageByNonBlackInkCoverage>(GOVSelectPageByNonBlackInkCoverage::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto built = Build(visitor.get());
        ASSERT_NE(built, nullptr);
        ASSERT_STREQ(built->metaObject()->className(), "GMOvSelectPageByNonBlackInkCoverage");
        auto* pane = static_cast<GMOvSelectPageByNonBlackInkCoverage*>(built.get());
        auto* coverage =
            pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("ReferenceCoverage"));
        auto* area = pane->findChild<GvvUnitSpinBoxWithVariable*>(QStringLiteral("WindowSide"));
        auto* box = pane->findChild<QComboBox*>(QStringLiteral("PageBoxType"));
        ASSERT_EQ(coverage, pane->GetCoverageField());
        ASSERT_EQ(area, pane->GetAreaField());
        ASSERT_EQ(box, pane->GetPageBox());
        EXPECT_EQ(Labels(pane),
                  (QStringList{"Select page if ink coverage of each non-Black separation is "
                               "less than",
                               "%", "Ignore non-gray areas smaller than", "Only check inside"}));
        EXPECT_EQ(Items(box), kBoxes);
        // The coverage is a whole number, so its text can be compared directly, unlike the decimal
        // fields of the gray-surface pane.
        EXPECT_EQ(coverage->text(), QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(area->value(), 0.0);
        EXPECT_EQ(area->minimum(), 0.0);
        EXPECT_EQ(box->currentIndex(), 3);
        EXPECT_EQ(coverage->width(), 80);
        EXPECT_EQ(area->width(), 80);
        EXPECT_TRUE(Acceptable(coverage, "100"));
        EXPECT_FALSE(Acceptable(coverage, "101"));
        // Rejected because of the decimal, although 2.5 lies between 0 and 100.
        EXPECT_FALSE(Acceptable(coverage, "2.5"));
        EXPECT_FALSE(Acceptable(coverage, "-1"));

        QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
        coverage->setText(QStringLiteral("20"));
        // The coverage is stored as the percent number itself: 20 stays 20 and is not divided by
        // 100 as the gray surface is.
        EXPECT_EQ(visitor->GetReferenceCoverage(), 20);
        area->setValue(3.0);
        EXPECT_DOUBLE_EQ(visitor->GetWindowSide(), 3.0);
        // Row 4 is the bleed box, so the value stored is 5.
        box->setCurrentIndex(4);
        EXPECT_EQ(visitor->GetPageBoxType(), 5);
        EXPECT_EQ(changed.count(), 3);
    }
    // The first pane is gone by now, so these values come from the visitor; the record read back
    // below is checked on its own.
    const auto rebuilt = Build(visitor.get());
    auto* pane = qobject_cast<GMOvSelectPageByNonBlackInkCoverage*>(rebuilt.get());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetCoverageField()->text(), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(pane->GetAreaField()->value(), 3.0);
    EXPECT_EQ(pane->GetPageBox()->currentIndex(), 4);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetReferenceCoverage(), 20);
    EXPECT_DOUBLE_EQ(stored->GetWindowSide(), 3.0);
    EXPECT_EQ(stored->GetPageBoxType(), 5);
}

TEST_F(GMOvPageCoverageSelectPanesTest, NonBlackCoverageBoxesOutsideTheFive) {
    // 0 and 6 are the values directly below and above the five boxes.
    for (const int32_t box : {0, 6}) {
        SCOPED_TRACE(box);
        PaneTestVisitor visitor(GOVSelectPageByNonBlackInkCoverage::kVisitorID);
        visitor.Declare("ReferenceCoverage", int32_t(5));
        visitor.Declare("WindowSide", 0.0);
        visitor.Declare("PageBoxType", GOPage::PageBoxType(box));
        GMOvSelectPageByNonBlackInkCoverage pane(&visitor, nullptr);
        EXPECT_EQ(pane.GetPageBox()->currentIndex(), -1);
        EXPECT_EQ(visitor.mWriteCount, 0);
        // The popup must stay usable without a current item: the first choice is a change from -1
        // to row 3 and stores the trim box over the value that had no row.
        pane.GetPageBox()->setCurrentIndex(3);
        EXPECT_EQ(visitor.Get<GOPage::PageBoxType>("PageBoxType"), GOPage::kTrimBox);
    }
}

} // namespace gmovpagecoverageselectpanestest
