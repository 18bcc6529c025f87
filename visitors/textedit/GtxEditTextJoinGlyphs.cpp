/*
 * Merges the one-character texts of an edited line back into longer texts. The constructor sorts
 * the glyphs' texts into lines, each filed under its first text. When the walk over the page meets
 * that text, JoinLine runs through the line and CanJoin appends each text that fits to the last
 * one kept; the appended text is then removed from the page. Clip texts can join only while their
 * clipping group is open, so entering a group gives those kept earlier another try. FinishRun
 * hands out the texts that remain, line by line.
 */
#include "visitors/textedit/GtxEditTextJoinGlyphs.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextBaselineWalk.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOTextState.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int32_t kJoinContentKinds = 7;
constexpr int32_t kJoinClipKinds = 47;
constexpr uint32_t kJoinWorkflowFlags = 0x4000;
constexpr double kJoinSameBaseline = 0.01;

GMatrix TextToContent(const GOTextBase& text) {
    GMatrix m = text.GetTextMatrix();
    m.Concat(text.GetMatrix());
    return m;
}

// Maps a distance, not a point: the translation is left out, so a zero gap stays zero.
GPointBase<double> JoinLinearImage(const GMatrix& m, double x, double y) {
    return {m.mA * x + m.mC * y, m.mB * x + m.mD * y};
}

// Character and word spacing are not compared, because the joined text goes on with the spacing
// JoinLine gave to the kept one.
bool SameTextState(const GOTextState* a, const GOTextState* b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->GetHorizontalScaling() == b->GetHorizontalScaling() &&
           a->GetLeading() == b->GetLeading() && a->GetFont() == b->GetFont() &&
           a->GetFontSize() == b->GetFontSize() && a->GetTextRise() == b->GetTextRise();
}

// Levels are compared by identity and in order, so two separate levels with equal contents still
// keep texts apart. If either object is no content object, they match only when both are not.
bool SameMarkedContent(GOObject* a, GOObject* b) {
    auto* ca = dynamic_cast<GOContentObject*>(a);
    auto* cb = dynamic_cast<GOContentObject*>(b);
    if (!ca || !cb)
        return ca == cb;
    const GOMarkedContentLevels& la = ca->GetMarkedContent();
    const GOMarkedContentLevels& lb = cb->GetMarkedContent();
    if (la.GetCount() != lb.GetCount())
        return false;
    for (int32_t i = 0; i < la.GetCount(); ++i) {
        if (la[i].Get() != lb[i].Get())
            return false;
    }
    return true;
}

GOContent* OwnerContentOf(GOTextBase* text) {
    GOContentObject* object = text ? text->GetContentObject() : nullptr;
    return object ? object->GetOwnerContent() : nullptr;
}

// The walk of the text joined into is kept only while one line's or one group's texts are
// joined: nothing but the joins changes that text in between.
class ForgetPreviousWalk {
public:
    explicit ForgetPreviousWalk(std::unique_ptr<GOTextBaselineWalk>& walk) : mWalk(walk) {
        mWalk.reset();
    }
    // The walk refers to a text that may later be removed, so it must not outlive the joins it was
    // made for.
    ~ForgetPreviousWalk() { mWalk.reset(); }
    ForgetPreviousWalk(const ForgetPreviousWalk&) = delete;
    ForgetPreviousWalk& operator=(const ForgetPreviousWalk&) = delete;

private:
    std::unique_ptr<GOTextBaselineWalk>& mWalk;
};

// Word spacing in PDF applies to the single-byte code 32 only, so a space written as a two-byte
// code does not count here.
bool IsSingleSpace(const GBuffer& codes) {
    return codes.Length() == 1 && codes.Data()[0] == 32;
}

} // namespace

