/*
 * Keeps the geometry of a path as an owned list of sub-paths and hands out their united box, which
 * is cached. Packed segment bytes enter through AppendSegments, which cuts them into one buffer
 * per sub-path and passes each to AddSubPath; the matrix constructor first transforms a copy.
 * Edits of the list keep one order: update the table, set the sub-path's owner pointer, clear the
 * cached box, then call Changed, so that an owner asking for the box from inside Changed gets a
 * fresh one.
 */
#include "model/resources/GOPathBase.h"

#include "core/containers/GTableIterator.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSubPath.h"

#include <memory>
#include <utility>

namespace {

// The length of the leading part of the bytes made of whole records.
int32_t WholeRecordsLength(const GBuffer& segments) {
    const auto* data = reinterpret_cast<const unsigned char*>(segments.Data());
    const int32_t length = segments.Length();
    int32_t position = 0;
    while (position < length) {
        const int32_t record = GOPathSegmentReader::RecordLength(data[position]);
        // A zero length would leave the loop standing still, so it ends the count. Comparing with
        // the bytes that remain, instead of adding to position, cannot overflow.
        if (record == 0 || length - position < record)
            break;
        position += record;
    }
    return position;
}

GOSubPath* ClonedSubPath(const GOSubPath& source, GOCloneStrategy& strategy) {
    std::unique_ptr<GOObject> copy = source.Clone(strategy);
    auto* subPath = dynamic_cast<GOSubPath*>(copy.get());
    // A strategy that yields another class ends here, and the unique_ptr still holds the copy and
    // deletes it. Ownership is released after the cast has succeeded.
    if (subPath == nullptr)
        throw GOSimpleException(GAException::kGeneral);
    copy.release();
    return subPath;
}

} // namespace

GOPathBase::GOPathBase(const GOPathBase& other) {
    mSubPaths.Reserve(other.mSubPaths.GetCount());
    for (int32_t i = 0; i < other.mSubPaths.GetCount(); ++i)
        Adopt(new GOSubPath(*other.mSubPaths[i]));
}

GOPathBase::GOPathBase(const GOPathBase& other, GOCloneStrategy& strategy) {
    mSubPaths.Reserve(other.mSubPaths.GetCount());
    for (int32_t i = 0; i < other.mSubPaths.GetCount(); ++i)
        Adopt(ClonedSubPath(*other.mSubPaths[i], strategy));
}

GOPathBase::GOPathBase(const GOPathSegments& segments, const GMatrix& matrix) {
    GOPathSegments mapped;
    // Cut before Transform, so that the mapping meets whole records only.
    mapped.GBuffer::Append(segments.Data(), WholeRecordsLength(segments));
    mapped.Transform(matrix);
    // While a constructor of this class runs, virtual calls resolve to the versions here, so the
    // Changed reached through AddSubPath is the empty one and no half-built owner is called.
    AppendSegments(mapped);
}

GOPathBase::~GOPathBase() {
    for (int32_t i = mSubPaths.GetCount() - 1; i >= 0; --i)
        delete mSubPaths[i];
}

void GOPathBase::Adopt(GOSubPath* subPath) {
    // The table may throw while it grows: the sub-path is the caller's until it is in.
    mSubPaths.Append(subPath);
    subPath->SetOwnerPath(this);
}

void GOPathBase::GetBBox(GRectBase<double>& box, int32_t space) {
    // The default rectangle doubles as the mark for "not computed". A path whose real box is
    // nearly that rectangle is therefore united again on each call.
    if (mBBox.IsNearlyEqual(GRectBase<double>())) {
        GRectBase<double> united;
        for (int32_t i = mSubPaths.GetCount() - 1; i >= 0; --i) {
            GRectBase<double> part;
            mSubPaths[i]->GetBBox(part, 0);
            // An all-zero box stands for a sub-path without extent and takes no part in the union.
            if (part.mX0 == 0 && part.mY0 == 0 && part.mX1 == 0 && part.mY1 == 0)
                continue;
            united.Unite(part);
        }
        mBBox = united;
    }
    // The cache stays in the path's coordinates and the matrix is applied to the caller's copy, so
    // a change of the walk's matrices needs no clearing.
    box = mBBox;
    if (space == 1)
        box.Transform(GOContextStack::TopContentMatrix());
    else if (space == 2)
        box.Transform(GOContextStack::TopPageMatrix());
}

const GOObjectKindSet& GOPathBase::GetKindSet() const {
    static const GOObjectKindSet kinds(kKind);
    return kinds;
}

void GOPathBase::AddSubPath(GOSubPath* subPath) {
    Adopt(subPath);
    ClearBBox();
    Changed();
}

void GOPathBase::ReplaceSubPath(int32_t index, GOSubPath* subPath) {
    if (index < 0 || index >= mSubPaths.GetCount()) {
        AddSubPath(subPath);
        return;
    }
    GOSubPath* old = mSubPaths[index];
    mSubPaths[index] = subPath;
    subPath->SetOwnerPath(this);
    delete old;
    ClearBBox();
    Changed();
}

