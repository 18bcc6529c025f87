// An editor tool is listed among the open editors exactly while it lives.

#include "actiontool/GmtActionListEditorTool.h"

#include "actiontool/GmtActionListEditorToolMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GmtActionListEditorToolTest, ListedWhileItLives) {
    // Before the module starts there is no list to enter.
    { const GmtActionListEditorTool unlisted; }

    GmtActionListEditorToolMgr::CreateInstance();
    GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance();
    ASSERT_NE(manager, nullptr);
    auto first = std::make_unique<GmtActionListEditorTool>();
    {
        const GmtActionListEditorTool second;
        ASSERT_EQ(manager->GetTools().GetCount(), 2);
        EXPECT_EQ(manager->GetTools()[0], first.get());
        EXPECT_EQ(manager->GetTools()[1], &second);
    }
    ASSERT_EQ(manager->GetTools().GetCount(), 1);
    EXPECT_EQ(manager->GetTools()[0], first.get());
    first.reset();
    EXPECT_EQ(manager->GetTools().GetCount(), 0);
    GmtActionListEditorToolMgr::DeleteInstance();
}

} // namespace
