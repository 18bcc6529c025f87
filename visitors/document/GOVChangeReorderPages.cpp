#include "visitors/document/GOVChangeReorderPages.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/content/GOPageLabel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
namespace changereorderpages {

const int32_t kNameMessage = 474900;
const int32_t kRecordMessage = 4311650;
const int32_t kFirstParseMessage = 474909;
const uint32_t kWorkflowFlags = 4;
const int32_t kTagPattern = 1;
const int32_t kTagPreviewPages = 2;
const int32_t kTagMoveLabels = 3;
const int32_t kDefaultPreviewPages = 20;

const GBuffer kPatternKey("NewPageOrdering");
const GBuffer kPreviewPagesKey("NumPreviewPages");
const GBuffer kMoveLabelsKey("MovePageLabels");

using Reference = GOVChangeReorderPages::Reference;
using ReorderPattern = GOVChangeReorderPages::ReorderPattern;

// The scanner's state: the list numbers go to (the head before the repeat marker, the tail
// after it, the group while one is open) and what waits for the next byte.
class PatternScanner {
public:
    explicit PatternScanner(ReorderPattern& pattern) : mPattern(pattern) {}

    int32_t Scan(const GBuffer& text) {
        const char* bytes = text.Data();
        const int32_t length = text.Length();
        for (int32_t i = 0; i < length; ++i) {
            const char c = bytes[i];
            if (c >= '0' && c <= '9') {
                AddDigit(c - '0');
                continue;
            }
            // "R" binds only to the digits that follow it at once.
            if (mReverse && !mInNumber)
                return GOVChangeReorderPages::kSyntaxError;
            int32_t code = EndNumber();
            if (code != GOVChangeReorderPages::kPatternOk)
                return code;
            switch (c) {
            case 'R':
            case 'r':
                mReverse = true;
                break;
            case '-':
                code = StartRange();
                break;
            case '(':
                code = OpenGroup();
                break;
            case ')':
                code = CloseGroup();
                break;
            case '.':
                if (i + 2 >= length || bytes[i + 1] != '.' || bytes[i + 2] != '.')
                    return GOVChangeReorderPages::kSyntaxError;
                i += 2;
                code = MarkRepeat();
                break;
            case ' ':
            case '\t':
            case ',':
                break;
            default:
                return GOVChangeReorderPages::kSyntaxError;
            }
            if (code != GOVChangeReorderPages::kPatternOk)
                return code;
        }
        if (mReverse && !mInNumber)
            return GOVChangeReorderPages::kSyntaxError;
        const int32_t code = EndNumber();
        if (code != GOVChangeReorderPages::kPatternOk)
            return code;
        if (mRangePending)
            return GOVChangeReorderPages::kRangeNotEnded;
        if (mGroupOpen)
            return GOVChangeReorderPages::kGroupNotClosed;
        FlushClosedGroup();
        return GOVChangeReorderPages::kPatternOk;
    }

private:
    std::vector<Reference>& CurrentList() {
        if (mGroupOpen)
            return mGroup;
        return mRepeatSeen ? mPattern.tail : mPattern.head;
    }

    // A number too large for 32 bits names no page anyway: it stays at the largest value.
    void AddDigit(int32_t digit) {
        if (!mInNumber) {
            mInNumber = true;
            mNumber = 0;
        }
        const int64_t next = int64_t(mNumber) * 10 + digit;
        mNumber = int32_t(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
    }

    // A group not followed by the repeat marker stands where it was written.
    void FlushClosedGroup() {
        if (!mClosedGroupPending)
            return;
        std::vector<Reference>& list = CurrentList();
        list.insert(list.end(), mGroup.begin(), mGroup.end());
        mGroup.clear();
        mClosedGroupPending = false;
    }

    int32_t EndNumber() {
        if (!mInNumber)
            return GOVChangeReorderPages::kPatternOk;
        const int32_t value = mReverse ? -mNumber : mNumber;
        mInNumber = false;
        mReverse = false;
        FlushClosedGroup();
        std::vector<Reference>& list = CurrentList();
        if (mRangePending) {
            mRangePending = false;
            // 0 and R0 belong to neither side.
            if (mRangeStart == 0 || value == 0 || (mRangeStart > 0) != (value > 0))
                return GOVChangeReorderPages::kMixedRange;
            list.push_back(Reference{mRangeStart, value});
            mLastIsSingle = false;
            return GOVChangeReorderPages::kPatternOk;
        }
        list.push_back(Reference{value, value});
        mLastIsSingle = true;
        return GOVChangeReorderPages::kPatternOk;
    }

    int32_t StartRange() {
        std::vector<Reference>& list = CurrentList();
        if (mRangePending || mClosedGroupPending || !mLastIsSingle || list.empty())
            return GOVChangeReorderPages::kSyntaxError;
        mRangeStart = list.back().first;
        list.pop_back();
        mRangePending = true;
        mLastIsSingle = false;
        return GOVChangeReorderPages::kPatternOk;
    }

    int32_t OpenGroup() {
        if (mGroupOpen || mClosedGroupPending)
            return GOVChangeReorderPages::kNestedGroup;
        if (mRangePending)
            return GOVChangeReorderPages::kSyntaxError;
        mGroupOpen = true;
        mGroup.clear();
        mLastIsSingle = false;
        return GOVChangeReorderPages::kPatternOk;
    }

    int32_t CloseGroup() {
        if (!mGroupOpen || mRangePending)
            return GOVChangeReorderPages::kSyntaxError;
        mGroupOpen = false;
        mClosedGroupPending = true;
        mLastIsSingle = false;
        return GOVChangeReorderPages::kPatternOk;
    }

    int32_t MarkRepeat() {
        if (mGroupOpen || mRangePending)
            return GOVChangeReorderPages::kSyntaxError;
        if (mRepeatSeen)
            return GOVChangeReorderPages::kSecondRepeat;
        if (mClosedGroupPending) {
            if (mGroup.empty())
                return GOVChangeReorderPages::kSyntaxError;
            mPattern.sequence.swap(mGroup);
            mGroup.clear();
            mClosedGroupPending = false;
        } else {
            std::vector<Reference>& list = CurrentList();
            if (!mLastIsSingle || list.empty())
                return GOVChangeReorderPages::kSyntaxError;
            mPattern.sequence.push_back(list.back());
            list.pop_back();
        }
        mRepeatSeen = true;
        mLastIsSingle = false;
        return GOVChangeReorderPages::kPatternOk;
    }

    ReorderPattern& mPattern;
    std::vector<Reference> mGroup;
    int32_t mNumber = 0;
    int32_t mRangeStart = 0;
    bool mInNumber = false;
    bool mReverse = false;
    bool mRangePending = false;
    bool mGroupOpen = false;
    bool mClosedGroupPending = false;
    bool mRepeatSeen = false;
    bool mLastIsSingle = false;
};

// The smallest free index at or after a given one, in near-constant time: every index is
// visited once however often ranges repeat it.
class FreeIndexFinder {
public:
    explicit FreeIndexFinder(int32_t count) : mNext(size_t(count) + 1) {
        for (int32_t i = 0; i <= count; ++i)
            mNext[size_t(i)] = i;
    }
    // `count` when none is free.
    int32_t Find(int32_t index) {
        int32_t root = index;
        while (mNext[size_t(root)] != root)
            root = mNext[size_t(root)];
        while (mNext[size_t(index)] != root) {
            const int32_t next = mNext[size_t(index)];
            mNext[size_t(index)] = root;
            index = next;
        }
        return root;
    }
    void Take(int32_t index) { mNext[size_t(index)] = index + 1; }

private:
    std::vector<int32_t> mNext;
};

class OrderBuilder {
public:
    OrderBuilder(int32_t count, std::vector<int32_t>& order)
        : mCount(count), mOrder(order), mForward(count), mBackward(count) {
        mOrder.clear();
        mOrder.reserve(size_t(count));
    }

    bool IsFull() const { return int64_t(mOrder.size()) >= mCount; }
    int32_t Size() const { return int32_t(mOrder.size()); }

    // The references of the table in turn: those naming no page or a page already placed
    // are skipped.
    void Append(const std::vector<Reference>& references) {
        for (const Reference& reference : references) {
            if (IsFull())
                return;
            AppendReference(reference);
        }
    }

    void AppendRemaining() {
        for (int32_t index = mForward.Find(0); index < mCount; index = mForward.Find(index))
            Place(index);
    }

private:
    void AppendReference(const Reference& reference) {
        // The pages the run names, clipped to the document, as 0-based indices.
        const bool fromBack = reference.first < 0;
        int64_t low = std::min<int64_t>(reference.first, reference.last);
        int64_t high = std::max<int64_t>(reference.first, reference.last);
        if (fromBack) {
            low = std::max<int64_t>(low, -int64_t(mCount));
            high = std::min<int64_t>(high, -1);
            low += mCount;
            high += mCount;
        } else {
            // 0 names no page.
            low = std::max<int64_t>(low, 1) - 1;
            high = std::min<int64_t>(high, mCount) - 1;
        }
        if (low > high)
            return;
        // Both sides ascend in index when the references ascend.
        const bool ascending = reference.first <= reference.last;
        if (ascending) {
            for (int32_t index = mForward.Find(int32_t(low)); index <= high && !IsFull();
                 index = mForward.Find(index))
                Place(index);
        } else {
            for (int32_t index = Mirror(mBackward.Find(Mirror(int32_t(high))));
                 index >= low && !IsFull(); index = Mirror(mBackward.Find(Mirror(index))))
                Place(index);
        }
    }

    // The backward finder works on mirrored indices; -1 comes back for none.
    int32_t Mirror(int32_t index) const { return mCount - 1 - index; }

    void Place(int32_t index) {
        mOrder.push_back(index);
        mForward.Take(index);
        mBackward.Take(Mirror(index));
    }

    int32_t mCount;
    std::vector<int32_t>& mOrder;
    FreeIndexFinder mForward;
    FreeIndexFinder mBackward;
};

// The references of the sequence moved by the pass length away from their own end; false when
// one of them would pass the page count, which ends the repetition.
bool ShiftSequence(std::vector<Reference>& sequence, int64_t shift, int32_t pageCount) {
    for (const Reference& reference : sequence) {
        const int64_t magnitude =
            std::max(std::abs(int64_t(reference.first)), std::abs(int64_t(reference.last)));
        if (magnitude + shift > pageCount)
            return false;
    }
    for (Reference& reference : sequence) {
        const int32_t delta = int32_t(reference.first > 0 ? shift : -shift);
        reference.first += delta;
        reference.last += delta;
    }
    return true;
}

// The count of references of a table, ranges counted with every page they name.
int64_t ReferenceCount(const std::vector<Reference>& references) {
    int64_t count = 0;
    for (const Reference& reference : references)
        count += std::abs(int64_t(reference.last) - reference.first) + 1;
    return count;
}

// The count of places before an index still free, in logarithmic time.
class FreeCounter {
public:
    explicit FreeCounter(int32_t count) : mTree(size_t(count) + 1, 0) {
        for (int32_t i = 0; i < count; ++i)
            Add(i, 1);
    }
    void Add(int32_t index, int32_t delta) {
        for (size_t i = size_t(index) + 1; i < mTree.size(); i += i & (~i + 1))
            mTree[i] += delta;
    }
    int32_t CountBefore(int32_t index) const {
        int32_t sum = 0;
        for (size_t i = size_t(index); i > 0; i -= i & (~i + 1))
            sum += mTree[i];
        return sum;
    }

private:
    std::vector<int32_t> mTree;
};

GSharedObject<GValueImp> PatternValue(const GBuffer& pattern) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(pattern));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace changereorderpages
} // namespace

GOVChangeReorderPages::GOVChangeReorderPages()
    : mPreviewPages(changereorderpages::kDefaultPreviewPages), mMovePageLabels(true) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changereorderpages::kWorkflowFlags);
}

GOVChangeReorderPages::GOVChangeReorderPages(const GOVChangeReorderPages& other) = default;

GOVChangeReorderPages::~GOVChangeReorderPages() = default;

GOVisitorBase* GOVChangeReorderPages::Clone() const {
    return new GOVChangeReorderPages(*this);
}

bool GOVChangeReorderPages::Validate(GString& why) const {
    ReorderPattern pattern;
    const int32_t code = ParsePattern(mPattern, pattern);
    if (code == kPatternOk)
        return true;
    LookupLocalizedString(changereorderpages::kFirstParseMessage + code, why);
    return false;
}

void GOVChangeReorderPages::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(changereorderpages::kTagPattern, mPattern, true);
    record.WriteLong(changereorderpages::kTagPreviewPages, mPreviewPages);
    record.WriteBool(changereorderpages::kTagMoveLabels, mMovePageLabels);
}

bool GOVChangeReorderPages::ReadSettings(const GOTaggedRecord& record) {
    record.ReadString(changereorderpages::kTagPattern, mPattern);
    record.ReadLong(changereorderpages::kTagPreviewPages, mPreviewPages);
    record.ReadBool(changereorderpages::kTagMoveLabels, mMovePageLabels);
    PublishValues();
    return true;
}

void GOVChangeReorderPages::PublishDefaults() {
    DeclareSetting(changereorderpages::kPatternKey, changereorderpages::PatternValue(mPattern));
    DeclareSetting(changereorderpages::kPreviewPagesKey,
                   changereorderpages::LongValue(mPreviewPages));
    DeclareSetting(changereorderpages::kMoveLabelsKey,
                   changereorderpages::BoolValue(mMovePageLabels));
}

void GOVChangeReorderPages::PublishValues() {
    SetSetting(changereorderpages::kPatternKey, changereorderpages::PatternValue(mPattern));
    SetSetting(changereorderpages::kPreviewPagesKey, changereorderpages::LongValue(mPreviewPages));
    SetSetting(changereorderpages::kMoveLabelsKey, changereorderpages::BoolValue(mMovePageLabels));
}

void GOVChangeReorderPages::LoadSettings() {
    if (const GBuffer* pattern =
            GetValueAs<GBuffer>(GetSetting(changereorderpages::kPatternKey).Get()))
        mPattern = *pattern;
    if (const int32_t* pages =
            GetValueAs<int32_t>(GetSetting(changereorderpages::kPreviewPagesKey).Get()))
        mPreviewPages = *pages;
    if (const bool* move = GetValueAs<bool>(GetSetting(changereorderpages::kMoveLabelsKey).Get()))
        mMovePageLabels = *move;
}

int32_t GOVChangeReorderPages::ParsePattern(const GBuffer& text, ReorderPattern& pattern) {
    pattern = ReorderPattern();
    return changereorderpages::PatternScanner(pattern).Scan(text);
}

void GOVChangeReorderPages::ComputeOrderOf(const ReorderPattern& pattern, int32_t pageCount,
                                           std::vector<int32_t>& order) {
    order.clear();
    if (pageCount <= 0)
        return;
    changereorderpages::OrderBuilder builder(pageCount, order);
    builder.Append(pattern.head);
    int32_t tailStart = builder.Size();
    int32_t tailCount = 0;
    if (!builder.IsFull()) {
        tailStart = builder.Size();
        builder.Append(pattern.tail);
        tailCount = builder.Size() - tailStart;
    }
    const int64_t passLength = changereorderpages::ReferenceCount(pattern.sequence);
    if (passLength > 0) {
        std::vector<Reference> pass = pattern.sequence;
        while (!builder.IsFull()) {
            builder.Append(pass);
            if (!changereorderpages::ShiftSequence(pass, passLength, pageCount))
                break;
        }
    }
    builder.AppendRemaining();
    std::rotate(order.begin() + tailStart, order.begin() + tailStart + tailCount, order.end());
}

void GOVChangeReorderPages::ComputeMovesOf(const std::vector<int32_t>& order,
                                           std::vector<Move>& moves) {
    moves.clear();
    const int32_t count = int32_t(order.size());
    // Before position j stand the pages placed so far; from j on the others in their old
    // order, so an index stands at j plus the count of unplaced indices below it.
    changereorderpages::FreeCounter unplaced(count);
    for (int32_t j = 0; j < count; ++j) {
        const int32_t index = order[size_t(j)];
        if (index < 0 || index >= count)
            return;
        const int32_t at = j + unplaced.CountBefore(index);
        if (at != j)
            moves.emplace_back(j, at);
        unplaced.Add(index, -1);
    }
}

void GOVChangeReorderPages::ComputeOrder(int32_t pageCount, std::vector<int32_t>& order) const {
    ReorderPattern pattern;
    order.clear();
    if (ParsePattern(mPattern, pattern) != kPatternOk)
        return;
    ComputeOrderOf(pattern, pageCount, order);
}

void GOVChangeReorderPages::ComputeMoves(int32_t pageCount, std::vector<Move>& moves) const {
    std::vector<int32_t> order;
    ComputeOrder(pageCount, order);
    ComputeMovesOf(order, moves);
}

void GOVChangeReorderPages::PreviewOrder(std::vector<int32_t>& order) const {
    ComputeOrder(mPreviewPages, order);
}

int32_t GOVChangeReorderPages::ChangeDocument(GODocument* document) {
    const int32_t pageCount = document->GetPageCount();
    std::vector<Move> moves;
    ComputeMoves(pageCount, moves);
    if (moves.empty())
        return 0;
    const bool withLabels = mMovePageLabels && document->HasPageLabels();
    std::vector<GOPageLabel> labels;
    if (withLabels) {
        labels.resize(size_t(pageCount));
        for (int32_t i = 0; i < pageCount; ++i)
            document->ReadPageLabels(i, labels[size_t(i)]);
    }
    for (const Move& move : moves) {
        document->MovePage(move.first, move.second);
        if (withLabels) {
            const GOPageLabel label = labels[size_t(move.second)];
            labels.erase(labels.begin() + move.second);
            labels.insert(labels.begin() + move.first, label);
        }
    }
    if (withLabels)
        for (int32_t i = 0; i < pageCount; ++i)
            document->SetPageLabel(i, labels[size_t(i)]);
    AddOwnInstance();
    return 3;
}

void GOVChangeReorderPages::GetName(GString& out) const {
    LookupLocalizedString(changereorderpages::kNameMessage, out);
}

void GOVChangeReorderPages::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeReorderPages::ConfigurationCreated() {
    SetMessage(changereorderpages::kRecordMessage);
}

void CreateChangeReorderPages(GOVisitorRegistration&) {
    Register(new GOVChangeReorderPages());
}
