// The list that items fill with their visitors: who deletes what, in which order, and the clones
// it takes from another list.

#include "profiles/items/GOVisitorList.h"
#include "tests/visitors/framework/GOTestVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records its id in the log when it is deleted.
class LoggedVisitor : public GOTestVisitor {
public:
    LoggedVisitor(int32_t id, std::vector<int32_t>* log) : GOTestVisitor(id), mLog(log) {}
    // The id is read here while the base part of the object still exists.
    ~LoggedVisitor() override { mLog->push_back(GetID()); }
    // The copy takes the log pointer along, so a clone writes to the same log as its source and
    // with the same id.
    GOVisitorBase* Clone() const override { return new LoggedVisitor(*this); }

private:
    std::vector<int32_t>* mLog;
};

TEST(GOVisitorListTest, EmptyingDeletesOnlyWhatAnOwningListHolds) {
    struct Case {
        const char* name;
        bool owning;
        bool withNull;
        std::vector<int32_t> deleted;
    };
    const Case cases[] = {
        {"owning: each once, the last appended first", true, false, {3, 2, 1}},
        {"owning with a null entry: the null is skipped", true, true, {3, 2, 1}},
        {"not owning: nothing", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> log;
        // A list that does not own its visitors leaves them alive, so this vector deletes them. It
        // is declared after the log and therefore goes first, since the destructors still write
        // there.
        std::vector<std::unique_ptr<LoggedVisitor>> keep;
        {
            GOVisitorList list(c.owning);
            for (int32_t id = 1; id <= 3; ++id) {
                auto* visitor = new LoggedVisitor(id, &log);
                if (!c.owning)
                    keep.emplace_back(visitor);
                list.Add(visitor);
                if (c.withNull && id == 2)
                    list.Add(nullptr);
            }
            list.DeleteAll();
            EXPECT_EQ(list.GetCount(), 0);
            EXPECT_EQ(log, c.deleted);
            // Refilled after emptying, and emptied again by its destruction.
            if (c.owning)
                list.Add(new LoggedVisitor(9, &log));
        }
        // The list has gone out of scope, so its destructor has deleted the visitor added after
        // the emptying, and 9 is the last id logged.
        if (c.owning) {
            EXPECT_EQ(log.back(), 9);
        }
        keep.clear();
    }
}

TEST(GOVisitorListTest, AddAllKeepsTheOrderOfTheTable) {
    GOTestVisitor a(1), b(2);
    GTable<GOVisitorBase*> table;
    table.Append(&a);
    table.Append(&b);
    GOVisitorList list(false);
    // The list already holds b when the table arrives, so b, a, b shows that entries are appended
    // and that a repeated pointer is kept.
    list.Add(&b);
    list.AddAll(table);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.At(0), &b);
    EXPECT_EQ(list.At(1), &a);
    EXPECT_EQ(list.At(2), &b);
}

TEST(GOVisitorListTest, ClonesAreNewObjectsOwnedByTheReceivingList) {
    // Declared before the lists because their destructors still log the visitors they own.
    std::vector<int32_t> log;
    GOVisitorList source(true);
    source.Add(new LoggedVisitor(5, &log));
    source.Add(new LoggedVisitor(6, &log));

    GOVisitorList empty(true);
    GOVisitorList target(true);
    target.AddClones(empty);
    EXPECT_EQ(target.GetCount(), 0);

    target.AddClones(source);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_NE(target.At(0), source.At(0));
    EXPECT_EQ(target.At(0)->GetID(), 5);
    EXPECT_EQ(target.At(1)->GetID(), 6);
    target.DeleteAll();
    // Exactly the two clones are logged, last one first; had an original been deleted as well, its
    // id would follow.
    EXPECT_EQ(log, (std::vector<int32_t>{6, 5}));
    EXPECT_EQ(source.GetCount(), 2);

    // Cloning a list into itself doubles it once and ends.
    source.AddClones(source);
    EXPECT_EQ(source.GetCount(), 4);
}

} // namespace
