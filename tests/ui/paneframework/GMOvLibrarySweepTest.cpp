// Every action the registry offers in this build gets the pane its dispatch row names, the text
// pane of an action without options, or "Unknown action" when it is listed nowhere. A registered
// action whose pane class does not exist yet is an error, unless its id is listed below as a
// pane still to come: the change that registers such an action lists its id, the change that
// brings its pane removes it again.
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/GMOvPaneDispatch.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <QWidget>

#include <memory>
#include <set>

namespace {

// Registered actions whose panes are still to come.
const std::set<int32_t> kPanesStillToCome = {};

// Registered helpers that share another action's dispatch row but publish none of that pane's
// keys: the skew select, the skewed-object checks' candidate selection, shares the rotation
// select's row. The factory shows them without options.
const std::set<int32_t> kRowsWithoutTheirKeys = {4225};

// Every id any table of this build names.
std::set<int32_t> NamedIds() {
    std::set<int32_t> ids;
    for (int32_t i = 0; i < GOVGetVisitorIdCount(); ++i)
        ids.insert(GOVGetVisitorIdTable()[i].id);
    int32_t count = 0;
    const GMOvPaneDispatchRow* rows = GetPaneDispatchRows(count);
    for (int32_t i = 0; i < count; ++i)
        ids.insert(rows[i].visitorId);
    const int32_t* plain = GetActionsWithoutOptions(count);
    ids.insert(plain, plain + count);
    return ids;
}

class GMOvLibrarySweepTest : public panetest::LandedPaneTest {};

TEST_F(GMOvLibrarySweepTest, EveryOfferedActionGetsItsPane) {
    int32_t offered = 0;
    std::set<int32_t> stillToComeSeen;
    std::set<int32_t> withoutKeysSeen;
    for (int32_t id : NamedIds()) {
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        if (!visitor)
            continue;
        SCOPED_TRACE(id);
        ++offered;
        QWidget window;
        GMOvActionPane* pane =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetVisitor(), visitor.get());
        const char* paneClass = FindPaneClassName(id);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane);
        if (kRowsWithoutTheirKeys.count(id) != 0) {
            withoutKeysSeen.insert(id);
            ASSERT_TRUE(paneClass && GMOvPaneFactory::IsPaneClassAvailable(paneClass));
            ASSERT_NE(unknown, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
        } else if (paneClass && GMOvPaneFactory::IsPaneClassAvailable(paneClass)) {
            EXPECT_STREQ(pane->metaObject()->className(), paneClass);
            EXPECT_TRUE(pane->GetVisitorPane()->HasSettings());
        } else if (paneClass) {
            EXPECT_EQ(kPanesStillToCome.count(id), 1u)
                << "the factory cannot build " << paneClass << " for a registered action";
            stillToComeSeen.insert(id);
            ASSERT_NE(unknown, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("Unknown action"));
        } else if (IsActionWithoutOptions(id)) {
            ASSERT_NE(unknown, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
            EXPECT_FALSE(unknown->HasSettings());
        } else {
            ASSERT_NE(unknown, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("Unknown action"));
        }
    }
    EXPECT_GT(offered, 0);
    // An id listed as still to come that is not registered, or whose pane came, is stale.
    EXPECT_EQ(stillToComeSeen, kPanesStillToCome);
    EXPECT_EQ(withoutKeysSeen, kRowsWithoutTheirKeys);
}

} // namespace
