#pragma once

#include <QLocale>
#include <QString>

// The language code of the editor's language files for a language of the system, empty for a
// language it has none for.
QString LanguageCodeFor(QLocale::Language language);
// Points the core at the language files (special folder 22, "ML" 0000 to 2000) and makes the
// system's language the user-interface language when it is one of the known ones.
void SelectUiLanguage();
