#include "core/geometry/GOPathSegments.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GLittleEndian.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GOPathRectangleCorners.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"

#include <cmath>
#include <limits>

namespace {

using Reader = GOPathSegmentReader;
using Point = GPointBase<double>;

constexpr int32_t kFirstReserve = 126;
// The longest content a GBuffer can hold (two terminator bytes follow the data).
constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max() - 2;
constexpr int32_t kMaxRecord = 49;
constexpr double kRightAngleTolerance = 0.001;

Point Map(const GMatrix& m, const Point& p) {
    return Point(p.mX * m.mA + p.mY * m.mC + m.mE, p.mX * m.mB + p.mY * m.mD + m.mF);
}

bool HasUnboundedEdge(const GRectBase<double>& rect) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return rect.mX0 == -inf || rect.mY0 == -inf || rect.mX1 == inf || rect.mY1 == inf;
}

void RectCorners(const GRectBase<double>& box, Point corners[4]) {
    corners[0] = Point(box.mX0, box.mY0);
    corners[1] = Point(box.mX1, box.mY0);
    corners[2] = Point(box.mX1, box.mY1);
    corners[3] = Point(box.mX0, box.mY1);
}

double Distance(const Point& a, const Point& b) {
    return std::hypot(b.mX - a.mX, b.mY - a.mY);
}

// One record boundary of a walk over the raw bytes: where each record starts and which opcode
// the reader reports for it (0 for a stray byte or a cut-off tail).
class GRecordWalker {
public:
    explicit GRecordWalker(const GBuffer& buffer)
        : mData(reinterpret_cast<const unsigned char*>(buffer.Data())), mLength(buffer.Length()),
          mStart(0), mNext(0), mOpcode(0) {}

    bool Next() {
        if (mNext >= mLength)
            return false;
        mStart = mNext;
        const uint8_t opcode = mData[mStart];
        const int32_t length = Reader::RecordLength(opcode);
        if (length == 0) {
            mOpcode = 0;
            mNext = mStart + 1;
        } else if (mLength - mStart < length) {
            mOpcode = 0;
            mNext = mLength;
        } else {
            mOpcode = opcode;
            mNext = mStart + length;
        }
        return true;
    }

    int32_t Start() const { return mStart; }
    uint8_t Opcode() const { return mOpcode; }
    const unsigned char* Operands() const { return mData + mStart + 1; }

private:
    const unsigned char* mData;
    int32_t mLength;
    int32_t mStart;
    int32_t mNext;
    uint8_t mOpcode;
};

// A segment of the path being reversed: its kind, the control points it stores and its end.
struct GReverseEntry {
    uint8_t mOpcode;
    // Set on the entry that starts a sub-path when that sub-path is closed.
    bool mClosed;
    Point mControl1;
    Point mControl2;
    Point mEnd;
};

GReverseEntry MakeEntry(uint8_t opcode, const Point& end, bool closed = false) {
    GReverseEntry entry{opcode, closed, Point(), Point(), end};
    return entry;
}

} // namespace

void GOPathSegments::Grow(int32_t n) {
    const int64_t need = int64_t(Length()) + n;
    if (IsOwned() && need <= Capacity())
        return;
    if (need > kMaxLength)
        throw GSimpleException(GException::kBufferTooLong);
    int64_t target = Length() == 0 ? kFirstReserve : int64_t(Capacity()) * 2;
    if (target < need)
        target = need;
    if (target > kMaxLength)
        target = kMaxLength;
    Reserve(static_cast<int32_t>(target));
}

void GOPathSegments::AppendRecord(const unsigned char* record, int32_t length) {
    Grow(length);
    GBuffer::Append(record, length);
}

void GOPathSegments::AppendPoints(uint8_t opcode, const Point* points, int32_t count) {
    unsigned char record[kMaxRecord];
    record[0] = opcode;
    unsigned char* p = record + 1;
    for (int32_t i = 0; i < count; ++i, p += 16) {
        StoreLittleEndianDouble(points[i].mX, p);
        StoreLittleEndianDouble(points[i].mY, p + 8);
    }
    AppendRecord(record, 1 + 16 * count);
}

void GOPathSegments::MoveTo(const Point& point) {
    AppendPoints(Reader::kMoveTo, &point, 1);
}

void GOPathSegments::LineTo(const Point& point) {
    AppendPoints(Reader::kLineTo, &point, 1);
}

