/*
 * Closes gaps between open sub-paths, one page or form content at a time. On entering a content it
 * lists the ends of the selected open sub-paths, groups an end with the compatible ends in reach,
 * then takes pair after pair and joins the two by a line, or closes a sub-path whose own ends are
 * paired. Sub-paths merged into another stay in place, marked in mMerged, until the joins are
 * done, since ends refer to them by index. Results still open may first be put back from mBackups.
 * Later visits to sub-paths count those in mChanged.
 */
#include "visitors/bleed/GOVChangeCloseGapsInContour.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "report/values/GrContentObjectID.h"
#include "visitors/bleed/CloseGapsUndoRecord.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
namespace closegaps {

const int32_t kNameMessage = 474710;
const int32_t kRecordMessage = 4311520;
const uint32_t kFlags = 0x4000;
const int32_t kFormContentKind = 7;
const int32_t kSubPathKind = 17;
// The gap comparator: at most the threshold, under the coordinates' rounding rule.
const int32_t kAtMost = 2;
const int32_t kProcessTolerance = 2;
// A partner on the head's own sub-path is taken only when nothing else is left.
const double kOwnSubPath = 1e37;
const double kDefaultThreshold = 10.0;

const GBuffer kMaxGapThresholdKey("MaxGapThreshold");
const GBuffer kResultMustBeClosedKey("ResultMustBeClosed");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

bool Near(double a, double b) {
    return GComparisonTolerance::IsNearlyEqual(a, b);
}

bool NearPoint(const GPointBase<double>& p, const GPointBase<double>& q) {
    return Near(p.mX, q.mX) && Near(p.mY, q.mY);
}

double Squared(const GPointBase<double>& p, const GPointBase<double>& q) {
    const double dx = p.mX - q.mX, dy = p.mY - q.mY;
    return dx * dx + dy * dy;
}

// Looks the sub-path up anew each time, since a join moves an end to another path and index. The
// index stays valid through all joins because nothing is removed from a path before
// RemoveMergedSubPaths.
GOSubPath* SubPathOf(const GOVChangeCloseGapsInContour::End& end) {
    if (!end.Path || end.SubPathIndex < 0 || end.SubPathIndex >= end.Path->GetSubPathCount())
        return nullptr;
    return end.Path->GetSubPath(end.SubPathIndex);
}

bool OnSameSubPath(const GOVChangeCloseGapsInContour::End& a,
                   const GOVChangeCloseGapsInContour::End& b) {
    return a.Path == b.Path && a.SubPathIndex == b.SubPathIndex;
}

// Open when the last record draws: a line or a curve.
bool EndsOpen(const GOSubPath& subPath) {
    // Only the last opcode counts, not the points: a sub-path whose last line returns to its start
    // without a close record is still open, and one made of a lone move is not.
    GOPathSegmentReader reader(subPath.GetSegments());
    uint8_t last = 0;
    while (reader.Next())
        last = reader.GetOpcode();
    return last == GOPathSegmentReader::kLineTo || last == GOPathSegmentReader::kCurveTo ||
           last == GOPathSegmentReader::kCurveToV || last == GOPathSegmentReader::kCurveToY;
}

bool SameColor(const GOColorSpec& a, const GOColorSpec& b) {
    return a == b;
}

// Compares the squared lengths that the matrices give to the two unit vectors. A path scaled by 2
// and another scaled by 2 and turned by 90 degrees both give 4 and 4, so rotation does not keep
// paths apart.
bool SameScale(const GMatrix& a, const GMatrix& b) {
    return Near(a.mA * a.mA + a.mB * a.mB, b.mA * b.mA + b.mB * b.mB) &&
           Near(a.mC * a.mC + a.mD * a.mD, b.mC * b.mC + b.mD * b.mD);
}

bool SameDash(const GOGraphicsState& a, const GOGraphicsState& b) {
    const GTable<double>& x = a.GetDashArray();
    const GTable<double>& y = b.GetDashArray();
    if (x.GetCount() != y.GetCount() || a.GetDashPhase() != b.GetDashPhase())
        return false;
    for (int32_t i = 0; i < x.GetCount(); ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

bool SameBlendModes(const GOGraphicsState& a, const GOGraphicsState& b) {
    GTable<GBuffer> x, y;
    a.GetBlendModes(x);
    b.GetBlendModes(y);
    if (x.GetCount() != y.GetCount())
        return false;
    for (int32_t i = 0; i < x.GetCount(); ++i)
        if (!(x[i] == y[i]))
            return false;
    return true;
}

bool SameMarkedContent(const GOPath& a, const GOPath& b) {
    const GOMarkedContentLevels& x = a.GetMarkedContent();
    const GOMarkedContentLevels& y = b.GetMarkedContent();
    if (x.GetCount() != y.GetCount())
        return false;
    for (int32_t i = 0; i < x.GetCount(); ++i)
        if (x[i].Get() != y[i].Get())
            return false;
    return true;
}

// Slope of q seen from p; vertical lines are told apart by the caller.
bool Vertical(const GPointBase<double>& p, const GPointBase<double>& q) {
    return Near(p.mX, q.mX);
}

double Slope(const GPointBase<double>& p, const GPointBase<double>& q) {
    return (q.mY - p.mY) / (q.mX - p.mX);
}

// The points of a sub-path, control points included; false for a rectangle.
bool PointsOf(const GOSubPath& subPath, std::vector<GPointBase<double>>& points) {
    GOPathSegmentReader reader(subPath.GetSegments());
    while (reader.Next()) {
        GPointBase<double> c1, c2, end;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
        case GOPathSegmentReader::kLineTo:
            points.push_back(reader.GetPoint());
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(c1, c2, end);
            points.insert(points.end(), {c1, c2, end});
            break;
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY:
            // These two kinds carry one control point less, as the missing one coincides with the
            // current point or with the end, so no distinct point is lost here.
            reader.GetTwoPoints(c1, end);
            points.insert(points.end(), {c1, end});
            break;
        case GOPathSegmentReader::kRect:
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace closegaps
} // namespace

GOVChangeCloseGapsInContour::GOVChangeCloseGapsInContour(double maxGapThreshold,
                                                         bool resultMustBeClosed,
                                                         CloseGapsUndoRecord* undoRecord,
                                                         bool suspend)
    : mMaxGapThreshold(maxGapThreshold), mResultMustBeClosed(resultMustBeClosed),
      mUndoRecord(undoRecord), mSuspend(suspend),
      mGapComparator(closegaps::kAtMost, GOVComparator::kCoordinatesUnit,
                     closegaps::kProcessTolerance, 0) {
    mStrategy.AddKinds(GOObjectKindSet(closegaps::kFormContentKind) |
                       GOObjectKindSet(closegaps::kSubPathKind));
    SetID(kVisitorID);
    SetFlags(closegaps::kFlags);
    PublishDefaults();
}

GOVChangeCloseGapsInContour::GOVChangeCloseGapsInContour(const GOVChangeCloseGapsInContour& other)
    : GOVDefaultChange(other), mMaxGapThreshold(other.mMaxGapThreshold),
      mResultMustBeClosed(other.mResultMustBeClosed), mUndoRecord(other.mUndoRecord),
      mSuspend(other.mSuspend), mGapComparator(other.mGapComparator) {}

GOVChangeCloseGapsInContour::~GOVChangeCloseGapsInContour() = default;

GOVisitorBase* GOVChangeCloseGapsInContour::Clone() const {
    return new GOVChangeCloseGapsInContour(*this);
}

void GOVChangeCloseGapsInContour::GetName(GString& out) const {
    LookupLocalizedString(closegaps::kNameMessage, out);
}

void GOVChangeCloseGapsInContour::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeCloseGapsInContour::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kMaxGapThresholdTag, mMaxGapThreshold);
    record.WriteBool(kResultMustBeClosedTag, mResultMustBeClosed);
}

bool GOVChangeCloseGapsInContour::ReadSettings(const GOTaggedRecord& record) {
    // An absent tag, or one of another type, reads as 0 and false.
    if (!record.ReadDouble(kMaxGapThresholdTag, mMaxGapThreshold))
        mMaxGapThreshold = 0;
    if (!record.ReadBool(kResultMustBeClosedTag, mResultMustBeClosed))
        mResultMustBeClosed = false;
    PublishValues();
    return true;
}

void GOVChangeCloseGapsInContour::PublishDefaults() {
    DeclareSetting(closegaps::kMaxGapThresholdKey, closegaps::DoubleValue(mMaxGapThreshold));
    DeclareSetting(closegaps::kResultMustBeClosedKey, closegaps::BoolValue(mResultMustBeClosed));
}

void GOVChangeCloseGapsInContour::PublishValues() {
    SetSetting(closegaps::kMaxGapThresholdKey, closegaps::DoubleValue(mMaxGapThreshold));
    SetSetting(closegaps::kResultMustBeClosedKey, closegaps::BoolValue(mResultMustBeClosed));
}

void GOVChangeCloseGapsInContour::LoadSettings() {
    if (const double* value = GetValueAs<double>(GetSetting(closegaps::kMaxGapThresholdKey).Get()))
        mMaxGapThreshold = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(closegaps::kResultMustBeClosedKey).Get()))
        mResultMustBeClosed = *value;
}

