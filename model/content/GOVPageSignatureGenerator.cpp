/*
 * Turns one page walk into a flat list of tokens appended to a GOPageSignature. The visitor
 * methods are called in walk order; before a painted object's own token they write whatever
 * changes of clip, marked content and compatibility section separate it from the object before.
 * Those changes are found by comparing with shared state: the current clip, plus two stacks with
 * one entry per open page or form content. Clips are recorded by token index when first written,
 * so later uses become references to that index. Sub-paths must arrive before their path or clip
 * path, since the first one triggers the owner's transitions.
 */
#include "model/content/GOVPageSignatureGenerator.h"

#include "core/streams/GException.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOPageSignature.h"
#include "model/resources/GOPathBase.h"

namespace {

using SignatureCode = GOPageSignatureToken;

// Kind numbers from which the strategy builds its mask; the walk depends on them matching the
// numbers in the kind sets passed to WantsKinds.
constexpr int32_t kSignaturePageContentKind = 6;
constexpr int32_t kSignatureFormContentKind = 7;
constexpr int32_t kSignatureSubPathKind = 17;
// Groups nest a few hundred deep at most (GOClippingGroup); a descent longer than this has met
// a group that holds itself.
constexpr int32_t kMaxFirstLeafSteps = 1024;

} // namespace

GOVPageSignatureGenerator::ProcessingStrategy::ProcessingStrategy()
    : mMask(GOObjectKindSet(kSignaturePageContentKind) |
            GOObjectKindSet(kSignatureFormContentKind) | GOObjectKindSet(kSignatureSubPathKind)) {}

GOVPageSignatureGenerator::ProcessingStrategy::~ProcessingStrategy() = default;

// One shared kind is enough: a set holding 17 and others passes, a set without 6, 7 and 17 does
// not.
bool GOVPageSignatureGenerator::ProcessingStrategy::WantsKinds(const GOObjectKindSet& kinds) const {
    return kinds.Intersects(mMask);
}

GOVPageSignatureGenerator::GOVPageSignatureGenerator(GOPageSignature& signature)
    : mSignature(signature) {
    // Clip references are indices counted from the signature's first token, so the list must start
    // empty and nothing else may append to it during the walk.
    mSignature.RemoveAll();
    // The bottom entries stand for whatever is visited outside a page or form content, so that
    // a walk that leaves more contents than it entered never runs out of stack.
    mMarkedContentStack.Append(GSharedObject<GOMarkedContentState>(new GOMarkedContentState));
    // Both stacks must keep at least one entry, because the transitions read the last one without
    // checking.
    mCompatibilityStack.Append(0);
}

GOVPageSignatureGenerator::~GOVPageSignatureGenerator() = default;

// Callers pass -1 when a code has no count or index to carry, and a null object for tokens that
// stand for a change of state and not for an object.
void GOVPageSignatureGenerator::Emit(int32_t code, int32_t operand, GOObject* object) {
    mSignature.AppendToken(code, operand, object);
}

void GOVPageSignatureGenerator::VisitPage(GOPage* page) {
    Emit(SignatureCode::kPage, page->GetStoredIndex(), page);
}

void GOVPageSignatureGenerator::LeavePage(GOPage*) {
    Emit(SignatureCode::kLeavePage, -1, nullptr);
}

// The new content starts with no section depth and a fresh marked-content state, while the entries
// beneath keep the surrounding content's state for when it resumes. The current clip has no stack:
// it carries over into and out of the content.
void GOVPageSignatureGenerator::EnterContentLevel(int32_t code, GOObject* content) {
    mMarkedContentStack.Append(GSharedObject<GOMarkedContentState>(new GOMarkedContentState));
    mCompatibilityStack.Append(0);
    Emit(code, -1, content);
}