void GOPathSegments::CurveTo(const Point& c1, const Point& c2, const Point& end) {
    const Point points[3] = {c1, c2, end};
    AppendPoints(Reader::kCurveTo, points, 3);
}

void GOPathSegments::CurveToV(const Point& c2, const Point& end) {
    const Point points[2] = {c2, end};
    AppendPoints(Reader::kCurveToV, points, 2);
}

void GOPathSegments::CurveToY(const Point& c1, const Point& end) {
    const Point points[2] = {c1, end};
    AppendPoints(Reader::kCurveToY, points, 2);
}

void GOPathSegments::ClosePath() {
    const unsigned char record = Reader::kClosePath;
    AppendRecord(&record, 1);
}

void GOPathSegments::AddRect(const GRectBase<double>& rect) {
    if (HasUnboundedEdge(rect)) {
        constexpr double inf = std::numeric_limits<double>::infinity();
        AddRect(Point(rect.mX0, rect.mY0), Point(inf, inf));
        return;
    }
    AddRect(Point(rect.mX0, rect.mY0), Point(rect.mX1 - rect.mX0, rect.mY1 - rect.mY0));
}

void GOPathSegments::AddRect(const Point& corner, const Point& size) {
    const Point points[2] = {corner, size};
    AppendPoints(Reader::kRect, points, 2);
}

void GOPathSegments::Append(const GOPathSegments& other) {
    if (other.IsEmpty())
        return;
    if (&other == this) {
        // Growing would free the bytes being appended.
        const GBuffer copy(other);
        Grow(copy.Length());
        GBuffer::Append(copy.Data(), copy.Length());
        return;
    }
    Grow(other.Length());
    GBuffer::Append(other.Data(), other.Length());
}

void GOPathSegments::SetMoveTo(const Point& point) {
    SetLength(0);
    MoveTo(point);
}

void GOPathSegments::SetRect(const Point& corner, const Point& size) {
    SetLength(0);
    AddRect(corner, size);
}

void GOPathSegments::SetRect(const GRectBase<double>& rect) {
    SetLength(0);
    AddRect(rect);
}

void GOPathSegments::GetFirstPoint(Point& point) const {
    Reader reader(*this);
    if (reader.Next() && reader.GetOpcode() >= Reader::kMoveTo &&
        reader.GetOpcode() <= Reader::kCurveToY)
        point = reader.GetPoint();
    else
        point = Point();
}

int32_t GOPathSegments::CountSegments() const {
    int32_t count = 0;
    GRecordWalker walker(*this);
    while (walker.Next()) {
        const uint8_t opcode = walker.Opcode();
        if (opcode == Reader::kRect)
            count += 4;
        else if (opcode >= Reader::kMoveTo && opcode <= Reader::kCurveToY)
            ++count;
    }
    return count;
}

int32_t GOPathSegments::GetPoint(int32_t index, Point& point) const {
    if (index < 0)
        return 0;
    int32_t first = 0;
    Reader reader(*this);
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case Reader::kMoveTo:
        case Reader::kLineTo:
            if (index == first) {
                point = reader.GetPoint();
                return reader.GetOpcode();
            }
            ++first;
            break;
        case Reader::kRect:
            if (index - first < 4) {
                Point corners[4];
                RectCorners(reader.GetRectBox(), corners);
                point = corners[index - first];
                return index == first ? Reader::kMoveTo : Reader::kLineTo;
            }
            first += 4;
            break;
        case Reader::kCurveTo:
        case Reader::kCurveToV:
        case Reader::kCurveToY:
            if (index == first) {
                Point c1, c2, end;
                reader.GetCurvePoints(c1, c2, end);
                point = reader.GetOpcode() == Reader::kCurveTo ? end : c2;
                return reader.GetOpcode();
            }
            ++first;
            break;
        default:
            break;
        }
    }
    return 0;
}

