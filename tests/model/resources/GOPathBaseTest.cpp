/*
 * Drives the sub-path list of a path geometry: splitting segment records into sub-paths, adding,
 * removing and replacing them, and asking for the bounding box. A minimal concrete geometry with
 * an identity matrix counts the change reports it receives, and a sub-path that counts its living
 * instances shows who deletes what. Two threads run through the tests. A sub-path in the list
 * belongs to the geometry and points back to it until it is removed, when the caller takes it
 * over; and a change to the list or to a sub-path in it must reach the geometry, so that the next
 * box is computed afresh.
 */
#include "model/resources/GOPathBase.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOSubPath.h"
#include "tests/model/GOPaintedStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Supplies the overrides that make the base class usable on its own. The identity matrix leaves
// the points as they are, so a test can compare a box directly with the coordinates it put in.
class Geometry : public GOPathBase {
public:
    Geometry() = default;
    Geometry(const GOPathSegments& segments, const GMatrix& matrix)
        : GOPathBase(segments, matrix) {}
    GMatrix GetMatrix() const override { return GMatrix(); }
    bool IsSelected() const override { return false; }
    GOContentObject* GetOwnerElement() override { return nullptr; }
    const GOContentObject* GetOwnerElement() const override { return nullptr; }
    int32_t GetFillRule() const override { return 0; }
    // Counts the reports, so a test can tell one report from none or from several.
    void Changed() override { ++mChanged; }

    int32_t mChanged = 0;
};

// Geometry read from segments through a matrix, as paths and clip paths build theirs.
class SegmentGeometry : public Geometry {
public:
    SegmentGeometry() = default;
    SegmentGeometry(const GOPathSegments& segments, const GMatrix& matrix)
        : Geometry(segments, matrix) {}
};

using Point = GPointBase<double>;

// The head is taken by value, so the caller's buffer stays as it was while the tail is added to
// the copy.
GBuffer Joined(GBuffer head, const GBuffer& tail) {
    head += tail;
    return head;
}

// The opcodes of each sub-path, in order.
std::vector<std::vector<int>> OpcodesOf(const GOPathBase& geometry) {
    std::vector<std::vector<int>> all;
    for (int32_t i = 0; i < geometry.GetSubPathCount(); ++i) {
        std::vector<int> ops;
        GOPathSegmentReader reader(geometry.GetSubPath(i)->GetSegments());
        // Reading ends at the first record the reader does not accept or at the end of the bytes.
        while (reader.Next())
            ops.push_back(reader.GetOpcode());
        all.push_back(ops);
    }
    return all;
}

// Counts the sub-paths alive, so that the tests see which ones the geometry deleted.
class CountedSubPath : public GOPaintedStandIn<GOSubPath> {
public:
    // Keeps a reference to the caller's counter, so the counter must live longer than the
    // sub-path.
    explicit CountedSubPath(int32_t& alive) : mAlive(alive) { ++mAlive; }
    ~CountedSubPath() override { --mAlive; }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}

private:
    int32_t& mAlive;
};

// Follows four counted sub-paths, three owned by the geometry and one on the stack, through
// removal and deletion. Removing hands the object to the caller without deleting it; deleting
// frees it at once.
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

        // Lives on the stack and is not in the list. If the geometry deleted it on request, it
        // would be destroyed a second time at the end of the scope.
        CountedSubPath stranger(alive);
        const struct {
            const char* name;
            GOSubPath* subPath;
            bool inList;
        } removals[] = {{"middle", subPaths[1], true},
                        {"again", subPaths[1], false},
                        {"not in the list", &stranger, false}};
        std::unique_ptr<GOSubPath> middle;
        // The second removal asks for the same pointer again. The object is still alive then
        // because the unique pointer declared above holds it, so the null answer comes from the
        // list and not from a dangling pointer.
        for (const auto& removal : removals) {
            SCOPED_TRACE(removal.name);
            const int32_t count = geometry.GetSubPathCount();
            GOSubPath* removed = geometry.RemoveSubPath(removal.subPath);
            EXPECT_EQ(removed, removal.inList ? removal.subPath : nullptr);
            EXPECT_EQ(geometry.GetSubPathCount(), count - (removal.inList ? 1 : 0));
            // Null comes back for a sub-path that is not in the list, and the held one must not be
            // replaced by it.
            if (removed) {
                EXPECT_EQ(removed->GetOwnerPath(), nullptr);
                middle.reset(removed);
            }
        }
        // The list closes up after the removal: the third sub-path moves from index 2 to 1.
        EXPECT_EQ(geometry.IndexOfSubPath(subPaths[0]), 0);
        EXPECT_EQ(geometry.IndexOfSubPath(subPaths[2]), 1);
        EXPECT_EQ(geometry.IndexOfSubPath(subPaths[1]), -1);

        // Handed over, the middle one outlives nothing but the caller's hold.
        EXPECT_EQ(alive, 4);
        // Three created plus the stranger make 4, and the removal did not change that. Letting go
        // of the middle one gives 3, deleting the first gives 2, and the request to delete the
        // stranger leaves 2.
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

