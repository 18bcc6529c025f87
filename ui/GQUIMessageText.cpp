/*
 * Wraps message text in one pass over a trimmed copy, editing it in place while counting the
 * characters of the current line.
 */
#include "ui/GQUIMessageText.h"

namespace {

constexpr int kWrapColumn = 80;

} // namespace

QString WrapMessageText(const QString& text) {
    QString wrapped = text.trimmed();
    int column = 0;
    for (int i = 0; i < wrapped.size(); ++i) {
        if (wrapped[i] == QLatin1Char('\r')) {
            if (i + 1 < wrapped.size() && wrapped[i + 1] == QLatin1Char('\n'))
                wrapped.remove(i, 1);
            else
                wrapped[i] = QLatin1Char('\n');
        }
        // Read only now, because the CR handling may have put an LF at this index.
        const QChar c = wrapped[i];
        if (c == QLatin1Char('\n')) {
            column = 0;
            continue;
        }
        if (++column <= kWrapColumn)
            continue;
        if (c.isSpace()) {
            wrapped[i] = QLatin1Char('\n');
            column = 0;
        } else if (c.isPunct() || c == QLatin1Char('\\') || c == QLatin1Char('/')) {
            wrapped.insert(i + 1, QLatin1Char('\n'));
            // Steps over the inserted LF, so that the next line starts counting at zero.
            ++i;
            column = 0;
        }
    }
    return wrapped;
}