namespace {

// Walks the whole path the way a painter does: the current point, the start of the current
// sub-path and the kind of the last record.
struct GPathEnd {
    Point mCurrent;
    uint8_t mLastOpcode = 0;
    bool mHasPoint = false;
    bool mIsEmpty = true;
};

GPathEnd WalkToEnd(const GBuffer& path) {
    GPathEnd end;
    Point start;
    Reader reader(path);
    while (reader.Next()) {
        end.mIsEmpty = false;
        const uint8_t opcode = reader.GetOpcode();
        end.mLastOpcode = opcode;
        Point c1, c2, last;
        switch (opcode) {
        case Reader::kMoveTo:
        case Reader::kRect:
            start = end.mCurrent = reader.GetPoint();
            end.mHasPoint = true;
            break;
        case Reader::kLineTo:
            end.mCurrent = reader.GetPoint();
            end.mHasPoint = true;
            break;
        case Reader::kCurveTo:
            reader.GetCurvePoints(c1, c2, last);
            end.mCurrent = last;
            end.mHasPoint = true;
            break;
        case Reader::kCurveToV:
        case Reader::kCurveToY:
            reader.GetTwoPoints(c1, last);
            end.mCurrent = last;
            end.mHasPoint = true;
            break;
        case Reader::kClosePath:
            end.mCurrent = start;
            break;
        default:
            break;
        }
    }
    return end;
}

} // namespace

bool GOPathSegments::GetCurrentPoint(Point& point) const {
    const GPathEnd end = WalkToEnd(*this);
    if (!end.mHasPoint)
        return false;
    point = end.mCurrent;
    return true;
}

bool GOPathSegments::GetFinalPoint(Point& point) const {
    const GPathEnd end = WalkToEnd(*this);
    if (end.mIsEmpty)
        return false;
    if (end.mLastOpcode == Reader::kClosePath)
        GetFirstPoint(point);
    else
        point = end.mCurrent;
    return end.mLastOpcode == Reader::kMoveTo || end.mLastOpcode == Reader::kRect ||
           end.mLastOpcode == Reader::kClosePath;
}

bool GOPathSegments::IsClosed() const {
    uint8_t last = 0;
    GRecordWalker walker(*this);
    while (walker.Next())
        last = walker.Opcode();
    return last == Reader::kClosePath || last == Reader::kRect;
}

bool GOPathSegments::IsRectangle(GOPathRectangleCorners& out) const {
    out.mIsRectangle = false;
    Reader reader(*this);
    if (!reader.Next())
        return false;
    Point corners[4];
    if (reader.GetOpcode() == Reader::kRect) {
        RectCorners(reader.GetRectBox(), corners);
    } else {
        if (reader.GetOpcode() != Reader::kMoveTo)
            return false;
        corners[0] = reader.GetPoint();
        for (int i = 1; i < 4; ++i) {
            if (!reader.Next() || reader.GetOpcode() != Reader::kLineTo)
                return false;
            corners[i] = reader.GetPoint();
        }
        if (!reader.Next())
            return false;
        // The fourth side may be drawn explicitly back to the first corner.
        if (reader.GetOpcode() == Reader::kLineTo) {
            if (!reader.GetPoint().IsNearlyEqual(corners[0]) || !reader.Next())
                return false;
        }
        double side = 0;
        if (reader.GetOpcode() != Reader::kClosePath ||
            !CheckRectangleCorners(corners[0], corners[1], corners[2], corners[3], side))
            return false;
    }
    if (reader.Next())
        return false;
    out.mIsRectangle = true;
    for (int i = 0; i < 4; ++i)
        out.mCorners[i] = corners[i];
    return true;
}

bool CheckRectangleCorners(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                           double& shorterSide) {
    const double d01 = Distance(p0, p1);
    const double d12 = Distance(p1, p2);
    const double d23 = Distance(p2, p3);
    const double d30 = Distance(p3, p0);
    if (!GComparisonTolerance::IsNearlyEqual(d01, d23) ||
        !GComparisonTolerance::IsNearlyEqual(d12, d30))
        return false;
    const double product = d01 * d12;
    if (product == 0) {
        shorterSide = 0;
        return true;
    }
    const double cosine =
        ((p1.mX - p0.mX) * (p2.mX - p1.mX) + (p1.mY - p0.mY) * (p2.mY - p1.mY)) / product;
    if (!IsNearlyEqual(cosine, 0, kRightAngleTolerance, GComparisonTolerance::GetRelative()))
        return false;
    shorterSide = std::fmin(std::fmax(d01, d23), std::fmax(d12, d30));
    return true;
}

