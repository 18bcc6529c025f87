/*
 * Turns the gathered text items into lines, and in mode 1 the lines into blocks. BuildLines groups
 * items by angle and baseline, sorts each group along the baseline and cuts it at wide gaps.
 * BuildBlocks then takes the directions that hold a selected item, orders the lines of each and
 * splits them into groups and paragraphs. ExtractRecords copies text pointers and matrices out of
 * the result, so it needs Run first. Blocks point at lines and lines at report items, which fixes
 * the order of destruction.
 */
#include "visitors/textedit/GtxTextLineBuilder.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"
#include "visitors/textedit/GtxLineGroup.h"
#include "visitors/textedit/GtxParagraphRecognition.h"
#include "visitors/textedit/GtxReadingOrderSorter.h"
#include "visitors/textedit/GtxTextBlock.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"
#include "visitors/textedit/GtxTextLineRecord.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kBuilderDegreesPerRadian = 57.29577951308232;

struct OrientedItem {
    GtxTextInfo* info;
    GPointBase<double> start;
    GPointBase<double> end;
    double angle;
};

// Starts from the page-space points each time, not from the item's current ones, so a second call
// with another angle replaces the first turn and does not add to it. The angle is in radians,
// while the matrix takes degrees.
void Orient(OrientedItem& item, double angle) {
    const GMatrix back(GMatrix::kRotation, -angle * kBuilderDegreesPerRadian);
    item.start = item.info->GetStart();
    item.start.Transform(back);
    item.end = item.info->GetEnd();
    item.end.Transform(back);
    item.angle = angle;
}

bool WithinTolerance(double a, double b, double tolerance) {
    return IsNearlyEqual(a, b, tolerance, GComparisonTolerance::GetRelative());
}

bool HoldsSelected(GtxTextRecognitionLine& line) {
    for (int32_t i = 0; i < line.GetItemCount(); ++i) {
        if (line.GetItem(i)->IsSelected())
            return true;
    }
    return false;
}

void AppendItems(GtxTextRecognitionLine& line, GtxTextLineRecord& record) {
    for (int32_t i = 0; i < line.GetItemCount(); ++i) {
        const GtxTextInfo& info = *line.GetItem(i);
        GtxTextRecordItem item;
        item.mText = info.GetText();
        item.mMatrix = info.GetMatrix();
        record.mItems.Append(item);
    }
}

GSmartPtr<GtxTextLineRecord> LineRecord(GtxTextRecognitionLine& line) {
    GSmartPtr<GtxTextLineRecord> record(new GtxTextLineRecord);
    AppendItems(line, *record);
    GTable<GtxTextInfo*> items;
    for (int32_t i = 0; i < line.GetItemCount(); ++i)
        items.Append(line.GetItem(i));
    record->mAngle = GtxTextRecognitionLine::MeanItemAngle(items);
    record->mAlignment = 0;
    return record;
}

// The line comparator of the block stage: top to bottom in the rotated frame, left to right
// on one baseline.
bool LineBefore(GtxTextRecognitionLine* a, GtxTextRecognitionLine* b) {
    // Null sorts before any line and two nulls count as equal, so neither is dereferenced.
    if (!a || !b)
        return a == nullptr && b != nullptr;
    GPointBase<double> as;
    GPointBase<double> ae;
    GPointBase<double> bs;
    GPointBase<double> be;
    a->GetRotatedStartEnd(as, ae);
    b->GetRotatedStartEnd(bs, be);
    // A quarter of the smaller cap height: heights of 8 and 12 give a tolerance of 2.
    const double tolerance = 0.25 * std::min(a->GetMinCapHeight(), b->GetMinCapHeight());
    if (WithinTolerance(as.mY, bs.mY, tolerance))
        return as.mX < bs.mX;
    return as.mY > bs.mY;
}

} // namespace

GtxTextLineBuilder::GtxTextLineBuilder(GtxTextInfoReport* report, int32_t mode)
    : mMode(mode), mOwnsReport(false), mReport(report) {}

