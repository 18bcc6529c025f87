/*
 * Splits text elements and text clips into one element per word. NextWord walks a glyph iterator
 * shared by successive calls and builds one word at a time; ChangeText and ChangeClipText call it
 * until it returns null. A split text is not deleted at once: its words are inserted relative to
 * it and it is parked in mPending until the next text is split, a content is left, the run
 * finishes or the visitor is destroyed. A clip is instead replaced by a clipping group of its
 * words, handed to the processing strategy. Input that yields fewer than two words is left alone.
 */
#include "visitors/fontsimages/GOVChangeSplitInWords.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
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

#include <vector>

namespace {
namespace splitinwords {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kClipTextKind = 26;
const uint32_t kWorkflowFlags = 0x4000;
const int32_t kNameMessage = 400066;
const int32_t kSuccessMessage = 4309518;
const int32_t kFailureMessage = 4309588;
const int32_t kCMapNotFoundMessage = 4310090;
const int32_t kFailureCategory = 15;
const int32_t kChanged = 3;

// A one-byte code 0x20 counts as a space whatever Unicode value the font gives it. Other codes,
// such as two-byte ones, count only when they map to exactly one space character.
bool IsSpace(GOTextIterator& glyphs) {
    GBuffer code;
    glyphs.GetCode(code);
    if (code.Length() == 1 && code.Data()[0] == ' ')
        return true;
    GString unicode;
    return glyphs.GetUnicode(unicode) && unicode == GString(" ");
}

} // namespace splitinwords
} // namespace

GOVChangeSplitInWords::GOVChangeSplitInWords() {
    using namespace splitinwords;
    SetID(kVisitorID);
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind) |
                       GOObjectKindSet(kClipTextKind));
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// Only the base state is copied. A parked text stays with the visitor that split it, so two
// visitors do not delete the same element.
GOVChangeSplitInWords::GOVChangeSplitInWords(const GOVChangeSplitInWords& other)
    : GOVDefaultChange(other) {}

GOVChangeSplitInWords::~GOVChangeSplitInWords() {
    ReleasePending();
}

GOVisitorBase* GOVChangeSplitInWords::Clone() const {
    return new GOVChangeSplitInWords(*this);
}

int32_t GOVChangeSplitInWords::GetVersion() const {
    return 1;
}

void GOVChangeSplitInWords::GetName(GString& out) const {
    LookupLocalizedString(splitinwords::kNameMessage, out);
}

void GOVChangeSplitInWords::GetDescription(GString& out) const {
    GetName(out);
}

// There are no settings: nothing is written, and reading accepts any record.
void GOVChangeSplitInWords::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeSplitInWords::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Either record can be null, so the places that report test the pointer first.
void GOVChangeSplitInWords::ConfigurationCreated() {
    using namespace splitinwords;
    mSuccessRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mSuccessRecord)
        SetRecordMessage(mSuccessRecord, kSuccessMessage);
    mFailureRecord = CreateRecordConfiguration(GetReportMode(), kFailureCategory);
    if (mFailureRecord)
        SetRecordMessage(mFailureRecord, kFailureMessage);
}

// Returns the next word, or null when the glyphs run out. On return, pending tells that the
// iterator already stands on the next word's first glyph; the caller must pass the same iterator
// and flag back unchanged.
std::unique_ptr<GOText> GOVChangeSplitInWords::NextWord(GOTextIterator& glyphs, GOTextBase& source,
                                                        bool& pending) {
    GOFontResource* font = source.GetFontResource();
    // A gap shows as a negative displacement. With a space width of 250 the threshold is -200: a
    // displacement of -250 starts a new word, while -200 or -150 does not. With no font or a zero
    // space width, the threshold is 0 and only space characters split.
    const double threshold = font ? -0.8 * font->GetSpaceWidth() : 0;
    // Advancing while pending is set would lose the glyph that ended the previous word.
    if (!pending && !glyphs.Next())
        return nullptr;
    pending = false;
    GOGraphicsState state;
    source.FillGraphicsState(state);
    auto word = std::make_unique<GOText>(source, state);
    // The copy brings the source's segments along; they are removed from the back so the remaining
    // indices stay valid.
    for (int32_t i = word->GetSegmentCount() - 1; i >= 0; --i)
        word->RemoveSegment(i);
    word->SetTextMatrix(glyphs.GetTextMatrix());
    // Spaces lead the word that follows them: "ab cd" becomes "ab" and " cd", and a trailing space
    // becomes an element of its own. A word can end only after a non-space glyph; otherwise the
    // glyph that ended one word would end the next at once, giving empty words forever.
    bool letters = false;
    bool first = true;
    for (;;) {
        if (threshold < 0 && letters && glyphs.GetDisplacementBefore() < threshold) {
            pending = true;
            break;
        }
        const bool space = splitinwords::IsSpace(glyphs);
        if (space && letters) {
            pending = true;
            break;
        }
        if (!space)
            letters = true;
        GBuffer code;
        glyphs.GetCode(code);
        // The first glyph is placed by its own text matrix, so the gap before it is not applied
        // again; later glyphs keep their spacing through the displacement.
        if (first)
            word->AppendSegment(code, glyphs.GetTextMatrix());
        else
            word->AppendText(code, glyphs.GetDisplacementBefore());
        first = false;
        if (!glyphs.Next())
            break;
    }
    if (const auto* text = dynamic_cast<const GOText*>(&source))
        word->SetTextObjectNumber(text->GetTextObjectNumber());
    if (const GOObject* object = source.GetObject()) {
        word->GOSelectable::CopyFrom(*object);
        word->SetUserFlags(object->GetUserFlags());
    }
    return word;
}

