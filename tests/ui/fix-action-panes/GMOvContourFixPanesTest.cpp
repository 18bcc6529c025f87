// The panes of closing gaps in contours and of offsetting paths, over their real actions: the
// bound widgets show the defaults, are driven once and read back from the rebuilt pane and the
// stored record; the join buttons and the miter limit that only the miter join enables; the
// limits of the fields; settings of another type refuse the pane.
#include "ui/fix-action-panes/GMOvChangeCloseGapsInContour.h"
#include "ui/fix-action-panes/GMOvChangeOffsetPath.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QLabel>
#include <QToolButton>
#include <QValidator>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcontourfixpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

class GMOvContourFixPanesTest : public panetest::LandedPaneTest {};

// One row per action: the pane class the factory must build for the id, texts that must appear
// somewhere on the pane, and the widgets to drive. A text may belong to a label or to a button.
struct PaneCase {
    int32_t id;
    const char* className;
    std::vector<const char*> texts;
    std::vector<Bound> bound;
};

// The order of the bound widgets matters, because all of a pane's widgets are driven on the same
// pane. MiterLimit comes before JoinType: once a join other than 0 is picked, the limit field is
// disabled.
std::vector<PaneCase> PaneCases() {
    return {
        {4849,
         "GMOvChangeCloseGapsInContour",
         {"Maximum size of gaps to close", "Only close gaps if result is a closed contour"},
         {{"MaxGapThreshold", Kind::kLength, "MaxGapThreshold", {"0.75", "d 0.75"}},
          {"ResultMustBeClosed", Kind::kBox, "ResultMustBeClosed", {}}}},
        {4876,
         "GMOvChangeOffsetPath",
         {"Offset:", "Join:", "Miter limit:", "Create copy"},
         {{"Distance", Kind::kLength, "Distance", {"2", "d 2"}},
          {"MiterLimit", Kind::kField, "MiterLimit", {"4.5", "d 4.5"}},
          {"JoinType", Kind::kRadio, "JoinType", {"0", "1", "2"}},
          {"CreateCopy", Kind::kBox, "CreateCopy", {}}}},
    };
}

// Looks for an exact match, first among the labels and then among the buttons, since a QLabel is
// not a QAbstractButton. "Offset:" can match a label and "Create copy" the text of a check box, at
// whatever depth findChildren meets them.
bool HasText(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

TEST_F(GMOvContourFixPanesTest, BoundWidgetsShowDriveAndReadBack) {
    for (const PaneCase& c : PaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // Holds one driven value per bound widget, in the order of c.bound, so that expected[i]
        // belongs to c.bound[i] in the second loop.
        std::vector<std::string> expected;
        {
            // The inner scope destroys this pane before the next one is built, so the rebuilt pane
            // can take its values only from the visitor.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            ASSERT_STREQ(pane->metaObject()->className(), c.className);
            for (const char* text : c.texts)
                EXPECT_TRUE(HasText(pane.get(), QString::fromUtf8(text))) << text;
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.key);
                // Taken before the widget is touched: it is both what the fresh pane must show and
                // what Drive is given to move away from.
                const std::string stored = ValueText(*visitor, b.key);
                EXPECT_EQ(Shown(pane.get(), b), stored);
                const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
                // Without this check a widget that changed nothing would pass the read-back below
                // on its default alone.
                EXPECT_NE(wanted, stored);
                EXPECT_EQ(ValueText(*visitor, b.key), wanted);
                expected.push_back(wanted);
            }
        }
        // Built only after all widgets were driven. If driving a later widget altered the key of
        // an earlier one, that key would no longer match its entry in expected.
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].key);
            EXPECT_EQ(Shown(rebuilt.get(), c.bound[i]), expected[i]);
            EXPECT_EQ(ValueText(*read, c.bound[i].key), expected[i]);
        }
    }
}

// The buttons are found by object name, the key followed by "#" and the stored value: join 2 looks
// for "JoinType#2".
QToolButton* JoinButton(const QWidget* pane, int32_t join) {
    return Find<QToolButton>(pane, QStringLiteral("JoinType#") + QString::number(join));
}