GtxEditTextJoinGlyphs::GtxEditTextJoinGlyphs(GtxEditText& text, GTable<GOTextBase*>& outTexts)
    : mOutTexts(outTexts) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    int32_t number = 0;
    for (const GtxGlyphNavigator::Line& line :
         navigator.LinesInRange(0, text.GetGlyphCount() - 1)) {
        LineGroup* group = nullptr;
        for (int32_t i = std::max(line.first, 0); i <= line.second && i < text.GetGlyphCount();
             ++i) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            if ((glyph->GetKind() & GtxEditTextGlyphBase::kTextMask) == 0)
                continue;
            GOTextBase* part = glyph->GetText();
            if (!part)
                continue;
            if (!group) {
                // The first text with a text part becomes the key that JoinFor looks up. Later
                // texts of the line are found only through this group.
                group = &mGroups[part];
                group->mLine = number;
            }
            group->mTexts.push_back(part);
        }
        // Lines without any text are counted too, which leaves holes in the numbers; only their
        // order matters.
        ++number;
    }
    // Turning by the negative angle makes the text's baseline level, so CanJoin needs to compare
    // only the y values.
    mRotation = GMatrix(GMatrix::kRotation, -text.GetAngle());
    const double size = text.GetFontSize();
    if (size != 0) {
        // Spacing is kept relative to the font size: a character spacing of 0.6 at size 12 gives
        // 0.05. A size of zero would divide by zero, so the factors are then left alone.
        mCharacterFactor = text.GetCharacterSpacingLength() / size;
        mWordFactor = text.GetWordSpacingExcess() / size;
    }
    mStrategy.AddKinds(GOObjectKindSet(kJoinContentKinds) | GOObjectKindSet(kJoinClipKinds));
    SetFlags(kJoinWorkflowFlags);
}

// The open groups, joined lines, kept clip places and walk are not copied. The joined lines and
// clip places point into this visitor's own mGroups, and in a copy they would point into the wrong
// visitor.
GtxEditTextJoinGlyphs::GtxEditTextJoinGlyphs(const GtxEditTextJoinGlyphs& other)
    : GOVisitorBase(other), mStrategy(other.mStrategy), mGroups(other.mGroups),
      mRotation(other.mRotation), mOutTexts(other.mOutTexts),
      mPreviousWasSpace(other.mPreviousWasSpace), mCharacterFactor(other.mCharacterFactor),
      mWordFactor(other.mWordFactor), mLogChanges(other.mLogChanges),
      mEndsWithSpace(other.mEndsWithSpace) {}

GtxEditTextJoinGlyphs::~GtxEditTextJoinGlyphs() = default;

GOVisitorBase* GtxEditTextJoinGlyphs::Clone() const {
    return new GtxEditTextJoinGlyphs(*this);
}

int32_t GtxEditTextJoinGlyphs::GetKind() const {
    return 7;
}

int32_t GtxEditTextJoinGlyphs::GetCategory() const {
    return 0;
}

bool GtxEditTextJoinGlyphs::ModifiesDocument() const {
    return true;
}

void GtxEditTextJoinGlyphs::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GtxEditTextJoinGlyphs::GetDescription(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

bool GtxEditTextJoinGlyphs::Validate(GString&) const {
    return true;
}

int32_t GtxEditTextJoinGlyphs::ModificationFlags() const {
    return 0;
}

void GtxEditTextJoinGlyphs::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(Clone());
}

void GtxEditTextJoinGlyphs::WriteSettings(const GOTaggedRecord&) const {}

bool GtxEditTextJoinGlyphs::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GtxEditTextJoinGlyphs::VisitText(GOText* text) {
    JoinFor(text);
}

void GtxEditTextJoinGlyphs::VisitClipText(GOClipText* clipText) {
    JoinFor(clipText);
}

void GtxEditTextJoinGlyphs::EnterTextClippingGroup(GOTextClippingGroup* group) {
    GOVisitorBase::EnterTextClippingGroup(group);
    ClipGroupEntry entry;
    entry.mGroup = group;
    const int32_t count = group ? group->GetMemberCount() : 0;
    entry.mMembers.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        entry.mMembers.insert(group->GetMember(i));
    // The entry must be on the stack before any join, since JoinKeptClipTexts and InSameClipGroup
    // read the last one. The members were gathered first because joins take texts out of the
    // group.
    mClipGroups.push_back(std::move(entry));
    JoinKeptClipTexts();
    // A line that starts with a member is joined now: a member visited before the line's first
    // text could no longer leave the group.
    for (int32_t i = 0; i < count; ++i) {
        if (auto* clip = dynamic_cast<GOClipText*>(group->GetMember(i)))
            JoinFor(clip);
    }
}

