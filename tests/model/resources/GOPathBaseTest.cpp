#include "model/resources/GOPathBase.h"

#include "model/GOSubPath.h"
#include "tests/model/GOPaintedStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class Geometry : public GOPathBase {
public:
    GMatrix GetMatrix() const override { return GMatrix(); }
    bool IsSelected() const override { return false; }
    GOContentObject* GetOwnerElement() override { return nullptr; }
    const GOContentObject* GetOwnerElement() const override { return nullptr; }
    int32_t GetFillRule() const override { return 0; }
};

// Counts the sub-paths alive, so that the tests see which ones the geometry deleted.
class CountedSubPath : public GOPaintedStandIn<GOSubPath> {
public:
    explicit CountedSubPath(int32_t& alive) : mAlive(alive) { ++mAlive; }
    ~CountedSubPath() override { --mAlive; }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}

private:
    int32_t& mAlive;
};

TEST(GOPathBaseTest, OwnsItsSubPathsInOrderAndHandsOrDeletesThemOnRequest) {
    int32_t alive = 0;
    {
        Geometry geometry;
        std::vector<GOSubPath*> subPaths;
        for (int32_t i = 0; i < 3; ++i) {
            subPaths.push_back(new CountedSubPath(alive));
            geometry.AddSubPath(subPaths.back());
            EXPECT_EQ(subPaths.back()->GetOwnerPath(), &geometry);
        }
        ASSERT_EQ(geometry.GetSubPathCount(), 3);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(geometry.GetSubPath(i), subPaths[size_t(i)]);

        CountedSubPath stranger(alive);
        const struct {
            const char* name;
            GOSubPath* subPath;
            bool inList;
        } removals[] = {{"middle", subPaths[1], true},
                        {"again", subPaths[1], false},
                        {"not in the list", &stranger, false}};
        std::unique_ptr<GOSubPath> middle;
        for (const auto& removal : removals) {
            SCOPED_TRACE(removal.name);
            const int32_t count = geometry.GetSubPathCount();
            GOSubPath* removed = geometry.RemoveSubPath(removal.subPath);
            EXPECT_EQ(removed, removal.inList ? removal.subPath : nullptr);
            EXPECT_EQ(geometry.GetSubPathCount(), count - (removal.inList ? 1 : 0));
            if (removed) {
                EXPECT_EQ(removed->GetOwnerPath(), nullptr);
                middle.reset(removed);
            }
        }
        EXPECT_EQ(geometry.IndexOfSubPath(subPaths[0]), 0);
        EXPECT_EQ(geometry.IndexOfSubPath(subPaths[2]), 1);
        EXPECT_EQ(geometry.IndexOfSubPath(subPaths[1]), -1);

        // Handed over, the middle one outlives nothing but the caller's hold.
        EXPECT_EQ(alive, 4);
        middle.reset();
        EXPECT_EQ(alive, 3);
        geometry.DeleteSubPath(subPaths[0]);
        EXPECT_EQ(alive, 2);
        geometry.DeleteSubPath(&stranger);
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(geometry.GetSubPathCount(), 1);
    }
    // The geometry took the last one with it; the stranger went with its scope.
    EXPECT_EQ(alive, 0);
}

} // namespace
