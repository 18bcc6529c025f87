#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>
#include <utility>

// Texts per language (an XML language tag such as "en-US", or empty), in the order they were
// set or read; the best one for a language is chosen when it is asked for.
class GvLocalizedText {
public:
    using Entry = std::pair<GString, GString>;

    // The text for the program's current language.
    GString GetText() const;
    // The best text for the tag; the empty text for an empty list.
    GString SelectText(const GString& language) const;
    // One entry, the current language's.
    void SetText(const GString& text);
    void SetTextForLanguage(const GString& language, const GString& text);
    void Clear() { mEntries.RemoveAll(); }
    int32_t GetCount() const { return mEntries.GetCount(); }
    const Entry& GetEntry(int32_t index) const { return mEntries[index]; }
    bool operator==(const GvLocalizedText& other) const;

    // A four-letter program language code ("enUS") becomes a tag ("en-US"); other texts stay.
    static GString NormalizeLanguage(const GString& language);
    // At the first "-": the language lower-cased and the region upper-cased.
    static void SplitLanguage(const GString& tag, GString& language, GString& region);

private:
    GTable<Entry> mEntries;
};
