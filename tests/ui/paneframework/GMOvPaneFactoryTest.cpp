/*
 * Checks how an action's id becomes a pane: the dispatch tables map the id to a class name, the
 * factory builds that class over the visitor's settings, and a text pane takes its place when
 * there is no class or the settings do not fit. Decorations may then be wrapped around the result,
 * and they must still lead to the inner pane and its visitor. The tests go from the bare tables
 * through single panes to decorated ones. The panes belong to the fixture's parent widget, while
 * most visitors are locals of a test.
 */
#include "ui/paneframework/GMOvPaneFactory.h"

#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvActionPaneDecorator.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/select-action-panes/GMOvTitledActionPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QGroupBox>
#include <QSignalSpy>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

using panetest::FirstLabelText;
using panetest::PaneTestVisitor;

namespace {

// Members are rebuilt for each test, so no pane is carried over from one test to the next.
class GMOvPaneFactoryTest : public panetest::PaneModuleTest {
protected:
    // Owns the panes through Qt's parent and child relation, which is why the tests keep raw
    // pointers and delete nothing. It is destroyed after the test body, when the local visitors
    // are already gone, so a pane must not use its visitor while it is being destroyed.
    std::unique_ptr<QWidget> mParent = std::make_unique<QWidget>();
    // The factory is shared and held as const, so building a pane cannot rely on changing it
    // through this reference.
    const GMOvPaneFactory& mFactory = GMOvPaneFactory::Instance();
};

// Guards the tables against accidental edits: adding or removing an action means changing the
// numbers below as well.
TEST_F(GMOvPaneFactoryTest, DispatchDataHoldsTheCountsOfTheActionList) {
    int32_t rowCount = 0;
    const GMOvPaneDispatchRow* rows = GetPaneDispatchRows(rowCount);
    int32_t plainCount = 0;
    const int32_t* plain = GetActionsWithoutOptions(plainCount);

    // Sets drop duplicates, so a set smaller than its table reveals an id entered twice.
    std::set<int32_t> ids;
    std::set<std::string> classes;
    for (int32_t i = 0; i < rowCount; ++i) {
        ids.insert(rows[i].visitorId);
        classes.insert(rows[i].paneClass);
    }
    const std::set<int32_t> plainIds(plain, plain + plainCount);
    EXPECT_EQ(rowCount, 482);
    EXPECT_EQ(ids.size(), 482u) << "an id listed twice";
    // There are fewer classes than rows because several ids may share a pane, as 1044 and 1048
    // share GMOvChangeBox.
    EXPECT_EQ(classes.size(), 399u);
    EXPECT_EQ(plainCount, 250);
    EXPECT_EQ(plainIds.size(), 250u);
    // An id may stand in one table only, or it would be ambiguous whether the action has options.
    for (int32_t id : plainIds)
        EXPECT_EQ(ids.count(id), 0u) << id << " is listed with a pane and without options";
}

// Covers the three possible answers for an id: a row with a class, an entry without options such
// as 1002, and no entry at all such as 10000.
TEST_F(GMOvPaneFactoryTest, DispatchRowsNameTheClassOfTheId) {
    const struct {
        int32_t id;
        const char* paneClass;
    } cases[] = {
        {1044, "GMOvChangeBox"},
        {1048, "GMOvChangeBox"},
        {3173, "GMOvPDFXOutputIntent"},
        {3174, "GMOvPDFXOutputIntent"},
        {3175, "GMOvPDFXOutputIntent"},
        {1003, "GMOvChangeOverprint"},
        {1016, "GMOvChangeOverprint"},
        {1017, "GMOvChangeOverprint"},
        {1010, "GMOvChangeLineWidth"},
        {1163, "GMOvCheckNumPages"},
        {4743, "GMOvCheckNumberOfElementsOnPage"},
        {4908, "GMOvCheckNumberOfElementsOnPage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(FindPaneClassName(c.id), nullptr);
        EXPECT_STREQ(FindPaneClassName(c.id), c.paneClass);
    }
    // A null class name alone does not mean an unknown action. The second table has to be asked to
    // tell the two apart.
    EXPECT_EQ(FindPaneClassName(1002), nullptr);
    EXPECT_TRUE(IsActionWithoutOptions(1002));
    EXPECT_TRUE(IsActionWithoutOptions(2043));
    EXPECT_FALSE(IsActionWithoutOptions(10000));
}

// The two texts separate a known action with nothing to show from an id in neither table. 1044 has
// a row and a class, yet gives the first text because its build fails.
TEST_F(GMOvPaneFactoryTest, IdsWithoutOwnPaneGetATextPane) {
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {1002, "No attributes available"}, // an action without options
        {2043, "No attributes available"},
        {4973, "No attributes available"},
        {10000, "Unknown action"}, // listed nowhere
        {0, "Unknown action"},
        // Its pane is built, but a stand-in without its settings cannot fill it.
        {1044, "No attributes available"},
        {4832, "No attributes available"},
        {4841, "No attributes available"},
        {4505, "No attributes available"},
        {4872, "No attributes available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Only the id is given and no pane setting is declared, which is what makes the ids with a
        // real pane fall back.
        PaneTestVisitor visitor(c.id);
        GMOvActionPane* pane = mFactory.CreateVisitorPane(&visitor, mParent.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(FirstLabelText(unknown), QString::fromUtf8(c.text));
        EXPECT_FALSE(unknown->HasSettings());
        // Even the fallback keeps its visitor and parent, so callers can treat it like any other
        // pane.
        EXPECT_EQ(unknown->GetVisitor(), &visitor);
        EXPECT_EQ(pane->parent(), mParent.get());
    }
}

// Both entry points must accept null, and the decorated one must not wrap a decoration around
// nothing.
TEST_F(GMOvPaneFactoryTest, NullVisitorGivesNoPane) {
    EXPECT_EQ(mFactory.CreateVisitorPane(nullptr, mParent.get()), nullptr);
    EXPECT_EQ(mFactory.CreateDecoratedVisitorPane(mParent.get(), nullptr, GTable<int32_t>()),
              nullptr);
}

TEST_F(GMOvPaneFactoryTest, LandedPaneIsBuiltForItsId) {
    PaneTestVisitor visitor(1010);
    // The line width pane needs this setting. Without it the factory would return the text pane
    // instead.
    visitor.Declare("NewVisualLineWidth", 1.0);
    GMOvActionPane* pane = mFactory.CreateVisitorPane(&visitor, mParent.get());
    ASSERT_NE(pane, nullptr);
    EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeLineWidth");
    // An undecorated pane is its own visitor pane, so callers can ask for the inner pane without
    // knowing whether decorations are present.
    EXPECT_EQ(pane->GetVisitorPane(), pane);
}

// A setting of the wrong type must not escape the factory into the editor's selection slot.
TEST_F(GMOvPaneFactoryTest, PaneThatCannotReadItsSettingsFallsBackToTextPane) {
    PaneTestVisitor visitor(1010);
    visitor.Declare("NewVisualLineWidth", GString("thin"));
    // Starting from null means that an escaping exception also fails the cast below, instead of
    // leaving a wild pointer.
    GMOvActionPane* pane = nullptr;
    EXPECT_NO_THROW(pane = mFactory.CreateVisitorPane(&visitor, mParent.get()));
    auto* unknown = qobject_cast<GMOvUnknown*>(pane);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(FirstLabelText(unknown), QStringLiteral("No attributes available"));
    // The failed attempt must leave the visitor's settings as they were.
    EXPECT_EQ(visitor.mWriteCount, 0);
}

// The codes stand for the decorations built in the last test: 1 for GMOvActionPaneDecorator, 0 for
// GMOvLoggedActionPane and 2 for GMOvActionsMenuDecorator. Their order counts, not just their
// presence.
TEST_F(GMOvPaneFactoryTest, EditorDecorationListIsTitledLoggedActionsMenu) {
    const GTable<int32_t> list = mFactory.PrependTitleDecoration();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 0);
    EXPECT_EQ(list[2], 2);
}

TEST_F(GMOvPaneFactoryTest, EmptyDecorationListGivesTheBarePane) {
    PaneTestVisitor visitor(1002);
    // With no codes the result is the text pane itself. Any wrapper would make the cast in the
    // next line fail.
    GMOvActionPane* pane = mFactory.CreateDecoratedVisitorPane(mParent.get(), &visitor, {});
    EXPECT_NE(qobject_cast<GMOvUnknown*>(pane), nullptr);
}

TEST_F(GMOvPaneFactoryTest, TitledDecorationNamesTheActionAndRelaysChanges) {
    PaneTestVisitor visitor(1010, "Change line weight");
    visitor.Declare("NewVisualLineWidth", 1.0);
    GMOvActionPane* outer = mFactory.CreateDecoratedVisitorPane(mParent.get(), &visitor,
                                                                mFactory.PrependTitleDecoration());
    auto* titled = qobject_cast<GMOvActionPaneDecorator*>(outer);
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(outer->parent(), mParent.get());
    // The search goes through all descendants, so the box may sit at any depth below the outer
    // pane.
    const auto* box = outer->findChild<QGroupBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("Attributes for Change line weight:"));

    // The call has to pass through all the decorations and arrive at the pane that edits the
    // settings.
    GMOvVisitorPane* inner = outer->GetVisitorPane();
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->metaObject()->className(), "GMOvChangeLineWidth");
    EXPECT_EQ(outer->GetVisitor(), &visitor);
    EXPECT_TRUE(outer->isAncestorOf(inner));

