/*
 * Checks what is bundled into the program by reading it back through independent readers:
 * QImageReader for the pictures and the lconvert tool for the catalogues. Two tables hold the
 * expected keys and English texts, one for each dialog. ReadBack turns a bundled catalogue into a
 * map from context to key to text, and the catalogue test compares that map with the tables for
 * the nine languages. The last test goes the other way and looks at a real dialog, first without a
 * translator and then with the English one installed.
 */
#include "WJAuthQt/AuthResources.h"
#include "WJAuthQt/ForgotPasswordDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The bundle as the program carries it: its pictures, and its catalogues read back by lconvert
// (Qt's own converter, not this library).

namespace {

// These strings have to match the context names inside the catalogues letter for letter, because
// ReadBack uses those names as the outer map keys. Contexts are kept apart since both dialogs use
// the key "applications.caption.CANCEL"; in one flat map the two entries would merge and the
// counts would no longer fit.
const char* const kAuth = "WJAuthQt::AuthDialog";
const char* const kForgot = "WJAuthQt::ForgotPasswordDialog";

// The dialogs' messages with their English texts.
const std::vector<std::pair<std::string, std::string>> kAuthMessages = {
    {"applications.logon.title.signin", "Sign In"},
    {"applications.logon.message.signintowj", "Sign In to Quarrand Hub"},
    {"applications.logon.username", "User Name:"},
    {"applications.logon.password", "Password:"},
    {"applications.button.FORGOT_PASSWORD", "Forgot Password?"},
    {"applications.logon.button.signin", "Sign In"},
    {"applications.caption.CANCEL", "Cancel"},
    {"applications.logon.button.signinwithsso", "Sign In with %1"},
    {"applications.logon.capslock", "CapsLock is ON"},
    {"applications.logon.info.connectingtoserver", "Connecting to %1..."},
    {"applications.logon.info.basicauth",
     "Enter a user name and password that is valid for \"%1\"."},
    {"applications.logon.info.ssoauth", "Sign in to \"%1\" with your identity provider."},
    {"applications.logon.info.basicorssoauth",
     "Sign in with your identity provider or enter a user name and password that is valid for "
     "\"%1\"."},
    {"applications.logon.message.connectingfailed", "Failed to connect to server."},
    {"applications.logon.info.connectingfailed",
     "There was a problem connecting to \"%1\". Please verify whether Quarrand Hub is up and "
     "running."},
    {"applications.logon.message.connectingfailed2", "Failed to connect to \"%1\"."},
    {"applications.logon.message.logonfailed", "Login failed for \"%1\"."},
    {"applications.logon.info.logonfailed",
     "The user name or password you entered is incorrect. Please try again."},
    {"applications.logon.info.maxsessions",
     "The maximum number of client connections has been reached. Please contact your Quarrand "
     "Hub system administrator."},
    {"applications.logon.info.notrequiredmembership",
     "You are not a member of any required group. Please check with the administrator of the "
     "involved identity provider."},
    {"applications.logon.info.fatalerror",
     "The system could not log you on. Please verify whether Quarrand Hub is up and running."},
    {"applications.logon.message.signinwithssofailed", "Failed to Sign In with SSO account."},
    {"applications.logon.info.signinwithssofailed",
     "A firewall may be blocking Quarrand Hub. Please contact your administrator."},
};
// A key may stand just once in a table: the test compares the table's length with the size of a
// map, which folds duplicates together. Texts may repeat, as "Reset Password" does here for the
// title and the button.
const std::vector<std::pair<std::string, std::string>> kForgotMessages = {
    {"applications.title.RESET_PASSWORD", "Reset Password"},
    {"applications.message.RESET_PASSWORD", "Reset Password."},
    {"applications.info.RESET_PASSWORD",
     "Please enter the account name or e-mail address of the internal user you use to sign in "
     "to Quarrand Hub."},
    {"applications.placeholder.NAME_OR_EMAIL", "Account name or e-mail address"},
    {"applications.button.RESET_PASSWORD", "Reset Password"},
    {"applications.caption.CANCEL", "Cancel"},
    {"applications.caption.OK", "OK"},
    {"applications.message.NAME_OR_EMAIL_REQUIRED", "Complete the name or e-mail address."},
    {"applications.info.NAME_OR_EMAIL_REQUIRED", "The name or e-mail address is required."},
    {"applications.message.RESET_PASSWORD_MAIL_SENT", "An e-mail has been sent."},
    {"applications.info.RESET_PASSWORD_MAIL_SENT",
     "An e-mail with instructions on how to reset your password has been sent."},
    {"applications.message.FAILED_TO_RESET_PASSWORD", "Failed to reset password."},
    {"applications.info.FAILED_TO_RESET_PASSWORD",
     "Check the user name or e-mail and try again. Please note that the password can only be "
     "reset for internal users for which an e-mail address is configured."},
};

// Each entry is the tail of a resource path, so "de" leads to ":/Strings/WJAuthQt_de". A language
// added to the bundle is not tested until it is listed here.
const char* const kLanguages[] = {"de", "en", "es", "fr", "it", "ja", "ko", "zh_CN", "zh_TW"};

using Catalogue = std::map<std::string, std::map<std::string, std::string>>;

// The catalogue of the bundle as lconvert writes it back as a translation source.
Catalogue ReadBack(const QString& language) {
    // The checks in this function are EXPECT and not ASSERT because ASSERT returns without a
    // value, which a function returning a Catalogue can't do. After a failed step the code runs
    // on, and the caller's size checks stop the test if the map comes back short.
    QFile resource(QStringLiteral(":/Strings/WJAuthQt_") + language);
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly));
    // lconvert is a separate process and can't open ":/" paths, so the catalogue is copied to a
    // real directory first. The directory is deleted when the function returns; the result
    // therefore has to be held in the map and not in the file.
    QTemporaryDir dir;
    const QString qm = dir.filePath(QStringLiteral("catalogue.qm"));
    const QString ts = dir.filePath(QStringLiteral("catalogue.ts"));
    QFile copy(qm);
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(resource.readAll());
    // Closing flushes the buffered bytes; without it lconvert could read a cut-off file.
    copy.close();
    QProcess lconvert;
    // No formats are passed, so lconvert takes them from the suffixes .qm and .ts of the two
    // temporary names.
    lconvert.start(QStringLiteral("/usr/lib/qt5/bin/lconvert"),
                   {QStringLiteral("-i"), qm, QStringLiteral("-o"), ts});
    EXPECT_TRUE(lconvert.waitForFinished(60000));
    EXPECT_EQ(lconvert.exitCode(), 0) << lconvert.readAllStandardError().toStdString();
    QFile source(ts);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    Catalogue catalogue;
    QXmlStreamReader xml(&source);
    std::string context;
    std::string key;
    // The context and key are carried from element to element, relying on the order of a
    // translation source: name, then source, then translation. Reading "WJAuthQt::AuthDialog",
    // "applications.logon.password" and "Password:" in turn stores the text under that context and
    // key. Other start elements are passed over.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("source")) {
            key = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            catalogue[context][key] = xml.readElementText().toStdString();
        }
    }
    // atEnd() is also true after a parse error, so a broken document would otherwise look like a
    // short catalogue.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return catalogue;
}

