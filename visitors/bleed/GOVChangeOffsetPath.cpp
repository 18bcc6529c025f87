/*
 * Offsets the outlines of selected paths by a signed distance and either replaces the contours or
 * adds the result as a copy. Sub paths gathered by ChangeSubPath are consumed by the VisitPath
 * that follows; it brings them into content space, has OffsetOutline compute the new outline and
 * takes that back into the path's own coordinates. Changes to the content lists wait: copies are
 * queued per content level and inserted when that content is left, and emptied paths are deleted
 * when the page content is left. Settings live both in members and as published values, which have
 * to be kept in step.
 */
#include "visitors/bleed/GOVChangeOffsetPath.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/geometry/OffsetEngine.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMRegionSelector.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/bleed/OutlineEngine.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {
namespace offsetpath {

const int32_t kNameMessage = 475640;
const int32_t kOffsetMessage = 4311860;
const int32_t kRemovedMessage = 4311861;
const int32_t kCopyMessage = 4311862;
const int32_t kNotAddedMessage = 4311863;
// The space the change notifications measure areas in, as the other changes do.
const int32_t kChangeAreaSpace = 1;
const int32_t kUnusableMessage = 4311868;
const int32_t kMiterText = 4311864;
const int32_t kRoundText = 4311865;
const int32_t kBevelText = 4311866;
const int32_t kLimitText = 4311867;
const int32_t kFailureCategory = 15;
const uint32_t kFlags = 0x4000;
const int32_t kFormContentKind = 7;
const int32_t kSubPathKind = 17;
const uint32_t kCopyFlag = 2;
// Applies until settings say otherwise; a version 1 record without the tag sets the limit to 0
// instead.
const double kDefaultMiterLimit = 10.0;
// The engines' join codes.
const int32_t kEngineRound = 0;
const int32_t kEngineMiter = 1;
const int32_t kEngineBevel = 2;
// A matrix that flattens space this much is not inverted.
const double kSingular = 1e-30;

const GBuffer kDistanceKey("Distance");
const GBuffer kJoinTypeKey("JoinType");
const GBuffer kMiterLimitKey("MiterLimit");
const GBuffer kCreateCopyKey("CreateCopy");

// The stored type is deduced from the argument, and LoadSettings asks for double, int32_t and bool
// by name, so a member's type cannot change without changing the reader too.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Every contour closed: an open one is closed before the next starts and at the end.
void FeedSegmentsToContourEngine(const GOPathSegments& segments, ADT::TContourEngine& engine) {
    GOPathSegmentReader reader(segments);
    GPointBase<double> current, start;
    bool open = false;
    // Does nothing when no contour is open, so a path that ends in an explicit close is not closed
    // twice.
    auto close = [&]() {
        if (open)
            engine.CloseContour();
        open = false;
    };
    while (reader.Next()) {
        GPointBase<double> c1, c2, p;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            close();
            current = start = reader.GetPoint();
            engine.MoveTo(current.mX, current.mY);
            open = true;
            break;
        // A rectangle is a complete contour of its own. Corner (10, 20) with size (30, 40) gives
        // (10, 20), (40, 20), (40, 60), (10, 60). It is closed right here, hence the open flag
        // stays false, and the current point returns to the corner.
        case GOPathSegmentReader::kRect: {
            close();
            const GPointBase<double> corner = reader.GetPoint();
            const GPointBase<double> size = reader.GetRectSize();
            engine.MoveTo(corner.mX, corner.mY);
            engine.LineTo(corner.mX + size.mX, corner.mY);
            engine.LineTo(corner.mX + size.mX, corner.mY + size.mY);
            engine.LineTo(corner.mX, corner.mY + size.mY);
            engine.CloseContour();
            current = start = corner;
            break;
        }
        case GOPathSegmentReader::kLineTo:
            current = reader.GetPoint();
            engine.LineTo(current.mX, current.mY);
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(c1, c2, p);
            engine.CurveTo(c1.mX, c1.mY, c2.mX, c2.mY, p.mX, p.mY);
            current = p;
            break;
        // This curve form leaves out its first control point, which is the current point; that is
        // why each case has to keep the current point up to date.
        case GOPathSegmentReader::kCurveToV:
            reader.GetTwoPoints(c2, p);
            engine.CurveTo(current.mX, current.mY, c2.mX, c2.mY, p.mX, p.mY);
            current = p;
            break;
        // Here the second control point is the one left out, and it coincides with the end point.
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(c1, p);
            engine.CurveTo(c1.mX, c1.mY, p.mX, p.mY, p.mX, p.mY);
            current = p;
            break;
        case GOPathSegmentReader::kClosePath:
            close();
            // After a close the current point is the start of the contour, not the last point
            // drawn.
            current = start;
            break;
        default:
            break;
        }
    }
    close();
}