void GOVChangeCloseGapsInContour::ConfigurationCreated() {
    SetMessage(closegaps::kRecordMessage);
}

// Sub-paths are or-ed into the selection before the clone runs, because CollectSubPathEnds passes
// over those that are not selected. The widening is framed by a duplicate of the top selection
// before and a removal of the top after. The list gets a clone, so later changes to this visitor's
// settings do not reach it.
void GOVChangeCloseGapsInContour::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    GOVSelectSubPathsFromPath().ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kOr).ExpandInto(runList);
    runList.Append(Clone());
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

void GOVChangeCloseGapsInContour::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    EnterGapContent(pageContent);
}

void GOVChangeCloseGapsInContour::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    EnterGapContent(formContent);
}

// The sets are emptied here and not in LeaveFormContent: a form is walked inside its page, and
// changed sub-paths of the page may still be waiting in mChanged for ChangeSubPath.
void GOVChangeCloseGapsInContour::LeavePageContent(GOPageContent* pageContent) {
    LeaveGapContent(pageContent);
    mMerged.clear();
    mChanged.clear();
    mBackups.clear();
    GOVDefaultChange::LeavePageContent(pageContent);
}

void GOVChangeCloseGapsInContour::LeaveFormContent(GOFormContent* formContent) {
    LeaveGapContent(formContent);
    GOVDefaultChange::LeaveFormContent(formContent);
}