TEST(AuthResourcesTest, PicturesOfTheirKindAndSize) {
    ASSERT_TRUE(WJAuthQt::RegisterAuthResources());
    struct Case {
        const char* path;
        const char* format;
        // One number is enough because the pictures are square; it counts raw pixels, which makes
        // the "@2x" picture 96, twice 48.
        int size;
    };
    for (const Case& test : {Case{":/Resources/busy.gif", "gif", 16},
                             Case{":/Resources/QuarrandHub_48.png", "png", 48},
                             Case{":/Resources/QuarrandHub_48@2x.png", "png", 96}}) {
        SCOPED_TRACE(test.path);
        QImageReader reader(QString::fromLatin1(test.path));
        EXPECT_EQ(reader.format(), test.format);
        EXPECT_EQ(reader.size(), QSize(test.size, test.size));
        if (std::string(test.format) == "gif") {
            EXPECT_TRUE(reader.supportsAnimation());
            EXPECT_GT(reader.imageCount(), 1);
        }
        // Format and size can come from the header alone; decoding a frame shows that the picture
        // data behind it is intact too.
        EXPECT_FALSE(reader.read().isNull());
    }
}

// Equal sizes together with the presence of every table key prove that the key sets are the same,
// so a surplus message fails the test just as a missing one does.
TEST(AuthResourcesTest, EveryCatalogueHoldsTheSameMessagesAndEnglishTheDialogsTexts) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const Catalogue catalogue = ReadBack(QString::fromLatin1(language));
        ASSERT_EQ(catalogue.size(), 2u);
        ASSERT_EQ(catalogue.at(kAuth).size(), kAuthMessages.size());
        ASSERT_EQ(catalogue.at(kForgot).size(), kForgotMessages.size());
        for (const auto& [context, messages] :
             {std::make_pair(kAuth, kAuthMessages), std::make_pair(kForgot, kForgotMessages)}) {
            for (const auto& [key, english] : messages) {
                SCOPED_TRACE(key);
                ASSERT_EQ(catalogue.at(context).count(key), 1u);
                const std::string& text = catalogue.at(context).at(key);
                if (std::string(language) == "en") {
                    EXPECT_EQ(text, english);
                } else {
                    EXPECT_FALSE(text.empty());
                    // A translation must keep the %1 of its English text, or the dialog would have
                    // no place for its argument, and must not gain one. "Connecting to %1..."
                    // needs it in all languages, "Cancel" in none. Presence is compared, not
                    // position or number.
                    const bool argument = english.find("%1") != std::string::npos;
                    EXPECT_EQ(text.find("%1") != std::string::npos, argument);
                }
            }
        }
    }
}

TEST(AuthResourcesTest, KeysWithoutACatalogueTextsWithEnglish) {
    {
        // Without a translator Qt hands back the source text, which here is the key itself. The
        // block ends this dialog before the English catalogue is installed.
        WJAuthQt::ForgotPasswordDialog bare(nullptr, "localhost");
        EXPECT_EQ(bare.windowTitle(), "applications.title.RESET_PASSWORD");
    }
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/Strings/WJAuthQt_en")));
    // Installed before the second dialog is built, so that the texts looked up during construction
    // already find the catalogue.
    QCoreApplication::installTranslator(&english);
    WJAuthQt::ForgotPasswordDialog translated(nullptr, "localhost");
    EXPECT_EQ(translated.windowTitle(), "Reset Password");
    const QList<QLabel*> labels = translated.findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), "Reset Password.");
    // Translators apply to the whole process; one left in place would change the texts seen by
    // tests that run later.
    QCoreApplication::removeTranslator(&english);
}

} // namespace