// A moveto and a rectangle each start a new sub-path. After a closepath or a rectangle, the next
// line or curve also starts one, which then has no moveto of its own. Lines, curves and closes
// before the first moveto are dropped.
TEST(GOPathBaseTest, AppendSegmentsSplitsTheRecordsIntoSubPaths) {
    using Ops = std::vector<std::vector<int>>;
    struct Case {
        const char* name;
        std::function<void(GOPathSegments&)> build;
        Ops expected;
    };
    // The expected opcodes are 1 for a moveto, 2 for a rectangle, 3 for a lineto, 4 for CurveTo, 5
    // for CurveToV and 7 for a closepath.
    const std::vector<Case> cases = {
        {"a line after a close starts an empty sub-path",
         [](GOPathSegments& s) {
             s.MoveTo(Point(0, 0));
             s.LineTo(Point(10, 0));
             s.ClosePath();
             s.LineTo(Point(10, 10));
         },
         {{1, 3, 7}, {3}}},
        {"a rectangle between two movetos stands alone",
         [](GOPathSegments& s) {
             s.MoveTo(Point(0, 0));
             s.LineTo(Point(1, 1));
             s.AddRect(Point(5, 5), Point(2, 3));
             s.MoveTo(Point(9, 9));
             s.LineTo(Point(8, 8));
         },
         {{1, 3}, {2}, {1, 3}}},
        {"a curve after a rectangle starts an empty sub-path",
         [](GOPathSegments& s) {
             s.AddRect(Point(0, 0), Point(2, 2));
             s.CurveToV(Point(1, 1), Point(2, 0));
         },
         {{2}, {5}}},
        {"drawing before any moveto is dropped",
         [](GOPathSegments& s) {
             s.LineTo(Point(1, 1));
             s.CurveToY(Point(1, 1), Point(2, 2));
             s.ClosePath();
             s.MoveTo(Point(3, 3));
             s.LineTo(Point(4, 4));
         },
         {{1, 3}}},
        {"a moveto after a moveto starts its own sub-path",
         [](GOPathSegments& s) {
             s.MoveTo(Point(0, 0));
             s.MoveTo(Point(1, 1));
             s.CurveTo(Point(1, 2), Point(2, 2), Point(3, 1));
         },
         {{1}, {1, 4}}},
        {"nothing", [](GOPathSegments&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments segments;
        c.build(segments);
        Geometry geometry;
        geometry.AppendSegments(segments);
        EXPECT_EQ(OpcodesOf(geometry), c.expected);
        // Sub-paths made from records must point to the geometry just like those added by hand.
        for (int32_t i = 0; i < geometry.GetSubPathCount(); ++i)
            EXPECT_EQ(geometry.GetSubPath(i)->GetOwnerPath(), &geometry);
    }
}

// A bad opcode or a record without all its bytes ends the reading quietly: no exception is
// expected, and the sub-path built up to that point stays.
TEST(GOPathBaseTest, AppendSegmentsStopsAtABrokenRecordAndKeepsWhatCameBefore) {
    GOPathSegments good;
    good.MoveTo(Point(0, 0));
    good.LineTo(Point(10, 0));
    struct Case {
        const char* name;
        GBuffer tail;
        std::vector<std::vector<int>> expected;
    };
    GOPathSegments line;
    line.LineTo(Point(5, 5));
    // The first three tails have a whole lineto behind the bad opcode. It must not show up, since
    // reading does not pick up again after a broken record. The last tail is sound and proves that
    // the same lineto does join the open sub-path when nothing stands in its way.
    const std::vector<Case> cases = {
        {"an opcode 0", Joined(GBuffer("\x00", 1), line), {{1, 3}}},
        {"an opcode 8", Joined(GBuffer("\x08", 1), line), {{1, 3}}},
        {"an opcode 255", Joined(GBuffer("\xff", 1), line), {{1, 3}}},
        {"a lineto cut short", GBuffer(line.Data(), line.Length() - 1), {{1, 3}}},
        {"a lone curveto opcode", GBuffer("\x04", 1), {{1, 3}}},
        {"a whole lineto", line, {{1, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer bytes(good);
        bytes += c.tail;
        Geometry appended;
        appended.AppendSegments(bytes);
        EXPECT_EQ(OpcodesOf(appended), c.expected);
        GOPathSegments segments;
        // The qualified call appends raw bytes to the underlying buffer, which lets broken records
        // into a segment object. The same bytes thus go through the constructor as well as through
        // AppendSegments.
        segments.GBuffer::Append(bytes.Data(), bytes.Length());
        SegmentGeometry built(segments, GMatrix());
        EXPECT_EQ(OpcodesOf(built), c.expected);
    }
}

// The rectangle is a single record but counts as 4; the moveto and the lineto count as 1 each,
// which makes 6.
TEST(GOPathBaseTest, CountsARectangleAsFourSegments) {
    GOPathSegments segments;
    segments.AddRect(Point(0, 0), Point(4, 4));
    segments.MoveTo(Point(1, 1));
    segments.LineTo(Point(2, 2));
    Geometry geometry;
    geometry.AppendSegments(segments);
    EXPECT_EQ(geometry.GetSubPathCount(), 2);
    EXPECT_EQ(geometry.CountSegments(), 6);
}

// Runs one geometry through a chain of edits. Each edit that takes effect must report exactly one
// change, and the box asked for afterwards must fit the new list. The two shapes end at x 10 and x
// 110, so the right edge tells whether the far one is in the list.
TEST(GOPathBaseTest, ListChangesClearTheBoxAndReportTheChangeWhileBadRequestsDoNeither) {
    GOPathSegments first;
    first.MoveTo(Point(0, 0));
    first.LineTo(Point(10, 5));
    GOPathSegments far;
    far.MoveTo(Point(100, 100));
    far.LineTo(Point(110, 120));
    // Makes a sub-path with a raw new; the geometry it is passed to becomes its owner.
    const auto subPathOf = [](const GOPathSegments& segments) { return new GOSubPath(segments); };

    Geometry geometry;
    geometry.AppendSegments(first);
    GRectBase<double> box;
    // Asks for the box before the first edit, so that a box kept from here would show up as a
    // wrong 10 after the far shape is added.
    geometry.GetBBox(box, 0);
    EXPECT_EQ(box.mX1, 10);
    EXPECT_EQ(box.mY1, 5);

    struct Step {
        const char* name;
        std::function<GOSubPath*(Geometry&)> act;
        bool changes;
        double x1;
        int32_t count;
    };
    GOSubPath stranger;
    // The steps build on each other, so their order matters. With N for the near shape and F for
    // the far one the list goes N F, then N, then F N, then N N, then N N F, and back to N N. Each
    // of the two outlying insertions is followed by a removal at the end where it must have
    // landed, and only if that takes out F does the box fall back to 10.
    const std::vector<Step> steps = {
        {"add",
         [&](Geometry& g) {
             g.AddSubPath(subPathOf(far));
             return nullptr;
         },
         true, 110, 2},
        {"remove at -1", [](Geometry& g) { return g.RemoveSubPathAt(-1); }, false, 110, 2},
        {"remove at the count", [](Geometry& g) { return g.RemoveSubPathAt(2); }, false, 110, 2},
        {"remove a stranger", [&](Geometry& g) { return g.RemoveSubPath(&stranger); }, false, 110,
         2},
        {"remove the far one", [](Geometry& g) { return g.RemoveSubPathAt(1); }, true, 10, 1},
        {"insert at 0",
         [&](Geometry& g) {
             g.InsertSubPath(0, subPathOf(far));
             return nullptr;
         },
         true, 110, 2},
        {"replace the far one",
         [&](Geometry& g) {
             g.ReplaceSubPath(0, subPathOf(first));
             return nullptr;
         },
         true, 10, 2},
        {"replace beyond the list appends",
         [&](Geometry& g) {
             g.ReplaceSubPath(7, subPathOf(far));
             return nullptr;
         },
         true, 110, 3},
        {"delete at 2",
         [](Geometry& g) {
             g.DeleteSubPathAt(2);
             return nullptr;
         },
         true, 10, 2},
        {"delete at 5",
         [](Geometry& g) {
             g.DeleteSubPathAt(5);
             return nullptr;
         },
         false, 10, 2},
        // Insertion indexes outside the list go to its nearer end.
        {"insert at -5",
         [&](Geometry& g) {
             g.InsertSubPath(-5, subPathOf(far));
             return nullptr;
         },
         true, 110, 3},
        {"the first is the inserted one", [](Geometry& g) { return g.RemoveSubPathAt(0); }, true,
         10, 2},
        {"insert at 99",
         [&](Geometry& g) {
             g.InsertSubPath(99, subPathOf(far));
             return nullptr;
         },
         true, 110, 3},
        {"the last is the inserted one", [](Geometry& g) { return g.RemoveSubPathAt(2); }, true, 10,
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int32_t changed = geometry.mChanged;
        // Takes over what a removal hands out and frees it after the checks. The stranger lives on
        // the stack, so its removal has to answer null, or it would be deleted here.
        std::unique_ptr<GOSubPath> removed(step.act(geometry));
        EXPECT_EQ(geometry.mChanged - changed, step.changes ? 1 : 0);
        if (removed) {
            EXPECT_EQ(removed->GetOwnerPath(), nullptr);
        }
        EXPECT_EQ(geometry.GetSubPathCount(), step.count);
        geometry.GetBBox(box, 0);
        EXPECT_EQ(box.mX1, step.x1);
    }
}

// The edit goes to the sub-path and not to the geometry, so the report has to travel through the
// sub-path's pointer to its owner.
TEST(GOPathBaseTest, EditsOfASubPathReachTheGeometry) {
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(10, 5));
    Geometry geometry;
    geometry.AppendSegments(segments);
    GRectBase<double> box;
    geometry.GetBBox(box, 0);
    const int32_t changed = geometry.mChanged;
    // Extends the box in two directions, right from 10 to 30 and down from 0 to -2. An old box
    // would miss both.
    geometry.GetSubPath(0)->LineTo(Point(30, -2));
    EXPECT_EQ(geometry.mChanged, changed + 1);
    geometry.GetBBox(box, 0);
    EXPECT_EQ(box.mX1, 30);
    EXPECT_EQ(box.mY0, -2);
}

// The empty sub-paths stand before and after the real one. If either counted as a point at the
// origin, the box would start at (0, 0) and not at (2, 3).
TEST(GOPathBaseTest, BoxSkipsEmptySubPathsAndKindThreeStaysUntransformed) {
    GOPathSegments segments;
    segments.MoveTo(Point(2, 3));
    segments.LineTo(Point(4, 9));
    Geometry geometry;
    geometry.AddSubPath(new GOSubPath);
    geometry.AppendSegments(segments);
    geometry.AddSubPath(new GOSubPath);
    // Neither 3 nor -1 is an error, and both give the same box as 0.
    for (const int32_t space : {0, 3, -1}) {
        SCOPED_TRACE(space);
        GRectBase<double> box;
        geometry.GetBBox(box, space);
        EXPECT_EQ(box.mX0, 2);
        EXPECT_EQ(box.mY0, 3);
        EXPECT_EQ(box.mX1, 4);
        EXPECT_EQ(box.mY1, 9);
    }
}

TEST(GOPathBaseTest, CopiesAndClonesHoldSubPathsOfTheirOwn) {
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(1, 1));
    segments.AddRect(Point(0, 0), Point(3, 3));
    Geometry source;
    source.AppendSegments(segments);
    // Selected before copying, so that the copy can be seen to take the selection along.
    source.GetSubPath(0)->PushSelection(true);
    Geometry copy(source);
    ASSERT_EQ(copy.GetSubPathCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy.GetSubPath(i), source.GetSubPath(i));
        // The copied sub-path has to point to the copy. If it still pointed to the source, an edit
        // of it would be reported to the wrong geometry.
        EXPECT_EQ(copy.GetSubPath(i)->GetOwnerPath(), &copy);
        EXPECT_EQ(copy.GetSubPath(i)->GetSegments(), source.GetSubPath(i)->GetSegments());
    }
    EXPECT_TRUE(copy.GetSubPath(0)->IsSelected());
    // The source grows to three segments while the copy stays at the moveto and lineto it was made
    // with.
    source.GetSubPath(0)->LineTo(Point(7, 7));
    EXPECT_EQ(copy.GetSubPath(0)->CountSegments(), 2);
}

} // namespace
