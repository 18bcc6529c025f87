/*
 * Breaks a text into one-character texts placed in the same content, and a clip text into a group
 * of one-character clip texts. Both paths first ask CanSplit, then copy graphics state, marked
 * content and flags from the source onto each piece, and take only code and text matrix from the
 * iterator. A split text cannot go at once, so it waits in mPending until the next split, the end
 * of its content or page, or a reset removes it. Clip texts never wait: their group is handed to
 * the processing strategy. Both paths fill the caller's split map when one is set.
 */
#include "visitors/library/GOVChangeSplitInCharacters.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOTextIterator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace changesplitincharacters {

const int32_t kNameMessage = 400065;
const int32_t kRecordMessage = 4309517;
const int32_t kFailureMessage = 4309587;
const int32_t kCMapNotFoundMessage = 4310090;
const uint32_t kWorkflowFlags = 16384;
const int32_t kClipTextKind = 26;

// Pops the object context on every way out.
struct ObjectScope {
    // The token from the push is what the destructor pops, so a copied scope would pop the same
    // entry twice; copying is therefore deleted.
    explicit ObjectScope(GOObject* object) : mToken(GOContextStack::PushObject(object, 0)) {}
    ~ObjectScope() { GOContextStack::Pop(mToken); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;
    GOContextStack::Token mToken;
};

} // namespace changesplitincharacters

// Widening to 64 bits keeps the shift by 32 defined where pointers have 32 bits. Address
// 0x00007F1200001000 gives 0x7F12 XOR 0x1000 = 0x6F12.
uint32_t GOVSplitTextKey::Hash() const {
    const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text));
    return static_cast<uint32_t>(address >> 32) ^ static_cast<uint32_t>(address);
}

GOVChangeSplitInCharacters::GOVChangeSplitInCharacters() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(changesplitincharacters::kClipTextKind));
    SetID(kVisitorID);
    SetFlags(changesplitincharacters::kWorkflowFlags);
}

GOVChangeSplitInCharacters::GOVChangeSplitInCharacters(const GOVChangeSplitInCharacters& other)
    : GOVDefaultChange(other), mSplitMap(other.mSplitMap) {}

GOVChangeSplitInCharacters::~GOVChangeSplitInCharacters() = default;

GOVisitorBase* GOVChangeSplitInCharacters::Clone() const {
    return new GOVChangeSplitInCharacters(*this);
}

void GOVChangeSplitInCharacters::GetName(GString& out) const {
    LookupLocalizedString(changesplitincharacters::kNameMessage, out);
}

void GOVChangeSplitInCharacters::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeSplitInCharacters::Validate(GString&) const {
    return true;
}

void GOVChangeSplitInCharacters::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeSplitInCharacters::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Until this has run mFailure is null, and CanSplit then refuses a text without logging it.
void GOVChangeSplitInCharacters::ConfigurationCreated() {
    SetMessage(changesplitincharacters::kRecordMessage);
    mFailure = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    SetRecordMessage(mFailure, changesplitincharacters::kFailureMessage);
}

void GOVChangeSplitInCharacters::ResetRunState() {
    DeletePending();
    GOVDefaultChange::ResetRunState();
}

// Both members are cleared before the deletion, so a nested call finds nothing waiting and the
// text cannot be deleted twice. A text without an owner content is only forgotten.
void GOVChangeSplitInCharacters::DeletePending() {
    GOText* text = mPending;
    mPending = nullptr;
    mHasPending = false;
    if (text == nullptr)
        return;
    if (GOContent* owner = text->GetOwnerContent())
        owner->Delete(text);
}

// After splitting A and then B, A is deleted here and B waits. Passing the text that already waits
// keeps it, since deleting it would leave mPending dangling.
void GOVChangeSplitInCharacters::SetPending(GOText* text) {
    if (mHasPending && mPending != text)
        DeletePending();
    mPending = text;
    mHasPending = true;
}

