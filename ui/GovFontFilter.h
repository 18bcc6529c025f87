#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include "ui/GBQSearchField.h"

#include <cstdint>

class GotFont;

// The search field above the font picker's lists: narrows every list to the fonts of which a
// search term occurs in the name, the type or the status text (as the options choose). Observers
// are told kFilterChanged when the terms or the options change. The options and the history are
// kept in the preference group "FontFilterPrefs".
class GovFontFilter : public GBQSearchField, public GSubjectT<> {
    Q_OBJECT
public:
    enum : int32_t { kFilterChanged = 10 };
    // The option bits: the fields searched.
    enum : int32_t { kSearchName = 1, kSearchType = 2, kSearchStatus = 4 };

    explicit GovFontFilter(QWidget* parent = nullptr);
    // Saves the preferences.
    ~GovFontFilter() override;

    bool Matches(const GotFont& font) const;
    // The fields the current list shows (3 system, 7 page and document lists).
    void SetSearchFields(int32_t mask) { mOfferedFields = mask; }
    int32_t GetSearchFields() const { return mOfferedFields; }
    int32_t GetOptions() const { return mOptions; }
    const GTable<GString>& GetTerms() const { return mTerms; }
    const GString& GetSearchString() const { return mSearchString; }

    // The search text split into lower-case terms at blanks, commas and semicolons; a part in
    // double or single quotes is one term.
    static void ParseSearchTerms(const GString& text, GTable<GString>& terms);

public slots:
    void ContextCommand();
    void UpdateFilter();

private:
    void ReadHistory();
    void AddOptionActions();
    void SavePreferences();

    GString mSearchString;
    int32_t mOptions = kSearchName;
    GTable<GString> mHistory;
    GTable<GString> mTerms;
    int32_t mOfferedFields = -1;
};
