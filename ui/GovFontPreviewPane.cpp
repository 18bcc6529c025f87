/*
 * Turns a text into a run of glyph indices with a bounding box, then renders that run as black on
 * white at whatever size is being painted. SetPreview does the size-independent work and stores
 * the glyphs, the font and the box; paintEvent reads them to derive scale, image size and
 * baseline. Clear resets all of them together, and an empty run or a box without width or height
 * leaves just the white background. The outer frame forwards its calls to the inner widget.
 */
#include "ui/GovFontPreviewPane.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFGlyph.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

GovFontPreviewPaneImp::GovFontPreviewPaneImp(QWidget* parent) : QWidget(parent) {}

GovFontPreviewPaneImp::~GovFontPreviewPaneImp() = default;

void GovFontPreviewPaneImp::GetBox(double& x0, double& y0, double& x1, double& y1) const {
    x0 = mX0;
    y0 = mY0;
    x1 = mX1;
    y1 = mY1;
}

// The reset box has zero width and height, which paintEvent takes as nothing to draw.
void GovFontPreviewPaneImp::Clear() {
    mGlyphs.RemoveAll();
    mFont = GFFont();
    mX0 = mY0 = mX1 = mY1 = 0;
    update();
}

void GovFontPreviewPaneImp::SetPreview(const GString& text, const GFFont& font) {
    // Clearing first means that an unusable font leaves an empty pane instead of the previous
    // preview.
    Clear();
    if (font.IsEmpty() || !font.IsFont())
        return;
    // Precomposed characters, in UTF-16 units.
    GBuffer units;
    text.EncodeInto(units, GUnicodeEncodingGet());
    if (auto* unicode = dynamic_cast<GUnicodeEncoding*>(GUnicodeEncodingGet()))
        unicode->Compose(units);
    const int32_t count = units.Length() / 2;
    double advance = 0;
    bool haveBox = false;
    for (int32_t i = 0; i < count; ++i) {
        char16_t unit;
        // Copied with memcpy because the byte buffer need not be aligned for char16_t.
        std::memcpy(&unit, units.Data() + 2 * i, 2);
        int32_t glyph = 0;
        // A character without a glyph, or with an index outside the font, falls back to glyph 0,
        // so it still takes up its place in the run.
        if (!font.FindGlyphForUnicode(GShortString(static_cast<int>(unit)), 0, glyph) ||
            glyph < 0 || glyph >= font.GetGlyphCount())
            glyph = 0;
        mGlyphs.Append(glyph);
        GFGlyph data;
        font.GetGlyph(data, glyph);
        const GRectBase<double>& box = data.GetBBox();
        // Blank glyphs such as a space have an all-zero box. Counting it would pull the extent to
        // 0: glyphs spanning 50 to 700 would yield 0 to 700.
        const bool zero = box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
        if (!zero) {
            if (!haveBox) {
                mY0 = box.mY0;
                mY1 = box.mY1;
                haveBox = true;
            } else {
                mY0 = std::min(mY0, box.mY0);
                mY1 = std::max(mY1, box.mY1);
            }
        }
        advance += data.GetWidth();
    }
    // The width is the sum of the advances, so trailing blanks count. If every box was zero, mY0
    // and mY1 stay 0 and nothing is drawn.
    mX0 = 0;
    mX1 = advance;
    mFont = font;
    update();
}

void GovFontPreviewPaneImp::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    if (area.width() < 3 || area.height() < 3)
        return;
    QPainter painter(this);
    painter.fillRect(area, Qt::white);
    const double w = mX1 - mX0;
    const double h = mY1 - mY0;
    // The 10 is a margin of 5 pixels on each side, so an area of 10 or less has no room for text.
    if (mGlyphs.GetCount() == 0 || mFont.IsEmpty() || !std::isfinite(mX0) ||
        !std::isfinite(mX1) || !std::isfinite(mY0) || !std::isfinite(mY1) || w == 0 || h == 0 ||
        area.width() <= 10 || area.height() <= 10)
        return;
    // One scale serves both directions, so the text keeps its proportions. For w 6000, h 1000 and
    // an area of 650 by 150, sx is 640/6000 = 0.1067 and sy is 0.14; the smaller wins.
    const double sx = w > 0 ? (area.width() - 10) / w : 1;
    const double sy = h > 0 ? (area.height() - 10) / h : 1;
    const double s = std::min(sx, sy);
    // Works out to 1000 times s, the pixels per em, rounded down: 106 in that example.
    const double px = std::floor(w * s / (w / 1000));
    const double py = std::floor(h * s / (h / 1000));
    if (!(px > 0) || !(py > 0))
        return;
    // The example gives 6 * 106 + 10 = 646 by 106 + 10 = 116. The cap at the area also bounds the
    // pixel buffer.
    const int width = static_cast<int>(
        std::min<double>(std::ceil(w / 1000 * px) + 10, area.width()));
    const int height = static_cast<int>(
        std::min<double>(std::ceil(h / 1000 * py) + 10, area.height()));
    if (width <= 0 || height <= 0)
        return;
    // Distance from the image's top to the baseline. With mY1 800 and mY0 -200 it is ceil(0.8 *
    // 106) + 5 = 90.
    const double baseline = std::ceil(mY1 / h * (height - 10)) + 5;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    GTable<long> run;
    for (int32_t i = 0; i < mGlyphs.GetCount(); ++i)
        run.Append(mGlyphs[i]);
    const size_t bytesPerRow = static_cast<size_t>(width) * 4;
    mFont.RenderGlyphRun(run, static_cast<unsigned>(px), static_cast<unsigned>(py), pixels.data(),
                         pixels.size() * 4, bytesPerRow, 5.0, baseline);
    // The coverage, written into each pixel's first byte, becomes the alpha of black.
    for (uint32_t& pixel : pixels) {
        // Coverage 0x80 as bytes 80 00 00 00 becomes 00 00 00 80, which on a little-endian machine
        // is the ARGB value 0x80000000, half-transparent black.
        auto* bytes = reinterpret_cast<unsigned char*>(&pixel);
        std::swap(bytes[0], bytes[3]);
    }
    // QImage uses the buffer without copying it, so pixels must outlive the drawImage call.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), width, height,
                       static_cast<int>(bytesPerRow), QImage::Format_ARGB32);
    const int x = area.left() + (area.width() - width) / 2;
    const int y = area.top() + (area.height() - height) / 2;
    painter.drawImage(QRect(x, y, width, height), image);
}

// The inner widget is a Qt child of the frame and is deleted with it, so mImp needs no delete.
GovFontPreviewPane::GovFontPreviewPane(QWidget* parent)
    : QFrame(parent), mImp(new GovFontPreviewPaneImp(this)) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mImp);
}

GovFontPreviewPane::~GovFontPreviewPane() = default;

void GovFontPreviewPane::SetPreview(const GString& text, const GFFont& font) {
    mImp->SetPreview(text, font);
}

void GovFontPreviewPane::Clear() {
    mImp->Clear();
}

// Applies to the drawing itself; the frame and the layout's margins come on top.
void GovFontPreviewPane::SetMinimumPreviewSize(int width, int height) {
    mImp->setMinimumSize(width, height);
}