// Closes what the content left open before writing its leave token, then drops its stack entries
// so that the surrounding state is on top again.
void GOVPageSignatureGenerator::LeaveContentLevel(int32_t code) {
    // The bottom entry is never removed, so an unmatched leave writes only its own token.
    if (mCompatibilityStack.GetCount() > 1) {
        for (int32_t i = 0; i < mCompatibilityStack[mCompatibilityStack.GetCount() - 1]; ++i)
            Emit(SignatureCode::kCompatibilityClose, -1, nullptr);
        mCompatibilityStack.RemoveLast();
    }
    if (mMarkedContentStack.GetCount() > 1) {
        const GSharedObject<GOMarkedContentState>& top =
            mMarkedContentStack[mMarkedContentStack.GetCount() - 1];
        // A null state counts as no open levels.
        const int32_t open = top.IsNull() ? 0 : top->GetLevels().GetCount();
        for (int32_t i = 0; i < open; ++i) {
            Emit(SignatureCode::kLevelClose, -1, nullptr);
            Emit(SignatureCode::kLevelClosed, -1, nullptr);
        }
        mMarkedContentStack.RemoveLast();
    }
    Emit(code, -1, nullptr);
}

void GOVPageSignatureGenerator::EnterPageContent(GOPageContent* pageContent) {
    EnterContentLevel(SignatureCode::kPageContent, pageContent);
}

void GOVPageSignatureGenerator::LeavePageContent(GOPageContent*) {
    LeaveContentLevel(SignatureCode::kLeavePageContent);
}

void GOVPageSignatureGenerator::EnterFormContent(GOFormContent* formContent) {
    EnterContentLevel(SignatureCode::kFormContent, formContent);
}

void GOVPageSignatureGenerator::LeaveFormContent(GOFormContent*) {
    LeaveContentLevel(SignatureCode::kLeaveFormContent);
}

void GOVPageSignatureGenerator::EnterForm(GOForm* form) {
    // Written ahead of the form's token, so these changes belong to the content in which the form
    // is painted, not to the form's own content.
    PaintedTransitions(form->GetClipState(), *form);
    Emit(SignatureCode::kForm, -1, form);
}

void GOVPageSignatureGenerator::LeaveForm(GOForm*) {
    Emit(SignatureCode::kLeaveForm, -1, nullptr);
}

void GOVPageSignatureGenerator::VisitXObject(GOXObject* xObject) {
    PaintedTransitions(xObject->GetClipState(), *xObject);
    Emit(SignatureCode::kXObject, -1, xObject);
}

void GOVPageSignatureGenerator::VisitPSXObject(GOPSXObject* psXObject) {
    PaintedTransitions(psXObject->GetClipState(), *psXObject);
    Emit(SignatureCode::kPSXObject, -1, psXObject);
}

void GOVPageSignatureGenerator::VisitShading(GOShading* shading) {
    PaintedTransitions(shading->GetClipState(), *shading);
    Emit(SignatureCode::kShading, -1, shading);
}

void GOVPageSignatureGenerator::VisitInlineImage(GOInlineImage* inlineImage) {
    // Clip state, marking and token object are all taken from the GOElement side of the image.
    GOElement* element = inlineImage;
    PaintedTransitions(element->GetClipState(), *element);
    Emit(SignatureCode::kInlineImage, -1, element);
}

void GOVPageSignatureGenerator::VisitText(GOText* text) {
    PaintedTransitions(text->GetClipState(), *text);
    Emit(SignatureCode::kText, CountCharacters(*text), text);
}

void GOVPageSignatureGenerator::VisitImage(GOImage* image) {
    // The token points at the element that paints the image, which also supplies the clip and the
    // marks, not at the image resource.
    GOElement* element = image->GetElement();
    PaintedTransitions(element->GetClipState(), *element);
    Emit(SignatureCode::kImage, -1, element);
}

void GOVPageSignatureGenerator::VisitInlinePS(GOInlinePS* inlinePs) {
    // No clip transition here: the current clip stays as it is for the next painted object.
    SectionTransition(*inlinePs);
    Emit(SignatureCode::kInlinePS, -1, inlinePs);
}

