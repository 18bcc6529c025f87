/*
 * Checks how the line-style panes and their visitors stay in step: what a pane shows for stored
 * settings, and what a widget change stores. The tests declare the keys first and build the pane
 * afterwards, because the pane reads them while it is built; a write counter then shows whether
 * the build stored anything. The last test takes the real line-width action, the pane factory and
 * a visible window, so typed text passes through unit conversion into the action and back.
 */
#include "core/localization/GLengthUnits.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/fix-action-panes/GMOvChangeDash.h"
#include "ui/fix-action-panes/GMOvChangeFlatness.h"
#include "ui/fix-action-panes/GMOvChangeLineCap.h"
#include "ui/fix-action-panes/GMOvChangeLineJoin.h"
#include "ui/fix-action-panes/GMOvChangeMiterLimit.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using panetest::PaneTestVisitor;

namespace {

class GMOvLineStylePanesTest : public panetest::PaneModuleTest {
protected:
    // Copies the vector into a GTable<double>, the type StoredDash reads back, and declares the
    // phase with it. An empty vector gives an empty table, the state the solid button also leaves.
    void DeclareDash(const std::vector<double>& array, double phase = 0) {
        GTable<double> table;
        for (double element : array)
            table.Append(element);
        mVisitor.Declare("DashArray", table);
        mVisitor.Declare("DashPhase", phase);
    }
    std::vector<double> StoredDash() const {
        const GTable<double> table = mVisitor.Get<GTable<double>>("DashArray");
        return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
    }