// The limit as "%f" prints it, without trailing zeros and point.
std::string LimitText(double limit) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", limit);
    std::string s(text);
    // 10 prints as 10.000000 and ends as 10; 2.5 prints as 2.500000 and ends as 2.5. Without the
    // test for a point, a text that has none could lose zeros that count.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s;
}

// Releases both maps on every way out of OffsetOutline, exceptions included. It is declared there
// after the stores, stacks, selector and attribute, so it is destroyed before them.
struct MapPair {
    GeoMapper::TMap first;
    GeoMapper::TMap second;
    ~MapPair() {
        GeoMapper::ReleaseMap(second);
        GeoMapper::ReleaseMap(first);
    }
};

} // namespace offsetpath
} // namespace

GOVChangeOffsetPath::GOVChangeOffsetPath()
    : mDistance(0), mJoinType(kMiterJoin), mMiterLimit(offsetpath::kDefaultMiterLimit),
      mCreateCopy(true) {
    // Form contents and sub paths are added to the walk because EnterFormContent and ChangeSubPath
    // depend on being called.
    mStrategy.AddKinds(GOObjectKindSet(offsetpath::kFormContentKind) |
                       GOObjectKindSet(offsetpath::kSubPathKind));
    SetID(kVisitorID);
    SetFlags(offsetpath::kFlags);
    // Comes last, as it publishes the values the members have by now.
    PublishDefaults();
}

// Takes over the settings only; the lists of gathered sub paths, pending copies and pending
// removals start empty in the clone.
GOVChangeOffsetPath::GOVChangeOffsetPath(const GOVChangeOffsetPath& other)
    : GOVDefaultChange(other), mDistance(other.mDistance), mJoinType(other.mJoinType),
      mMiterLimit(other.mMiterLimit), mCreateCopy(other.mCreateCopy) {}

GOVChangeOffsetPath::~GOVChangeOffsetPath() = default;

GOVisitorBase* GOVChangeOffsetPath::Clone() const {
    return new GOVChangeOffsetPath(*this);
}

void GOVChangeOffsetPath::GetName(GString& out) const {
    LookupLocalizedString(offsetpath::kNameMessage, out);
}

void GOVChangeOffsetPath::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeOffsetPath::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kDistanceTag, mDistance);
    record.WriteLong(kJoinTypeTag, mJoinType);
    record.WriteDouble(kMiterLimitTag, mMiterLimit);
    record.WriteBool(kCreateCopyTag, mCreateCopy);
}

// Two sets of fallbacks apply. A record of another version leaves the defaults: distance 0, miter
// join, limit 10, copy on. In a version 1 record a missing value becomes 0 or false instead. The
// result is true either way, and the published settings are brought in line with the members.
bool GOVChangeOffsetPath::ReadSettings(const GOTaggedRecord& record) {
    mDistance = 0;
    mJoinType = kMiterJoin;
    mMiterLimit = offsetpath::kDefaultMiterLimit;
    mCreateCopy = true;
    if (ReadVersions(record) == 1) {
        // An absent tag, or one of another type, reads as 0 or false.
        if (!record.ReadDouble(kDistanceTag, mDistance))
            mDistance = 0;
        if (!record.ReadLong(kJoinTypeTag, mJoinType))
            mJoinType = 0;
        if (!record.ReadDouble(kMiterLimitTag, mMiterLimit))
            mMiterLimit = 0;
        if (!record.ReadBool(kCreateCopyTag, mCreateCopy))
            mCreateCopy = false;
    }
    PublishValues();
    return true;
}