// True means the caller must leave the text unsplit, even when there is no failure record to log
// to.
bool GOVChangeSplitInWords::ReportsMissingCMap(const GOTextBase& text) {
    GOFontResource* font = text.GetFontResource();
    auto* composite = font ? dynamic_cast<GFEncodingComposite*>(font->GetEncoding()) : nullptr;
    if (!composite || !composite->UsesEmptyFallbackCMap())
        return false;
    GString reason;
    LookupLocalizedString(splitinwords::kCMapNotFoundMessage, reason);
    if (mFailureRecord)
        LogString(mFailureRecord, GName("Reason"), reason);
    return true;
}

int32_t GOVChangeSplitInWords::ChangeText(GOText* text) {
    using namespace splitinwords;
    if (!text || ReportsMissingCMap(*text))
        return 0;
    GOContent* content = GOContextStack::TopContent();
    if (!content)
        return 0;
    GOTextIterator glyphs = text->CreateTextIterator();
    bool pending = false;
    // Two words are fetched before anything is inserted, so a text of a single word returns
    // without any change to the content.
    std::unique_ptr<GOText> firstWord = NextWord(glyphs, *text, pending);
    if (!firstWord)
        return 0;
    std::unique_ptr<GOText> word = NextWord(glyphs, *text, pending);
    if (!word)
        return 0;
    for (std::unique_ptr<GOText>* next : {&firstWord, &word}) {
        // The raw pointer is taken first because the move empties the unique_ptr, and the word is
        // still needed for the report.
        GOText* placed = next->get();
        if (!content->InsertRelative(text, std::move(*next), true))
            return 0;
        const GOContextStack::Token token = GOContextStack::PushObject(placed, 0);
        if (mSuccessRecord && IsRecordEnabled(mSuccessRecord))
            AddInstance(mSuccessRecord);
        GOContextStack::Pop(token);
    }
    while ((word = NextWord(glyphs, *text, pending))) {
        GOText* placed = word.get();
        if (!content->InsertRelative(text, std::move(word), true))
            break;
        const GOContextStack::Token token = GOContextStack::PushObject(placed, 0);
        if (mSuccessRecord && IsRecordEnabled(mSuccessRecord))
            AddInstance(mSuccessRecord);
        GOContextStack::Pop(token);
    }
    // The previously parked text must go before its pointer is overwritten. This one outlives the
    // call and is deleted later.
    ReleasePending();
    mPending = text;
    return kChanged;
}

int32_t GOVChangeSplitInWords::ChangeClipText(GOClipText* clipText) {
    using namespace splitinwords;
    if (!clipText || ReportsMissingCMap(*clipText))
        return 0;
    GOGraphicsState state;
    clipText->FillGraphicsState(state);
    GOTextIterator glyphs = clipText->CreateTextIterator();
    bool pending = false;
    // Words are collected first, so the group is built only once at least two are known to exist.
    std::vector<GSharedObject<GOClipText>> words;
    while (std::unique_ptr<GOText> text = NextWord(glyphs, *clipText, pending)) {
        GSharedObject<GOClipText> word(new GOClipText(*text));
        // The matrix in force where the clip was shown, as the reader installs it.
        word->SetFromGraphicsState(state);
        word->SetTextMatrix(text->GetTextMatrix());
        word->SetMarkedContentState(clipText->GetMarkedContentState());
        word->SetCompatibilityLevel(clipText->GetCompatibilityLevel());
        word->GOSelectable::CopyFrom(*clipText);
        word->SetUserFlags(clipText->GetUserFlags());
        words.push_back(word);
    }
    // A clip of one word (or of none) stays as it is.
    if (words.size() < 2)
        return 0;
    const GSharedObject<GOTextClippingGroup> group(new GOTextClippingGroup());
    group->GOSelectable::CopyFrom(*clipText);
    group->SetUserFlags(clipText->GetUserFlags());
    group->SetOwnerContent(clipText->GetOwnerContent());
    for (const GSharedObject<GOClipText>& word : words) {
        const GOContextStack::Token token = GOContextStack::PushObject(word.Get(), 0);
        if (mSuccessRecord && IsRecordEnabled(mSuccessRecord))
            AddInstance(mSuccessRecord);
        GOContextStack::Pop(token);
        group->AddMember(word.Get(), true);
    }
    // The strategy receives the finished group in place of the original clip; nothing is parked in
    // mPending here.
    GetProcessingStrategy().FirstVisitOfClipChange(clipText, group.Get(), false);
    return kChanged;
}

// Does nothing when no text is parked. The pointer is cleared before the deletion, so a nested
// call finds nothing to delete twice.
void GOVChangeSplitInWords::ReleasePending() {
    if (!mPending)
        return;
    GOText* text = mPending;
    mPending = nullptr;
    if (GOContent* owner = text->GetOwner())
        owner->Delete(text);
}

// As in the other leave handlers, the parked text is deleted before the base class handles the end
// of the content.
void GOVChangeSplitInWords::LeavePageContent(GOPageContent* pageContent) {
    ReleasePending();
    GOVDefaultChange::LeavePageContent(pageContent);
}

void GOVChangeSplitInWords::LeaveFormContent(GOFormContent* formContent) {
    ReleasePending();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeSplitInWords::LeaveContent(GOContent* content) {
    ReleasePending();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeSplitInWords::FinishRun() {
    ReleasePending();
    GOVDefaultChange::FinishRun();
}

void CreateChangeSplitInWords(GOVisitorRegistration&) {
    Register(new GOVChangeSplitInWords());
}
