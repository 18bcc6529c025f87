/*
 * Turns the text of the search field into lower-case terms and tests fonts against them.
 * UpdateFilter takes over a changed text, and ContextCommand flips one of the searched fields;
 * both then notify the observers, which can ask Matches again. The options and the history are
 * read from the preferences in the constructor and written back in the destructor.
 */
#include "ui/GovFontFilter.h"

#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GotFont.h"

#include <QAction>
#include <QString>

namespace {

constexpr int kFontFilterWidth = 120;
const char* const kFontFilterGroup = "FontFilterPrefs";

GBuffer FontFilterHistoryKey(int32_t index) {
    return GBuffer(("History" + std::to_string(index)).c_str());
}

QString FontFilterLower(const GString& text) {
    return QStringFromGString(text).toLower();
}

} // namespace

GovFontFilter::GovFontFilter(QWidget* parent) : GBQSearchField(parent, kFontFilterWidth) {
    const GBuffer group(kFontFilterGroup);
    // Without a stored value mOptions keeps its initial kSearchName, so only names are searched.
    if (HasPreference(group, GBuffer("Options")))
        GetPreferenceInt(group, GBuffer("Options"), mOptions);
    ReadHistory();
    SetText(QStringFromGString(mSearchString));
    SetHistory(QStringListFromGStringList(mHistory));
    AddOptionActions();
    // Connected last, so that setting the text and the history above does not run UpdateFilter.
    connect(this, &GBQSearchField::searchTextChanged, this, &GovFontFilter::UpdateFilter);
}

GovFontFilter::~GovFontFilter() {
    SavePreferences();
}

// The entries are numbered from History0 without gaps, and the first missing number ends the list.
// SavePreferences has to keep the numbering closed, or later entries would not be found.
void GovFontFilter::ReadHistory() {
    const GBuffer group(kFontFilterGroup);
    for (int32_t i = 0;; ++i) {
        const GBuffer key = FontFilterHistoryKey(i);
        if (!HasPreference(group, key))
            break;
        mHistory.Append(GetPreferenceValue(group, key));
    }
}

void GovFontFilter::AddOptionActions() {
    static const struct {
        int32_t bit;
        int32_t text;
    } kCommands[] = {{kSearchName, 11030021}, {kSearchType, 11030022}, {kSearchStatus, 11030023}};
    for (const auto& command : kCommands) {
        if ((mOfferedFields & command.bit) == 0)
            continue;
        QAction* action = AddMenuAction(GetLocalizedQString(command.text));
        action->setCheckable(true);
        // The action carries its option bit, which lets one slot serve the three commands.
        action->setData(command.bit);
        action->setChecked((mOptions & command.bit) != 0);
        connect(action, &QAction::triggered, this, &GovFontFilter::ContextCommand);
    }
}

void GovFontFilter::UpdateFilter() {
    const GString text = GStringFromQString(GetText(), false);
    // The signal can come without a new text, and observers are notified only for a real change.
    // The terms are parsed before Notify because Matches reads mTerms.
    if (text != mSearchString) {
        mSearchString = text;
        ParseSearchTerms(mSearchString, mTerms);
        Notify(kFilterChanged);
    }
    mHistory = GStringListFromQStringList(GetHistory());
}

void GovFontFilter::ContextCommand() {
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const int bit = action->data().toInt();
    if (bit != kSearchName && bit != kSearchType && bit != kSearchStatus)
        return;
    // A checkable action flips its own check mark before triggered arrives, so flipping the bit
    // keeps the two in step. With options 1, choosing the type (2) gives 3, and choosing it again
    // gives 1.
    mOptions ^= bit;
    Notify(kFilterChanged);
}

// For example, Arial "Semi Bold",x gives the three terms arial, semi bold and x. Separators in a
// row add no empty terms, because flush skips an empty part. A quote also ends the word before it:
// o'neil gives o and neil.
void GovFontFilter::ParseSearchTerms(const GString& text, GTable<GString>& terms) {
    terms.RemoveAll();
    const QString units = QStringFromGString(text).toLower();
    QString current;
    const auto flush = [&] {
        if (!current.isEmpty())
            terms.Append(GStringFromQString(current, false));
        current.clear();
    };
    for (int i = 0; i < units.size(); ++i) {
        const QChar unit = units[i];
        if (unit == QChar(34) || unit == QChar(39)) {
            flush();
            int j = i + 1;
            // A quote that is never closed runs to the end of the text.
            while (j < units.size() && units[j] != unit)
                current.append(units[j++]);
            flush();
            // Leaves i on the closing quote, which the loop's increment then steps over.
            i = j;
        } else if (unit == QChar(32) || unit == QChar(44) || unit == QChar(59)) {
            flush();
        } else {
            current.append(unit);
        }
    }
    flush();
}

// One term found in one searched field is enough: the terms bold and arial accept "Arial Italic"
// through the second. Both sides are lower-case, so case does not count. Without terms every font
// matches, but with terms and no option bit set none does.
bool GovFontFilter::Matches(const GotFont& font) const {
    if (mTerms.GetCount() == 0)
        return true;
    QString fields[3];
    bool searched[3] = {(mOptions & kSearchName) != 0, (mOptions & kSearchType) != 0,
                        (mOptions & kSearchStatus) != 0};
    if (searched[0])
        fields[0] = FontFilterLower(font.GetName());
    if (searched[1]) {
        GString type;
        font.GetTypeText(type);
        fields[1] = FontFilterLower(type);
    }
    if (searched[2]) {
        GString status;
        font.GetStatusText(status);
        fields[2] = FontFilterLower(status);
    }
    for (int32_t i = mTerms.GetCount() - 1; i >= 0; --i) {
        const QString term = QStringFromGString(mTerms[i]);
        for (int field = 0; field < 3; ++field) {
            if (searched[field] && fields[field].contains(term))
                return true;
        }
    }
    return false;
}

void GovFontFilter::SavePreferences() {
    const GBuffer group(kFontFilterGroup);
    SetPreference(kPrefLevelUser, group, GBuffer("String"), mSearchString);
    SetPreferenceInt(kPrefLevelUser, group, GBuffer("Options"), mOptions);
    int32_t i = 0;
    // Both loops share i. With three entries now and five stored, History0 to History2 are
    // written, then History3 and History4 removed, and the missing History5 ends the work. Left in
    // place, the old entries would come back at the next ReadHistory.
    for (; i < mHistory.GetCount(); ++i)
        SetPreference(kPrefLevelUser, group, FontFilterHistoryKey(i), mHistory[i]);
    for (; HasPreferenceAtLevel(kPrefLevelUser, group, FontFilterHistoryKey(i)); ++i)
        RemovePreferenceAtLevel(kPrefLevelUser, group, FontFilterHistoryKey(i));
}