void GOVPageSignatureGenerator::VisitUnknownObject(GOUnknownObject* unknownObject) {
    // One outside a compatibility section (level 0) stands only for the checks of the content:
    // it paints nothing and is never written back, so it is no part of what the page shows.
    if (unknownObject->GetCompatibilityLevel() == 0)
        return;
    SectionTransition(*unknownObject);
    Emit(SignatureCode::kUnknownObject, -1, unknownObject);
}

void GOVPageSignatureGenerator::VisitMark(GOMark* mark) {
    SectionTransition(*mark);
    // Type 0 is a single point and takes one token; the other types take four, of which the first
    // alone carries the mark.
    if (mark->GetMarkType() == 0) {
        Emit(SignatureCode::kMarkPoint, -1, mark);
        return;
    }
    // An empty sequence: a level opened and closed at once.
    Emit(SignatureCode::kLevelOpen, -1, mark);
    Emit(SignatureCode::kLevelOpened, -1, nullptr);
    Emit(SignatureCode::kLevelClose, -1, nullptr);
    Emit(SignatureCode::kLevelClosed, -1, nullptr);
}

// Finds the element that owns the sub-path and handles it as part of a clip or of a painted path.
// A sub-path with no owner, or with an owner of another kind, writes nothing.
void GOVPageSignatureGenerator::VisitSubPath(GOSubPath* subPath) {
    GOPathBase* owner = subPath->GetOwnerPath();
    GOContentObject* carrier = owner == nullptr ? nullptr : owner->GetOwnerElement();
    if (auto* clipPath = dynamic_cast<GOClipPath*>(carrier)) {
        // The transitions of a clip path come with its first sub-path.
        if (mCurrentClipPath != clipPath) {
            mCurrentClipPath = clipPath;
            SectionTransition(*clipPath);
        }
        // A clip path already recorded gets just a reference from VisitClipPath, so its sub-paths
        // must not be written a second time.
        if (mRecordedClips.count(clipPath) == 0)
            Emit(SignatureCode::kClipSubPath, -1, subPath);
        return;
    }
    if (auto* path = dynamic_cast<GOPath*>(carrier)) {
        if (mCurrentPath != path) {
            mCurrentPath = path;
            // The clip goes first because writing it can move the section and marked-content state
            // to the clip's own; the section transition then brings them to the path's.
            ClipTransition(path->GetClipState());
            SectionTransition(*path);
        }
        Emit(SignatureCode::kSubPath, -1, subPath);
    }
}

// Closes the run of sub-path tokens with one token holding their number. A path without sub-paths
// still moves the clip state but gets no token.
void GOVPageSignatureGenerator::VisitPath(GOPath* path) {
    // The transitions of a path with sub-paths were written at its first one.
    if (mCurrentPath != path)
        ClipTransition(path->GetClipState());
    // Forgetting the path makes a later visit to the same object write its transitions again.
    mCurrentPath = nullptr;
    const int32_t subPaths = path->GetSubPathCount();
    if (subPaths > 0)
        Emit(SignatureCode::kPath, subPaths, path);
}

void GOVPageSignatureGenerator::VisitClipPath(GOClipPath* clipPath) {
    // Reset so that the next sub-path of this clip path, should it be visited again, counts as a
    // first one.
    mCurrentClipPath = nullptr;
    EmitClip(clipPath, SignatureCode::kClipPath, clipPath->GetSubPathCount());
}

void GOVPageSignatureGenerator::VisitClipText(GOClipText* clipText) {
    SectionTransition(*clipText);
    EmitClip(clipText, SignatureCode::kClipText, CountCharacters(*clipText));
}

// Remembers the group only when it was written in full, which is how LeaveClip knows whether a
// leave token is due.
void GOVPageSignatureGenerator::EnterClip(GOClippingGroup* group, int32_t code,
                                          int32_t memberCount) {
    if (EmitClip(group, code, memberCount))
        mOpenGroups.Append(group);
}

