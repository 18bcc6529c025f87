/*
 * Finds numbered placeholders in translated sentences and picks a text that a row of widgets can
 * be built from. One scanner serves both the check made here and the row builder, so they agree on
 * what counts as a placeholder.
 */
#include "ui/profileitempanes/SentenceLayoutBuilder.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

namespace {

// Beyond every placeholder number; keeps a long run of digits from overflowing.
constexpr int32_t kNumberCap = 1000;

// Accepts ASCII digits only, since the scan subtracts '0' to get the value.
bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// For example, 3 gives binary 111; count must stay below 32.
uint32_t CompleteBits(int32_t count) {
    return (uint32_t(1) << count) - 1;
}

} // namespace

void ScanSentencePlaceholders(const QString& text, int32_t count,
                              const std::function<void(int32_t, int, int)>& found) {
    int from = 0;
    for (;;) {
        const int p = text.indexOf(QChar('%'), from, Qt::CaseSensitive);
        if (p < 0 || p == text.size() - 1)
            return;
        int q = p + 1;
        int32_t n = 0;
        while (q < text.size() && IsDigit(text[q])) {
            // Digits past the cap are still consumed, so "%12" with count 3 is text, not
            // placeholder 1 followed by a 2.
            if (n < kNumberCap)
                n = n * 10 + int32_t(text[q].unicode() - u'0');
            ++q;
        }
        from = q;
        if (n >= 1 && n <= count)
            found(n, p, q);
    }
}

SentencePlaceholders CheckSentencePlaceholders(const QString& text, int32_t count) {
    SentencePlaceholders result;
    ScanSentencePlaceholders(text, count, [&result](int32_t n, int, int) {
        const uint32_t bit = uint32_t(1) << (n - 1);
        if (result.mBits & bit)
            result.mSeenTwice = true;
        result.mBits |= bit;
    });
    return result;
}

// Order is free: "%2 %1" passes for count 2, while "%1 %1" falls back. The fallback text is not
// checked.
QString SentenceTextOf(int32_t messageID, int32_t count) {
    const QString text = GetLocalizedQString(messageID);
    const SentencePlaceholders check = CheckSentencePlaceholders(text, count);
    if (!check.mSeenTwice && check.mBits == CompleteBits(count))
        return text;
    return QStringFromGString(
        GetLocalizedStringForLanguage(GString(kDefaultLanguageCode), messageID));
}