// Reports a sub-path only if gap closing changed it. mCounted is set just around AddOwnInstance,
// so that CurrentObjectID names the path of this sub-path then and falls back to the base class at
// other times.
int32_t GOVChangeCloseGapsInContour::ChangeSubPath(GOSubPath* subPath) {
    if (!mChanged.count(subPath))
        return 0;
    mCounted = subPath;
    AddOwnInstance();
    mCounted = nullptr;
    return 3;
}

GrObjectIDPtr GOVChangeCloseGapsInContour::CurrentObjectID() {
    // A finding about a sub-path is about the path that holds it.
    if (mCounted && mCounted->GetOwnerPath())
        if (GOContentObject* path = mCounted->GetOwnerPath()->GetOwnerElement())
            return GrObjectIDPtr(new GrContentObjectID(path));
    return GOVDefaultChange::CurrentObjectID();
}

void GOVChangeCloseGapsInContour::EnterGapContent(GOContent* content) {
    if (!content)
        return;
    // Tracking goes off before the first change and comes on again in LeaveGapContent, which tests
    // the same flag, so the two calls stay paired.
    if (mSuspend)
        content->DisableChangeTracking();
    Ends ends;
    CollectSubPathEnds(content, ends);
    // The threshold measured along the diagonal in the content's own units.
    GMatrix inverse;
    GOContextStack::TopContentMatrix().Inverted(inverse);
    // The vector (1, 1) is sent through the inverse matrix and its length divided by that of (1,
    // 1), the square root of 2. Where the content is scaled by 2, both sums are 0.5 and the factor
    // is 0.5, so a threshold of 10 becomes 5.
    const double a = inverse.mA + inverse.mC, b = inverse.mB + inverse.mD;
    const double threshold = mMaxGapThreshold * std::sqrt(a * a + b * b) / std::sqrt(2.0);
    std::vector<Group> groups;
    BuildCandidateGroups(ends, threshold, groups);
    End* head = nullptr;
    End* partner = nullptr;
    while (TakeBestPair(groups, head, partner)) {
        // Two starts or two finishes cannot be linked in one drawing direction, so the partner's
        // sub-path is turned round. The stored points still hold, as the ends keep their places;
        // only the flags of the partner and its twin are swapped. The two ends of one sub-path
        // have different flags and do not come here.
        if (head->Flag == partner->Flag) {
            GOSubPath* turned = closegaps::SubPathOf(*partner);
            if (!turned)
                continue;
            if (mUndoRecord)
                mUndoRecord->SaveSubPath(turned);
            turned->Reverse();
            std::swap(partner->Flag, partner->Twin->Flag);
        }
        if (head->Flag == 1 && partner->Flag == 0)
            JoinSubPathEnds(*head, *partner);
        else if (head->Flag == 0 && partner->Flag == 1)
            JoinSubPathEnds(*partner, *head);
    }
    // Runs before the removal, since a restored result needs its merged sub-paths to be still in
    // the content.
    if (mResultMustBeClosed)
        RestoreOpenResults();
    RemoveMergedSubPaths(content);
}