void GOVPageSignatureGenerator::LeaveClip(GOClippingGroup* group, int32_t code) {
    const int32_t open = mOpenGroups.GetCount();
    // A group written by reference was not added to the open list, so its leave finds another
    // group on top, or none, and writes nothing.
    if (open == 0 || mOpenGroups[open - 1] != group)
        return;
    Emit(code, -1, nullptr);
    mOpenGroups.RemoveLast();
}

void GOVPageSignatureGenerator::EnterClippingGroup(GOClippingGroup* clippingGroup) {
    EnterClip(clippingGroup, SignatureCode::kClippingGroup, clippingGroup->GetMemberCount());
}

void GOVPageSignatureGenerator::EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) {
    EnterClip(textClippingGroup, SignatureCode::kTextClippingGroup,
              textClippingGroup->GetMemberCount());
}

void GOVPageSignatureGenerator::LeaveClippingGroup(GOClippingGroup* clippingGroup) {
    LeaveClip(clippingGroup, SignatureCode::kLeaveClippingGroup);
}

void GOVPageSignatureGenerator::LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) {
    LeaveClip(textClippingGroup, SignatureCode::kLeaveTextClippingGroup);
}

int32_t GOVPageSignatureGenerator::CountCharacters(GOTextBase& text) {
    try {
        return text.GetCharCount();
    } catch (const GException&) {
        // Characters that cannot be read (a glyph procedure that fails, say) count none; the
        // text keeps its token all the same.
        GetExceptionHandler().HandleException();
    }
    return 0;
}

void GOVPageSignatureGenerator::PaintedTransitions(GOClippingObject* clip,
                                                   const GOMarkable& object) {
    // The order matters: writing a clip runs section transitions for the clip's own parts, so the
    // object's must come last to leave the state at the object's level.
    ClipTransition(clip);
    SectionTransition(object);
}

// Compares clips by identity, so consecutive objects sharing one clip object write nothing.
// Otherwise the clip is removed, referred to, or written in full by walking it with this same
// visitor.
void GOVPageSignatureGenerator::ClipTransition(GOClippingObject* clip) {
    if (clip == mCurrentClip.Get())
        return;
    if (clip == nullptr) {
        Emit(SignatureCode::kNoClip, -1, nullptr);
    } else {
        const auto recorded = mRecordedClips.find(clip);
        if (recorded != mRecordedClips.end()) {
            const int32_t index = recorded->second;
            // Brings sections and levels to those of the clip's first leaf before the reference,
            // as happens before a clip group written in full.
            FirstLeafTransition(clip);
            Emit(SignatureCode::kClipReference, index, nullptr);
        } else {
            try {
                clip->Process(*this);
            } catch (const GException&) {
                // The object still gets its token: the failure is reported and the walk goes
                // on under the clip as far as it was written.
                GetExceptionHandler().HandleException();
            }
        }
    }
    // Set even after a handled failure, so the next object under the same clip does not try to
    // write it again.
    mCurrentClip = GSharedObject<GOClippingObject>(clip);
}

bool GOVPageSignatureGenerator::EmitClip(GOClippingObject* clip, int32_t code, int32_t operand) {
    const auto recorded = mRecordedClips.find(clip);
    if (recorded != mRecordedClips.end()) {
        const int32_t index = recorded->second;
        FirstLeafTransition(clip);
        Emit(SignatureCode::kClipReference, index, nullptr);
        return false;
    }
    // Position of the clip's first token, which later references carry. For clip text this is
    // already right, as VisitClipText has made its transitions by now.
    int32_t index = mSignature.GetCount();
    if (code == SignatureCode::kClipPath && operand > 0) {
        // The clip path's own sub-path tokens were written just before.
        index = index >= operand ? index - operand : 0;
    } else if (code == SignatureCode::kClippingGroup || code == SignatureCode::kTextClippingGroup) {
        // Transitions written here push the group's token back: with 10 tokens and 2 written now,
        // the group is at index 12.
        index += FirstLeafTransition(clip);
    }
    // Recorded before the group's members are visited, so a group met again inside itself becomes
    // a reference.
    mRecordedClips.emplace(clip, index);
    mHeldClips.Append(GSharedObject<GOClippingObject>(clip));
    Emit(code, operand, clip);
    return true;
}