void GOVChangeOffsetPath::PublishDefaults() {
    DeclareSetting(offsetpath::kDistanceKey, offsetpath::Value(mDistance));
    DeclareSetting(offsetpath::kJoinTypeKey, offsetpath::Value(mJoinType));
    DeclareSetting(offsetpath::kMiterLimitKey, offsetpath::Value(mMiterLimit));
    DeclareSetting(offsetpath::kCreateCopyKey, offsetpath::Value(mCreateCopy));
}

void GOVChangeOffsetPath::PublishValues() {
    SetSetting(offsetpath::kDistanceKey, offsetpath::Value(mDistance));
    SetSetting(offsetpath::kJoinTypeKey, offsetpath::Value(mJoinType));
    SetSetting(offsetpath::kMiterLimitKey, offsetpath::Value(mMiterLimit));
    SetSetting(offsetpath::kCreateCopyKey, offsetpath::Value(mCreateCopy));
}

// The opposite direction of PublishValues: a setting that does not yield a value of the expected
// type leaves its member as it was.
void GOVChangeOffsetPath::LoadSettings() {
    if (const double* v = GetValueAs<double>(GetSetting(offsetpath::kDistanceKey).Get()))
        mDistance = *v;
    if (const int32_t* v = GetValueAs<int32_t>(GetSetting(offsetpath::kJoinTypeKey).Get()))
        mJoinType = *v;
    if (const double* v = GetValueAs<double>(GetSetting(offsetpath::kMiterLimitKey).Get()))
        mMiterLimit = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(offsetpath::kCreateCopyKey).Get()))
        mCreateCopy = *v;
}

// Gives the join's localized name; for a miter the limit follows in brackets, so a limit of 10
// ends the text with 10 and the closing bracket. An unknown join type leaves the text empty.
void GOVChangeOffsetPath::JoinText(GString& out) const {
    out = GString();
    switch (mJoinType) {
    case kRoundJoin:
        LookupLocalizedString(offsetpath::kRoundText, out);
        break;
    case kBevelJoin:
        LookupLocalizedString(offsetpath::kBevelText, out);
        break;
    case kMiterJoin: {
        GString miter, limit;
        LookupLocalizedString(offsetpath::kMiterText, miter);
        LookupLocalizedString(offsetpath::kLimitText, limit);
        out = miter;
        out += GString(" (");
        out += limit;
        out += GString(" ");
        out += GString(offsetpath::LimitText(mMiterLimit).c_str());
        out += GString(")");
        break;
    }
    default:
        break;
    }
}

// Sets up the main record and four further ones. The three failure records use the report mode and
// the failure category, while the copy record shares the severity and category of the change
// itself. Distance and join text are fixed here, so the settings must be loaded before.
void GOVChangeOffsetPath::ConfigurationCreated() {
    SetMessage(offsetpath::kOffsetMessage);
    mRemovedRecord = CreateRecordConfiguration(GetReportMode(), offsetpath::kFailureCategory);
    mCopyRecord = CreateRecordConfiguration(GetSeverity(), GetCategory());
    mNotAddedRecord = CreateRecordConfiguration(GetReportMode(), offsetpath::kFailureCategory);
    mUnusableRecord = CreateRecordConfiguration(GetReportMode(), offsetpath::kFailureCategory);
    const std::pair<GrRecordConfiguration*, int32_t> records[] = {
        {mRemovedRecord, offsetpath::kRemovedMessage},
        {mCopyRecord, offsetpath::kCopyMessage},
        {mNotAddedRecord, offsetpath::kNotAddedMessage},
        {mUnusableRecord, offsetpath::kUnusableMessage}};
    for (const auto& r : records)
        if (r.first)
            SetRecordMessage(r.first, r.second);
    GString join;
    JoinText(join);
    for (GrRecordConfiguration* r : {GetRecordConfiguration(), mRemovedRecord, mCopyRecord,
                                     mNotAddedRecord, mUnusableRecord}) {
        if (!r)
            continue;
        SetRecordConstant(r, GName("OffsetPathDistance"),
                          new GrValueWithUnit(new GrValueNumber(mDistance)));
        SetRecordConstant(r, GName("OffsetPathJoinType"), new GrValueString(join));
    }
}

// Three steps go ahead of the change: everything is selected, the last-added mark is set to 0 on
// it, and that selection is dropped, so that the change works with the selection that was there
// before. The list receives a clone, not this object.
void GOVChangeOffsetPath::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kSelectAll).ExpandInto(runList);
    GOVSetLastAdded(0).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    runList.Append(Clone());
}

