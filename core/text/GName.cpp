#include "core/text/GName.h"

#include "core/text/GNameTable.h"

namespace {

const GBuffer gNullNameText;

} // namespace

namespace {
namespace gname {

// The table's entry for the text, made when the text is new. A new entry borrows the text only
// when it is a literal (storage that is never freed); any other text is copied, as a borrowed
// buffer of a caller (a parser's scratch, a stack array) may be gone once the call returns.
GNameEntry* FindOrAddName(const GBuffer& text, bool literal) {
    GNameDict& table = GNameTable();
    if (GNameEntry* const* found = table.Find(text))
        return *found;
    GNameEntry* entry = literal ? new GNameEntry{text, text.Hash()}
                                : new GNameEntry{GBuffer(text.Data(), text.Length()), text.Hash()};
    try {
        // The key borrows the entry's text: both live until the table goes, and an owned text
        // is then stored once instead of twice.
        GBuffer key;
        key.AssignBorrowed(entry->mText.Data(), entry->mText.Length(), entry->mText.Length());
        table.Set(key, entry);
    } catch (...) {
        delete entry;
        throw;
    }
    return entry;
}

} // namespace gname
} // namespace

GName::GName(const char* literal) : mEntry(nullptr) {
    GBuffer text;
    text.AssignLiteral(literal);
    // Meant for literals, but a caller's c_str() or stack array passed here must not leave
    // the table borrowing storage that goes away: a new entry keeps a copy of its own.
    mEntry = gname::FindOrAddName(text, false);
}

void GName::Assign(const GBuffer& text) {
    if (mEntry && mEntry->mText == text)
        return;
    mEntry = gname::FindOrAddName(text, false);
}

const GBuffer& GName::Text() const {
    return mEntry ? mEntry->mText : gNullNameText;
}