    // Both spies must be attached before the commit, since a spy counts only signals sent after it
    // was made.
    QSignalSpy outerChanged(outer, SIGNAL(VisitorChanged()));
    QSignalSpy innerChanged(inner, SIGNAL(VisitorChanged()));
    inner->CommitVisitorSettings();
    EXPECT_EQ(innerChanged.count(), 1);
    // Exactly one signal must arrive outside: 0 would mean a decoration breaks the relay, 2 that a
    // change is passed on twice.
    EXPECT_EQ(outerChanged.count(), 1);
}

// The name is inserted between "Attributes for " and ":" without a special case, so an empty name
// leaves the space directly before the colon.
TEST_F(GMOvPaneFactoryTest, TitleOfAnUnnamedActionLeavesThePlaceEmpty) {
    PaneTestVisitor visitor(1002, "");
    const GString title = GMOvTitledActionPane::TitleForVisitor(visitor);
    EXPECT_TRUE(title == GString("Attributes for :"));
}

// These panes stand for a selection and not for an action, so code that holds a pane must still
// expect a null visitor.
TEST_F(GMOvPaneFactoryTest, PlaceholderPanesHaveNoVisitor) {
    const struct {
        bool multiple;
        const char* title;
    } cases[] = {
        {true, "Multiple actions selected"},
        {false, "No actions selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        GMOvActionPane* pane = c.multiple ? mFactory.CreateMultipleSelectionPane(mParent.get())
                                          : mFactory.CreateNoSelectionPane(mParent.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->findChild<QGroupBox*>()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(pane->GetVisitor(), nullptr);
        GMOvVisitorPane* inner = pane->GetVisitorPane();
        // The inner pane exists although the visitor is null, so the one cannot be used to test
        // for the other.
        ASSERT_NE(qobject_cast<GMOvUnknown*>(inner), nullptr);
        EXPECT_FALSE(inner->HasSettings());
        EXPECT_EQ(FirstLabelText(inner), QStringLiteral("No attributes available"));
    }
}

// Asked before it has content, a decoration answers nothing instead of following a null pane.
TEST_F(GMOvPaneFactoryTest, DecorationWithoutContentAnswersNull) {
    // It has no parent because it is a local, which leaves its destruction to the scope.
    GMOvTitledActionPane titled(nullptr, GString("Empty"));
    EXPECT_EQ(titled.GetVisitor(), nullptr);
    EXPECT_EQ(titled.GetVisitorPane(), nullptr);
    // Setting null content explicitly must be accepted and give the same answer as never setting
    // any.
    titled.SetContentPane(nullptr);
    EXPECT_EQ(titled.GetVisitorPane(), nullptr);
}

} // namespace

namespace {

// Each decoration code alone, and an unknown code, which is passed over.
TEST_F(GMOvPaneFactoryTest, EachDecorationCodeBuildsItsDecorationAroundTheBarePane) {
    // Code 9 matches no decoration, so the bare GMOvUnknown comes back and the remaining checks
    // hold for it too.
    const struct {
        int32_t code;
        const char* className;
    } cases[] = {{0, "GMOvLoggedActionPane"},
                 {1, "GMOvActionPaneDecorator"},
                 {2, "GMOvActionsMenuDecorator"},
                 {9, "GMOvUnknown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Action 1002 has no options, so the inner pane is the text pane in every row and no
        // setting needs declaring.
        PaneTestVisitor visitor(1002);
        GMOvActionPane* pane =
            mFactory.CreateDecoratedVisitorPane(mParent.get(), &visitor, GTable<int32_t>{c.code});
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.className);
        EXPECT_EQ(pane->parent(), mParent.get());
        EXPECT_EQ(pane->GetVisitor(), &visitor);
        // The class name above describes the outermost pane, while this looks inside and shows
        // that the decoration did not replace its content.
        EXPECT_NE(qobject_cast<GMOvUnknown*>(pane->GetVisitorPane()), nullptr);
    }
}

} // namespace