void GOVChangeOffsetPath::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    EnterOffsetContent();
}

void GOVChangeOffsetPath::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    EnterOffsetContent();
}

// Deletes the emptied paths once the walk is through with the page content. Paths from nested
// forms wait in the same list, so the owner is asked of each path rather than assumed to be this
// content. The list must be cleared, or the next page would go over deleted paths. The base class
// comes last, mirroring the order on entering.
void GOVChangeOffsetPath::LeavePageContent(GOPageContent* pageContent) {
    LeaveOffsetContent(pageContent);
    for (GOPath* path : mRemovals)
        if (GOContent* owner = path->GetOwnerContent())
            owner->Delete(path);
    mRemovals.clear();
    GOVDefaultChange::LeavePageContent(pageContent);
}

void GOVChangeOffsetPath::LeaveFormContent(GOFormContent* formContent) {
    LeaveOffsetContent(formContent);
    GOVDefaultChange::LeaveFormContent(formContent);
}

// One list of pending copies per open content, so that a copy made inside a form is inserted in
// that form and not in the page around it.
void GOVChangeOffsetPath::EnterOffsetContent() {
    mInsertions.emplace_back();
}

void GOVChangeOffsetPath::LeaveOffsetContent(GOContent* content) {
    if (mInsertions.empty())
        return;
    // The level is popped even when there is no content to insert into; its copies are then
    // destroyed with the local list and the nesting stays balanced.
    auto pairs = std::move(mInsertions.back());
    mInsertions.pop_back();
    if (!content)
        return;
    for (auto& pair : pairs) {
        // The flag has to be set first, because the next statement gives the copy away and leaves
        // the pointer empty.
        pair.second->SetUserFlags(offsetpath::kCopyFlag);
        content->InsertRelative(pair.first, std::move(pair.second), false);
    }
}

// Only gathers; the work is done in VisitPath, which needs the sub paths of one path together.
int32_t GOVChangeOffsetPath::ChangeSubPath(GOSubPath* subPath) {
    mSubPaths.push_back(subPath);
    return 0;
}

void GOVChangeOffsetPath::Report(GrRecordConfiguration* record) {
    if (record)
        AddInstance(record);
}

// Tells whether a sub path can enclose an area. A move and one line are two segments without a
// curve and fail; a lone rectangle, or a move and one curve, passes on its kind.
bool GOVChangeOffsetPath::IsUsableForOffset(const GOPathSegments& segments) {
    if (segments.CountSegments() > 2)
        return true;
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        const uint8_t op = reader.GetOpcode();
        if (op == GOPathSegmentReader::kRect || op == GOPathSegmentReader::kCurveTo ||
            op == GOPathSegmentReader::kCurveToV || op == GOPathSegmentReader::kCurveToY)
            return true;
    }
    return false;
}

