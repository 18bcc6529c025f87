#pragma once

#include <QString>

class GBQLabel;

// Names, descriptions and the problems that quote them come from files: they are shown as they
// are, never read as markup.

// A tool tip that shows the text literally (empty stays empty).
QString PlainToolTip(const QString& text);
// The label shows its text without markup.
void ShowAsPlainText(GBQLabel* label);