void GtxEditTextJoinGlyphs::LeaveTextClippingGroup(GOTextClippingGroup* group) {
    // Searches from the innermost group and drops the match with everything opened after it. A
    // group that was never entered leaves the stack as it is.
    for (size_t i = mClipGroups.size(); i > 0; --i) {
        if (mClipGroups[i - 1].mGroup == group) {
            mClipGroups.resize(i - 1);
            break;
        }
    }
    GOVisitorBase::LeaveTextClippingGroup(group);
}

// Only the innermost open group counts: two members of an outer group are refused while an inner
// one is open.
bool GtxEditTextJoinGlyphs::InSameClipGroup(GOTextBase* previous, GOTextBase* next) const {
    auto* a = dynamic_cast<GOClipText*>(previous);
    auto* b = dynamic_cast<GOClipText*>(next);
    if (!a || !b || mClipGroups.empty() || !mClipGroups.back().mGroup)
        return false;
    const std::unordered_set<const GOClippingObject*>& members = mClipGroups.back().mMembers;
    return members.count(a) != 0 && members.count(b) != 0;
}

// A clip text leaves its group by being replaced with null through the strategy; a plain text is
// deleted from the content that owns it. Callers must not use the text afterwards.
void GtxEditTextJoinGlyphs::Remove(GOTextBase* text) {
    if (auto* clip = dynamic_cast<GOClipText*>(text)) {
        mStrategy.FirstVisitOfClipChange(clip, nullptr, false);
        return;
    }
    GOContentObject* object = text->GetContentObject();
    if (GOContent* content = object ? object->GetOwnerContent() : nullptr)
        content->Delete(object);
}

// When a line is joined, its clip texts from a group not yet entered are refused and stay kept.
// This makes up for it once their group is open.
void GtxEditTextJoinGlyphs::JoinKeptClipTexts() {
    if (mClipGroups.empty())
        return;
    const ForgetPreviousWalk forget(mPreviousWalk);
    // The kept places of the group's members, in each line's order.
    std::vector<std::pair<LineGroup*, int32_t>> places;
    for (const GOClippingObject* member : mClipGroups.back().mMembers) {
        auto* clip = dynamic_cast<const GOClipText*>(member);
        auto found = clip ? mKeptClipPlaces.find(clip) : mKeptClipPlaces.end();
        if (found != mKeptClipPlaces.end())
            places.push_back(found->second);
    }
    // The members come from an unordered set, but each text joins the one before it, so the line
    // order has to be restored first.
    std::sort(places.begin(), places.end(), [](const auto& x, const auto& y) {
        return x.first->mLine != y.first->mLine ? x.first->mLine < y.first->mLine
               : x.first != y.first             ? std::less<const LineGroup*>()(x.first, y.first)
                                                : x.second < y.second;
    });
    for (const auto& [line, index] : places) {
        GOTextBase* text = line->mKept[static_cast<size_t>(index)];
        if (!text)
            continue;
        // The nearest kept text before it that is still there; the links past joined texts are
        // shortened as they are followed, so that each joined text is passed once.
        int32_t before = line->mPreviousKept[static_cast<size_t>(index)];
        while (before >= 0 && !line->mKept[static_cast<size_t>(before)])
            before = line->mPreviousKept[static_cast<size_t>(before)];
        line->mPreviousKept[static_cast<size_t>(index)] = before;
        if (before < 0)
            continue;
        GOTextBase* previous = line->mKept[static_cast<size_t>(before)];
        if (!InSameClipGroup(previous, text))
            continue;
        // JoinLine carries this flag from text to text; here the previous text may be any kept
        // one, so its own record is brought back for CanJoin.
        mPreviousWasSpace = mEndsWithSpace[previous];
        if (CanJoin(previous, text)) {
            mEndsWithSpace[previous] = mPreviousWasSpace;
            mEndsWithSpace.erase(text);
            mKeptClipPlaces.erase(text);
            Remove(text);
            // The slot is emptied, not erased, so that stored indexes stay right. If the text at 1
            // joined the one at 0, the text at 2 follows its link past the empty slot 1 and is
            // tested against 0.
            line->mKept[static_cast<size_t>(index)] = nullptr;
        }
    }
}

void GtxEditTextJoinGlyphs::JoinFor(GOTextBase* textPart) {
    auto found = mGroups.find(textPart);
    // The insert succeeds once per line, so a first text met both through its group and by its own
    // visit does not join the line twice.
    if (found != mGroups.end() && mJoinedLines.insert(&found->second).second)
        JoinLine(found->second);
}