GtxTextLineBuilder::GtxTextLineBuilder(GOPage& page, int32_t mode)
    : mMode(mode), mOwnsReport(true), mReport(new GtxTextInfoReport(0)) {
    try {
        // The order matters: the gatherer has to run while the select-all is in force, and the
        // last pass takes that selection off again.
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        page.Process(selectAll);
        GtxGatherTextItemsVisitor gather(0, mReport);
        page.Process(gather);
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        page.Process(removeTop);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the report has to be deleted
        // here.
        delete mReport;
        throw;
    }
}

GtxTextLineBuilder::~GtxTextLineBuilder() {
    // Whatever points at something goes first: blocks before the lines they borrow, lines before
    // the report that holds their items.
    mBlocks.DeleteAll();
    mBlankLines.DeleteAll();
    mLines.DeleteAll();
    if (mOwnsReport)
        delete mReport;
}

// Meant to be called once, since BuildLines appends to mLines without clearing it.
void GtxTextLineBuilder::Run() {
    BuildLines();
    if (mMode == 1)
        BuildBlocks();
}

void GtxTextLineBuilder::BuildLines() {
    if (!mReport)
        return;
    const int32_t n = mReport->GetCount();
    std::vector<OrientedItem> oriented(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        oriented[i].info = mReport->GetItem(i);
        Orient(oriented[i], oriented[i].info->GetAngle());
    }
    std::vector<bool> used(static_cast<size_t>(n), false);
    for (int32_t b = 0; b < n; ++b) {
        if (used[b])
            continue;
        used[b] = true;
        std::vector<OrientedItem> group{oriented[b]};
        // This refers into oriented, whose size stays fixed, and not into group, which may
        // reallocate as it grows.
        const OrientedItem& head = oriented[b];
        for (int32_t k = b + 1; k < n; ++k) {
            if (used[k])
                continue;
            const OrientedItem& item = oriented[k];
            const double tolerance =
                0.25 * std::min(head.info->GetCapHeight(), item.info->GetCapHeight());
            // Items are compared with the head and not with the item added last, so a slowly
            // drifting baseline is not followed step by step. The angle tolerance is 0.1 radians;
            // cap heights of 10 and 12 give a baseline tolerance of 2.5.
            if (WithinTolerance(head.angle, item.angle, 0.1) &&
                WithinTolerance(head.start.mY, item.start.mY, tolerance)) {
                used[k] = true;
                group.push_back(item);
            }
        }
        double mean = 0;
        for (const OrientedItem& item : group)
            mean += item.angle;
        mean /= static_cast<double>(group.size());
        // The sort below compares x values, which only means something in a shared frame. Items
        // whose angle differs from the mean are therefore turned again from their page-space
        // points.
        for (OrientedItem& item : group) {
            if (!GComparisonTolerance::IsNearlyEqual(item.angle, mean))
                Orient(item, mean);
        }
        // A merge sort stays within the group whatever the positions, NaN included.
        std::stable_sort(
            group.begin(), group.end(),
            [](const OrientedItem& x, const OrientedItem& y) { return x.start.mX < y.start.mX; });
        GTable<GtxTextInfo*> list;
        for (size_t i = 0; i < group.size(); ++i) {
            if (i > 0) {
                const GtxTextInfo& prev = *group[i - 1].info;
                const GtxTextInfo& cur = *group[i].info;
                // The distance is taken in page space, since turning does not change it. It has no
                // sign, so an overlap counts as a gap too. Cap heights of 10 and 12 give a limit
                // of 15: a gap of 14 stays on the line, 15 starts a new one.
                const double gap = std::hypot(cur.GetStart().mX - prev.GetEnd().mX,
                                              cur.GetStart().mY - prev.GetEnd().mY);
                // Staying needs a gap strictly below the limit; NaN cuts too.
                if (!(gap < 1.5 * std::min(prev.GetCapHeight(), cur.GetCapHeight()))) {
                    mLines.Append(new GtxTextRecognitionLine(list, mReport->GetMode()));
                    list.RemoveAll();
                }
            }
            list.Append(group[i].info);
        }
        // The list is never empty here: the group holds at least its head, and each cut is
        // followed by an append.
        mLines.Append(new GtxTextRecognitionLine(list, mReport->GetMode()));
    }
    // Going backwards keeps the indexes still to be visited valid after RemoveAt. Ownership moves
    // to mBlankLines, which receives the blank lines in reverse order.
    for (int32_t i = mLines.GetCount() - 1; i >= 0; --i) {
        if (mLines[i]->IsZeroWidth()) {
            mBlankLines.Append(mLines[i]);
            mLines.RemoveAt(i);
        }
    }
}