// Works in two rounds. The first map resolves the contours under the path's fill rule into clean
// boundaries; these run through the offset engine into a second path, whose map resolves the
// overlaps that offsetting creates. The envelopes of the second map are the result, which is empty
// when that map has no graph.
GOPathSegments GOVChangeOffsetPath::OffsetOutline(const std::vector<GOPathSegments>& segments,
                                                  int32_t fillRule) const {
    using CurveApprox::TCurveStore;
    // Each round has its own curve store, which the input, intersection and output engines of that
    // round share.
    auto input = std::make_shared<TCurveStore>(100, 2, false, true);
    auto output = std::make_shared<TCurveStore>(100, 2, false, true);
    GeoMapper::TOpaqueElementAttribute attribute;
    GeoMapper::TNonEmptyFillSelector selector;
    GeoMapper::Input::TStack firstStack, secondStack;
    offsetpath::MapPair maps;

    GeoMapper::Input::TPath* path = firstStack.NewPath();
    // The map files the contours with the rule the path has while they are fed: its code 10
    // fills odd windings, 11 every winding but 0.
    path->FillRule = fillRule == 2 ? 10 : 11;
    firstStack.RootGroup()->AddElement(path, &attribute);
    {
        CurveApprox::TInputEngine engine(*path, input);
        for (const GOPathSegments& s : segments)
            offsetpath::FeedSegmentsToContourEngine(s, engine);
    }
    path->Finish();
    // Only the first map snaps; the second is computed without options.
    GeoMapper::TMapOptions snapping;
    snapping.Mode = 1;
    snapping.Distance = 3.0;
    GeoMapper::ComputeMap(maps.first, firstStack, &snapping);
    {
        // Must come before the output engine below, which reads the same store, so that the
        // intersections found by the map are in it.
        CurveApprox::TIntersectionEngine intersections(input);
        maps.first.ExportChains(intersections);
    }

    const bool inwards = mDistance < 0;
    GeoMapper::Input::TPath* offsetPath = secondStack.NewPath();
    secondStack.RootGroup()->AddElement(offsetPath, &attribute);
    bool outsideFilled = false;
    {
        CurveApprox::TInputEngine engine(*offsetPath, output);
        Offset::TEngine offset(engine, true);
        offset.AllowCurves(1);
        offset.SetTolerance(0.02);
        // The engine takes the distance without its sign; the direction goes into the side code
        // instead. A distance of -5 becomes 5 with code 3, a distance of 5 keeps code 4, and 0
        // counts as outwards.
        offset.SetDistance(std::fabs(mDistance));
        offset.SetSides(inwards ? 3 : 4);
        offset.SetLoopCleanup(1);
        offset.SetCap(0);
        switch (mJoinType) {
        case kMiterJoin:
            offset.SetJoin(offsetpath::kEngineMiter, mMiterLimit);
            break;
        case kRoundJoin:
            // Round and bevel joins have no limit and pass -1 in its place.
            offset.SetJoin(offsetpath::kEngineRound, -1);
            break;
        case kBevelJoin:
            offset.SetJoin(offsetpath::kEngineBevel, -1);
            break;
        default:
            break;
        }
        if (maps.first.Graph) {
            CurveApprox::TOutputEngine boundary(offset, input);
            GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&maps.first, &selector}, boundary,
                                       true);
            const std::vector<GeoMapper::TGraphCell*> regions =
                GeoMapper::OrderedRegions(maps.first);
            if (!regions.empty()) {
                // The first of the ordered regions is taken as the outer one. Whether the selector
                // counts it as filled is remembered, since it changes which fill code the second
                // path needs.
                GeoMapper::TGraphCell* const outer = regions.front();
                outsideFilled = selector.Select(&outer);
            }
        }
    }
    // Direction and outer region together pick one of four codes; a positive distance with an
    // unfilled outer region gives 12. The choice must be made before the path is finished and
    // mapped.
    offsetPath->FillRule = outsideFilled ? (inwards ? 103 : 102) : (inwards ? 13 : 12);
    offsetPath->Finish();
    GeoMapper::ComputeMap(maps.second, secondStack, nullptr);
    {
        CurveApprox::TIntersectionEngine intersections(output);
        maps.second.ExportChains(intersections);
    }
    GOPathSegments result;
    if (maps.second.Graph) {
        OutlineEngine outline(result);
        CurveApprox::TOutputEngine boundary(outline, output);
        GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&maps.second, &selector}, boundary,
                                   true);
    }
    return result;
}

