/*
 * Aligns or evenly distributes the selected content of a page. VisitPage measures first: a
 * gathering visitor collects one box per ungrouped element or object group, the boxes are sorted
 * along the option's axis, and a reference box is taken from them or from a page box.
 * ChangeElement then finds an element's unit, computes where that unit belongs and translates the
 * element by the difference along one axis. Units and reference hold only between VisitPage and
 * LeavePage, and the boxes stay as first measured while elements move.
 */
#include "visitors/geometry/GOVChangeAlignObjects.h"

#include "actiontool/GOObjectGroupMarks.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultInform.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const uint32_t kGOVChangeAlignObjectsFlags = 0x4000;
const int32_t kGOVChangeAlignObjectsName = 474070;
// Description and message ids are these two bases plus the option, so option 3 gives 474053 and
// 4312403; renumbering the options would change the texts.
const int32_t kGOVChangeAlignObjectsDescriptions = 474050;
const int32_t kGOVChangeAlignObjectsMessages = 4312400;
const int32_t kGOVChangeAlignObjectsMode = 1002;
const int32_t kGOVChangeAlignObjectsFormContents = 7;
const GBuffer kGOVChangeAlignObjectsOptionKey("AlignOption");
const GBuffer kGOVChangeAlignObjectsToKey("AlignTo");

bool AlignObjectsIsKnown(int32_t option) {
    return option >= GOVChangeAlignObjects::kAlignTopEdges &&
           option <= GOVChangeAlignObjects::kDistributeHorizontalSpacing;
}

// Options 0-2, 6-8 and 12 work on the vertical axis.
bool AlignObjectsIsVertical(int32_t option) {
    return option == 0 || option == 1 || option == 2 || option == 6 || option == 7 || option == 8 ||
           option == 12;
}

// The coordinate of the box the option compares; 0 for an unknown option.
double AlignObjectsCoordinate(int32_t option, const GRectBase<double>& b) {
    switch (option) {
    case 0:
    case 6:
        return b.mY1;
    case 1:
    case 7:
        return (b.mY0 + b.mY1) / 2;
    case 2:
    case 8:
    case 12:
        return b.mY0;
    case 3:
    case 9:
    case 13:
        return b.mX0;
    case 4:
    case 10:
        return (b.mX0 + b.mX1) / 2;
    case 5:
    case 11:
        return b.mX1;
    default:
        return 0;
    }
}

// The sort key: the coordinate, the centre for the two spacing options.
double AlignObjectsSortKey(int32_t option, const GRectBase<double>& b) {
    // Only the order uses the centre; ChangeElement places these units by their low edge, which
    // AlignObjectsCoordinate returns for options 12 and 13.
    if (option == GOVChangeAlignObjects::kDistributeVerticalSpacing)
        return (b.mY0 + b.mY1) / 2;
    if (option == GOVChangeAlignObjects::kDistributeHorizontalSpacing)
        return (b.mX0 + b.mX1) / 2;
    return AlignObjectsCoordinate(option, b);
}

// An all-zero box is not neutral here, as it would pull the union to the origin, so callers start
// from a measured box.
void AlignObjectsUnite(GRectBase<double>& into, const GRectBase<double>& b) {
    into.mX0 = std::min(into.mX0, b.mX0);
    into.mY0 = std::min(into.mY0, b.mY0);
    into.mX1 = std::max(into.mX1, b.mX1);
    into.mY1 = std::max(into.mY1, b.mY1);
}

bool AlignObjectsNearZero(double v) {
    return std::fabs(v) <= GComparisonTolerance::kDefaultTolerance;
}

// A box with a coordinate that is not finite counts as infinitely large. The sum in ChangeElement
// is then infinite too, and its isfinite test leaves every unit after the first unmoved.
double AlignObjectsSize(const GRectBase<double>& b, bool vertical) {
    const double size = vertical ? b.mY1 - b.mY0 : b.mX1 - b.mX0;
    if (!std::isfinite(b.mX0) || !std::isfinite(b.mX1) || !std::isfinite(b.mY0) ||
        !std::isfinite(b.mY1))
        return std::numeric_limits<double>::infinity();
    return size;
}

// An element without a group id gets an empty buffer, which both callers read as ungrouped;
// clearing it keeps an old value from passing for a group.
const GBuffer& AlignObjectsGroupOf(const GOElement& element, GBuffer& group) {
    if (!GetObjectGroupID(element, group))
        group = GBuffer();
    return group;
}

GSharedObject<GValueImp> AlignObjectsOptionValue(int32_t option) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GOVChangeAlignObjects::AlignOption>(
        GOVChangeAlignObjects::AlignOption(option)));
}

GSharedObject<GValueImp> AlignObjectsLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Adds the display-space visible box of every selected element to its unit.
class GOVGatherAlignObjectsBoundingBoxes : public GOVDefaultInform {
public:
    explicit GOVGatherAlignObjectsBoundingBoxes(GTable<GOVChangeAlignObjects::Unit>* units)
        : mUnits(units) {
        GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContentObjects) |
                                      GOObjectKindSet(kGOVChangeAlignObjectsFormContents));
        GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllClippingObjects));
    }

    GOVisitorBase* Clone() const override { return new GOVGatherAlignObjectsBoundingBoxes(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }

    void InformElement(GOElement* element) override {
        if (element == nullptr || !element->IsSelected())
            return;
        GRectBase<double> box(0, 0, 0, 0);
        const GOVGetClippedBoundingBox::Predicate always = [](GOContentObject*) { return true; };
        GOVGetClippedBoundingBox measure(always, false, &box);
        element->Process(measure);
        // The page matrix brings the box into display space, as VisitPage does with the page box,
        // so that the two can be compared.
        if (const GOPage* page = GOContextStack::TopPage()) {
            GMatrix display;
            page->GetPageMatrix(display);
            box.Transform(display);
        }
        GBuffer group;
        AlignObjectsGroupOf(*element, group);
        // Members of one group share a single unit whose element is null, so the group is sorted
        // and moved as one; an ungrouped element gets a unit of its own.
        if (!group.IsEmpty()) {
            for (int32_t i = 0; i < mUnits->GetCount(); ++i) {
                GOVChangeAlignObjects::Unit& unit = (*mUnits)[i];
                if (unit.element == nullptr && unit.group == group) {
                    AlignObjectsUnite(unit.box, box);
                    return;
                }
            }
            mUnits->Append(GOVChangeAlignObjects::Unit{box, nullptr, group});
            return;
        }
        mUnits->Append(GOVChangeAlignObjects::Unit{box, element, GBuffer()});
    }

private:
    // Not owned: VisitPage lends its own table, and a clone adds to the same one.
    GTable<GOVChangeAlignObjects::Unit>* mUnits;
};

} // namespace

// An alignTo of 0 works within the extent of the selected units; any other value is the page box
// kind handed to GetBox. With 0 the kind rests at 1, which VisitPage does not read while
// mAlignToBox is false.
GOVChangeAlignObjects::GOVChangeAlignObjects(int32_t option, int32_t alignTo)
    : mOption(option), mAlignToBox(alignTo != 0), mAlignToKind(alignTo != 0 ? alignTo : 1),
      mReference(0, 0, 0, 0) {
    // These are the same kinds the gathering visitor takes, so that elements offered for change
    // have been measured; one without a unit stays where it is.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContentObjects) |
                       GOObjectKindSet(kGOVChangeAlignObjectsFormContents));
    mStrategy.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllClippingObjects));
    SetID(kVisitorID);
    SetFlags(kGOVChangeAlignObjectsFlags);
    PublishDefaults();
}

GOVChangeAlignObjects::GOVChangeAlignObjects(const GOVChangeAlignObjects& other)
    : GOVDefaultChange(other), mOption(other.mOption), mAlignToBox(other.mAlignToBox),
      mAlignToKind(other.mAlignToKind), mUnits(other.mUnits), mReference(other.mReference) {}

GOVChangeAlignObjects::~GOVChangeAlignObjects() = default;

GOVisitorBase* GOVChangeAlignObjects::Clone() const {
    return new GOVChangeAlignObjects(*this);
}

void GOVChangeAlignObjects::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeAlignObjectsName, out);
}

void GOVChangeAlignObjects::GetDescription(GString& out) const {
    LookupLocalizedString(AlignObjectsIsKnown(mOption)
                              ? kGOVChangeAlignObjectsDescriptions + mOption
                              : kGOVChangeAlignObjectsName,
                          out);
}

void GOVChangeAlignObjects::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(kAlignOptionTag, mOption);
    record.WriteLong(kAlignToFlagTag, mAlignToBox ? 1 : 0);
    record.WriteLong(kAlignToBoxTag, mAlignToKind);
}

bool GOVChangeAlignObjects::ReadSettings(const GOTaggedRecord& record) {
    // The defaults go in first, so a record of another version still leaves a defined state: left
    // edges and no page box. PublishValues then copies the members into the settings; LoadSettings
    // goes the other way.
    mOption = kAlignLeftEdges;
    mAlignToBox = false;
    mAlignToKind = 1;
    if (ReadVersions(record) == 1) {
        record.ReadLong(kAlignOptionTag, mOption);
        int32_t flag = 0;
        if (record.ReadLong(kAlignToFlagTag, flag))
            mAlignToBox = flag != 0;
        record.ReadLong(kAlignToBoxTag, mAlignToKind);
    }
    PublishValues();
    return true;
}

void GOVChangeAlignObjects::PublishDefaults() {
    DeclareSetting(kGOVChangeAlignObjectsOptionKey, AlignObjectsOptionValue(mOption));
    DeclareSetting(kGOVChangeAlignObjectsToKey, AlignObjectsLongValue(GetAlignTo()));
}

void GOVChangeAlignObjects::PublishValues() {
    SetSetting(kGOVChangeAlignObjectsOptionKey, AlignObjectsOptionValue(mOption));
    SetSetting(kGOVChangeAlignObjectsToKey, AlignObjectsLongValue(GetAlignTo()));
}

void GOVChangeAlignObjects::LoadSettings() {
    // A missing option keeps the current one, whereas a missing or zero align-to value switches
    // the page box off.
    if (const auto* v = GetValueAs<AlignOption>(GetSetting(kGOVChangeAlignObjectsOptionKey).Get()))
        mOption = *v;
    const auto* to = GetValueAs<int32_t>(GetSetting(kGOVChangeAlignObjectsToKey).Get());
    if (to != nullptr && *to != 0) {
        mAlignToBox = true;
        mAlignToKind = *to;
    } else {
        mAlignToBox = false;
    }
}

void GOVChangeAlignObjects::ConfigurationCreated() {
    if (AlignObjectsIsKnown(mOption))
        SetMessage(kGOVChangeAlignObjectsMessages + mOption);
}

void GOVChangeAlignObjects::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kDuplicateTop));
    append(std::make_unique<GOVChangeIsolateClippaths>(false));
    append(std::make_unique<GOVSelectClipIfObjectSelected>());
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kOr));
    // The clone is appended directly, because calling its ExpandInto would enter this method again
    // without end. It comes after the clip path steps, so they have run before anything is
    // measured.
    runList.Append(Clone());
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
}

void GOVChangeAlignObjects::VisitPage(GOPage* page) {
    mUnits.RemoveAll();
    mReference = GRectBase<double>(0, 0, 0, 0);
    if (page != nullptr) {
        GOVGatherAlignObjectsBoundingBoxes gather(&mUnits);
        page->Process(gather);
        // Runs backwards so that RemoveAt does not shift entries still to be tested. A box left at
        // zero would otherwise count as a place on the page and take a slot in the spacing.
        for (int32_t i = mUnits.GetCount() - 1; i >= 0; --i) {
            const GRectBase<double>& b = mUnits[i].box;
            if (AlignObjectsNearZero(b.mX0) && AlignObjectsNearZero(b.mX1) &&
                AlignObjectsNearZero(b.mY0) && AlignObjectsNearZero(b.mY1))
                mUnits.RemoveAt(i);
        }
        const int32_t option = mOption;
        // The order gives each unit its index and so its slot in a distribution; units with equal
        // keys keep the order in which they were gathered.
        std::stable_sort(mUnits.GetElements(), mUnits.GetElements() + mUnits.GetCount(),
                         [option](const Unit& a, const Unit& b) {
                             return AlignObjectsSortKey(option, a.box) <
                                    AlignObjectsSortKey(option, b.box);
                         });
        const int32_t n = mUnits.GetCount();
        if (n > 0) {
            if (mAlignToBox) {
                mReference = page->GetBox(mAlignToKind, true, 0);
                GMatrix display;
                page->GetPageMatrix(display);
                mReference.Transform(display);
            } else if (mOption >= kAlignTopEdges && mOption <= kAlignRightEdges) {
                mReference = mUnits[0].box;
                for (int32_t i = 1; i < n; ++i)
                    AlignObjectsUnite(mReference, mUnits[i].box);
            } else if (AlignObjectsIsKnown(mOption)) {
                // On the working axis the reference runs from the first unit's low edge to the
                // last unit's high edge: 10-20 and 70-90 give 10-90. The shifts of the two end
                // units in ChangeElement are then zero.
                mReference = mUnits[0].box;
                if (AlignObjectsIsVertical(mOption))
                    mReference.mY1 = mUnits[n - 1].box.mY1;
                else
                    mReference.mX1 = mUnits[n - 1].box.mX1;
            }
        }
    }
    GOVDefaultChange::VisitPage(page);
}

void GOVChangeAlignObjects::LeavePage(GOPage* page) {
    // The units hold raw element pointers, so they are dropped with the page; ChangeElement
    // returns 0 while the list is empty.
    mUnits.RemoveAll();
    mReference = GRectBase<double>(0, 0, 0, 0);
    GOVDefaultChange::LeavePage(page);
}

int32_t GOVChangeAlignObjects::ChangeElement(GOElement* element) {
    const int32_t n = mUnits.GetCount();
    if (element == nullptr || n == 0)
        return 0;
    GBuffer group;
    AlignObjectsGroupOf(*element, group);
    // Mirrors how the units were gathered: a grouped element is looked up with a null pointer and
    // its group, any other by its pointer and an empty group.
    const GOElement* key = group.IsEmpty() ? element : nullptr;
    int32_t index = -1;
    for (int32_t i = 0; i < n && index < 0; ++i)
        if (mUnits[i].element == key && mUnits[i].group == group)
            index = i;
    if (index < 0)
        return 0;
    const bool vertical = AlignObjectsIsVertical(mOption);
    // Copies are shifted until the first unit's low edge and the last unit's high edge meet the
    // reference; the units stay as measured because later calls read them. With a page box of
    // 0-600, a first unit at 50-100 becomes 0-50 and a last one at 400-450 becomes 550-600.
    GRectBase<double> first = mUnits[0].box;
    GRectBase<double> last = mUnits[n - 1].box;
    if (vertical) {
        const double shiftFirst = mReference.mY0 - first.mY0;
        first.mY0 += shiftFirst;
        first.mY1 += shiftFirst;
        const double shiftLast = mReference.mY1 - last.mY1;
        last.mY0 += shiftLast;
        last.mY1 += shiftLast;
    } else {
        const double shiftFirst = mReference.mX0 - first.mX0;
        first.mX0 += shiftFirst;
        first.mX1 += shiftFirst;
        const double shiftLast = mReference.mX1 - last.mX1;
        last.mX0 += shiftLast;
        last.mX1 += shiftLast;
    }
    const GRectBase<double>& own = mUnits[index].box;
    double target = 0;
    if (mOption >= kAlignTopEdges && mOption <= kAlignRightEdges) {
        target = AlignObjectsCoordinate(mOption, mReference);
    } else if (mOption >= kDistributeTopEdges && mOption <= kDistributeRightEdges) {
        const double cf = AlignObjectsCoordinate(mOption, first);
        const double cl = AlignObjectsCoordinate(mOption, last);
        // Even steps between the two ends: with three units and ends at 10 and 50, the middle one
        // goes to 30. A single unit has index 0, which avoids dividing by n - 1 = 0.
        target = index == 0 ? cf : cf + index * (cl - cf) / (n - 1);
    } else if (AlignObjectsIsKnown(mOption)) {
        double sum = 0;
        double before = 0;
        for (int32_t i = 0; i < n; ++i) {
            const double size = AlignObjectsSize(mUnits[i].box, vertical);
            sum += size;
            if (i < index)
                before += size;
        }
        const double start = vertical ? first.mY0 : first.mX0;
        const double span = vertical ? last.mY1 - first.mY0 : last.mX1 - first.mX0;
        // Sizes of 10, 20 and 10 in a span of 100 leave 60 for two gaps of 30, so unit 1 goes to
        // start + 10 + 30. When the sizes exceed the span the gap is negative and units overlap.
        target = index == 0 ? start : start + before + index * (span - sum) / (n - 1);
    }
    // Measured from the unit's box and not the element's, so all members of a group shift equally.
    // An unknown option gives 0 for both terms and moves nothing.
    const double d = target - AlignObjectsCoordinate(mOption, own);
    if (!std::isfinite(d) || AlignObjectsNearZero(d))
        return 0;
    const GMatrix m = vertical ? GMatrix(1, 0, 0, 1, 0, d) : GMatrix(1, 0, 0, 1, d, 0);
    GOVChangeMatrix move(m, true, kGOVChangeAlignObjectsMode);
    element->Process(move);
    AddOwnInstance();
    return 3;
}

void CreateChangeAlignObjects(GOVisitorRegistration&) {
    Register(new GOVChangeAlignObjects(GOVChangeAlignObjects::kAlignLeftEdges, 0));
}