void GOVChangeCloseGapsInContour::LeaveGapContent(GOContent* content) {
    if (mSuspend && content)
        content->EnableChangeTracking();
}

void GOVChangeCloseGapsInContour::CollectSubPathEnds(GOContent* content, Ends& ends) {
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        GOPath* path = dynamic_cast<GOPath*>(content->GetAt(i));
        if (!path)
            continue;
        const GMatrix matrix = path->GetMatrix();
        for (int32_t j = 0; j < path->GetSubPathCount(); ++j) {
            GOSubPath* subPath = path->GetSubPath(j);
            if (!subPath || !subPath->IsSelected() || !closegaps::EndsOpen(*subPath))
                continue;
            // Ends are allocated one by one so that twins and groups can keep their raw addresses
            // while the list grows.
            auto start = std::make_unique<End>();
            auto end = std::make_unique<End>();
            start->Path = end->Path = path;
            start->SubPathIndex = end->SubPathIndex = j;
            subPath->GetFirstPoint(start->Point);
            subPath->GetLastPoint(end->Point);
            // Both points go into the content's coordinates, so that ends of paths with different
            // matrices can be measured against each other.
            start->Point.Transform(matrix);
            end->Point.Transform(matrix);
            end->Flag = 1;
            start->Twin = end.get();
            end->Twin = start.get();
            ends.push_back(std::move(start));
            ends.push_back(std::move(end));
        }
    }
}

// Each group begins with its own end, followed by the ends in reach, its twin among them when the
// sub-path's own gap is small enough. An end without a candidate gets no group, so every group
// handed on has at least two members. Distance is tested first, which spares the longer style
// comparison for ends far apart.
void GOVChangeCloseGapsInContour::BuildCandidateGroups(const Ends& ends, double threshold,
                                                       std::vector<Group>& groups) const {
    for (const std::unique_ptr<End>& e : ends) {
        Group group{e.get()};
        for (const std::unique_ptr<End>& r : ends) {
            if (r == e)
                continue;
            const double distance = std::sqrt(closegaps::Squared(e->Point, r->Point));
            if (mGapComparator.Compare(distance, threshold) && HaveSameGapStyle(*e->Path, *r->Path))
                group.push_back(r.get());
        }
        if (group.size() > 1)
            groups.push_back(std::move(group));
    }
}

