#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GovSelectICCProfilePane;
class QComboBox;
class QLabel;
class QVBoxLayout;

// The base of the panes of a PDF standard's fixes. The fixes window shows only the fix part:
// every widget stands there, is bound in the fix mode and is enabled only while fixing is
// allowed; the check part stays empty.
class GpevPDFStandardsFixesItemPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDFStandardsFixesItemPane(GpetProfileItem& item, QWidget* parent);
    ~GpevPDFStandardsFixesItemPane() override;

    // Object names of the widgets the panes build, by which callers and tests find them.
    static constexpr const char* kFirstPopupName = "fixPopup";
    static constexpr const char* kSecondPopupName = "fixSecondPopup";
    static constexpr const char* kFirstLabelName = "fixLabel";

protected:
    // The fix part's column with its margins (left 15, the given top), ending in a stretch
    // once the pane has added its rows.
    QVBoxLayout* MakeFixColumn(int top = 0);
    // A popup of the texts of consecutive messages, named.
    static QComboBox* MakePopup(int32_t firstID, int32_t count, const char* name);
};

// Recompresses images: JPEG (with a quality) or ZIP.
class GpevFixImageCompression : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixImageCompression(GpetProfileItem& item, QWidget* parent);
    QComboBox* GetMethodPopup() const { return mMethod; }
    QComboBox* GetQualityPopup() const { return mQuality; }
public slots:
    // The quality row follows the method popup alone: enabled exactly at JPEG.
    void UpdateEnabling();

private:
    QComboBox* mMethod;
    QLabel* mQualityLabel;
    QComboBox* mQuality;
};

class GpevFix1BitImageCompression : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFix1BitImageCompression(GpetProfileItem& item, QWidget* parent);
};

// Default colour spaces for gray, RGB and CMYK device colours, each with its own profile; the
// profiles are written when the window is accepted.
class GpevFixDefaultColorSpace : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixDefaultColorSpace(GpetProfileItem& item, QWidget* parent);
    void Apply() override;
    // 0 gray, 1 RGB, 2 CMYK.
    GovSelectICCProfilePane* GetChooser(int32_t family) const { return mChoosers[family]; }

private:
    GovSelectICCProfilePane* mChoosers[3];
};

class GpevFixPDFVersion : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixPDFVersion(GpetProfileItem& item, QWidget* parent);
};

class GpevFixPageScaling : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixPageScaling(GpetProfileItem& item, QWidget* parent);
};

class GpevFixTransferCurves : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixTransferCurves(GpetProfileItem& item, QWidget* parent);
};

class GpevFixDocumentTitle : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    static constexpr const char* kTitleFieldName = "fixTitleField";
    GpevFixDocumentTitle(GpetProfileItem& item, QWidget* parent);
};

class GpevFixConvertColor : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixConvertColor(GpetProfileItem& item, QWidget* parent);
};

class GpevFixRemoveTransparency : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixRemoveTransparency(GpetProfileItem& item, QWidget* parent);
};

// The trim box's distances from the media box; the heading names the trim box alone for the
// PDF/X-6 versions.
class GpevFixSetTrimBox : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixSetTrimBox(GpetProfileItem& item, QWidget* parent);
};

// Stores the popup's index + 1: 1 false, 2 true.
class GpevFixTrappedFlag : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixTrappedFlag(GpetProfileItem& item, QWidget* parent);
};

class GpevFixViewerPreferences : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixViewerPreferences(GpetProfileItem& item, QWidget* parent);
};

class GpevFixXMPFileIdentifier : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixXMPFileIdentifier(GpetProfileItem& item, QWidget* parent);
};

class GpevFixRemoveObjectMetadata : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixRemoveObjectMetadata(GpetProfileItem& item, QWidget* parent);
};

// The PDF 1.x version the PDF 2.0 fixes write: PDF 1.2 + the popup's index.
class GpevFixPDF1Version : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixPDF1Version(GpetProfileItem& item, QWidget* parent);
};