void GOVChangeSplitInCharacters::LeaveContent(GOContent* content) {
    DeletePending();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeSplitInCharacters::LeavePage(GOPage* page) {
    // A walk that failed inside a content did not leave it; the page's texts are still there.
    DeletePending();
    GOVDefaultChange::LeavePage(page);
}

// A text with no font, no encoding or a non-composite encoding can be split. Callers ask this
// before counting characters, so even a one-character text is logged when its CMap is missing.
bool GOVChangeSplitInCharacters::CanSplit(GOTextBase& text) {
    GOFontResource* font = text.GetFontResource();
    GFEncoding* encoding = font != nullptr ? font->GetEncoding() : nullptr;
    if (encoding == nullptr || !encoding->HasName(GBuffer("GFEncodingComposite")))
        return true;
    // The cast is valid only because the encoding's name was checked just above.
    if (!static_cast<GFEncodingComposite*>(encoding)->UsesEmptyFallbackCMap())
        return true;
    if (mFailure != nullptr) {
        GString reason;
        LookupLocalizedString(changesplitincharacters::kCMapNotFoundMessage, reason);
        LogString(mFailure, GName("Reason"), reason);
    }
    return false;
}

// Returns 0 with the content untouched when there is nothing to split or no content to insert
// into. A text of five characters gets up to five pieces, and the original is then queued for
// deletion.
int32_t GOVChangeSplitInCharacters::ChangeText(GOText* text) {
    if (!CanSplit(*text) || text->GetCharCount() < 2)
        return 0;
    GOContent* content = GOContextStack::TopContent();
    if (content == nullptr)
        content = text->GetOwnerContent();
    if (content == nullptr)
        return 0;
    // The shared properties are read once, before the loop, because they are the same for every
    // piece.
    GOGraphicsState state;
    text->FillGraphicsState(state);
    const GSharedObject<GOMarkedContentState> marks = text->GetMarkedContentState();
    const int32_t level = text->GetCompatibilityLevel();
    const int32_t attributes = text->GetTextObjectNumber();
    GOFontResource* font = text->GetFontResource();
    GTable<GOTextBase*> parts;
    GOTextIterator characters = text->CreateTextIterator();
    GBuffer codes;
    while (characters.Next()) {
        characters.GetCode(codes);
        auto piece = std::make_unique<GOText>(GShortString(codes), font);
        piece->SetFromGraphicsState(state);
        piece->SetMarkedContentState(marks);
        piece->SetCompatibilityLevel(level);
        piece->SetTextObjectNumber(attributes);
        // All pieces share the source's matrix; the text matrix of the iterator is what puts each
        // one at its own character.
        piece->SetMatrix(text->GetMatrix());
        piece->SetTextMatrix(characters.GetTextMatrix());
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The source
        // text is the anchor of every insertion, so it has to stay in the content until the loop
        // ends.
        GOText* placed = piece.get();
        if (!content->InsertRelative(text, std::move(piece), true))
            break;
        // Recorded only after a successful insertion, so the map never lists a piece the content
        // refused.
        if (mSplitMap != nullptr)
            parts.Append(placed);
        placed->GOSelectable::CopyFrom(*text);
        placed->ClearUserFlags(placed->GetUserFlags());
        placed->SetUserFlags(text->GetUserFlags());
        // Puts the piece on the context stack while AddOwnInstance runs; the scope ends with each
        // iteration, so pieces do not pile up there.
        const changesplitincharacters::ObjectScope scope(placed);
        AddOwnInstance();
    }
    // The key is the address of a text that will soon be deleted, so users of the map may compare
    // it but not follow it.
    if (mSplitMap != nullptr)
        mSplitMap->Set(GOVSplitTextKey{text}, parts);
    SetPending(text);
    return 3;
}

// Builds the complete group beside the clip text and hands it over once at the end, so nothing is
// inserted into a content or queued in mPending here.
int32_t GOVChangeSplitInCharacters::ChangeClipText(GOClipText* clipText) {
    if (!CanSplit(*clipText) || clipText->GetCharCount() < 2)
        return 0;
    const GSharedObject<GOTextClippingGroup> group(new GOTextClippingGroup());
    group->GOSelectable::CopyFrom(*clipText);
    group->SetUserFlags(clipText->GetUserFlags());
    group->SetOwnerContent(clipText->GetOwnerContent());
    GOGraphicsState state;
    clipText->FillGraphicsState(state);
    const GSharedObject<GOMarkedContentState> marks = clipText->GetMarkedContentState();
    const int32_t level = clipText->GetCompatibilityLevel();
    GOFontResource* font = clipText->GetFontResource();
    GTable<GOTextBase*> parts;
    GOTextIterator characters = clipText->CreateTextIterator();
    GBuffer codes;
    while (characters.Next()) {
        characters.GetCode(codes);
        // The one-character text exists only to construct the clip text from and ends with the
        // iteration.
        const GOText temporary(GShortString(codes), font);
        const GSharedObject<GOClipText> piece(new GOClipText(temporary));
        if (mSplitMap != nullptr)
            parts.Append(piece.Get());
        piece->SetFromGraphicsState(state);
        piece->SetMarkedContentState(marks);
        piece->SetCompatibilityLevel(level);
        piece->SetTextMatrix(characters.GetTextMatrix());
        piece->GOSelectable::CopyFrom(*clipText);
        piece->SetUserFlags(clipText->GetUserFlags());
        group->AddMember(piece.Get(), false);
        const changesplitincharacters::ObjectScope scope(piece.Get());
        AddOwnInstance();
    }
    if (mSplitMap != nullptr)
        mSplitMap->Set(GOVSplitTextKey{clipText}, parts);
    // Comes after the loop so that the strategy receives the group with all its members.
    GetProcessingStrategy().FirstVisitOfClipChange(clipText, group.Get(), false);
    return 3;
}

void CreateChangeSplitInCharacters() {
    Register(new GOVChangeSplitInCharacters());
}