// Chooses the group with the fewest members, then the shortest gap, so that ends with little
// choice are served first: a group of two with a squared gap of 9 is taken before a group of three
// with 1. Returns false when no group is left.
bool GOVChangeCloseGapsInContour::TakeBestPair(std::vector<Group>& groups, End*& head,
                                               End*& partner) {
    if (groups.empty())
        return false;
    size_t best = 0;
    double bestDistance = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        Group& group = groups[g];
        const End& e = *group[0];
        auto distance = [&e](const End& r) {
            return closegaps::OnSameSubPath(e, r) ? closegaps::kOwnSubPath
                                                  : closegaps::Squared(e.Point, r.Point);
        };
        // Brings the nearest candidate on another sub-path to index 1. If index 1 holds an end of
        // the same sub-path, its 1e37 lets the first other candidate take over.
        double d = distance(*group[1]);
        for (size_t k = 2; k < group.size(); ++k) {
            if (closegaps::OnSameSubPath(e, *group[k]))
                continue;
            const double dk = closegaps::Squared(e.Point, group[k]->Point);
            if (dk < d) {
                std::swap(group[1], group[k]);
                d = dk;
            }
        }
        if (g == 0 || group.size() < groups[best].size() ||
            (group.size() == groups[best].size() && d < bestDistance)) {
            best = g;
            bestDistance = d;
        }
    }
    head = groups[best][0];
    partner = groups[best][1];
    groups.erase(groups.begin() + std::ptrdiff_t(best));
    // Both ends are used up, so they leave the other groups. A group that loses its leading end,
    // or is down to that end alone, goes too. Walking backwards keeps the indices still to come
    // valid through the erasing.
    for (size_t g = groups.size(); g-- > 0;) {
        Group& group = groups[g];
        bool headRemoved = false;
        for (End* gone : {head, partner}) {
            auto it = std::find(group.begin(), group.end(), gone);
            if (it == group.end())
                continue;
            headRemoved = headRemoved || it == group.begin();
            group.erase(it);
        }
        if (headRemoved || group.size() < 2)
            groups.erase(groups.begin() + std::ptrdiff_t(g));
    }
    return true;
}

// Only the first state is kept: after a second join onto the same sub-path the copy is still the
// one from before the first join, which is what a restore has to bring back.
void GOVChangeCloseGapsInContour::BackUp(GOSubPath* subPath) {
    if (!mResultMustBeClosed || mBackups.count(subPath))
        return;
    GOCloneStrategyShallow strategy;
    mBackups[subPath].Copy = std::make_unique<GOSubPath>(*subPath, strategy);
}

void GOVChangeCloseGapsInContour::JoinSubPathEnds(End& end, End& start) {
    GOSubPath* target = closegaps::SubPathOf(end);
    GOSubPath* appended = closegaps::SubPathOf(start);
    if (!target || !appended)
        return;
    BackUp(target);
    if (closegaps::OnSameSubPath(end, start)) {
        // Ends that meet on a straight line close no area.
        if (IsStraightSubPath(*target))
            return;
        if (mUndoRecord)
            mUndoRecord->SaveSubPath(target);
        target->ClosePath();
        mChanged.insert(target);
        return;
    }
    if (mUndoRecord)
        mUndoRecord->SaveSubPath(target);
    // Leads from the content's coordinates to the target's own. It is enough for start.Point,
    // which is already in content coordinates, while the appended records are in their path's own
    // and need both matrices, as in map.
    GMatrix toTarget;
    end.Path->GetMatrix().Inverted(toTarget);
    GPointBase<double> bridgeEnd = start.Point;
    bridgeEnd.Transform(toTarget);
    // The bridging line stands in for the opening move of the appended sub-path, which the switch
    // below drops; a move would begin another sub-path.
    target->LineTo(bridgeEnd);
    GMatrix map = start.Path->GetMatrix();
    map.Concat(toTarget);
    auto mapped = [&map](GPointBase<double> p) {
        p.Transform(map);
        return p;
    };
    // Read from a copy: the target may share nothing with the source, but the source's buffer
    // must stay unchanged while it is read.
    const GOPathSegments segments = appended->GetSegments();
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        GPointBase<double> c1, c2, p;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kLineTo:
            target->LineTo(mapped(reader.GetPoint()));
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(c1, c2, p);
            target->CurveTo(mapped(c1), mapped(c2), mapped(p));
            break;
        case GOPathSegmentReader::kCurveToV:
            reader.GetTwoPoints(c2, p);
            target->CurveToV(mapped(c2), mapped(p));
            break;
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(c1, p);
            target->CurveToY(mapped(c1), mapped(p));
            break;
        default:
            break;
        }
    }
    mMerged.insert(appended);
    mChanged.insert(target);
    if (mResultMustBeClosed)
        mBackups[target].Merged.push_back(appended);
    // The far end of the appended sub-path is now the far end of the target.
    End* far = start.Twin;
    // The far end keeps its point but takes the target's path and index, and becomes the twin of
    // the target's start. Once A has taken B, B's finish and A's start thus count as one sub-path,
    // and pairing them closes it. With the old index the pair would look like two sub-paths and
    // the merged one would be drawn again.
    far->Path = end.Path;
    far->SubPathIndex = end.SubPathIndex;
    far->Twin = end.Twin;
    end.Twin->Twin = far;
}