void GOPathBase::AppendSegments(const GBuffer& segments) {
    const auto* data = reinterpret_cast<const unsigned char*>(segments.Data());
    const int32_t length = segments.Length();
    // The records of one sub-path lie side by side: the current one is the span from begin (-1
    // for none) up to the record being read, copied out in one piece when it ends.
    int32_t begin = -1;
    bool started = false;
    const GOSubPath model;
    const auto flush = [&](int32_t end) {
        if (begin < 0)
            return;
        GOPathSegments part;
        part.GBuffer::Append(data + begin, end - begin);
        // Reset before the sub-path is built: with no current span, a second flush does nothing.
        begin = -1;
        auto subPath = std::make_unique<GOSubPath>(model, std::move(part));
        AddSubPath(subPath.get());
        // Released after AddSubPath returns, so a sub-path that the table failed to take is
        // deleted here.
        subPath.release();
    };
    int32_t position = 0;
    while (position < length) {
        const uint8_t opcode = data[position];
        const int32_t record = GOPathSegmentReader::RecordLength(opcode);
        if (record == 0 || length - position < record)
            break;
        const int32_t start = position;
        position += record;
        switch (opcode) {
        case GOPathSegmentReader::kMoveTo:
            // Ends the previous span just before this record. Two movetos in a row give a sub-path
            // holding the first moveto alone.
            flush(start);
            begin = start;
            started = true;
            break;
        case GOPathSegmentReader::kRect:
            flush(start);
            begin = start;
            started = true;
            // Flushed at once, so a lineto that follows the rectangle opens a span of its own.
            flush(position);
            break;
        case GOPathSegmentReader::kClosePath:
            if (!started)
                break;
            // A closepath without a current span becomes a sub-path of its own: moveto, lineto,
            // closepath, closepath gives two, the second with one record.
            if (begin < 0)
                begin = start;
            flush(position);
            break;
        default:
            // A drawing segment after a closepath or rectangle starts an empty sub-path.
            if (started && begin < 0)
                begin = start;
            break;
        }
    }
    // Position is the end of the last whole record, so a cut record is not copied.
    flush(position);
}

int32_t GOPathBase::CountSegments() const {
    int32_t count = 0;
    for (int32_t i = 0; i < mSubPaths.GetCount(); ++i)
        count += mSubPaths[i]->CountSegments();
    return count;
}

int32_t GOPathBase::GetSubPathCount() const {
    return mSubPaths.GetCount();
}

GOSubPath* GOPathBase::GetSubPath(int32_t index) const {
    return mSubPaths[index];
}

int32_t GOPathBase::IndexOfSubPath(const GOSubPath* subPath) const {
    for (int32_t i = 0; i < mSubPaths.GetCount(); ++i)
        if (mSubPaths[i] == subPath)
            return i;
    return -1;
}

GOSubPath* GOPathBase::RemoveSubPathAt(int32_t index) {
    if (index < 0 || index >= mSubPaths.GetCount())
        return nullptr;
    GOSubPath* subPath = mSubPaths[index];
    mSubPaths.RemoveAt(index);
    // Cleared so that the detached sub-path no longer names this path as its owner.
    subPath->SetOwnerPath(nullptr);
    ClearBBox();
    Changed();
    return subPath;
}

GOSubPath* GOPathBase::RemoveSubPath(GOSubPath* subPath) {
    const int32_t index = IndexOfSubPath(subPath);
    if (index < 0)
        return nullptr;
    return RemoveSubPathAt(index);
}

void GOPathBase::InsertSubPath(int32_t index, GOSubPath* subPath) {
    const int32_t count = mSubPaths.GetCount();
    // With three sub-paths, index 7 becomes 3 and index -2 becomes 0.
    const int32_t at = index < 0 ? 0 : (index > count ? count : index);
    mSubPaths.InsertAt(at, subPath);
    subPath->SetOwnerPath(this);
    ClearBBox();
    Changed();
}

void GOPathBase::DeleteSubPathAt(int32_t index) {
    // For an index outside the list the result is null, and deleting null does nothing.
    delete RemoveSubPathAt(index);
}

void GOPathBase::DeleteSubPath(GOSubPath* subPath) {
    delete RemoveSubPath(subPath);
}

void GOPathBase::Changed() {}

void GOPathBase::SetOwnerContent(GOContent* content) {
    for (int32_t i = mSubPaths.GetCount() - 1; i >= 0; --i)
        mSubPaths[i]->SetOwnerContent(content);
}

// Changed is not called, since the geometry stays the same and only derived boxes are dropped.
void GOPathBase::ClearBBoxes() {
    ClearBBox();
    for (int32_t i = 0; i < mSubPaths.GetCount(); ++i)
        mSubPaths[i]->ClearBBox();
}

void GOPathBase::ProcessSubPaths(GOVisitor& visitor) {
    GTableIterator it(mSubPaths);
    while (it.Next())
        mSubPaths[it.GetIndex()]->Process(visitor);
}