void GtxEditTextJoinGlyphs::JoinLine(LineGroup& group) {
    const ForgetPreviousWalk forget(mPreviousWalk);
    mPreviousWasSpace = false;
    GOTextBase* previous = nullptr;
    group.mKept.clear();
    group.mPreviousKept.clear();
    for (GOTextBase* text : group.mTexts) {
        // A true result means the codes are already appended, so the text only has to go. The
        // previous text stays the same and the next one is tested against its new end. The first
        // text meets a null previous and is always kept.
        if (CanJoin(previous, text)) {
            mEndsWithSpace[previous] = mPreviousWasSpace;
            Remove(text);
            continue;
        }
        // Set before the next text is tested: CanJoin moves the end of this text on by its spacing
        // and measures the gap from there.
        text->SetRelativeCharSpacing(mCharacterFactor);
        text->SetRelativeWordSpacing(mWordFactor);
        const auto index = static_cast<int32_t>(group.mKept.size());
        if (dynamic_cast<GOClipText*>(text))
            mKeptClipPlaces[text] = {&group, index};
        group.mKept.push_back(text);
        // The first kept text gets -1, which ends the search for an earlier one in
        // JoinKeptClipTexts.
        group.mPreviousKept.push_back(index - 1);
        GBuffer codes;
        text->CopySegmentCodes(0, codes);
        mPreviousWasSpace = IsSingleSpace(codes);
        mEndsWithSpace[text] = mPreviousWasSpace;
        previous = text;
    }
}

// Tests and joins in one go. Up to the call of Append neither text is changed, so a refusal leaves
// both as they were; it also clears the space flag. After a true result the caller has to remove
// the next text.
bool GtxEditTextJoinGlyphs::CanJoin(GOTextBase* previous, GOTextBase* next) {
    const auto refuse = [this] {
        mPreviousWasSpace = false;
        return false;
    };
    if (!previous || !next)
        return refuse();
    GOObject* a = previous->GetObject();
    GOObject* b = next->GetObject();
    // Plain texts of one content leave it by deletion; clip texts of one text clipping group
    // leave the group. A clip text joined into another group would clip elsewhere.
    const bool plain = dynamic_cast<GOText*>(previous) && dynamic_cast<GOText*>(next);
    const bool clips = !plain && InSameClipGroup(previous, next);
    if (!a || !b || !(plain || clips) || !(a->GetKindSet() == b->GetKindSet()))
        return refuse();
    if (plain && (OwnerContentOf(previous) != OwnerContentOf(next) || !OwnerContentOf(previous)))
        return refuse();
    const GMatrix ma = TextToContent(*previous);
    const GMatrix mb = TextToContent(*next);
    // The translation is not compared, as the gap makes up for it. The other four must be exactly
    // equal, since one text has one matrix.
    if (ma.mA != mb.mA || ma.mB != mb.mB || ma.mC != mb.mC || ma.mD != mb.mD)
        return refuse();
    GOGraphicsState sa;
    GOGraphicsState sb;
    previous->FillGraphicsState(sa);
    next->FillGraphicsState(sb);
    if (sa.GetColorState() != sb.GetColorState() ||
        !SameTextState(sa.GetTextState(), sb.GetTextState()) ||
        sa.GetLineState() != sb.GetLineState() ||
        sa.GetTransparencyState() != sb.GetTransparencyState())
        return refuse();
    if (!SameMarkedContent(a, b))
        return refuse();
    GPointBase<double> start;
    GPointBase<double> end;
    GPointBase<double> nextStart;
    GPointBase<double> nextEnd;
    GOTextBaselineWalk* walk = sBaselinesCarried ? &PreviousWalk(*previous) : nullptr;
    if (!(walk ? walk->GetBaseline(start, end) : previous->GetBaseline(start, end)) ||
        !next->GetBaseline(nextStart, nextEnd))
        return refuse();
    // The pen stands past the last character by its spacing. With character spacing 0.5, word
    // spacing 2 and scaling 1, that is 2.5 after a space and 0.5 otherwise.
    double i = (previous->GetCharSpacing() + (mPreviousWasSpace ? previous->GetWordSpacing() : 0)) *
               previous->GetHorizontalScaling();
    double j = 0;
    if (previous->IsVertical())
        std::swap(i, j);
    const GPointBase<double> correction = JoinLinearImage(ma, i, j);
    const GPointBase<double> corrected(end.mX + correction.mX, end.mY + correction.mY);
    const double y1 = mRotation.mB * corrected.mX + mRotation.mD * corrected.mY;
    const double y2 = mRotation.mB * nextStart.mX + mRotation.mD * nextStart.mY;
    // Written as a negated comparison so that a NaN is refused too. The distance along the line
    // has no limit: texts far apart on one baseline still join.
    if (!(std::fabs(y1 - y2) <= kJoinSameBaseline))
        return refuse();
    const GPointBase<double> gap(nextStart.mX - corrected.mX, nextStart.mY - corrected.mY);
    const double adjustment = GapToAdjustment(gap, mPreviousWasSpace, next);
    Append(previous, next, adjustment, mPreviousWasSpace);
    // The walk takes in the codes just appended, so the next test need not measure the whole text
    // again.
    if (walk)
        walk->Extend();
    return true;
}

