/*
 * Sorts text records by recursive cuts of the page. The constructor turns each table entry into a
 * node with a box and a start point, both snapped to a grid taken from the cap heights. Sort then
 * works through a list of bands: Cut groups a band's nodes by overlap along one axis, writes them
 * back in order and queues each group for the other axis. The handles return to the table only at
 * the end, so the table must keep its size from construction until Sort is done.
 */
#include "visitors/textedit/GtxReadingOrderSorter.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "model/elements/GOTextBase.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <algorithm>
#include <cmath>

namespace {

GPointBase<double> SorterMapped(GPointBase<double> point, const GMatrix& matrix) {
    point.Transform(matrix);
    return point;
}

// The first point replaces the box instead of extending it, so the default box does not leak into
// the result.
void Unite(GRectBase<double>& box, bool& any, const GPointBase<double>& p) {
    if (!any) {
        box = GRectBase<double>(p.mX, p.mY, p.mX, p.mY);
        any = true;
        return;
    }
    box.mX0 = std::min(box.mX0, p.mX);
    box.mY0 = std::min(box.mY0, p.mY);
    box.mX1 = std::max(box.mX1, p.mX);
    box.mY1 = std::max(box.mY1, p.mY);
}

GRectBase<double> Union(const GRectBase<double>& a, const GRectBase<double>& b) {
    return GRectBase<double>(std::min(a.mX0, b.mX0), std::min(a.mY0, b.mY0), std::max(a.mX1, b.mX1),
                             std::max(a.mY1, b.mY1));
}

// Larger y reads first, as y grows upwards; x decides only between starts at nearly the same
// height.
bool ReadsBefore(const GtxReadingOrderNode& p, const GtxReadingOrderNode& q) {
    if (GComparisonTolerance::IsNearlyEqual(p.mStart.mY, q.mStart.mY))
        return p.mStart.mX < q.mStart.mX;
    return p.mStart.mY > q.mStart.mY;
}

struct NodeGroup {
    std::vector<GtxReadingOrderNode> nodes;
    GRectBase<double> box;
};

} // namespace

GtxReadingOrderSorter::GtxReadingOrderSorter(RecordTable& records) : mRecords(records), mGrid(0) {
    double minCap = 0;
    bool first = true;
    for (int32_t r = 0; r < records.GetCount(); ++r) {
        GtxReadingOrderNode node;
        node.mRecord = records[r];
        const GtxTextLineRecord* record = records[r].Get();
        if (record && record->mItems.GetCount() > 0) {
            const GtxTextRecordItem& head = record->mItems[0];
            const double h = head.mText ? head.mText->GetRenderedCapHeight() : 0;
            // The length of the cap height after the item's matrix: h = 10 with mC = 0 and mD = 2
            // gives 20, and as the smallest such value a grid of 2.
            const double cap = std::hypot(head.mMatrix.mC * h, head.mMatrix.mD * h);
            if (first || minCap == 0 || cap < minCap)
                minCap = cap;
            first = false;
            GPointBase<double> start;
            GPointBase<double> end;
            if (head.mText && head.mText->GetBaseline(start, end))
                node.mStart = SorterMapped(start, head.mMatrix);
            bool any = false;
            for (int32_t i = 0; i < record->mItems.GetCount(); ++i) {
                const GtxTextRecordItem& item = record->mItems[i];
                if (!item.mText)
                    continue;
                GQuad quad;
                item.mText->GetQuad(quad, 0);
                for (const GPointBase<double>& corner : quad.mPoints)
                    Unite(node.mBox, any, SorterMapped(corner, item.mMatrix));
            }
        }
        // Null and empty records get a node too, so nodes and table entries stay equal in number
        // for the write-back.
        mNodes.push_back(std::move(node));
    }
    mGrid = 0.1 * minCap;
    for (GtxReadingOrderNode& node : mNodes) {
        node.mBox = GRectBase<double>(Snap(node.mBox.mX0), Snap(node.mBox.mY0), Snap(node.mBox.mX1),
                                      Snap(node.mBox.mY1));
        node.mStart = GPointBase<double>(Snap(node.mStart.mX), Snap(node.mStart.mY));
    }
}

double GtxReadingOrderSorter::Snap(double value) const {
    // Without a grid (no record has a cap height) the positions stay as they are.
    if (mGrid == 0 || !std::isfinite(value / mGrid))
        return value;
    // With a grid of 2, 7.1 becomes trunc(4.05) * 2 = 8, so small offsets between records on one
    // line vanish before boxes and baselines are compared.
    return std::trunc(value / mGrid + 0.5) * mGrid;
}

void GtxReadingOrderSorter::Sort() {
    if (mNodes.empty())
        return;
    // The bands still to cut, kept on a list of their own and not on the call stack: a
    // page's bands can nest as deep as it has records (a spiral of bars cuts one off at a
    // time). The bands are apart, so the order they are cut in changes nothing.
    mBands.clear();
    // The page is cut into rows first; single is false because no cut has failed yet.
    mBands.push_back({0, static_cast<int32_t>(mNodes.size()) - 1, false, true});
    while (!mBands.empty()) {
        const Band band = mBands.back();
        mBands.pop_back();
        Cut(band.first, band.last, band.single, band.rows);
    }
    for (size_t i = 0; i < mNodes.size(); ++i)
        mRecords[static_cast<int32_t>(i)] = mNodes[i].mRecord;
}

// Groups the nodes whose intervals overlap along the chosen axis, orders the groups and queues
// them. Since groups stay apart along that axis, a new node can only merge those it touches or
// bridges.
void GtxReadingOrderSorter::Cut(int32_t first, int32_t last, bool single, bool rows) {
    if (first >= last)
        return;
    std::vector<NodeGroup> groups;
    for (int32_t i = first; i <= last; ++i) {
        NodeGroup fresh{{mNodes[i]}, mNodes[i].mBox};
        int32_t receiver = -1;
        for (int32_t j = static_cast<int32_t>(groups.size()) - 1; j >= 0; --j) {
            const NodeGroup& current = receiver >= 0 ? groups[receiver] : fresh;
            const GRectBase<double>& g = groups[j].box;
            // Touching edges count as overlap, so two groups need a real gap between their snapped
            // boxes.
            const bool overlap = rows ? current.box.mY0 <= g.mY1 && current.box.mY1 >= g.mY0
                                      : current.box.mX0 <= g.mX1 && current.box.mX1 >= g.mX0;
            if (!overlap)
                continue;
            // Everything the new node bridges ends in the earliest group.
            NodeGroup moved = receiver >= 0 ? std::move(groups[receiver]) : std::move(fresh);
            groups[j].nodes.insert(groups[j].nodes.end(), moved.nodes.begin(), moved.nodes.end());
            groups[j].box = Union(groups[j].box, moved.box);
            // The receiver lies behind j, so erasing it leaves index j valid for the groups still
            // to check.
            if (receiver >= 0)
                groups.erase(groups.begin() + receiver);
            receiver = j;
        }
        if (receiver < 0)
            groups.push_back(std::move(fresh));
    }
    if (rows)
        std::stable_sort(groups.begin(), groups.end(), [](const NodeGroup& a, const NodeGroup& b) {
            // Rows go by their top edge from high to low, columns by their left edge from low to
            // high.
            return a.box.mY1 > b.box.mY1;
        });
    else
        std::stable_sort(groups.begin(), groups.end(), [](const NodeGroup& a, const NodeGroup& b) {
            return a.box.mX0 < b.box.mX0;
        });
    // One group now and one in the cut before means that neither axis splits the band; cutting on
    // would never end. Two overlapping records get here on their second cut.
    if (groups.size() == 1 && single) {
        // A merge sort stays within the range whatever the positions, NaN included.
        std::stable_sort(mNodes.begin() + first, mNodes.begin() + last + 1, ReadsBefore);
        return;
    }
    int32_t at = first;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    for (NodeGroup& group : groups) {
        const int32_t start = at;
        // The groups hold copies of the nodes, so the band can be overwritten in place; other
        // bands' ranges are not touched.
        for (GtxReadingOrderNode& node : group.nodes)
            mNodes[at++] = std::move(node);
        ranges.emplace_back(start, at - 1);
    }
    // Rows are cut into columns next, columns into rows.
    const bool one = groups.size() == 1;
    for (const auto& range : ranges)
        mBands.push_back({range.first, range.second, one, !rows});
}