GRectBase<double> GOPathSegments::GetBounds(const GBuffer& segments, const GMatrix& matrix) {
    GRectBase<double> box;
    Reader reader(segments);
    Point current;
    Point start;
    Point c1, c2, end;
    const auto addCurve = [&](const Point& p0, const Point& p1, const Point& p2, const Point& p3) {
        const Point m0 = Map(matrix, p0), m1 = Map(matrix, p1), m2 = Map(matrix, p2),
                    m3 = Map(matrix, p3);
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        BezierBounds(m0.mX, m0.mY, m1.mX, m1.mY, m2.mX, m2.mY, m3.mX, m3.mY, minX, minY, maxX,
                     maxY);
        box.AddPoint(minX, minY);
        box.AddPoint(maxX, maxY);
        current = p3;
    };
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case Reader::kMoveTo:
            current = start = reader.GetPoint();
            box.AddPoint(Map(matrix, current));
            break;
        case Reader::kLineTo:
            current = reader.GetPoint();
            box.AddPoint(Map(matrix, current));
            break;
        case Reader::kRect: {
            Point corners[4];
            RectCorners(reader.GetRectBox(), corners);
            for (const Point& corner : corners)
                box.AddPoint(Map(matrix, corner));
            current = start = reader.GetPoint();
            break;
        }
        case Reader::kCurveTo:
            reader.GetCurvePoints(c1, c2, end);
            addCurve(current, c1, c2, end);
            break;
        case Reader::kCurveToV:
            reader.GetTwoPoints(c2, end);
            addCurve(current, current, c2, end);
            break;
        case Reader::kCurveToY:
            reader.GetTwoPoints(c1, end);
            addCurve(current, c1, end, end);
            break;
        case Reader::kClosePath:
            current = start;
            break;
        default:
            break;
        }
    }
    return box;
}

void GOPathSegments::Transform(const GMatrix& matrix) {
    GOPathSegments result;
    const int64_t room = int64_t(Capacity()) * 3;
    if (room > 0)
        result.Reserve(static_cast<int32_t>(room < kMaxLength ? room : kMaxLength));
    Reader reader(*this);
    Point c1, c2, end;
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case Reader::kMoveTo:
            result.MoveTo(Map(matrix, reader.GetPoint()));
            break;
        case Reader::kLineTo:
            result.LineTo(Map(matrix, reader.GetPoint()));
            break;
        case Reader::kRect:
            reader.GetRectBox().AppendToPath(matrix, result);
            break;
        case Reader::kCurveTo:
            reader.GetCurvePoints(c1, c2, end);
            result.CurveTo(Map(matrix, c1), Map(matrix, c2), Map(matrix, end));
            break;
        case Reader::kCurveToV:
            reader.GetTwoPoints(c2, end);
            result.CurveToV(Map(matrix, c2), Map(matrix, end));
            break;
        case Reader::kCurveToY:
            reader.GetTwoPoints(c1, end);
            result.CurveToY(Map(matrix, c1), Map(matrix, end));
            break;
        case Reader::kClosePath:
            result.ClosePath();
            break;
        default:
            // A stray byte has no point to map.
            break;
        }
    }
    Swap(result);
}

