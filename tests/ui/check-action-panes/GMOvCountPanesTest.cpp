/*
 * Builds the panes that set a number against a comparison and checks how stored codes map to combo
 * items, what the number field accepts and which setting types make a constructor throw. Each test
 * declares the settings on the visitor before it constructs the pane, because the pane reads them
 * while it is built; later widget changes are read back from the visitor. The page-count tests add
 * comparisons that need no number, where the field goes empty while the stored number stays. The
 * last test repeats that on a GOVCheckNumPages with the pane the factory makes for it.
 */
#include "core/streams/GException.h"
#include "core/text/GComparatorBase.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/check-action-panes/GMOvCheckNumPages.h"
#include "ui/check-action-panes/GMOvCheckNumSpotColors.h"
#include "ui/check-action-panes/GMOvCheckNumberOfColorPlates.h"
#include "ui/check-action-panes/GMOvCheckNumberOfElementsOnPage.h"
#include "ui/check-action-panes/GMOvCheckNumberOfNodesOnPage.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVCheckNumPages.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using panetest::PaneTestVisitor;

namespace {

class GMOvCountPanesTest : public panetest::PaneModuleTest {};

// Item order matters as much as the texts, since the pane turns the item's position into a stored
// code. The combo must not be null; one without items gives an empty list.
QStringList MOvCountPanesItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(GMOvCountPanesTest, ComparisonTablesOfTheThreeEncodings) {
    // For stored codes 1 to 6, so the index is the code less one: code 5 selects index 4, "more
    // than or equal to".
    const QStringList sixWay = {"less than",    "less than or equal to", "equal to",
                                "not equal to", "more than or equal to", "more than"};
    const QStringList plates = {"less than", "less than or equal to", "equal to", "not equal to",
                                "more than", "more than or equal to"};
    // Table B: stored codes 0 to 5, "more than" (4) before "more than or equal to" (5).
    for (int32_t code = 0; code <= 5; ++code) {
        SCOPED_TRACE(code);
        PaneTestVisitor visitor(4851);
        visitor.Declare("Operator", code);
        visitor.Declare("RefNum", int32_t(3));
        visitor.Declare("Fill", true);
        visitor.Declare("Stroke", false);
        GMOvCheckNumberOfColorPlates pane(&visitor, nullptr);
        const auto* combo = pane.findChild<QComboBox*>();
        EXPECT_EQ(MOvCountPanesItems(combo), plates);
        // No offset in this table: code 0 is "less than" and code 5 is index 5, "more than or
        // equal to".
        EXPECT_EQ(combo->currentIndex(), code);
        EXPECT_EQ(pane.findChild<GvvLineEditWithVariable*>()->text(), QStringLiteral("3"));
    }
    // Table C through the comparator type (elements) and through a long (nodes).
    for (int32_t code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        PaneTestVisitor elements(4743);
        // The cast decides the type Declare stores. The same number declared as a plain int32_t
        // makes this pane throw, as the end of the test checks.
        elements.Declare("CompareOperator", static_cast<GComparatorBase::Operator>(code));
        elements.Declare("CompareValue", int32_t(0));
        GMOvCheckNumberOfElementsOnPage elementsPane(&elements, nullptr);
        EXPECT_EQ(MOvCountPanesItems(elementsPane.findChild<QComboBox*>()), sixWay);
        EXPECT_EQ(elementsPane.findChild<QComboBox*>()->currentIndex(), code - 1);

        PaneTestVisitor nodes(4843);
        nodes.Declare("CompareOperator", code);
        nodes.Declare("CompareValue", int32_t(0));
        GMOvCheckNumberOfNodesOnPage nodesPane(&nodes, nullptr);
        EXPECT_EQ(nodesPane.findChild<QComboBox*>()->currentIndex(), code - 1);
    }
    // Equal numbers do not make the two types interchangeable: the elements pane refuses an
    // int32_t and the nodes pane refuses a comparator value. The throw comes from the constructor,
    // so no pane is left to destroy.
    PaneTestVisitor wrong(4743);
    wrong.Declare("CompareOperator", int32_t(1));
    wrong.Declare("CompareValue", int32_t(0));
    EXPECT_THROW(GMOvCheckNumberOfElementsOnPage(&wrong, nullptr), GSimpleException);
    PaneTestVisitor wrongNodes(4843);
    wrongNodes.Declare("CompareOperator", GComparatorBase::kEqual);
    wrongNodes.Declare("CompareValue", int32_t(0));
    EXPECT_THROW(GMOvCheckNumberOfNodesOnPage(&wrongNodes, nullptr), GSimpleException);
}

TEST_F(GMOvCountPanesTest, ElementsLabelFollowsTheVisitorId) {
    // One pane class serves several ids and takes its label from the id. An id it has no text for,
    // here 17, gives an empty label and still builds.
    const struct {
        int32_t id;
        const char* label;
    } cases[] = {{4743, "Number of paths on page must be"},
                 {4908, "Number of images on page must be"},
                 {17, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        visitor.Declare("CompareOperator", GComparatorBase::kLessThan);
        visitor.Declare("CompareValue", int32_t(5));
        GMOvCheckNumberOfElementsOnPage pane(&visitor, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QString::fromUtf8(c.label));
    }
}

TEST_F(GMOvCountPanesTest, NumberFieldsTakeWholeNumbersFromZero) {
    PaneTestVisitor visitor(1145);
    visitor.Declare("NumOfSpotColors", int32_t(2));
    visitor.Declare("IgnoreSuffixes", false);
    GMOvCheckNumSpotColors pane(&visitor, nullptr);
    auto* field = pane.findChild<GvvLineEditWithVariable*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    // A sign can be typed on the way to a number, but a negative number is never accepted and
    // comes out as 0; a fraction cannot be typed at all.
    const struct {
        const char* typed;
        QValidator::State state;
        // Null where the text cannot be typed at all, so fixup is not tried on it.
        const char* fixed;
    } cases[] = {{"-1", QValidator::Intermediate, "0"},
                 {"1.5", QValidator::Invalid, nullptr},
                 {"12", QValidator::Acceptable, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh copy for each case, because validate and fixup take the text by reference and
        // may change it.
        QString text = QString::fromLatin1(c.typed);
        int position = 0;
        EXPECT_EQ(field->validator()->validate(text, position), c.state);
        if (c.fixed) {
            field->validator()->fixup(text);
            EXPECT_EQ(text, QString::fromLatin1(c.fixed));
        }
    }
    // setText emits textChanged but not textEdited, so the 0 expected next shows that the write
    // does not depend on a keystroke.
    field->setText(QString());
    EXPECT_EQ(visitor.Get<int32_t>("NumOfSpotColors"), 0) << "an empty field writes 0";
    pane.findChild<GvvCheckBoxWithVariable*>()->setChecked(true);
    EXPECT_TRUE(visitor.Get<bool>("IgnoreSuffixes"));
}

class GMOvCheckNumPagesTest : public panetest::PaneModuleTest {
protected:
    // Google Test makes a new fixture for each test, so declared settings and the write count do
    // not carry over between tests.
    PaneTestVisitor mVisitor{1163};
};

TEST_F(GMOvCheckNumPagesTest, OddAndEvenOpenWithAnEmptyDisabledField) {
    for (int32_t code : {7, 8}) {
        SCOPED_TRACE(code);
        mVisitor.Declare("CompareOperator", code);
        mVisitor.Declare("NumOfPages", int32_t(12));
        // Reset after the declarations, so that the count covers just what building the pane
        // writes.
        mVisitor.mWriteCount = 0;
        GMOvCheckNumPages pane(&mVisitor, nullptr);
        EXPECT_FALSE(pane.GetNumberField()->isEnabled());
        EXPECT_TRUE(pane.GetNumberField()->text().isEmpty());
        EXPECT_EQ(mVisitor.mWriteCount, 0);
        // Index 2 stores code 3, "equal to", which needs a number. The field can show 12 again
        // because emptying it for codes 7 and 8 did not write 0 over the stored value.
        pane.GetComparison()->setCurrentIndex(2);
        EXPECT_TRUE(pane.GetNumberField()->isEnabled());
        EXPECT_EQ(pane.GetNumberField()->text(), QStringLiteral("12"));
        EXPECT_EQ(mVisitor.Get<int32_t>("NumOfPages"), 12);
        EXPECT_EQ(mVisitor.Get<int32_t>("CompareOperator"), 3);
    }
}

TEST_F(GMOvCheckNumPagesTest, SwitchingAwayFromANumberKeepsTheStoredNumber) {
    mVisitor.Declare("CompareOperator", int32_t(3));
    mVisitor.Declare("NumOfPages", int32_t(1));
    GMOvCheckNumPages pane(&mVisitor, nullptr);
    EXPECT_TRUE(pane.GetNumberField()->isEnabled());
    pane.GetNumberField()->setText(QStringLiteral("12"));
    EXPECT_EQ(mVisitor.Get<int32_t>("NumOfPages"), 12);
    // Taken after the number was typed, so the later difference counts the two comparison changes
    // alone.
    const int32_t writes = mVisitor.mWriteCount;
    // Index 6 stores 7, a comparison without a number; index 5 below stores 6, which needs one
    // again.
    pane.GetComparison()->setCurrentIndex(6);
    EXPECT_TRUE(pane.GetNumberField()->text().isEmpty());
    pane.GetComparison()->setCurrentIndex(5);
    EXPECT_EQ(pane.GetNumberField()->text(), QStringLiteral("12"));
    EXPECT_EQ(mVisitor.Get<int32_t>("NumOfPages"), 12);
    EXPECT_EQ(mVisitor.mWriteCount, writes + 2) << "only the comparison was written";

    pane.GetComparison()->setCurrentIndex(2);
    // Here the field is emptied by an edit while a number is in use, so 0 is stored. After index 7
    // and back to 0 the field shows "0", which proves that it is refilled from the setting and not
    // from an older text.
    pane.GetNumberField()->setText(QString());
    EXPECT_EQ(mVisitor.Get<int32_t>("NumOfPages"), 0);
    pane.GetComparison()->setCurrentIndex(7);
    pane.GetComparison()->setCurrentIndex(0);
    EXPECT_EQ(pane.GetNumberField()->text(), QStringLiteral("0"));
}

TEST_F(GMOvCheckNumPagesTest, PagesOfAnotherTypeAreRefused) {
    mVisitor.Declare("CompareOperator", int32_t(3));
    // The literal 2.0 declares a double, which the pane refuses although its value is whole.
    mVisitor.Declare("NumOfPages", 2.0);
    EXPECT_THROW(GMOvCheckNumPages(&mVisitor, nullptr), GSimpleException);
}

// The real page-count check through the factory: "an odd number of" leaves the number alone,
// "equal to" shows it again.
TEST_F(GMOvCheckNumPagesTest, EndToEndOnThePageCountCheck) {
    GOVCheckNumPages visitor(3, 12);
    ASSERT_EQ(visitor.GetID(), 1163);
    // Declared after the visitor and therefore destroyed before it, so a pane parented to the
    // window never outlives the visitor it points to.
    QWidget window;
    GMOvActionPane* pane = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
    auto* numPages = qobject_cast<GMOvCheckNumPages*>(pane);
    ASSERT_NE(numPages, nullptr);
    QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
    // The value object is kept, not its number: the pointer comparison below also notices a write
    // that stores 12 again.
    const GSharedObject<GValueImp> before = visitor.GetSetting(GBuffer("NumOfPages"));

    numPages->GetComparison()->setCurrentIndex(6);
    EXPECT_TRUE(numPages->GetNumberField()->text().isEmpty());
    EXPECT_FALSE(numPages->GetNumberField()->isEnabled());
    EXPECT_EQ(visitor.GetSetting(GBuffer("NumOfPages")).Get(), before.Get())
        << "the page count was not written";
    EXPECT_EQ(*GetValueAs<int32_t>(visitor.GetSetting(GBuffer("CompareOperator")).Get()), 7);

    numPages->GetComparison()->setCurrentIndex(2);
    EXPECT_EQ(numPages->GetNumberField()->text(), QStringLiteral("12"));
    EXPECT_TRUE(numPages->GetNumberField()->isEnabled());
    // One announcement for each of the two picks; emptying and refilling the field adds none.
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