void GtxTextLineBuilder::BuildBlocks() {
    mBlocks.DeleteAll();
    std::vector<double> directions;
    for (int32_t i = 0; i < mLines.GetCount(); ++i) {
        if (!HoldsSelected(*mLines[i]))
            continue;
        const double angle = mLines[i]->GetAngle();
        // Angles within 0.1 radians of a known direction add no new one: 0, 0.05 and 0.3 leave the
        // directions 0 and 0.3.
        const bool known = std::any_of(directions.begin(), directions.end(),
                                       [&](double d) { return WithinTolerance(d, angle, 0.1); });
        if (!known)
            directions.push_back(angle);
    }
    for (double a : directions) {
        GTable<GtxTextRecognitionLine*> lines;
        // Lines without a selected item join in as well, because they can belong to the same
        // paragraph as a selected one.
        for (int32_t i = 0; i < mLines.GetCount(); ++i) {
            if (WithinTolerance(mLines[i]->GetAngle(), a, 0.1))
                lines.Append(mLines[i]);
        }
        // LineBefore compares rotated ends, so the lines need one common reference angle before
        // they are sorted.
        for (int32_t i = 0; i < lines.GetCount(); ++i)
            lines[i]->SetReferenceAngle(a);
        GtxTextRecognitionLine** first = lines.GetElements();
        if (first)
            std::stable_sort(first, first + lines.GetCount(), LineBefore);
        GtxLineGroup all(lines);
        // The group works with indexes into lines, so the table must be in its final order by now.
        all.FillIndexes(0, lines.GetCount() - 1);
        std::vector<GtxLineGroup> leaves;
        SegmentBlocks(all, leaves);
        for (GtxLineGroup& leaf : leaves) {
            leaf.SortIndexes();
            BuildParagraphs(leaf, mBlocks);
        }
    }
}

void GtxTextLineBuilder::ExtractRecords(RecordTable& out) {
    out.RemoveAll();
    if (mMode == 1) {
        // One selected item is enough to take the whole block, including its unselected lines.
        for (int32_t b = 0; b < mBlocks.GetCount(); ++b) {
            const GTable<GtxTextRecognitionLine*>& lines = mBlocks[b]->GetLines();
            bool selected = false;
            for (int32_t i = 0; i < lines.GetCount() && !selected; ++i)
                selected = HoldsSelected(*lines[i]);
            if (!selected)
                continue;
            GSmartPtr<GtxTextLineRecord> record(new GtxTextLineRecord);
            double sum = 0;
            for (int32_t i = 0; i < lines.GetCount(); ++i) {
                AppendItems(*lines[i], *record);
                GTable<GtxTextInfo*> items;
                for (int32_t k = 0; k < lines[i]->GetItemCount(); ++k)
                    items.Append(lines[i]->GetItem(k));
                sum += GtxTextRecognitionLine::MeanItemAngle(items);
            }
            // Each line counts once, however many items it has: a line of one item at 0.2 and a
            // line of three items at 0 give 0.1, not 0.05.
            record->mAngle = lines.GetCount() > 0 ? sum / lines.GetCount() : 0;
            record->mAlignment = mBlocks[b]->GetAlignment();
            out.Append(record);
        }
    } else {
        for (int32_t i = 0; i < mLines.GetCount(); ++i) {
            if (HoldsSelected(*mLines[i]))
                out.Append(LineRecord(*mLines[i]));
        }
    }
    GtxReadingOrderSorter sorter(out);
    sorter.Sort();
}

// Call this after ExtractRecords, which empties the table first and would drop these records.
void GtxTextLineBuilder::AddBlankLineRecords(RecordTable& out) {
    for (int32_t i = 0; i < mBlankLines.GetCount(); ++i) {
        if (HoldsSelected(*mBlankLines[i]))
            out.Append(LineRecord(*mBlankLines[i]));
    }
}