void GOPathSegments::Reverse() {
    GTable<GReverseEntry> entries;
    // The entry that starts the current sub-path, and whether the next drawing record begins a
    // new sub-path at the current point (after a closepath or a rectangle).
    int32_t subpathStart = -1;
    bool newSubpathPending = false;
    Point current;
    Reader reader(*this);
    Point c1, c2, end;
    while (reader.Next()) {
        const uint8_t opcode = reader.GetOpcode();
        switch (opcode) {
        case Reader::kMoveTo:
            subpathStart = entries.GetCount();
            entries.Append(MakeEntry(Reader::kMoveTo, reader.GetPoint()));
            current = reader.GetPoint();
            newSubpathPending = false;
            break;
        case Reader::kRect: {
            Point corners[4];
            RectCorners(reader.GetRectBox(), corners);
            subpathStart = entries.GetCount();
            entries.Append(MakeEntry(Reader::kMoveTo, corners[0], true));
            for (int i = 1; i < 4; ++i)
                entries.Append(MakeEntry(Reader::kLineTo, corners[i]));
            entries.Append(MakeEntry(Reader::kLineTo, corners[0]));
            current = corners[0];
            newSubpathPending = true;
            break;
        }
        case Reader::kClosePath:
            if (subpathStart >= 0) {
                entries[subpathStart].mClosed = true;
                current = entries[subpathStart].mEnd;
                newSubpathPending = true;
            }
            break;
        case Reader::kLineTo:
        case Reader::kCurveTo:
        case Reader::kCurveToV:
        case Reader::kCurveToY: {
            if (newSubpathPending) {
                subpathStart = entries.GetCount();
                entries.Append(MakeEntry(Reader::kMoveTo, current));
                newSubpathPending = false;
            } else if (subpathStart < 0) {
                subpathStart = 0;
            }
            GReverseEntry entry = MakeEntry(opcode, Point());
            if (opcode == Reader::kLineTo) {
                entry.mEnd = reader.GetPoint();
            } else if (opcode == Reader::kCurveTo) {
                reader.GetCurvePoints(entry.mControl1, entry.mControl2, entry.mEnd);
            } else {
                reader.GetTwoPoints(entry.mControl1, entry.mEnd);
            }
            current = entry.mEnd;
            entries.Append(entry);
            break;
        }
        default:
            break;
        }
    }

    SetLength(0);
    const int32_t count = entries.GetCount();
    if (count == 0)
        return;
    MoveTo(entries[count - 1].mEnd);
    for (int32_t i = count - 1; i >= 1; --i) {
        const GReverseEntry& entry = entries[i];
        const Point& target = entries[i - 1].mEnd;
        switch (entry.mOpcode) {
        case Reader::kMoveTo:
            // The reversed copy of the sub-path that began here is complete.
            if (entry.mClosed)
                ClosePath();
            MoveTo(target);
            break;
        case Reader::kLineTo:
            LineTo(target);
            break;
        case Reader::kCurveTo:
            CurveTo(entry.mControl2, entry.mControl1, target);
            break;
        case Reader::kCurveToV:
            CurveToY(entry.mControl1, target);
            break;
        case Reader::kCurveToY:
            CurveToV(entry.mControl1, target);
            break;
        default:
            break;
        }
    }
    if (entries[0].mClosed)
        ClosePath();
}

void GOPathSegments::RemoveClosing() {
    if (Length() <= 16)
        return;
    // One walk finds the run of closepaths at the end and the record before it; a closing
    // rectangle there is opened as well.
    int32_t runStart = -1;
    int32_t beforeRunStart = -1;
    uint8_t beforeRunOpcode = 0;
    int32_t previousStart = -1;
    uint8_t previousOpcode = 0;
    GRecordWalker walker(*this);
    while (walker.Next()) {
        if (walker.Opcode() == Reader::kClosePath) {
            if (runStart < 0) {
                runStart = walker.Start();
                beforeRunStart = previousStart;
                beforeRunOpcode = previousOpcode;
            }
        } else {
            runStart = -1;
        }
        previousStart = walker.Start();
        previousOpcode = walker.Opcode();
    }
    int32_t lastStart = previousStart;
    uint8_t lastOpcode = previousOpcode;
    if (runStart >= 0) {
        SetLength(runStart);
        lastStart = beforeRunStart;
        lastOpcode = beforeRunOpcode;
    }
    if (lastOpcode != Reader::kRect)
        return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(Data()) + lastStart + 1;
    const double x = LoadLittleEndianDouble(p);
    const double y = LoadLittleEndianDouble(p + 8);
    const double x1 = x + LoadLittleEndianDouble(p + 16);
    const double y1 = y + LoadLittleEndianDouble(p + 24);
    SetLength(lastStart);
    MoveTo(Point(x, y));
    LineTo(Point(x1, y));
    LineTo(Point(x1, y1));
    LineTo(Point(x, y1));
}

void GOPathSegments::SplitSubpaths(GTable<GBuffer>& subpaths) const {
    // Each sub-path runs from its moveto or rectangle to the next; bytes in front of the first
    // one belong to it.
    int32_t begin = 0;
    bool found = false;
    GRecordWalker walker(*this);
    while (walker.Next()) {
        const uint8_t opcode = walker.Opcode();
        if (opcode != Reader::kMoveTo && opcode != Reader::kRect)
            continue;
        if (found) {
            subpaths.Append(GBuffer(Data() + begin, walker.Start() - begin));
            begin = walker.Start();
        }
        found = true;
    }
    if (found)
        subpaths.Append(GBuffer(Data() + begin, Length() - begin));
}

void GOPathSegments::Compact() {
    if (Capacity() <= Length())
        return;
    GBuffer exact(Data(), Length());
    Swap(exact);
}