// The stored join checks its button, or none for a value outside 0 to 2; only the miter join
// enables the limit; nothing is written until a button is clicked, and a click on the checked
// button writes its value again.
TEST_F(GMOvContourFixPanesTest, JoinButtonsAndTheMiterLimit) {
    // Each row gives the stored join, the button to click and the state expected around the click.
    // In {3, 1, -1, false} the stored 3 checks no button, the click stores 1 and checks button 1,
    // and the limit stays disabled because 1 is not the miter join.
    const struct {
        int32_t stored;
        int32_t click;
        int32_t checkedBefore; // -1: none
        bool limitAfter;
    } cases[] = {
        {0, 0, 0, true},  {1, 0, 1, true},   {2, 0, 2, true},   {1, 1, 1, false},
        {0, 2, 0, false}, {3, 1, -1, false}, {-1, 0, -1, true}, {7, 2, -1, false},
    };
    const auto action = Create<GOVisitorBase>(4876);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.click);
        // A new visitor for each row starts with no writes counted and takes the row's join. The
        // join has to be declared before Build, as the checks right after it expect the buttons
        // and the limit to follow it.
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("JoinType", c.stored);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        auto* limit = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("MiterLimit"));
        ASSERT_NE(limit, nullptr);
        for (int32_t join = 0; join < 3; ++join)
            EXPECT_EQ(JoinButton(pane.get(), join)->isChecked(), join == c.checkedBefore) << join;
        EXPECT_EQ(limit->isEnabled(), c.stored == 0);
        EXPECT_EQ(visitor->mWriteCount, 0);
        // In the row {0, 0, 0, true} the button is already checked and, being auto-exclusive,
        // stays so. Its checked state never toggles, so the write expected below has to come from
        // the click itself.
        JoinButton(pane.get(), c.click)->click();
        EXPECT_EQ(visitor->Get<int32_t>("JoinType"), c.click);
        EXPECT_GE(visitor->mWriteCount, 1);
        EXPECT_EQ(limit->isEnabled(), c.limitAfter);
        for (int32_t join = 0; join < 3; ++join)
            EXPECT_EQ(JoinButton(pane.get(), join)->isChecked(), join == c.click) << join;
    }
}

TEST_F(GMOvContourFixPanesTest, JoinButtonsShowTheirPicturesAndTips) {
    const auto visitor = Create<GOVisitorBase>(4876);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // The index is the join value that the button stores, so the order here must match the numbers
    // in the object names.
    const char* tips[] = {"Miter", "Round", "Bevel"};
    for (int32_t join = 0; join < 3; ++join) {
        SCOPED_TRACE(join);
        QToolButton* button = JoinButton(pane.get(), join);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tips[join]));
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(button->isCheckable());
        // Qt unchecks the other auto-exclusive buttons of the same parent when one is checked,
        // which keeps at most one join shown.
        EXPECT_TRUE(button->autoExclusive());
    }
}

// The miter limit keeps at most four decimals; no negative gap can be entered.
TEST_F(GMOvContourFixPanesTest, FieldLimits) {
    {
        const auto visitor = Create<GOVisitorBase>(4876);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* limit = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("MiterLimit"));
        ASSERT_TRUE(limit && limit->validator());
        const struct {
            const char* text;
            bool acceptable;
        } cases[] = {{"4", true}, {"1.2345", true}, {"1.23456", false}, {"x", false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            // validate() takes the text and the cursor position by non-const reference and may
            // change them, so each case needs variables of its own.
            QString text = QString::fromLatin1(c.text);
            int position = text.size();
            EXPECT_EQ(limit->validator()->validate(text, position) == QValidator::Acceptable,
                      c.acceptable);
        }
        EXPECT_EQ(limit->maximumWidth(), 120);
        EXPECT_EQ(Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("Distance"))
                      ->maximumWidth(),
                  120);
    }
    const auto visitor = Create<GOVisitorBase>(4849);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* gap = Find<GvvUnitSpinBoxWithVariable>(pane.get(), QStringLiteral("MaxGapThreshold"));
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->minimum(), 0);
    // The spin box clamps to its minimum, so -3 becomes 0 instead of being ignored.
    gap->setValue(-3);
    EXPECT_EQ(gap->value(), 0);
    // ValueText writes a length with a leading "d ", as in "d 0.75". Dropping two characters
    // leaves the number for stod.
    EXPECT_GE(std::stod(ValueText(*visitor, "MaxGapThreshold").substr(2)), 0);
}

// Calls the constructors without the factory, so that an exception from them reaches the caller.
// The temporary pane is gone at the end of its statement; only whether it could be built matters.
// FAIL() returns without a value, hence the void function.
void BuildDirectly(int32_t id, GOVisitorBase* visitor) {
    switch (id) {
    case 4849:
        GMOvChangeCloseGapsInContour(visitor, nullptr);
        return;
    case 4876:
        GMOvChangeOffsetPath(visitor, nullptr);
        return;
    default:
        FAIL() << "no pane for " << id;
    }
}

TEST_F(GMOvContourFixPanesTest, WrongTypesRefuseThePane) {
    const struct {
        int32_t id;
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {
        {4849, "MaxGapThreshold", false}, {4849, "ResultMustBeClosed", true},
        {4876, "JoinType", false},        {4876, "Distance", false},
        {4876, "CreateCopy", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        {
            // The control: a copy of the action with its settings unchanged gets its real pane.
            // The refusal further down is therefore due to the one key that is redeclared, not to
            // the copying.
            const auto intact = Mimic(*action);
            const auto pane = Build(intact.get());
            EXPECT_EQ(qobject_cast<GMOvUnknown*>(pane.get()), nullptr);
        }
        const auto visitor = Mimic(*action);
        if (c.asLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<bool>(c.key, true);
        // Stays 0 if the constructor does not throw, so a pane that accepts the wrong type fails
        // the comparison with 2450.
        int32_t errorId = 0;
        try {
            BuildDirectly(c.id, visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor->mWriteCount, 0);
        // The same visitor now goes through the factory, which must answer with the replacement
        // pane instead of passing the exception on.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovcontourfixpanestest
