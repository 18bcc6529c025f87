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
const std::set<int32_t> kPanesStillToCome = {1034, 1035, 1037, 1038, 1113, 1128, 1129, 1130, 1131,
                                             1132, 1180, 1181, 1182, 1183, 1184, 1185, 1230, 1234,
                                             1238, 2004, 2007, 2053, 2063, 2066, 2073, 2074, 2095,
                                             3118, 3119, 3120, 3121, 3122, 3126, 3171, 3186, 3188,
                                             3200, 3201, 3202, 3301, 3302, 3304, 3305, 4219, 4225,
                                             4226, 4307, 4324, 4503, 4521, 4742, 4842, 4872, 4887,
                                             4898, 4907, 4918,
                                             1186, 1187, 1188, 1235, 4801, 4802, 4522};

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
        if (paneClass && GMOvPaneFactory::IsPaneClassAvailable(paneClass)) {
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
}

} // namespace