// Follows first members down to something that is not a group and makes its transitions early,
// ahead of the outer group's token. An empty group, a null first member or too many steps writes
// nothing and leaves the state alone.
int32_t GOVPageSignatureGenerator::FirstLeafTransition(GOClippingObject* clip) {
    GOClippingObject* leaf = clip;
    for (int32_t step = 0; step < kMaxFirstLeafSteps; ++step) {
        auto* group = dynamic_cast<GOClippingGroup*>(leaf);
        if (group == nullptr)
            return SectionTransition(*leaf);
        if (group->GetMemberCount() == 0)
            return 0;
        leaf = group->GetMember(0);
        if (leaf == nullptr)
            return 0;
    }
    return 0;
}

// Marked-content changes are written at the shallower depth: before a section opens and after one
// closes. Going from depth 0 to 1 with one new level gives level open, level opened, compatibility
// open, so the answer is 3.
int32_t GOVPageSignatureGenerator::SectionTransition(const GOMarkable& object) {
    const int32_t level = object.GetCompatibilityLevel();
    const int32_t top = mCompatibilityStack[mCompatibilityStack.GetCount() - 1];
    int32_t written = 0;
    if (level > top) {
        written += MarkedContentTransition(object);
        Emit(SignatureCode::kCompatibilityOpen, -1, nullptr);
        ++written;
    } else if (level < top) {
        Emit(SignatureCode::kCompatibilityClose, -1, nullptr);
        ++written;
        written += MarkedContentTransition(object);
    } else {
        written += MarkedContentTransition(object);
    }
    // Stored after the tokens, so the next object is compared with this one's depth.
    mCompatibilityStack[mCompatibilityStack.GetCount() - 1] = level;
    return written;
}

// Closes levels down to the part shared with the wanted state, then opens the rest, two tokens per
// level. From A, B to A, C, D one level is shared: B closes, C and D open, and the answer is 6.
int32_t GOVPageSignatureGenerator::MarkedContentTransition(const GOMarkable& object) {
    static const GOMarkedContentLevels kNoLevels;
    const GSharedObject<GOMarkedContentState> wanted = object.GetMarkedContentState();
    GSharedObject<GOMarkedContentState>& top =
        mMarkedContentStack[mMarkedContentStack.GetCount() - 1];
    if (wanted.Get() == top.Get())
        return 0;
    const GOMarkedContentLevels& current = top.IsNull() ? kNoLevels : top->GetLevels();
    const GOMarkedContentLevels& target = wanted.IsNull() ? kNoLevels : wanted->GetLevels();
    // Levels match by identity and only as a prefix: after the first difference, deeper levels are
    // closed and reopened even if they are the same objects.
    int32_t common = 0;
    while (common < current.GetCount() && common < target.GetCount() &&
           current[common].Get() == target[common].Get())
        ++common;
    int32_t written = 0;
    for (int32_t i = current.GetCount(); i > common; --i) {
        Emit(SignatureCode::kLevelClose, -1, nullptr);
        Emit(SignatureCode::kLevelClosed, -1, nullptr);
        written += 2;
    }
    for (int32_t i = common; i < target.GetCount(); ++i) {
        Emit(SignatureCode::kLevelOpen, -1, nullptr);
        Emit(SignatureCode::kLevelOpened, -1, nullptr);
        written += 2;
    }
    // Must come last, since current refers to levels inside the state top holds, and replacing it
    // may release them.
    top = wanted;
    return written;
}