bool GtxEditTextJoinGlyphs::sBaselinesCarried = true;

void GtxEditTextJoinGlyphs::SetBaselinesCarried(bool carried) {
    sBaselinesCarried = carried;
}

// The walk is used again only for the same text with as many segments as it has walked; otherwise
// a new one starts. The reference is good until the next call that replaces the walk.
GOTextBaselineWalk& GtxEditTextJoinGlyphs::PreviousWalk(const GOTextBase& previous) {
    if (!mPreviousWalk || &mPreviousWalk->GetText() != &previous ||
        mPreviousWalk->GetWalkedEntryCount() != previous.GetSegmentCount())
        mPreviousWalk = std::make_unique<GOTextBaselineWalk>(previous);
    return *mPreviousWalk;
}

// Gives the gap in thousandths of the font size with the sign turned, as PDF adjustments move the
// pen back when positive. With an identity matrix, scaling 1 and size 12, a gap of 3 gives -250. A
// zero size gives 0, as does zero scaling in horizontal text.
double GtxEditTextJoinGlyphs::GapToAdjustment(const GPointBase<double>& gap, bool,
                                              GOTextBase* next) {
    GMatrix m = TextToContent(*next);
    m.Invert();
    const GPointBase<double> uv = JoinLinearImage(m, gap.mX, gap.mY);
    const double scaling = next->GetHorizontalScaling();
    const double g = next->IsVertical() ? uv.mY : (scaling != 0 ? uv.mX / scaling : 0);
    const double size = next->GetFontSize();
    return size != 0 ? -(g / size * 1000) : 0;
}

void GtxEditTextJoinGlyphs::Append(GOTextBase* previous, GOTextBase* next, double adjustment,
                                   bool& previousWasSpace) {
    GRectBase<double> before;
    // The old bounds have to be taken before the codes are appended, as the change is reported
    // with both areas.
    if (mLogChanges)
        previous->GetBoundingRect(before, 2);
    GBuffer codes;
    next->GetAllCodes(codes);
    previousWasSpace = IsSingleSpace(codes);
    previous->AppendText(codes, adjustment);
    GOObject* from = next->GetObject();
    GOObject* to = previous->GetObject();
    // The mark in the lowest bit would be lost with the removed text, so it passes to the one that
    // stays.
    if (from && to && (from->GetUserFlags() & 1))
        to->SetUserFlags(1);
    if (mLogChanges) {
        GRectBase<double> after;
        previous->GetBoundingRect(after, 2);
        if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
            notifier->Notify(before, after);
        GOVChangeLoggerNull::Instance()->LogChangedArea(*this, before, after);
    }
}

void GtxEditTextJoinGlyphs::FinishRun() {
    GOVisitorBase::FinishRun();
    std::vector<const LineGroup*> lines;
    for (const auto& entry : mGroups)
        lines.push_back(&entry.second);
    // The map's order says nothing about lines, so they are sorted by number. A line whose first
    // text was never visited has no kept texts and adds nothing.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LineGroup* x, const LineGroup* y) { return x->mLine < y->mLine; });
    for (const LineGroup* line : lines) {
        for (GOTextBase* text : line->mKept) {
            // Empty slots belong to clip texts that JoinKeptClipTexts joined after their line was
            // done.
            if (text)
                mOutTexts.Append(text);
        }
    }
}