void GOVChangeOffsetPath::VisitPath(GOPath* path) {
    // Empties the gathered list on each way out, early returns and exceptions included; otherwise
    // the next path would be handed sub paths of this one.
    struct Clear {
        std::vector<GOSubPath*>& list;
        ~Clear() { list.clear(); }
    } clear{mSubPaths};
    if (!path)
        return;
    // Individually gathered sub paths take precedence; only without them does a selected path
    // contribute all of its sub paths.
    if (mSubPaths.empty() && path->IsSelected())
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            mSubPaths.push_back(path->GetSubPath(i));
    if (mSubPaths.empty())
        return;
    bool usable = false;
    for (GOSubPath* s : mSubPaths)
        usable = usable || IsUsableForOffset(s->GetSegments());
    if (!usable) {
        Report(mUnusableRecord);
        return;
    }
    // The area before the change, for the change notification at the end.
    GRectBase<double> before;
    // Has to be measured here, since replacing the contours changes the path's box.
    if (TracksArea())
        path->GetBBox(before, offsetpath::kChangeAreaSpace);
    // The offset is made in this combined space, so a path's own scale does not stretch the
    // distance: under a scale of 2, a distance of 5 comes to 2.5 in the path's coordinates.
    GMatrix m = path->GetMatrix();
    m.Concat(GOContextStack::TopContentMatrix());
    std::vector<GOPathSegments> fed;
    std::vector<GOSubPath*> used;
    for (GOSubPath* s : mSubPaths) {
        GOPathSegments copy = s->GetSegments();
        copy.Transform(m);
        // One usable sub path is enough to go on; the others are neither offset nor listed for
        // deletion and so stay in the path.
        if (!IsUsableForOffset(copy))
            continue;
        fed.push_back(copy);
        if (!mCreateCopy)
            used.push_back(s);
    }
    GOPathSegments r = OffsetOutline(fed, path->GetFillRule());
    const bool hasResult = r.CountSegments() > 0;
    GOPath* target = path;
    if (!mCreateCopy) {
        if (hasResult)
            AddOwnInstance();
        // The path counts as removed only if every sub path was used and nothing came back, as
        // when an inward offset swallows a small shape. This is reported while the sub paths are
        // still there.
        if (int32_t(used.size()) == path->GetSubPathCount() && !hasResult) {
            SetCustomObjectID(true);
            Report(mRemovedRecord);
            SetCustomObjectID(false);
        }
        // Sub paths are deleted by pointer, so it does not matter that indexes shift on the way.
        for (GOSubPath* s : used)
            path->DeleteSubPath(s);
    } else {
        if (!hasResult) {
            Report(mNotAddedRecord);
            return;
        }
        GODocument* document = GOContextStack::CurrentDocument();
        std::unique_ptr<GOCloneStrategyShallow> strategy =
            document ? std::make_unique<GOCloneStrategyShallow>(document->GetPDFDoc())
                     : std::make_unique<GOCloneStrategyShallow>();
        std::unique_ptr<GOObject> cloned = path->Clone(*strategy);
        // For a moment two pointers own the same object, until the release below. If the cast
        // fails, the second one is null and the clone is destroyed by the first.
        std::unique_ptr<GOPath> copy(dynamic_cast<GOPath*>(cloned.get()));
        if (!copy) {
            Report(mNotAddedRecord);
            return;
        }
        cloned.release();
        // The clone serves for its attributes; its contours go, so that it shows the offset
        // outline alone.
        while (copy->GetSubPathCount() > 0)
            copy->DeleteSubPathAt(0);
        // Taken before the move. The address stays valid because the list owns the object through
        // a pointer and may grow without moving it.
        target = copy.get();
        if (mInsertions.empty())
            mInsertions.emplace_back();
        mInsertions.back().emplace_back(path, std::move(copy));
    }
    if (hasResult) {
        // The outline goes back from content space to the path's coordinates. For a determinant
        // below the limit the inverse keeps its default-constructed value.
        const double det = m.mA * m.mD - m.mB * m.mC;
        GMatrix inverse;
        if (std::fabs(det) >= offsetpath::kSingular)
            m.Inverted(inverse);
        r.Transform(inverse);
        target->AppendSegments(r);
    }
    if (!mCreateCopy) {
        if (path->GetSubPathCount() == 0) {
            // The walk is still at this path, so it is only noted for deletion. Clearing the
            // target skips the area notification for it.
            mRemovals.push_back(path);
            target = nullptr;
        }
    } else {
        // The copy is the object of its finding.
        const GOContextStack::Token current = GOContextStack::PushObject(target, 0);
        try {
            Report(mCopyRecord);
        } catch (...) {
            GOContextStack::Pop(current);
            throw;
        }
        GOContextStack::Pop(current);
    }
    // Both boxes are measured in the same space. In copy mode the first is the original's and the
    // second the copy's; the notifier may be absent, the logger is called regardless.
    if (TracksArea() && target) {
        GRectBase<double> after;
        target->GetBBox(after, offsetpath::kChangeAreaSpace);
        if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
            notifier->Notify(before, after);
        GOVChangeLoggerNull::Instance()->LogChangedArea(*this, before, after);
    }
}

void CreateChangeOffsetPath(GOVisitorRegistration&) {
    Register(new GOVChangeOffsetPath());
}
