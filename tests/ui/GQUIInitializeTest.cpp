#include "ui/GQUIInitialize.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/localization/GUserMessage.h"
#include "tests/TestTools.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/TryCompare.h"
#include "ui/GBQLayoutDebugger.h"
#include "ui/GQUIHelpHandler.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIUserMessage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

// Counts the core's notifications 100 and 101.
class NotificationCounter : public GReceiver<GEmptyMessage> {
public:
    NotificationCounter() {
        Connect(100);
        Connect(101);
    }
    void Receive(int32_t id, const GEmptyMessage&) override { ++(id == 100 ? work : idle); }
    int work = 0;
    int idle = 0;
};

TEST(GQUIInitializeTest, RegistersTheLibraryTexts) {
    struct Case {
        int32_t id;
        const char* text;
    } cases[] = {
        {1, "Framework DEBUG Alert\n\n%1\n\n"},
        {11, "OK"},
        {21, "Yes to All"},
        {1100, "Don't show this message again"},
        {2421, "Select \"%1\""},
        {2443, "Passwords do not match"},
        {11010039, "Add pages or intervals (e.g. 1-10,15,20-).\nAdd R to count from the back "
                   "(e.g. R3-R1 for the last 3 pages)."},
        {11010144, "Move Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(QString::fromUtf8(c.text), GetLocalizedQString(c.id));
    }
    // Runs of consecutive ids, as lists read them.
    EXPECT_EQ(11, GetLocalizedQStringList(11).size());
    EXPECT_EQ(4, GetLocalizedQStringList(2440).size());
    EXPECT_EQ(16, GetLocalizedQStringList(11010030).size());
    EXPECT_EQ(5, GetLocalizedQStringList(11010140).size());
}

TEST(GQUIInitializeTest, StylesTheApplication) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(nullptr, application);
    EXPECT_EQ(QStringLiteral("QToolButton::menu-indicator { height:0;width:0; }"),
              application->styleSheet());

    const QLocale locale;
    EXPECT_EQ(QLocale::English, locale.language());
    EXPECT_TRUE(locale.numberOptions().testFlag(QLocale::OmitGroupSeparator));
    EXPECT_EQ(QStringLiteral("1234567.5"), locale.toString(1234567.5, 'f', 1));

    const QPalette general = QApplication::palette();
    const QPalette lists = QApplication::palette("QListWidget");
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        SCOPED_TRACE(role);
        EXPECT_EQ(general.color(QPalette::Active, role), lists.color(QPalette::Inactive, role));
        EXPECT_EQ(Qt::SolidPattern, lists.brush(QPalette::Inactive, role).style());
    }
}

TEST(GQUIInitializeTest, PutsNumbersBackInTheCLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, previous.c_str());
    QZV_NEED(german, "the locale de_DE.UTF-8");

    // What QApplication does with a German user's environment.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    ASSERT_STREQ("1,5", text);
    GQUIStyleApplication();
    EXPECT_STREQ("C", std::setlocale(LC_NUMERIC, nullptr));
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ("1.5", text);
}

TEST(GQUIInitializeTest, DeliversTheCoreNotificationsWhileStarted) {
    NotificationCounter counter;
    UI_EXPECT_TRY_VERIFY(counter.work >= 2 && counter.idle >= 2, 5000);

    // A nested start and end changes nothing.
    ASSERT_TRUE(GQUIInitialize());
    GQUITerminate();
    const int before = counter.idle;
    UI_EXPECT_TRY_VERIFY(counter.idle > before, 5000);
    EXPECT_NE(nullptr, dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()));

    // The last end stops them and leaves the host's application alone.
    GQUITerminate();
    QTest::qWait(3 * kCoreNotificationInterval);
    const int stopped = counter.idle;
    QTest::qWait(3 * kCoreNotificationInterval);
    EXPECT_EQ(stopped, counter.idle);
    EXPECT_NE(nullptr, QCoreApplication::instance());
    // An end without a start does nothing.
    GQUITerminate();
    ASSERT_TRUE(GQUIInitialize());
    UI_EXPECT_TRY_VERIFY(counter.idle > stopped, 5000);
}

TEST(GQUIInitializeTest, FirstStartInstallsItsHandlerOnlyInPlaceOfTheSilentOne) {
    GQUITerminate();
    SetUserMessageHandler(nullptr);
    ASSERT_TRUE(IsSilentUserMessageHandler());
    ASSERT_TRUE(GQUIInitialize());
    EXPECT_NE(nullptr, dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()));
    EXPECT_FALSE(IsSilentUserMessageHandler());

    GQUITerminate();
    {
        uitest::ScopedScriptedUserMessage scripted;
        ASSERT_TRUE(GQUIInitialize());
        EXPECT_EQ(&*scripted, GetUserMessageHandler());
    }
    EXPECT_NE(nullptr, dynamic_cast<GQUIUserMessage*>(GetUserMessageHandler()));
}

TEST(GQUIInitializeTest, InstallsTheLayoutDebuggerOnlyWhenThePreferenceIsTrue) {
    uitest::UseMemoryPreferencesWhereMissing();
    const GBuffer group("General");
    const GBuffer key("ShowQtLayoutDebugGuides");
    const struct {
        const char* value; // null: no preference
        bool installed;
    } cases[] = {{nullptr, false}, {"true", true}, {"yes", false}, {"1", false}, {"TRUE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        RemovePreferenceAtLevel(kPrefLevelUser, group, key);
        if (c.value)
            SetPreference(kPrefLevelUser, group, key, c.value);
        // A fresh first start, as a program with that preference begins.
        GQUITerminate();
        ASSERT_EQ(nullptr, GQUIGetLayoutDebugger());
        ASSERT_TRUE(GQUIInitialize());
        EXPECT_EQ(c.installed, GQUIGetLayoutDebugger() != nullptr);
    }
    RemovePreferenceAtLevel(kPrefLevelUser, group, key);
    GQUITerminate();
    EXPECT_EQ(nullptr, GQUIGetLayoutDebugger());
    ASSERT_TRUE(GQUIInitialize());
}

TEST(GQUIInitializeTest, HoverHelpListenerLivesFromFirstStartToLastEnd) {
    ASSERT_NE(nullptr, GetHelpHandler());
    ASSERT_TRUE(GQUIInitialize());
    GQUITerminate();
    EXPECT_NE(nullptr, GetHelpHandler());
    GQUITerminate();
    EXPECT_EQ(nullptr, GetHelpHandler());
    // Without a listener registering help does nothing.
    QWidget widget;
    EXPECT_TRUE(SetHelpText(&widget, GString("help")).IsEmpty());
    ASSERT_TRUE(GQUIInitialize());
    EXPECT_NE(nullptr, GetHelpHandler());
}

} // namespace
