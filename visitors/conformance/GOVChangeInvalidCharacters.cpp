/*
 * Replaces ".notdef" characters that draw nothing with displacements of the same advance.
 * ChangeTextBase drives each text: it collects the positions first and edits afterwards, so the
 * iterator never walks a run that is being changed. The collected positions describe the run as it
 * was when read, so no other edit may come between the two steps. A text left without codes is
 * queued in mPendingDeletions, and the three end-of-walk handlers empty that queue through
 * DeleteQueued.
 */
#include "visitors/conformance/GOVChangeInvalidCharacters.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegments.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"
#include "model/native/GOCompositeTextIteratorImp.h"
#include "visitors/conformance/InvalidCharacterScan.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeinvalidcharacters {

const int32_t kAllContentKinds = 83;
const int32_t kClippingObjectKind = 47;
const uint32_t kWorkflowFlags = 0xC01F080;
const int32_t kNameMessage = 473850;
const int32_t kRecordMessage = 4310965;
const int32_t kChanged = 3;

// The advance of the current glyph per unit of font size along the writing direction.
double InvalidCharacterAdvance(GOTextIterator& glyphs) {
    // Only a composite iterator set to vertical writing supplies a vertical advance; other glyphs
    // use their width.
    if (auto* composite = dynamic_cast<GOCompositeTextIteratorImp*>(&glyphs.GetImp()))
        if (composite->IsVertical())
            return composite->GetVerticalAdvance();
    return glyphs.GetGlyphWidth();
}

} // namespace changeinvalidcharacters
} // namespace

GOVChangeInvalidCharacters::GOVChangeInvalidCharacters() {
    using namespace changeinvalidcharacters;
    GetProcessingStrategy();
    mStrategy.AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

// The queue belongs to a run.
GOVChangeInvalidCharacters::GOVChangeInvalidCharacters(const GOVChangeInvalidCharacters& other)
    : GOVDefaultChange(other) {}

GOVChangeInvalidCharacters::~GOVChangeInvalidCharacters() = default;

GOVisitorBase* GOVChangeInvalidCharacters::Clone() const {
    return new GOVChangeInvalidCharacters(*this);
}

int32_t GOVChangeInvalidCharacters::GetVersion() const {
    return 1;
}

void GOVChangeInvalidCharacters::GetName(GString& out) const {
    LookupLocalizedString(changeinvalidcharacters::kNameMessage, out);
}

void GOVChangeInvalidCharacters::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeInvalidCharacters::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeInvalidCharacters::ConfigurationCreated() {
    SetMessage(changeinvalidcharacters::kRecordMessage);
}

void GOVChangeInvalidCharacters::CollectInvalidCharacters(const GOTextBase& text,
                                                          GTable<InvalidCharacter>& characters) {
    using namespace invalidcharacterscan;
    // Emptied before the early returns, so a reused table never hands old positions to
    // RemoveInvalidCharacters.
    characters.Resize(0);
    GOFontResource* font = text.GetFontResource();
    if (font == nullptr)
        return;
    const NotdefTest test = NotdefTestOf(font->GetFontType());
    if (test == NotdefTest::kNone)
        return;
    GFFont program;
    font->GetFontProgram(program);
    GFEncoding* encoding = font->GetEncoding();
    const double charSpacing = text.GetRelativeCharSpacing();
    const double wordSpacing = text.GetRelativeWordSpacing();
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        // The test depends on the font type, so it is chosen once above; font types without a test
        // leave the text as it is.
        if (!IsNotdefUse(glyphs, test, encoding))
            continue;
        // Only a glyph that draws nothing can go; one whose outline is unknown may be visible.
        const GOPathSegments* outline = glyphs.GetGlyphOutline();
        if (outline == nullptr || outline->Length() != 0)
            continue;
        GBuffer code;
        glyphs.GetCode(code);
        double advance = changeinvalidcharacters::InvalidCharacterAdvance(glyphs) + charSpacing;
        // A one-byte code 32 also moved the text by the word spacing.
        if (code.Length() == 1 && static_cast<uint8_t>(code.Data()[0]) == 32)
            advance += wordSpacing;
        // The sign is negative because a positive TJ number moves the text back. With a width of
        // 0.25 and a character spacing of 0.05 the advance is 0.3 and the amount is -300.
        characters.Append({-1000.0 * advance, glyphs.GetSegmentIndex(), glyphs.GetCodeOffset(),
                           static_cast<uint8_t>(code.Length())});
    }
}

void GOVChangeInvalidCharacters::RemoveInvalidCharacters(
    GOTextBase& text, const GTable<InvalidCharacter>& characters) {
    // Last to first: what goes later in the run never moves what comes before.
    for (int32_t i = characters.GetCount() - 1; i >= 0; --i) {
        const InvalidCharacter& character = characters[i];
        const int32_t entry = character.entry;
        if (entry < 0 || entry >= text.GetSegmentCount())
            continue;
        GBuffer codes;
        // The codes are copied anew for each character, because an earlier pass may have shortened
        // this segment. For codes A x B x C with x to go, the first pass handles offset 3 and
        // leaves A x B here, so offset 1 is still right for the second.
        text.CopySegmentCodes(entry, codes);
        const int32_t length = codes.Length();
        const int32_t offset = character.offset;
        const int32_t end = offset + character.length;
        if (offset < 0 || end > length)
            continue;
        if (offset > 0 && end < length) {
            // A character in the middle splits the segment. The insertion takes its position in
            // the uncut segment, so it must come before the codes are cut down to the part ahead
            // of the character.
            text.InsertDisplacement(entry, end, character.amount);
            text.SetSegmentCodes(entry, GBuffer(codes.Data(), offset));
        } else if (offset > 0) {
            // A segment's displacement applies ahead of its codes. A character at the end is
            // therefore made up for in the next entry, and one at the start (the branch below) in
            // the segment's own.
            text.SetDisplacement(entry + 1, text.GetDisplacement(entry + 1) + character.amount);
            text.SetSegmentCodes(entry, GBuffer(codes.Data(), offset));
        } else if (end < length) {
            text.SetDisplacement(entry, text.GetDisplacement(entry) + character.amount);
            text.SetSegmentCodes(entry, GBuffer(codes.Data() + end, length - end));
        } else {
            // The character was the whole segment. Its displacement is read before the removal,
            // because afterwards the same index means the next entry, which takes over both
            // amounts: with -100 before, -300 for the character and 50 of its own it ends at -350.
            const double before = text.GetDisplacement(entry);
            text.RemoveSegment(entry);
            if (entry < text.GetSegmentCount())
                text.SetDisplacement(entry,
                                     text.GetDisplacement(entry) + before + character.amount);
        }
    }
    text.ClearCaches();
    text.Changed();
}

int32_t GOVChangeInvalidCharacters::ChangeTextBase(GOTextBase* textBase) {
    if (textBase == nullptr)
        return 0;
    GTable<InvalidCharacter> characters;
    CollectInvalidCharacters(*textBase, characters);
    if (characters.GetCount() == 0)
        return 0;
    RemoveInvalidCharacters(*textBase, characters);
    GBuffer left;
    textBase->GetAllCodes(left);
    GOContentObject* carrier = textBase->GetContentObject();
    // Only a GOText with a content object counts as empty here; any other text object stays in
    // place even when it has no codes left.
    const bool emptyText =
        left.Length() == 0 && dynamic_cast<GOText*>(textBase->GetObject()) != nullptr && carrier;
    SetCustomObjectID(emptyText);
    AddOwnInstance();
    // Switched back at once, so that the setting covers this one report entry and not those of
    // later texts.
    SetCustomObjectID(false);
    if (emptyText)
        mPendingDeletions.Append(carrier);
    return changeinvalidcharacters::kChanged;
}

void GOVChangeInvalidCharacters::DeleteQueued(const GOContent* content) {
    // Backwards, because RemoveAt shifts the entries behind the removed one, and those have
    // already been looked at.
    for (int32_t i = mPendingDeletions.GetCount() - 1; i >= 0; --i) {
        GOContentObject* object = mPendingDeletions[i];
        GOContent* owner = object->GetOwnerContent();
        if (content != nullptr && owner != content)
            continue;
        // The entry leaves the queue before its object is deleted, so the queue never holds a
        // pointer to a deleted object. An object without an owner gets this far only when content
        // is null, and is then merely dropped from the queue.
        mPendingDeletions.RemoveAt(i);
        if (owner != nullptr)
            owner->Delete(object);
    }
}

// A text in a form or an appearance goes when its own content ends, so that no queued text
// outlives the walk of the content that holds it.
int32_t GOVChangeInvalidCharacters::EndOfContent(GOContent* content) {
    const int32_t result = GOVDefaultChange::EndOfContent(content);
    if (content != nullptr)
        DeleteQueued(content);
    return result;
}

int32_t GOVChangeInvalidCharacters::EndOfPageContent(GOPageContent* pageContent) {
    const int32_t result = GOVDefaultChange::EndOfPageContent(pageContent);
    // Null empties the whole queue, including texts whose owner did not match at an EndOfContent.
    DeleteQueued(nullptr);
    return result;
}

int32_t GOVChangeInvalidCharacters::EndOfDocument(GODocument* document) {
    const int32_t result = GOVDefaultChange::EndOfDocument(document);
    DeleteQueued(nullptr);
    return result;
}

void CreateChangeInvalidCharacters(GOVisitorRegistration&) {
    Register(new GOVChangeInvalidCharacters);
}
