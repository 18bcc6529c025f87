/*
 * Maps the system's language to a code of the language files and selects it if the core lists that
 * code. The file location is set first, because the list of known languages depends on it.
 */
#include "app/UiLanguage.h"

#include "core/files/GPathName.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

namespace {

struct LanguageRow {
    QLocale::Language language;
    const char* code;
};

constexpr LanguageRow kLanguages[] = {
    {QLocale::Chinese, "zhCN"}, {QLocale::English, "enUS"}, {QLocale::French, "frFR"},
    {QLocale::German, "deDE"},  {QLocale::Italian, "itIT"}, {QLocale::Japanese, "jaJA"},
    {QLocale::Spanish, "esES"},
};

} // namespace

QString LanguageCodeFor(QLocale::Language language) {
    // Only the language is compared, not the country, so a system set to Austrian German gets
    // "deDE" as well.
    for (const LanguageRow& row : kLanguages) {
        if (row.language == language)
            return QString::fromLatin1(row.code);
    }
    return QString();
}

void SelectUiLanguage() {
    SetLanguageFileLocation(GPathName(int32_t(22)), GString("ML"), 0, 2000, 4);
    // The list is built from the files of this location.
    ForgetLanguageList();
    const QString code = LanguageCodeFor(QLocale::system().language());
    // Without a code for the system's language the current language is left as it is, and likewise
    // when the loop below finds no match.
    if (code.isEmpty())
        return;
    const GString wanted = GStringFromQString(code, false);
    const GTable<GString>& known = GetLanguageList();
    for (int32_t i = 0; i < known.GetCount(); ++i) {
        // A code from the table is not enough; it is selected only if the list built from the
        // files contains it.
        if (known[i] == wanted) {
            SetCurrentLanguage(wanted);
            return;
        }
    }
}
