#include "ui/GQUIInitialize.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/localization/GAllocatorIdler.h"
#include "core/localization/GIdleTimeManager.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/platform/GFoundationStart.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "ui/GBQLayoutDebugger.h"
#include "ui/GQUIHelpHandler.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIUserMessage.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QPalette>
#include <QTimer>
#include <QtDebug>

#include <clocale>
#include <exception>

namespace {

int32_t gStartCount = 0;
QTimer* gNotificationTimer = nullptr;
GBQLayoutDebugger* gLayoutDebugger = nullptr;

const GStringTableBuiltInEntry kLibraryTexts[] = {
    {1, "Framework DEBUG Alert\n\n%1\n\n"},
    {11, "OK"},
    {12, "Cancel"},
    {13, "Caution"},
    {14, "Warning"},
    {15, "Yes"},
    {16, "No"},
    {17, "Apply"},
    {18, "of"},
    {19, "%"},
    {20, "Browse..."},
    {21, "Yes to All"},
    {1100, "Don't show this message again"},
    {2021, "All Files"},
    {2022, "Supported Files"},
    {2100, "Actions"},
    {2421, "Select \"%1\""},
    {2422, "untitled folder"},
    {2423, "Accept all types"},
    {2430, "Select Fork From %1"},
    {2431, "No usable data forks were found for the selected file"},
    {2440, "Password"},
    {2441, "Confirm Password"},
    {2442, "Wrong confirm"},
    {2443, "Passwords do not match"},
    {11010000, "Cyan"},
    {11010001, "Magenta"},
    {11010002, "Yellow"},
    {11010003, "Black"},
    {11010004, "Red"},
    {11010005, "Green"},
    {11010006, "Blue"},
    {11010010, "C:"},
    {11010011, "M:"},
    {11010012, "Y:"},
    {11010013, "K:"},
    {11010015, "Gray"},
    {11010016, "RGB"},
    {11010017, "CMYK"},
    {11010018, "G:"},
    {11010019, "R:"},
    {11010020, "B:"},
    {11010021, "Hue"},
    {11010022, "deg"},
    {11010023, "Saturation"},
    {11010024, "Brightness"},
    {11010025, "L"},
    {11010026, "a"},
    {11010027, "b"},
    {11010030, "Current page"},
    {11010031, "User selection"},
    {11010032, "Pages"},
    {11010033, "Complete document"},
    {11010034, "pages from current page"},
    {11010035, "(eg: 1-10,15,20-)"},
    {11010036, "Odd pages only"},
    {11010037, "Even pages only"},
    {11010038, "All pages"},
    {11010039, "Add pages or intervals (e.g. 1-10,15,20-).\n"
               "Add R to count from the back (e.g. R3-R1 for the last 3 pages)."},
    {11010040, "Page Box:"},
    {11010041, "Media Box"},
    {11010042, "Crop Box"},
    {11010043, "Trim Box"},
    {11010044, "Bleed Box"},
    {11010045, "Art Box"},
    {11010050, "Show Help"},
    {11010051, "Hide Help"},
    {11010070, "Anchor Point"},
    {11010071, "W:"},
    {11010072, "H:"},
    {11010103, "Select Variable:"},
    {11010104, "Settings:"},
    {11010105, "Lower Left"},
    {11010106, "Size"},
    {11010107, "Upper Right"},
    {11010108, "X:"},
    {11010109, "Y:"},
    {11010114, "Total digits:"},
    {11010115, "Increment/Decrement page numbers with"},
    {11010116, "Use Variable"},
    {11010117, "Insert"},
    {11010119, "Present value:"},
    {11010140, "Add ->"},
    {11010141, "<- Remove"},
    {11010142, "<- Swap ->"},
    {11010143, "Move Up"},
    {11010144, "Move Down"},
};
constexpr int32_t kLibraryTextCount = sizeof(kLibraryTexts) / sizeof(kLibraryTexts[0]);
static_assert(kLibraryTextCount == 87, "the library registers 87 texts");

// Nothing else in a widget program delivers these: the core's background work, memory trimming
// and idle-time clients wait for them.
void SendCoreNotifications() {
    // An exception must not unwind through the toolkit's event loop.
    try {
        GSignal<GEmptyMessage>::Get(GAllocatorIdler::kTrimMessageId)->Send(GEmptyMessage());
        GSignal<GEmptyMessage>::Get(GIdleTimeManager::kIdleMessageId)->Send(GEmptyMessage());
    } catch (const std::exception& e) {
        qWarning("core notification failed: %s", e.what());
    } catch (...) {
        qWarning("core notification failed");
    }
}

void StartNotificationTimer() {
    gNotificationTimer = new QTimer;
    gNotificationTimer->setInterval(kCoreNotificationInterval);
    QObject::connect(gNotificationTimer, &QTimer::timeout, &SendCoreNotifications);
    gNotificationTimer->start();
}

void StopNotificationTimer() {
    delete gNotificationTimer;
    gNotificationTimer = nullptr;
}

void RemoveLayoutDebugger() {
    if (!gLayoutDebugger)
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(gLayoutDebugger);
    delete gLayoutDebugger;
    gLayoutDebugger = nullptr;
}

void InstallLayoutDebuggerIfAsked(QApplication* application) {
    if (!GetPreferenceBool(GBuffer("General"), GBuffer("ShowQtLayoutDebugGuides")))
        return;
    RemoveLayoutDebugger();
    gLayoutDebugger = new GBQLayoutDebugger;
    application->installEventFilter(gLayoutDebugger);
}

} // namespace

bool GQUIInitialize() {
    if (gStartCount > 0) {
        ++gStartCount;
        return true;
    }
    if (!FoundationStart())
        return false;
    GQUIStyleApplication();
    CreateHelpHandler();
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kLibraryTexts, kLibraryTextCount,
                        false);
    if (IsSilentUserMessageHandler())
        SetUserMessageHandler(new GQUIUserMessage);
    StartNotificationTimer();
    gStartCount = 1;
    return true;
}

void GQUITerminate() {
    if (gStartCount == 0 || --gStartCount > 0)
        return;
    StopNotificationTimer();
    DeleteHelpHandler();
    FoundationEnd();
    RemoveLayoutDebugger();
}

GBQLayoutDebugger* GQUIGetLayoutDebugger() { return gLayoutDebugger; }

void GQUIStyleApplication() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // QApplication took LC_ALL from the environment; the core reads and writes numbers through
    // the C library, which must keep the point as decimal separator.
    std::setlocale(LC_NUMERIC, "C");

    InstallLayoutDebuggerIfAsked(application);

    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role,
                         QBrush(palette.color(QPalette::Active, role), Qt::SolidPattern));
    QApplication::setPalette(palette, "QListWidget");

    QLocale english(QLocale::English, QLocale::AnyCountry);
    english.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(english);

    const QString icon = ResolveArtworkPath(QStringLiteral("App_Icon.png"));
    if (QFileInfo::exists(icon))
        QApplication::setWindowIcon(QIcon(icon));
    application->setStyleSheet(QLatin1String(kApplicationStyleSheet));
}