    PaneTestVisitor mVisitor{1012};
};

// Showing the stored array writes nothing, so a long array keeps its tail and trailing zeros.
TEST_F(GMOvLineStylePanesTest, DashPaneShowsTheArrayWithoutStoringIt) {
    // A short array is filled up with zeros for display and a long one is cut: {3, 0, 2} shows
    // five more zeros, and ten values show as the first eight.
    const struct {
        std::vector<double> stored;
        std::vector<double> shown;
    } cases[] = {
        {{3, 0, 2}, {3, 0, 2, 0, 0, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{4, 0}, {4, 0, 0, 0, 0, 0, 0, 0}},
        {{}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        DeclareDash(c.stored);
        mVisitor.mWriteCount = 0;
        GMOvChangeDash pane(&mVisitor, nullptr);
        for (int32_t i = 0; i < GMOvChangeDash::kDashFieldCount; ++i)
            EXPECT_EQ(pane.GetDashField(i)->value(), c.shown[i]) << "field " << i;
        EXPECT_EQ(mVisitor.mWriteCount, 0);
        EXPECT_EQ(StoredDash(), c.stored);
    }
}

TEST_F(GMOvLineStylePanesTest, DashFieldsWriteTheArrayUpToTheLastNonZero) {
    DeclareDash({});
    GMOvChangeDash pane(&mVisitor, nullptr);
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    // Only the last field is non-zero. The seven zeros before it are positions in the pattern and
    // have to be stored, so the array gets eight entries and not one.
    pane.GetDashField(7)->setValue(4);
    EXPECT_EQ(StoredDash(), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_GE(mVisitor.mLoadCount, 1);

    // Both buttons replace the array as a whole: the 4 from the last field must not remain behind
    // {5, 5}, and the solid button leaves no elements rather than zeros.
    pane.GetSimpleDashButton()->click();
    EXPECT_EQ(StoredDash(), (std::vector<double>{5, 5}));
    pane.GetSolidButton()->click();
    EXPECT_TRUE(StoredDash().empty());

    pane.GetPhaseField()->setValue(2.5);
    EXPECT_EQ(mVisitor.Get<double>("DashPhase"), 2.5);
    EXPECT_TRUE(StoredDash().empty()) << "the phase is stored on its own";
}

TEST_F(GMOvLineStylePanesTest, DashPaneRefusesAnArrayOfAnotherType) {
    mVisitor.Declare("DashArray", 3.0);
    mVisitor.Declare("DashPhase", 0.0);
    EXPECT_THROW(GMOvChangeDash(&mVisitor, nullptr), GSimpleException);
}

TEST_F(GMOvLineStylePanesTest, CapAndJoinButtonsStandForZeroToTwo) {
    const struct {
        const char* key;
        int32_t titleId;
        const char* title;
    } cases[] = {{"LineCap", 470000, "Change line cap to"},
                 {"LineJoin", 470100, "Change line join to"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // No button stands for 7, so that value must leave all three unchecked instead of falling
        // back to one of them.
        for (int32_t stored : {0, 1, 2, 7}) {
            SCOPED_TRACE(stored);
            mVisitor.Declare(c.key, stored);
            mVisitor.mWriteCount = 0;
            std::unique_ptr<GMOvVisitorPane> pane;
            if (c.titleId == 470000)
                pane = std::make_unique<GMOvChangeLineCap>(&mVisitor, nullptr);
            else
                pane = std::make_unique<GMOvChangeLineJoin>(&mVisitor, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(pane.get()), QString::fromUtf8(c.title));
            // The position in this list is taken as the stored value, so the panes must create
            // their buttons in the order 0, 1, 2.
            const QList<QToolButton*> buttons = pane->findChildren<QToolButton*>();
            ASSERT_EQ(buttons.size(), 3);
            int checked = -1;
            for (int i = 0; i < 3; ++i) {
                if (buttons[i]->isChecked())
                    checked = i;
            }
            EXPECT_EQ(checked, stored <= 2 ? stored : -1);
            EXPECT_EQ(mVisitor.mWriteCount, 0);
            // For a stored 2 this button is already checked, yet both clicks must count as writes.
            // The pane therefore has to react to the click itself, not to a change of the checked
            // state.
            buttons[2]->click();
            EXPECT_EQ(mVisitor.Get<int32_t>(c.key), 2);
            buttons[2]->click();
            EXPECT_EQ(mVisitor.mWriteCount, 2) << "a click on the checked button writes again";
        }
    }
}

TEST_F(GMOvLineStylePanesTest, MiterLimitAndFlatnessKeepTheirRanges) {
    mVisitor.Declare("MiterLimit", 10.0);
    mVisitor.Declare("Flatness", 1.0);
    GMOvChangeMiterLimit miter(&mVisitor, nullptr);
    GMOvChangeFlatness flatness(&mVisitor, nullptr);
    auto* miterField = miter.findChild<GvvLineEditWithVariable*>();
    auto* flatnessField = flatness.findChild<GvvLineEditWithVariable*>();
    ASSERT_NE(miterField, nullptr);
    ASSERT_NE(flatnessField, nullptr);
    EXPECT_EQ(miterField->text(), QStringLiteral("10"));
    EXPECT_EQ(miterField->width(), 80);
    // fixup brings text into range and precision: 0.5 rises to the miter minimum 1, 150 falls to
    // the flatness maximum 100, and 2.345 is rounded to two decimals, 2.35.
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* fixed;
    } cases[] = {
        {miterField, "0.5", "1"},
        {miterField, "2.345", "2.35"},
        {flatnessField, "150", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromLatin1(c.typed);
        int position = 0;
        EXPECT_NE(c.field->validator()->validate(text, position), QValidator::Acceptable);
        c.field->validator()->fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(c.fixed));
    }
    // Setting the text is enough to store the value; neither Return nor a loss of focus is needed.
    miterField->setText(QStringLiteral("4.5"));
    EXPECT_EQ(mVisitor.Get<double>("MiterLimit"), 4.5);
}

class GMOvLineWidthEndToEndTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override {
        uitest::UseMemoryPreferencesWhereMissing();
        SetDefaultUnit(4);
        ASSERT_EQ(GetDefaultUnit(), 4);
    }
    // The default unit outlives the test, so it goes back to 0 for the tests that follow.
    // GoogleTest calls this even when the assertion in SetUp fails.
    void TearDown() override { SetDefaultUnit(0); }
};

// Typed in millimetres, stored in points, shown again in millimetres by a new pane.
TEST_F(GMOvLineWidthEndToEndTest, TypedWidthIsStoredInPointsAndShownAgain) {
    GOVChangeLineWidth visitor(1.0);
    ASSERT_EQ(visitor.GetID(), 1010);
    QWidget window;
    const GMOvPaneFactory& factory = GMOvPaneFactory::Instance();
    GMOvActionPane* pane =
        factory.CreateDecoratedVisitorPane(&window, &visitor, factory.PrependTitleDecoration());
    ASSERT_NE(pane, nullptr);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(pane);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* field = pane->findChild<GvvUnitSpinBoxWithVariable*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(pane->GetVisitorPane()),
              QStringLiteral("Change line weight to"));
    EXPECT_EQ(field->minimum(), 0.0);

    QSignalSpy changed(pane, SIGNAL(VisitorChanged()));
    QLineEdit* edit = field->findChild<QLineEdit*>();
    field->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2 mm"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Return commits the whole entry once; the single key strokes must not report changes of their
    // own.
    EXPECT_EQ(changed.count(), 1);
    // 2 mm is 2 * 72 / 25.4 = 5.66929... points. With a tolerance of 1e-9 the stored width has to
    // be that value rounded to four decimals.
    EXPECT_NEAR(visitor.GetRequiredWidth(), 5.6693, 1e-9);

    // With the first pane gone, the new text can come only from the visitor: 5.6693 points are
    // 2.000003 mm, shown as "2 mm". field and edit belonged to the deleted pane and must not be
    // used from here on.
    delete pane;
    GMOvActionPane* again =
        factory.CreateDecoratedVisitorPane(&window, &visitor, factory.PrependTitleDecoration());
    auto* shown = again->findChild<GvvUnitSpinBoxWithVariable*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QLineEdit*>()->text(), QStringLiteral("2 mm"));
}

} // namespace
