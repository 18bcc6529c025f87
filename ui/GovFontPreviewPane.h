#pragma once

#include "core/containers/GTable.h"
#include "fonts/management/GFFont.h"

#include <QFrame>
#include <QWidget>

#include <cstdint>

class GString;
class QPaintEvent;

// Draws a sample text in a font program, scaled to fill the widget and centred on white.
class GovFontPreviewPaneImp : public QWidget {
public:
    explicit GovFontPreviewPaneImp(QWidget* parent);
    ~GovFontPreviewPaneImp() override;

    void SetPreview(const GString& text, const GFFont& font);
    void Clear();

    const GTable<int32_t>& GetGlyphs() const { return mGlyphs; }
    // The run's extent in thousandths of an em: x0 0, x1 the advance sum, y0 and y1 the lowest
    // and highest edges of the glyphs' boxes.
    void GetBox(double& x0, double& y0, double& x1, double& y1) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GTable<int32_t> mGlyphs;
    GFFont mFont;
    double mX0 = 0;
    double mY0 = 0;
    double mX1 = 0;
    double mY1 = 0;
};

// The font picker's preview of the selected font: a sunken box around the drawing.
class GovFontPreviewPane : public QFrame {
public:
    explicit GovFontPreviewPane(QWidget* parent = nullptr);
    ~GovFontPreviewPane() override;

    // Lays the text out in the font once; every repaint renders it afresh at the current size.
    void SetPreview(const GString& text, const GFFont& font);
    void Clear();
    void SetMinimumPreviewSize(int width, int height);

    GovFontPreviewPaneImp* GetImp() const { return mImp; }

private:
    GovFontPreviewPaneImp* mImp;
};
