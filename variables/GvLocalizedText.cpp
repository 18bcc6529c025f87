/*
 * Stores texts under language tags and picks the closest one on request. Setters and lookups both
 * pass the language through NormalizeLanguage, so "enUS" and "en-US" reach the same entry.
 */
#include "variables/GvLocalizedText.h"

#include "core/localization/GStringTable.h"

GString GvLocalizedText::NormalizeLanguage(const GString& language) {
    GString tag(language);
    tag.MakeUnicode();
    // Eight bytes are four UTF-16 units, so "enUS" goes on, while "en", "en-US" or a four-unit
    // text with a dash returns unchanged.
    if (tag.Bytes().Length() != 8 || tag.FindChar(u'-', 0) >= 0)
        return language;
    // These three codes need their own tags; the plain split below would turn "jaJA" into "ja-JA".
    if (tag == GString("zhCN"))
        return GString("zh-Hans");
    if (tag == GString("zhTW"))
        return GString("zh-Hant");
    if (tag == GString("jaJA"))
        return GString("ja-JP");
    tag.InsertChar(2, u'-');
    return tag;
}

void GvLocalizedText::SplitLanguage(const GString& tag, GString& language, GString& region) {
    GString text(tag);
    const int32_t dash = text.FindChar(u'-', 0);
    if (dash < 0) {
        language = text;
        region.Clear();
    } else {
        language = text.Mid(0, dash);
        region = text.Mid(dash + 1, -1);
    }
    language.ToLower();
    region.ToUpper();
}

GString GvLocalizedText::SelectText(const GString& requested) const {
    GString language;
    GString region;
    SplitLanguage(NormalizeLanguage(requested), language, region);
    int32_t best = -1;
    int32_t bestScore = 0;
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        GString entryLanguage;
        GString entryRegion;
        SplitLanguage(mEntries[i].first, entryLanguage, entryRegion);
        // The highest score wins. For "deDE", entries "en-US" (4), "" (5) and "de-AT" (6) yield
        // the "de-AT" text; an entry in an unrelated language still scores 1, so a non-empty list
        // always gives a result.
        int32_t score = 1;
        if (mEntries[i].first.IsEmpty())
            score = 5;
        else if (entryLanguage == language)
            score = entryRegion == region ? 8 : (entryRegion.IsEmpty() ? 7 : 6);
        else if (entryLanguage == GString("en"))
            score = entryRegion == GString("US") ? 4 : (entryRegion.IsEmpty() ? 3 : 2);
        // The strict comparison lets the earliest entry win a tie.
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best < 0 ? GString() : mEntries[best].second;
}

GString GvLocalizedText::GetText() const {
    return SelectText(GetCurrentLanguage());
}

void GvLocalizedText::SetText(const GString& text) {
    // Texts of all other languages are dropped too.
    mEntries.RemoveAll();
    mEntries.Append(Entry(NormalizeLanguage(GetCurrentLanguage()), text));
}

void GvLocalizedText::SetTextForLanguage(const GString& language, const GString& text) {
    const GString tag = NormalizeLanguage(language);
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        if (mEntries[i].first == tag) {
            // Replacing in place keeps the entry's position, which decides ties in SelectText and
            // counts in operator==.
            mEntries[i].second = text;
            return;
        }
    }
    mEntries.Append(Entry(tag, text));
}

bool GvLocalizedText::operator==(const GvLocalizedText& other) const {
    if (mEntries.GetCount() != other.mEntries.GetCount())
        return false;
    // Entries are compared pairwise by index, so the same texts in another order are unequal.
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        if (mEntries[i].first != other.mEntries[i].first ||
            mEntries[i].second != other.mEntries[i].second)
            return false;
    }
    return true;
}