// Puts back changed sub-paths that are still open. Releasing what one had merged may expose
// others: if B took C and A then took B, restoring A frees B, which is itself open and changed, so
// a later pass restores B and frees C. Hence the loop runs until a pass finds nothing.
void GOVChangeCloseGapsInContour::RestoreOpenResults() {
    bool restored = true;
    while (restored) {
        restored = false;
        for (GOSubPath* subPath : mChanged) {
            if (mMerged.count(subPath) || subPath->IsClosed())
                continue;
            auto backup = mBackups.find(subPath);
            GOPathBase* owner = subPath->GetOwnerPath();
            const int32_t index = owner ? owner->IndexOfSubPath(subPath) : -1;
            if (mUndoRecord)
                mUndoRecord->ForgetSubPath(subPath);
            if (backup != mBackups.end() && index >= 0) {
                for (GOSubPath* merged : backup->second.Merged)
                    mMerged.erase(merged);
                // The path takes over the copy at the same index, so its other sub-paths keep
                // their places.
                owner->ReplaceSubPath(index, backup->second.Copy.release());
                mBackups.erase(backup);
            }
            mChanged.erase(subPath);
            restored = true;
            // The set has just lost the element the loop stands on, so its iterator cannot be
            // advanced and the search starts over.
            break;
        }
    }
}

void GOVChangeCloseGapsInContour::RemoveMergedSubPaths(GOContent* content) {
    if (mMerged.empty())
        return;
    // Both loops run from the last item down, so a removal does not shift the items still to be
    // looked at.
    for (int32_t i = content->GetCount(); i-- > 0;) {
        GOPath* path = dynamic_cast<GOPath*>(content->GetAt(i));
        if (!path)
            continue;
        bool removedAny = false;
        for (int32_t j = path->GetSubPathCount(); j-- > 0;) {
            GOSubPath* subPath = path->GetSubPath(j);
            if (!mMerged.count(subPath))
                continue;
            // The pointer leaves all three sets before the sub-path changes hands, since without
            // an undo record it is deleted at the end of this pass.
            mMerged.erase(subPath);
            mChanged.erase(subPath);
            mBackups.erase(subPath);
            std::unique_ptr<GOSubPath> removed(path->RemoveSubPathAt(j));
            removedAny = true;
            if (mUndoRecord)
                mUndoRecord->AddRemovedSubPath(path, j, std::move(removed));
        }
        // A path is dropped only when this pass took its last sub-path; one that was empty before
        // stays.
        if (!removedAny || path->GetSubPathCount() > 0)
            continue;
        std::unique_ptr<GOContentObject> emptied = content->RemoveAt(i);
        if (mUndoRecord)
            mUndoRecord->AddRemovedPath(content, i, std::move(emptied));
    }
}

