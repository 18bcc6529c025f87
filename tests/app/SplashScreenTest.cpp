/*
 * Checks where the splash screen and the about window draw their text, which version text they are
 * given, and that the splash picture is large enough for both text areas. The drawing tests paint
 * over a plain white picture and then count the pixels that are no longer white, sorted by the
 * rectangle they fall in. The version tests write a "Version.txt" into a fresh scratch folder for
 * each case and compare what is read back. The last test uses the real resources, and an empty
 * folder for the failed lookup.
 */
#include "app/SplashScreen.h"
#include "app/AboutWindow.h"
#include "app/ApplicationResources.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <string>

namespace {

constexpr int kPictureWidth = 700;
constexpr int kPictureHeight = 300;

// White all over, so that in the finished image a pixel of any other colour must have been drawn
// on top.
QPixmap WhitePicture() {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(Qt::white);
    return picture;
}

// Counts of non-white pixels by place. A pixel lying in both rectangles would count for the
// version only, because that one is tested first.
struct Ink {
    int inVersion = 0;
    int inMessage = 0;
    int outside = 0;
};

// Pixels under the given button are left out, since its face is not text. The default rectangle is
// empty and contains no point, so without a button the whole image is counted.
Ink CountInk(const QImage& image, const QRect& button = QRect()) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qRgb gives a fully opaque colour, and the comparison includes alpha. Images passed
            // in therefore have to be opaque, which is why both callers supply Format_RGB32.
            if (image.pixel(x, y) == qRgb(255, 255, 255) || button.contains(x, y))
                continue;
            if (kVersionTextRect.contains(x, y))
                ++ink.inVersion;
            else if (kMessageTextRect.contains(x, y))
                ++ink.inMessage;
            else
                ++ink.outside;
        }
    }
    return ink;
}

// A failing ASSERT leaves only this helper, not the test that called it; the failure is still
// recorded.
void WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// Text lands only in the version and message rectangles; an empty message leaves the version
// alone, and a text far too long for its rectangle still stays inside it.
TEST(SplashScreenTest, DrawsTextOnlyInsideItsRectangles) {
    struct Case {
        const char* name;
        QString version;
        QString message;
        bool messageInk;
    };
    // 400 wide letters in a picture 700 pixels across cannot fit on a line, so text that was not
    // clipped would show up as ink outside.
    const QString longText(400, QChar('W'));
    const Case cases[] = {
        {"version only", QStringLiteral("22.1.0 - Build 158"), QString(), false},
        {"with message", QStringLiteral("22.1.0 - Build 158"), QStringLiteral("Initializing"),
         true},
        {"overlong texts", longText, longText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashScreen splash(WhitePicture(), c.version);
        splash.ShowMessage(c.message);
        EXPECT_EQ(splash.GetMessage(), c.message);
        QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter is destroyed at the end of this block, which finishes the drawing before
            // the image is read.
            QPainter painter(&image);
            splash.drawContents(&painter);
        }
        const Ink ink = CountInk(image);
        EXPECT_GT(ink.inVersion, 0);
        // Compares two truths, not amounts: "version only" needs 0 message pixels, while "with
        // message" needs at least 1.
        EXPECT_EQ(ink.inMessage > 0, c.messageInk);
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST(SplashScreenTest, AboutWindowIsModalPictureSizedAndDeletedOnClose) {
    // The window deletes itself on close, so it lives on the heap with no owner here, and the
    // QPointer shows when it is gone.
    QPointer<AboutWindow> about(
        new AboutWindow(WhitePicture(), QStringLiteral("22.1.0 - Build 158"), nullptr));
    EXPECT_TRUE(about->isModal());
    EXPECT_TRUE(about->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(about->size(), QSize(kPictureWidth, kPictureHeight));
    EXPECT_EQ(about->windowTitle(), QString("About Varlune Profile Editor"));
    EXPECT_FALSE(about->windowFlags() & Qt::WindowContextHelpButtonHint);

    about->show();
    QPushButton* close = about->GetCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(about->rect().contains(close->geometry()));
    EXPECT_FALSE(close->geometry().intersects(kVersionTextRect));
    EXPECT_FALSE(close->geometry().intersects(kMessageTextRect));
    // The close button is drawn over the picture, so its area is excluded; otherwise its pixels
    // would count as ink outside the rectangles.
    const Ink ink =
        CountInk(about->grab().toImage().convertToFormat(QImage::Format_RGB32), close->geometry());
    EXPECT_GT(ink.inVersion, 0);
    EXPECT_EQ(ink.inMessage, 0);
    EXPECT_EQ(ink.outside, 0);

    close->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

// The first line of "Version.txt", cut to 127 characters (not bytes), else the built-in text.
TEST(SplashScreenTest, VersionTextComesFromTheFirstLineCutTo127Characters) {
    struct Case {
        const char* name;
        bool writeFile;
        QByteArray content;
        QString expected;
    };
    // In UTF-8 each of these characters takes two bytes, 400 in all. A cut at 127 bytes would
    // leave 63 characters and half of another, so this case tells the two ways of counting apart.
    const QString accented(200, QChar(0xE9));
    // The cut is tested on both sides of its limit: 127 characters come back whole and 128 lose
    // one. A missing file gives the built-in text, whereas a file that is present but empty gives
    // an empty text. The 8 MiB case has no line end at all.
    const Case cases[] = {
        {"no file", false, QByteArray(), QStringLiteral("22.1.0 - Build 158")},
        {"first line", true, "23.0.1 - Build 7\nsecond line\n", QStringLiteral("23.0.1 - Build 7")},
        {"CR LF", true, "23.0.2\r\nnext", QStringLiteral("23.0.2")},
        {"exactly 127", true, QByteArray(127, 'x'), QString(127, QChar('x'))},
        {"long ASCII line", true, QByteArray(128, 'y') + "\n", QString(127, QChar('y'))},
        {"two-byte characters", true, accented.toUtf8(), QString(127, QChar(0xE9))},
        {"large file without line end", true, QByteArray(8 << 20, 'z'), QString(127, QChar('z'))},
        {"empty file", true, QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a file written for one cannot be found by the next,
        // above all not by a case that expects no file.
        scratch::ScratchFolder folder;
        if (c.writeFile)
            WriteFile(folder.Path("Version.txt"), c.content);
        const QStringList folders{QString::fromStdString(folder.Path())};
        EXPECT_EQ(ReadVersionText(folders), c.expected);
    }
}

// The program's own resources carry the picture; a folder without one gives the empty path.
TEST(SplashScreenTest, SplashPictureIsFoundInTheResources) {
    const QString path = LoadSplashPicture();
    ASSERT_FALSE(path.isEmpty());
    const QImage picture(path);
    EXPECT_FALSE(picture.isNull());
    // QRect::right() is the last column inside the rectangle, so a rectangle ending at column 99
    // needs a picture 100 wide. The same holds for bottom() and the height.
    EXPECT_GE(picture.width(), kVersionTextRect.right() + 1);
    EXPECT_GE(picture.height(), kMessageTextRect.bottom() + 1);

    scratch::ScratchFolder empty;
    EXPECT_EQ(FindResourceFile(QStringLiteral("SplashScreen.png"),
                               {QString::fromStdString(empty.Path())}),
              QString());
}
