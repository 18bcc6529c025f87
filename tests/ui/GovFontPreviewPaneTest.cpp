/*
 * Checks how the font preview pane lays out and paints a sample, by grabbing the widget into an
 * image and examining its pixels. SetPreview takes text and font, the glyph list and box tell what
 * was laid out, and the grab shows what was painted at a given size. White counts as empty, so
 * "nothing drawn" means that no pixel differs from white. One test works out scale and placement
 * by itself and compares the inked box with the one a script reports; the others cover characters
 * the font lacks, blanks, an empty font and very small panes.
 */
#include "ui/GovFontPreviewPane.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFont.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "ui/GovInitialize.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

// The font has to be installed at exactly this path, otherwise SetUp fails every test of the
// suite.
constexpr const char* kPreviewDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Opens face 0 of the file. A face that cannot be opened gives an empty GFFont and no exception
// from this helper itself, so callers have to check IsEmpty().
GFFont PreviewOpen(const char* path) {
    const GSharedObject<GFFontImp> face = GFGetFontLoader().OpenFontFromFile(GPathName(path), 0);
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

// The resize comes first because the drawing is scaled to the widget's current size. grab()
// renders without the widget being shown, and the conversion gives the pixel checks one fixed
// format.
QImage PreviewShot(GovFontPreviewPaneImp& imp, int width, int height) {
    imp.resize(width, height);
    return imp.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels that are not white; null when all are.
QRect PreviewInked(const QImage& image) {
    // Starts out null. Uniting a null QRect with another gives the other one, so the first inked
    // pixel sets the box and later ones widen it.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte. Even the palest grey counts as ink, so antialiased
            // edges belong to the box.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Compares red, green and blue only, so colours can be given without alpha. Stops at the first
// pixel that differs.
bool PreviewAll(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

class GovFontPreviewPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GovInitialize()); }
    static void TearDownTestSuite() { GovTerminate(); }
    void SetUp() override {
        mFont = PreviewOpen(kPreviewDejaVu);
        ASSERT_FALSE(mFont.IsEmpty());
    }
    GFFont mFont;
};

// The drawing's inked box against FreeType's own drawing of the same glyphs at the pixel size the
// pane chooses (the tighter of the two scales), placed as the pane places its image.
TEST_F(GovFontPreviewPaneTest, InkedBoxMatchesFreeTypeDrawing) {
    QZV_NEED_TOOLS("/usr/bin/python3");
    struct Case {
        const char* text;
        int width;
        int height;
        // States which scale should win, so the table is known to cover samples limited by height
        // as well as by width.
        bool heightLimits;
    };
    const Case cases[] = {
        {"Hxg", 650, 150, true},
        {"The quick brown fox jumps over the lazy dog", 650, 150, false},
        // A long one-line sample in a wide, low pane.
        {"The quick brown fox jumps", 2400, 60, true},
        {"W", 40, 300, false},
        {"\xC3\x84pfel \xC3\xA9t\xC3\xA9", 500, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GovFontPreviewPaneImp imp(nullptr);
        imp.SetPreview(GString::FromStdString(c.text, GUtf8EncodingGet()), mFont);
        const QImage shot = PreviewShot(imp, c.width, c.height);
        double x0, y0, x1, y1;
        // The box is in the pane's unscaled units, with y counted upwards from the baseline; the
        // steps below turn it into pixels.
        imp.GetBox(x0, y0, x1, y1);
        const double w = x1 - x0, h = y1 - y0;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        // The 10 is a margin of 5 pixels on each side: a pane of 650 by 150 leaves 640 by 140 for
        // the drawing.
        const double sx = (c.width - 10) / w, sy = (c.height - 10) / h;
        EXPECT_EQ(c.heightLimits, sy < sx);
        const double s = std::min(sx, sy);
        // Algebraically this is floor(1000 * s), but the two forms can differ in the last bit, and
        // floor could turn that into a whole pixel. With w = 2000 and h = 900 in a pane of 650 by
        // 150, s is 140 / 900 and the result is 155.
        const int px = static_cast<int>(std::floor(w * s / (w / 1000)));
        const int py = static_cast<int>(std::floor(h * s / (h / 1000)));
        // The scaled box is rounded up, given its margins and capped at the pane. Continuing the
        // example, 2 * 155 + 10 = 320 wide and ceil(139.5) + 10 = 150 high.
        const int width = std::min(static_cast<int>(std::ceil(w / 1000 * px)) + 10, c.width);
        const int height = std::min(static_cast<int>(std::ceil(h / 1000 * py)) + 10, c.height);
        // The part of the height above the baseline, plus the top margin. With y1 = 700 in the
        // example, ceil(700 / 900 * 140) + 5 = 114.
        const int baseline = static_cast<int>(std::ceil(y1 / h * (height - 10))) + 5;
        // Centres the image in the pane; an odd pixel is dropped by the integer division. The
        // example gives left = 165 and top = 0.
        const int left = (c.width - width) / 2;
        const int top = (c.height - height) / 2;

        std::string output;
        // The text goes into the command line between single quotes, so a sample added to the
        // table must not contain one.
        ASSERT_EQ(0, shellcommand::RunCommand(std::string("/usr/bin/python3 " QZV_SOURCE_DIR
                                                          "/tests/ui/preview_inked_box.py ") +
                                                  kPreviewDejaVu + " " + std::to_string(px) +
                                                  " " + std::to_string(py) + " '" + c.text + "'",
                                              &output))
            << output;
        std::istringstream fields(output);
        int fx0, fy0, fx1, fy1;
        ASSERT_TRUE(fields >> fx0 >> fy0 >> fx1 >> fy1) << output;
        const QRect image(left, top, width, height);
        // The script's numbers are relative to the pen start and the baseline, with right and
        // bottom one past the last pixel. QRect built from two points includes its second corner,
        // hence the -1. Ink beyond the image is clipped, as in the pane.
        const QRect expected =
            QRect(QPoint(left + 5 + fx0, top + baseline + fy0),
                  QPoint(left + 5 + fx1 - 1, top + baseline + fy1 - 1))
                .intersected(image);
        const QRect inked = PreviewInked(shot);
        ASSERT_FALSE(inked.isNull());
        // One pixel of tolerance per edge leaves room for rounding in the placement.
        EXPECT_LE(std::abs(inked.left() - expected.left()), 1) << px << " " << py;
        EXPECT_LE(std::abs(inked.top() - expected.top()), 1);
        EXPECT_LE(std::abs(inked.right() - expected.right()), 1);
        EXPECT_LE(std::abs(inked.bottom() - expected.bottom()), 1);
        // Nothing outside the image; white around it.
        EXPECT_TRUE(image.contains(inked));
        EXPECT_EQ(0xFFFFFFu, shot.pixel(0, 0) & 0xFFFFFF);
    }
}

// One widget serves all the steps, so each SetPreview also has to replace the layout left by the
// step before.
TEST_F(GovFontPreviewPaneTest, MissingCharactersBlanksAndEmptyFonts) {
    GovFontPreviewPaneImp imp(nullptr);
    // Characters DejaVu Sans lacks: glyph 0, whose box is drawn.
    imp.SetPreview(GString::FromStdString("\xE6\x97\xA5\xE6\x9C\xAC", GUtf8EncodingGet()), mFont);
    // The six UTF-8 bytes are two characters, and each keeps a glyph of its own even though both
    // map to glyph 0.
    ASSERT_EQ(2, imp.GetGlyphs().GetCount());
    EXPECT_EQ(0, imp.GetGlyphs()[0]);
    EXPECT_EQ(0, imp.GetGlyphs()[1]);
    EXPECT_FALSE(PreviewInked(PreviewShot(imp, 300, 100)).isNull());

    // Blanks: the advance sum, no height, nothing drawn.
    imp.SetPreview(GString("   "), mFont);
    EXPECT_EQ(3, imp.GetGlyphs().GetCount());
    double x0, y0, x1, y1;
    imp.GetBox(x0, y0, x1, y1);
    EXPECT_EQ(0, x0);
    EXPECT_GT(x1, 0);
    EXPECT_EQ(0, y0);
    // With no height, a vertical scale worked out as in the test above would divide by zero, so
    // such a box needs its own way out before painting.
    EXPECT_EQ(0, y1);
    EXPECT_TRUE(PreviewAll(PreviewShot(imp, 300, 100), 0xFFFFFF));

    // No font program: nothing laid out, a white pane.
    imp.SetPreview(GString("Hxg"), GFFont());
    EXPECT_EQ(0, imp.GetGlyphs().GetCount());
    EXPECT_TRUE(PreviewAll(PreviewShot(imp, 300, 100), 0xFFFFFF));

    // Cleared after a font was shown.
    imp.SetPreview(GString("Hxg"), mFont);
    EXPECT_FALSE(PreviewInked(PreviewShot(imp, 300, 100)).isNull());
    // Has to drop the glyphs as well as the picture, or the next repaint would draw the old sample
    // again.
    imp.Clear();
    EXPECT_EQ(0, imp.GetGlyphs().GetCount());
    EXPECT_TRUE(PreviewAll(PreviewShot(imp, 300, 100), 0xFFFFFF));
}

TEST_F(GovFontPreviewPaneTest, SmallPanesAreWhiteOrNotPaintedAtAll) {
    GovFontPreviewPaneImp imp(nullptr);
    // The red background shows wherever the pane does not paint, which tells "painted white" from
    // "not painted"; with the usual light background the two could look alike.
    imp.setAutoFillBackground(true);
    QPalette palette = imp.palette();
    palette.setColor(QPalette::Window, Qt::red);
    imp.setPalette(palette);
    imp.SetPreview(GString("Hxg"), mFont);
    struct Case {
        int width;
        int height;
        QRgb colour;
    };
    // Ten pixels are used up by the two margins of 5, so nothing is left for the glyphs and the
    // pane is just white.
    const Case cases[] = {
        {10, 10, 0xFFFFFF}, {10, 100, 0xFFFFFF}, {100, 10, 0xFFFFFF},
        // Narrower or lower than 3 pixels: the background stays.
        {2, 100, 0xFF0000}, {100, 2, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_TRUE(PreviewAll(PreviewShot(imp, c.width, c.height), c.colour));
    }
    // Eleven pixels each way draw.
    EXPECT_FALSE(PreviewInked(PreviewShot(imp, 40, 40)).isNull());
}

// The outer pane supplies the frame and passes minimum size, sample and clearing on to the inner
// widget, which is where the results are read.
TEST_F(GovFontPreviewPaneTest, PaneIsASunkenBoxWithTheMinimumSize) {
    GovFontPreviewPane pane;
    EXPECT_EQ(QFrame::Box | QFrame::Sunken, pane.frameStyle());
    pane.SetMinimumPreviewSize(650, 150);
    EXPECT_EQ(QSize(650, 150), pane.GetImp()->minimumSize());
    pane.SetPreview(GString("Hxg"), mFont);
    EXPECT_EQ(3, pane.GetImp()->GetGlyphs().GetCount());
    pane.Clear();
    EXPECT_EQ(0, pane.GetImp()->GetGlyphs().GetCount());
}

} // namespace
