#pragma once

#include <QString>

// The text trimmed, its line ends made LFs, and each line broken once it runs past column 80: at
// the first white space (which becomes the break) or after the first punctuation mark, backslash
// or slash. A line without such characters is left long rather than cut inside a word.
QString WrapMessageText(const QString& text);