// Decides whether two paths may be joined. The result is drawn with the target path's state alone,
// so a difference here would change the look of the appended part. Stroke values count only for
// stroked paths.
bool GOVChangeCloseGapsInContour::HaveSameGapStyle(const GOPath& a, const GOPath& b) {
    if (&a == &b)
        return true;
    GOGraphicsState x, y;
    a.FillGraphicsState(x);
    b.FillGraphicsState(y);
    if (a.GetFillRule() != b.GetFillRule() || a.IsStroked() != b.IsStroked())
        return false;
    if (a.IsFilled() &&
        (!closegaps::SameColor(x.GetFillColor(), y.GetFillColor()) ||
         x.GetFillOverprint() != y.GetFillOverprint() || x.GetFillAlpha() != y.GetFillAlpha()))
        return false;
    // The line width is compared as the number held by each path, in its own units, so equal
    // numbers mean equally thick strokes only when the matrices have the same scale.
    if (a.IsStroked() &&
        (x.GetStrokeAlpha() != y.GetStrokeAlpha() || x.GetFlatness() != y.GetFlatness() ||
         x.GetStrokeAdjustment() != y.GetStrokeAdjustment() ||
         !closegaps::SameColor(x.GetStrokeColor(), y.GetStrokeColor()) ||
         x.GetLineCap() != y.GetLineCap() || !closegaps::SameDash(x, y) ||
         x.GetLineJoin() != y.GetLineJoin() || x.GetLineWidth() != y.GetLineWidth() ||
         x.GetStrokeOverprint() != y.GetStrokeOverprint() ||
         !closegaps::SameScale(a.GetMatrix(), b.GetMatrix())))
        return false;
    return x.GetClipState() == y.GetClipState() && x.GetAlphaIsShape() == y.GetAlphaIsShape() &&
           closegaps::SameBlendModes(x, y) && x.GetRenderingIntent() == y.GetRenderingIntent() &&
           x.GetSoftMask() == y.GetSoftMask() && closegaps::SameMarkedContent(a, b) &&
           x.GetOverprintMode() == y.GetOverprintMode();
}

// Keeps the point farthest from the first as a second anchor and asks whether the next point is in
// line with both. With (0, 0) and (10, 0) seen, (5, 0) gives slopes 0 and 0 and passes, while (5,
// 5) gives 1 and -1 and fails. Control points are tested like the others. A sub-path without
// points counts as straight, a rectangle does not.
bool GOVChangeCloseGapsInContour::IsStraightSubPath(const GOSubPath& subPath) {
    std::vector<GPointBase<double>> points;
    if (!closegaps::PointsOf(subPath, points))
        return false;
    if (points.empty())
        return true;
    const GPointBase<double> first = points[0];
    GPointBase<double> far = first;
    double farDistance = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const GPointBase<double>& p = points[i];
        // A point at either anchor is in line by itself, and while both anchors coincide there is
        // no direction to test against yet.
        const bool onLine = closegaps::NearPoint(p, first) || closegaps::NearPoint(p, far) ||
                            closegaps::NearPoint(far, first);
        if (!onLine) {
            const bool fromFirst = closegaps::Vertical(first, p);
            const bool fromFar = closegaps::Vertical(far, p);
            // One vertical and one slanted direction cannot belong to one line. Two verticals do,
            // and they skip the slopes, whose divisor would be about zero.
            if (fromFirst != fromFar)
                return false;
            if (!fromFirst &&
                !closegaps::Near(closegaps::Slope(first, p), closegaps::Slope(far, p)))
                return false;
        }
        const double d = closegaps::Squared(first, p);
        if (d > farDistance) {
            farDistance = d;
            far = p;
        }
    }
    return true;
}

// The prototype starts with a threshold of 10 and demands closed results; it has no undo record
// and leaves change tracking on.
void CreateChangeCloseGapsInContour(GOVisitorRegistration&) {
    Register(new GOVChangeCloseGapsInContour(closegaps::kDefaultThreshold, true, nullptr, false));
}
