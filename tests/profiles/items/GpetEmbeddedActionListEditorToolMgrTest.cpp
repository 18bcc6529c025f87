// The editors open on the entries of an embedded list: which slot an editor's change is reported
// for, and how slots let go of editors that move, leave or close.

#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionListEditorToolMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The slot indexes a manager reported, in order.
class SlotLog : public GObserverT<long int> {
public:
    void Changed(GSubjectT<long int>*, const long int& slot) override { mSlots.push_back(slot); }
    std::vector<long int> mSlots;
};

class GpetEmbeddedActionListEditorToolMgrTest : public ::testing::Test {
protected:
    static int32_t ObserverCount(const GSubjectT<>& subject) {
        return subject.GetObservers().GetCount();
    }
};

TEST_F(GpetEmbeddedActionListEditorToolMgrTest, EditorChangesReportTheirSlot) {
    GmtActionListEditorTool first;
    GmtActionListEditorTool second;
    GmtActionListEditorTool stranger;
    GpetEmbeddedActionListEditorToolMgr manager(3);
    SlotLog log;
    manager.Attach(&log, 0);
    manager.SetEditor(0, &first);
    manager.SetEditor(2, &second);

    const struct {
        const char* mName;
        GSubjectT<>* mEditor;
        long int mSlot;
    } cases[] = {
        {"first slot", &first, 0},
        {"last slot", &second, 2},
        // Not watched, so only a direct call can bring it.
        {"held by no slot", &stranger, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        log.mSlots.clear();
        if (c.mSlot >= 0)
            c.mEditor->Notify();
        else
            manager.Changed(c.mEditor);
        EXPECT_EQ(log.mSlots, std::vector<long int>{c.mSlot});
    }
    EXPECT_EQ(ObserverCount(stranger), 0);
}

TEST_F(GpetEmbeddedActionListEditorToolMgrTest, SlotsMoveWithTheirEditors) {
    GmtActionListEditorTool editor;
    GpetEmbeddedActionListEditorToolMgr manager(2);
    SlotLog log;
    manager.Attach(&log, 0);
    manager.SetEditor(0, &editor);

    const struct {
        const char* mName;
        void (GpetEmbeddedActionListEditorToolMgr::*mMove)(int32_t);
        int32_t mIndex;
        long int mSlotAfter;
    } cases[] = {
        {"down", &GpetEmbeddedActionListEditorToolMgr::MoveSlotDown, 0, 1},
        {"down from the last slot", &GpetEmbeddedActionListEditorToolMgr::MoveSlotDown, 1, 1},
        {"up", &GpetEmbeddedActionListEditorToolMgr::MoveSlotUp, 1, 0},
        {"up from the first slot", &GpetEmbeddedActionListEditorToolMgr::MoveSlotUp, 0, 0},
        {"outside the slots", &GpetEmbeddedActionListEditorToolMgr::MoveSlotUp, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        (manager.*c.mMove)(c.mIndex);
        EXPECT_EQ(manager.GetEditor(static_cast<int32_t>(c.mSlotAfter)), &editor);
        EXPECT_EQ(manager.GetEditor(1 - static_cast<int32_t>(c.mSlotAfter)), nullptr);
        log.mSlots.clear();
        editor.Notify();
        EXPECT_EQ(log.mSlots, std::vector<long int>{c.mSlotAfter});
    }

    manager.AddSlot();
    EXPECT_EQ(manager.GetSlotCount(), 3);
    manager.RemoveSlot(0);
    EXPECT_EQ(manager.GetSlotCount(), 2);
    EXPECT_EQ(manager.GetEditor(0), nullptr);
    EXPECT_EQ(ObserverCount(editor), 0);
    log.mSlots.clear();
    editor.Notify();
    EXPECT_TRUE(log.mSlots.empty());
}

TEST_F(GpetEmbeddedActionListEditorToolMgrTest, ReplacedEditorIsNoLongerWatched) {
    GmtActionListEditorTool old;
    GmtActionListEditorTool replacement;
    GpetEmbeddedActionListEditorToolMgr manager(2);
    SlotLog log;
    manager.Attach(&log, 0);
    manager.SetEditor(1, &old);
    manager.SetEditor(1, &replacement);
    old.Notify();
    EXPECT_TRUE(log.mSlots.empty());
    replacement.Notify();
    EXPECT_EQ(log.mSlots, std::vector<long int>{1});

    // One editor in two slots stays watched until neither holds it; the last slot reports.
    manager.SetEditor(0, &replacement);
    log.mSlots.clear();
    replacement.Notify();
    EXPECT_EQ(log.mSlots, std::vector<long int>{1});
    manager.SetEditor(1, nullptr);
    log.mSlots.clear();
    replacement.Notify();
    EXPECT_EQ(log.mSlots, std::vector<long int>{0});
    EXPECT_EQ(manager.GetEditor(7), nullptr);
    manager.SetEditor(7, &old);
    EXPECT_EQ(ObserverCount(old), 0);
}

TEST_F(GpetEmbeddedActionListEditorToolMgrTest, ClosedEditorsLeaveTheirSlots) {
    GmtActionListEditorToolMgr* open = GmtActionListEditorToolMgr::Instance();
    ASSERT_NE(open, nullptr);
    auto closing = std::make_unique<GmtActionListEditorTool>();
    GmtActionListEditorTool staying;
    const int32_t watchers = open->GetObservers().GetCount();
    {
        GpetEmbeddedActionListEditorToolMgr manager(2);
        EXPECT_GE(open->GetObservers().IndexOf(&manager), 0);
        manager.SetEditor(0, closing.get());
        manager.SetEditor(1, &staying);
        closing.reset();
        EXPECT_EQ(manager.GetEditor(0), nullptr);
        EXPECT_EQ(manager.GetEditor(1), &staying);
        EXPECT_EQ(ObserverCount(staying), 1);
    }
    // Gone with the manager: the watch on the editors and on the list of open editors.
    EXPECT_EQ(ObserverCount(staying), 0);
    EXPECT_EQ(open->GetObservers().GetCount(), watchers);
}

} // namespace
