/*
 * Delivers an event inside a try block and turns whatever escapes into an error message for the
 * user. The report runs while the exception is still being handled, which lets
 * TextOfCurrentException throw it again and sort it by type.
 */
#include "ui/GQUIExceptionGuard.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"

#include <QApplication>

#include <exception>

namespace {

constexpr int32_t kGQUIExceptionGuardTitleText = 11010900;
constexpr int32_t kMessageText = 11010901;
constexpr int32_t kUnknownText = 11010902;

// Registered when first needed (a text already there keeps its own).
void RegisterTexts() {
    static const GStringTableBuiltInEntry entries[] = {
        {kGQUIExceptionGuardTitleText, "Unexpected Error"},
        {kMessageText, "The command could not be completed: %1\n\n"
                       "The document stays open; nothing was saved."},
        {kUnknownText, "an unknown error"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", entries,
                        int32_t(sizeof(entries) / sizeof(entries[0])), false);
}

// The exception's own text; one without any says so.
QString TextOfCurrentException() {
    // A bare throw raises the exception now being handled; with none in progress it would end the
    // program. A handler that finds an empty text falls through to the unknown-error text at the
    // end.
    try {
        throw;
    } catch (const GException& failure) {
        const GString text = failure.GetFullMessageText();
        if (!text.IsEmpty())
            return QStringFromGString(text);
    } catch (const std::exception& failure) {
        if (failure.what() && *failure.what())
            return QString::fromLocal8Bit(failure.what());
    } catch (...) {
    }
    return GetLocalizedQString(kUnknownText);
}

} // namespace

void GQUIReportUnexpectedException() {
    // A second failure while reporting is dropped: the program must go on.
    try {
        // Must come before the lookups below, which ask for these texts by number.
        RegisterTexts();
        const QString text = GetLocalizedQString(kMessageText).arg(TextOfCurrentException());
        GetUserMessageHandler()->ShowError(
            GStringFromQString(GetLocalizedQString(kGQUIExceptionGuardTitleText), false),
            GStringFromQString(text, false));
    } catch (...) {
    }
}

bool GQUINotifyGuarded(QApplication& application, QObject* receiver, QEvent* event) {
    try {
        // The qualified name bypasses virtual dispatch; a plain notify would re-enter an override
        // that calls this function, without end.
        return application.QApplication::notify(receiver, event);
    } catch (...) {
        GQUIReportUnexpectedException();
        return false;
    }
}
