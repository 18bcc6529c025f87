/*
 * Lets the user choose a filter for colour, grayscale, 1-bit and soft-mask images plus an ASCII
 * encoding, and stores the choices in the visitor as filter descriptors. The constructor builds
 * the widgets, shows the stored filters and connects the signals last. From then on the connected
 * slots end in WriteVisitor, which rebuilds all five descriptors from what the widgets show. A
 * popup position becomes a kind, the kind and the quality position give a parameter, and kind and
 * parameter give the descriptor. Reading goes the other way, so item order, kind tables and
 * quality tables have to change together.
 */
#include "ui/fix-action-panes/GMOvChangeImageCompression.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFilterValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kImageCompressionColorTitle = 472241;
constexpr int32_t kImageCompressionGrayTitle = 472242;
constexpr int32_t kImageCompressionSingleBitTitle = 472243;
constexpr int32_t kImageCompressionSoftMaskTitle = 472280;
constexpr int32_t kImageCompressionASCIILabel = 472244;
constexpr int32_t kImageCompressionCompress = 472263;
constexpr int32_t kImageCompressionQuality = 472264;
// "JPEG", "JPEG2000", "ZIP", "None".
constexpr int32_t kImageCompressionColorMethods = 472282;
// "CCITT Group 3", "CCITT Group 4", "ZIP", "RunLength", "None".
constexpr int32_t kImageCompressionSingleBitMethods = 472250;
// "ASCII hex", "ASCII 85", "None".
constexpr int32_t kImageCompressionASCIIMethods = 472265;
// Kept apart because the method lists are read by consecutive ids; ImageCompressionItems puts this
// text between them.
constexpr int32_t kImageCompressionLZW = 472290;
// "Minimum" to "Maximum", then "4-bit", "8-bit" and "Lossless".
constexpr int32_t kImageCompressionQualityItems = 472270;
constexpr int32_t kImageCompressionFourBit = 472276;
constexpr int32_t kImageCompressionEightBit = 472277;
// Added as a sixth quality for JPEG 2000 alone, so JPEG lists five entries and JPEG 2000 six.
constexpr int32_t kImageCompressionLossless = 472281;
constexpr int kImageCompressionQualityIndent = 19;
// The wrong-type error of the pane framework.
constexpr int32_t kImageCompressionWrongType = 2450;

// Kinds are neither popup positions nor stored values: GetCompressionKind maps positions to them,
// and the settings hold filter descriptors. ZIP, for example, is position 2 in both the colour and
// the 1-bit popup, while LZW is position 3 in one and 4 in the other.
enum : int32_t {
    kImageCompressionKindJPEG = 0,
    kImageCompressionKindJPX = 1,
    kImageCompressionKindZIP = 2,
    kImageCompressionKindCCITT3 = 3,
    kImageCompressionKindCCITT4 = 4,
    kImageCompressionKindRunLength = 5,
    kImageCompressionKindASCIIHex = 6,
    kImageCompressionKindASCII85 = 7,
    kImageCompressionKindNone = 8,
    kImageCompressionKindLZW = 9
};

// Indexed by the position in the quality popup: position 3 stands for quality 75. Writing and
// reading both use this table.
const int32_t kImageCompressionDCTQualities[] = {5, 25, 50, 75, 100};
// The final -1 is a real level, the one behind "Lossless" at position 5, and not an end mark.
const int32_t kImageCompressionJPXLevels[] = {0, 25, 50, 75, 100, -1};

// count texts from the first id on, with "LZW" inserted at lzwAt (none when negative).
QStringList ImageCompressionItems(int32_t firstId, int count, int lzwAt) {
    QStringList items;
    // Relies on the ids being consecutive: first id 472282 with a count of 4 loads 472282 to
    // 472285.
    for (int i = 0; i < count; ++i)
        items << GetLocalizedQString(firstId + i);
    // Inserting moves the later entries down. With "JPEG", "JPEG2000", "ZIP", "None" and lzwAt 3,
    // "LZW" lands at 3 and "None" moves to 4.
    if (lzwAt >= 0)
        items.insert(lzwAt, GetLocalizedQString(kImageCompressionLZW));
    return items;
}

// The popup has no parent yet; it gets one when the layout holding it is attached to a group or to
// the pane.
QComboBox* ImageCompressionPopup(const QString& name, const QStringList& items) {
    auto* popup = new QComboBox;
    popup->setObjectName(name);
    popup->addItems(items);
    return popup;
}

// A colour-like group: [check box, method, stretch], [indent, "Quality", quality, stretch].
QVBoxLayout* ImageCompressionGroupLayout(QGroupBox* group, QWidget* check, QWidget* method,
                                         QWidget* label, QWidget* quality) {
    // The column is installed on the group at once, so adding a row to it also makes the row's
    // widgets children of the group.
    auto* column = new QVBoxLayout(group);
    auto* top = new QHBoxLayout;
    top->addWidget(check);
    top->addWidget(method);
    top->addStretch(1);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(kImageCompressionQualityIndent);
    bottom->addWidget(label);
    bottom->addWidget(quality);
    bottom->addStretch(1);
    column->addLayout(bottom);
    column->addStretch(1);
    return column;
}

// Gives the position of the first match, or -1 when the value is not listed. Among the JPEG
// qualities 75 gives 3 and 60 gives -1.
int ImageCompressionIndexOf(const int32_t* values, int count, int32_t value) {
    const int32_t* found = std::find(values, values + count, value);
    return found == values + count ? -1 : int(found - values);
}

} // namespace

// The order matters: widgets, then layouts, then the stored filters, then the connections. Showing
// a quality popup before a layout has given it a parent would open it as a window of its own.
GMOvChangeImageCompression::GMOvChangeImageCompression(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Gives "JPEG", "JPEG2000", "ZIP", "LZW", "None", the order that GetCompressionKind and
    // ReadFilterSettings count on.
    const QStringList colourItems = ImageCompressionItems(kImageCompressionColorMethods, 4, 3);
    const auto makeCheck = [this]() {
        return new GvvCheckBoxWithVariable(GetLocalizedQString(kImageCompressionCompress), this);
    };
    const auto makeQuality = [](const char* name) {
        auto* popup = ImageCompressionPopup(QString::fromLatin1(name), {});
        // The list starts empty and is refilled whenever the method changes, so the width has to
        // follow the current entries and not those of the first show.
        popup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return popup;
    };
    const auto makeQualityLabel = [](const char* name) {
        auto* label = new QLabel(GetLocalizedQString(kImageCompressionQuality));
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };

    mColorGroup = new QGroupBox(GetLocalizedQString(kImageCompressionColorTitle), this);
    mColorCheck = makeCheck();
    mColorMethod = ImageCompressionPopup(QStringLiteral("ColorFilter"), colourItems);
    mColorQualityLabel = makeQualityLabel("ColorFilterQualityLabel");
    mColorQuality = makeQuality("ColorFilterQuality");

    mGrayGroup = new QGroupBox(GetLocalizedQString(kImageCompressionGrayTitle), this);
    mGrayCheck = makeCheck();
    mGrayMethod = ImageCompressionPopup(QStringLiteral("GrayFilter"), colourItems);
    mGrayQualityLabel = makeQualityLabel("GrayFilterQualityLabel");
    mGrayQuality = makeQuality("GrayFilterQuality");

    mSingleBitGroup = new QGroupBox(GetLocalizedQString(kImageCompressionSingleBitTitle), this);
    mSingleBitCheck = makeCheck();
    // "LZW" goes in at 4 and pushes "None" to 5, the position ReadFilterSettings selects when
    // there is no filter.
    mSingleBitMethod =
        ImageCompressionPopup(QStringLiteral("SingleBitFilter"),
                              ImageCompressionItems(kImageCompressionSingleBitMethods, 5, 4));

    mSoftMaskGroup = new QGroupBox(GetLocalizedQString(kImageCompressionSoftMaskTitle), this);
    mSoftMaskCheck = makeCheck();
    mSoftMaskMethod = ImageCompressionPopup(QStringLiteral("SoftMaskFilter"), colourItems);
    mSoftMaskQualityLabel = makeQualityLabel("SoftMaskFilterQualityLabel");
    mSoftMaskQuality = makeQuality("SoftMaskFilterQuality");

    mASCIILabel = new QLabel(GetLocalizedQString(kImageCompressionASCIILabel), this);
    mASCIIMethod = ImageCompressionPopup(
        QStringLiteral("ASCIIFilter"), ImageCompressionItems(kImageCompressionASCIIMethods, 3, -1));

    ImageCompressionGroupLayout(mColorGroup, mColorCheck, mColorMethod, mColorQualityLabel,
                                mColorQuality);
    ImageCompressionGroupLayout(mGrayGroup, mGrayCheck, mGrayMethod, mGrayQualityLabel,
                                mGrayQuality);
    // 1-bit images have no quality, so this group gets a single row and not the shared two-row
    // layout.
    auto* singleBitRow = new QHBoxLayout(mSingleBitGroup);
    singleBitRow->addWidget(mSingleBitCheck);
    singleBitRow->addWidget(mSingleBitMethod);
    singleBitRow->addStretch(1);
    ImageCompressionGroupLayout(mSoftMaskGroup, mSoftMaskCheck, mSoftMaskMethod,
                                mSoftMaskQualityLabel, mSoftMaskQuality);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mColorGroup);
    column->addWidget(mGrayGroup);
    column->addWidget(mSingleBitGroup);
    column->addWidget(mSoftMaskGroup);
    auto* asciiRow = new QHBoxLayout;
    asciiRow->addWidget(mASCIILabel);
    asciiRow->addWidget(mASCIIMethod);
    asciiRow->addStretch(1);
    column->addLayout(asciiRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, mColorCheck))->AddPanes({mColorMethod, mColorQuality});
    (new GalvCheckPaneConnector(this, mGrayCheck))->AddPanes({mGrayMethod, mGrayQuality});
    (new GalvCheckPaneConnector(this, mSingleBitCheck))->AddPane(mSingleBitMethod);
    (new GalvCheckPaneConnector(this, mSoftMaskCheck))
        ->AddPanes({mSoftMaskMethod, mSoftMaskQuality});

    // The on/off states are settings of their own, separate from the filter descriptors that
    // WriteVisitor stores.
    AddHandler(new GalvCheckBoxHandler(GBuffer("ColorCheckOn"), mColorCheck));
    AddHandler(new GalvCheckBoxHandler(GBuffer("GrayCheckOn"), mGrayCheck));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SingleBitCheckOn"), mSingleBitCheck));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SoftMaskCheckOn"), mSoftMaskCheck));

    // Before any connection: showing the stored filters writes nothing.
    ReadFilterSettings();

    // Picks the overload that carries the index. It serves method and quality popups alike, and Qt
    // drops the index for WriteVisitor, which takes no argument.
    const auto quality = QOverload<int>::of(&QComboBox::currentIndexChanged);
    using Pane = GMOvChangeImageCompression;
    connect(mColorCheck, &QCheckBox::stateChanged, this, &Pane::CheckBox_ColorCompressionClicked);
    connect(mColorMethod, quality, this, &Pane::PopupMenu_ColorCompressionSelectionChanged);
    // A new quality changes nothing else in the pane, so it is written directly; a new method
    // first has to rebuild the quality list.
    connect(mColorQuality, quality, this, &Pane::WriteVisitor);
    connect(mGrayCheck, &QCheckBox::stateChanged, this,
            &Pane::CheckBox_GrayScaleCompressionClicked);
    connect(mGrayMethod, quality, this, &Pane::PopupMenu_GrayScaleCompressionSelectionChanged);
    connect(mGrayQuality, quality, this, &Pane::WriteVisitor);
    connect(mSingleBitMethod, quality, this, &Pane::WriteVisitor);
    connect(mSoftMaskCheck, &QCheckBox::stateChanged, this,
            &Pane::CheckBox_SoftMaskCompressionClicked);
    connect(mSoftMaskMethod, quality, this, &Pane::PopupMenu_SoftMaskCompressionSelectionChanged);
    connect(mSoftMaskQuality, quality, this, &Pane::WriteVisitor);
    connect(mASCIIMethod, quality, this, &Pane::WriteVisitor);
}

GMOvChangeImageCompression::~GMOvChangeImageCompression() = default;

// Turns the current position of a method popup into a kind. An unchecked group counts as None
// whatever its popup shows, so its descriptor is written as "no filter".
int32_t GMOvChangeImageCompression::GetCompressionKind(const QComboBox* popup) const {
    const int index = popup->currentIndex();
    // The ASCII popup has no check box. Position 2 and an empty selection (-1) both mean None.
    if (popup == mASCIIMethod)
        return index == 0   ? kImageCompressionKindASCIIHex
               : index == 1 ? kImageCompressionKindASCII85
                            : kImageCompressionKindNone;
    if (popup == mSingleBitMethod) {
        if (!mSingleBitCheck->isChecked())
            return kImageCompressionKindNone;
        // Listed in popup order. "None" at position 5 has no entry here and comes out of the range
        // test below.
        const int32_t kinds[] = {kImageCompressionKindCCITT3, kImageCompressionKindCCITT4,
                                 kImageCompressionKindZIP, kImageCompressionKindRunLength,
                                 kImageCompressionKindLZW};
        return index >= 0 && index < 5 ? kinds[index] : kImageCompressionKindNone;
    }
    // Any popup that is not the colour or the gray one is taken for the soft mask, so a further
    // method popup needs a branch of its own above.
    const GvvCheckBoxWithVariable* check = popup == mColorMethod  ? mColorCheck
                                           : popup == mGrayMethod ? mGrayCheck
                                                                  : mSoftMaskCheck;
    if (!check->isChecked())
        return kImageCompressionKindNone;
    // The order is that of the colour items; "None" at position 4 falls outside the range and
    // gives the None kind.
    const int32_t kinds[] = {kImageCompressionKindJPEG, kImageCompressionKindJPX,
                             kImageCompressionKindZIP, kImageCompressionKindLZW};
    return index >= 0 && index < 4 ? kinds[index] : kImageCompressionKindNone;
}

// Rebuilds the quality list for a kind and shows or hides it together with its label. The
// selection is kept by position and not by meaning: "Lossless" at 5 becomes "8-bit" at 1 when the
// method changes from JPEG 2000 to ZIP.
void GMOvChangeImageCompression::FillQualityPopup(QComboBox* popup, QLabel* label, int32_t kind) {
    // Has to be read before clear(), which resets the index to -1.
    const int remembered = popup->currentIndex();
    if (kind == kImageCompressionKindJPEG || kind == kImageCompressionKindJPX ||
        kind == kImageCompressionKindZIP) {
        // Once the popup is connected, clearing and refilling it changes the index and runs
        // WriteVisitor with passing values; the write that MethodChanged makes afterwards settles
        // the result.
        popup->clear();
        if (kind == kImageCompressionKindZIP) {
            popup->addItem(GetLocalizedQString(kImageCompressionFourBit));
            popup->addItem(GetLocalizedQString(kImageCompressionEightBit));
        } else {
            for (int32_t i = 0; i < 5; ++i)
                popup->addItem(GetLocalizedQString(kImageCompressionQualityItems + i));
            if (kind == kImageCompressionKindJPX)
                popup->addItem(GetLocalizedQString(kImageCompressionLossless));
        }
        popup->show();
        label->show();
    } else if (kind == kImageCompressionKindNone || kind == kImageCompressionKindLZW) {
        // Hiding leaves the entries and the selection in place, so a later return to a method with
        // qualities starts from the same position.
        popup->hide();
        label->hide();
    }
    // Clamps to the new list. A popup that was empty remembers -1, which is raised to 0, the first
    // entry.
    if (popup->count() > 0)
        popup->setCurrentIndex(std::max(0, std::min(remembered, popup->count() - 1)));
}

// Translates a quality position into the number MakeCompressionFilter expects, whose meaning
// depends on the kind: a quality for JPEG, a level for JPEG 2000, bits per component for ZIP.
int32_t GMOvChangeImageCompression::GetQualityParameter(int32_t kind, int32_t qualityIndex) {
    switch (kind) {
    case kImageCompressionKindJPEG:
        // A position outside the list, such as the -1 of an empty popup, falls back to 75.
        return qualityIndex >= 0 && qualityIndex < 5 ? kImageCompressionDCTQualities[qualityIndex]
                                                     : 75;
    case kImageCompressionKindJPX:
        // Six positions are valid here, one more than for JPEG; position 5 gives -1, and a
        // position outside the list gives 50.
        return qualityIndex >= 0 && qualityIndex < 6 ? kImageCompressionJPXLevels[qualityIndex]
                                                     : 50;
    case kImageCompressionKindZIP:
        // Position 0 is "4-bit"; any other position, -1 included, counts as 8 bits.
        return qualityIndex == 0 ? 4 : 8;
    case kImageCompressionKindNone:
    case kImageCompressionKindLZW:
        // These kinds take no quality, and MakeCompressionFilter ignores the number for them.
        return -1;
    default:
        return 0;
    }
}

// Only JPEG, JPEG 2000 and ZIP use the parameter; the other kinds are built from fixed arguments.
GAFilter GMOvChangeImageCompression::MakeCompressionFilter(int32_t kind, int32_t parameter) {
    switch (kind) {
    case kImageCompressionKindJPEG:
        return MakeDCTFilter(-1, 0, 0, 1, parameter);
    case kImageCompressionKindJPX:
        return MakeJPXFilter(parameter);
    case kImageCompressionKindZIP:
        return MakeFlateFilter(1, 1, 1, parameter);
    case kImageCompressionKindCCITT3:
        // The first argument is the K value that tells the two CCITT groups apart: 0 here, -1 for
        // Group 4. ReadFilterSettings picks the popup entry by the same two values.
        return MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0);
    case kImageCompressionKindCCITT4:
        return MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0);
    case kImageCompressionKindRunLength:
        return MakeRunLengthFilter();
    case kImageCompressionKindASCIIHex:
        return MakeASCIIHexFilter();
    case kImageCompressionKindASCII85:
        return MakeASCII85Filter();
    case kImageCompressionKindLZW:
        return MakeLZWFilter(1, 1, 1, 1, 1);
    default:
        // None ends here with a default descriptor. It is still stored, because ReadFilterSettings
        // throws on a setting that holds no descriptor at all.
        return GAFilter();
    }
}

void GMOvChangeImageCompression::WriteFilterSetting(const char* key, int32_t kind,
                                                    int32_t parameter) {
    // Without a visitor there is nowhere to store the descriptor, and the call does nothing.
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<GAFilter>(
                                              MakeCompressionFilter(kind, parameter))));
}

// Stores all five descriptors whichever widget changed, then commits once, so the settings are
// complete when the commit runs.
void GMOvChangeImageCompression::WriteVisitor() {
    const auto colourLike = [this](const char* key, QComboBox* method, QComboBox* quality) {
        // The kind comes first because it decides how the quality position is read: position 1 is
        // 25 for JPEG but 8 bits for ZIP.
        const int32_t kind = GetCompressionKind(method);
        WriteFilterSetting(key, kind, GetQualityParameter(kind, quality->currentIndex()));
    };
    colourLike("ColorFilter", mColorMethod, mColorQuality);
    colourLike("GrayFilter", mGrayMethod, mGrayQuality);
    // There is no quality popup to ask, so 1 is passed directly; of the 1-bit methods only ZIP
    // uses it, as its bits per component.
    WriteFilterSetting("SingleBitFilter", GetCompressionKind(mSingleBitMethod), 1);
    colourLike("SoftMaskFilter", mSoftMaskMethod, mSoftMaskQuality);
    WriteFilterSetting("ASCIIFilter", GetCompressionKind(mASCIIMethod), 1);
    CommitVisitorSettings();
}

// The reading counterpart of GetQualityParameter: builds the list for the filter's type, then
// selects the entry that matches its stored number.
void GMOvChangeImageCompression::ShowFilterQuality(QComboBox* popup, QLabel* label,
                                                   const GAFilter& filter) {
    // No filter means "None" is the method, which has no quality to show.
    if (!filter.IsValid()) {
        popup->hide();
        label->hide();
        return;
    }
    switch (filter.GetFilterType()) {
    case GAFilterImp::kDCT:
        // The list has to be filled before an entry can be selected. A stored 50 selects position
        // 2; a quality not in the table, such as 60, gives -1 and is shown as position 0,
        // "Minimum".
        FillQualityPopup(popup, label, kImageCompressionKindJPEG);
        popup->setCurrentIndex(std::max(0, ImageCompressionIndexOf(kImageCompressionDCTQualities, 5,
                                                                   filter.GetDCTFilterQuality())));
        break;
    case GAFilterImp::kFlate:
        FillQualityPopup(popup, label, kImageCompressionKindZIP);
        // 8 bits selects "8-bit"; any other depth is shown as "4-bit".
        popup->setCurrentIndex(filter.GetFlateFilterBitsPerComponent() == 8 ? 1 : 0);
        break;
    case GAFilterImp::kLZW:
        popup->hide();
        label->hide();
        break;
    case GAFilterImp::kJPX: {
        FillQualityPopup(popup, label, kImageCompressionKindJPX);
        // Level -1 is found at position 5, "Lossless". A level not in the table leaves the
        // selection that FillQualityPopup made.
        const int at = ImageCompressionIndexOf(kImageCompressionJPXLevels, 6, GetJPXLevel(filter));
        if (at >= 0)
            popup->setCurrentIndex(at);
        break;
    }
    default:
        break;
    }
}

// Shows the stored filters in the popups and leaves the check boxes alone. It runs before the
// signals are connected; called later, each selection made here would write settings while others
// are still being read.
void GMOvChangeImageCompression::ReadFilterSettings() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // The order fixes the indexes used below: 0 colour, 1 gray, 2 1-bit, 3 soft mask, 4 ASCII.
    const char* const keys[] = {"ColorFilter", "GrayFilter", "SingleBitFilter", "SoftMaskFilter",
                                "ASCIIFilter"};
    GAFilter filters[5];
    // All five are fetched before a popup is touched, so a wrong type throws before anything is
    // shown.
    for (int32_t i = 0; i < 5; ++i) {
        const GSharedObject<GValueImp> value = visitor->GetSetting(GBuffer(keys[i]));
        const GAFilter* filter = GetValueAs<GAFilter>(value.Get());
        if (!filter)
            throw GSimpleException(kImageCompressionWrongType);
        filters[i] = *filter;
    }

    // Selects the method by filter type and then sets up the matching quality list. A type outside
    // the four leaves the method popup as it was.
    const auto showColourLike = [](const GAFilter& filter, QComboBox* method, QComboBox* quality,
                                   QLabel* label) {
        // "JPEG", "JPEG2000", "ZIP", "LZW", "None".
        if (!filter.IsValid())
            method->setCurrentIndex(4);
        else if (filter.GetFilterType() == GAFilterImp::kDCT)
            method->setCurrentIndex(0);
        else if (filter.GetFilterType() == GAFilterImp::kJPX)
            method->setCurrentIndex(1);
        else if (filter.GetFilterType() == GAFilterImp::kFlate)
            method->setCurrentIndex(2);
        else if (filter.GetFilterType() == GAFilterImp::kLZW)
            method->setCurrentIndex(3);
        ShowFilterQuality(quality, label, filter);
    };
    showColourLike(filters[0], mColorMethod, mColorQuality, mColorQualityLabel);
    showColourLike(filters[1], mGrayMethod, mGrayQuality, mGrayQualityLabel);

    // "CCITT Group 3", "CCITT Group 4", "ZIP", "RunLength", "LZW", "None".
    const GAFilter& singleBit = filters[2];
    if (!singleBit.IsValid()) {
        mSingleBitMethod->setCurrentIndex(5);
    } else {
        switch (singleBit.GetFilterType()) {
        case GAFilterImp::kCCITT: {
            // Only the two K values that MakeCompressionFilter writes have an entry; another K
            // leaves the selection unchanged.
            const int32_t k = singleBit.GetCCITTFilterK();
            if (k == -1)
                mSingleBitMethod->setCurrentIndex(1);
            else if (k == 0)
                mSingleBitMethod->setCurrentIndex(0);
            break;
        }
        case GAFilterImp::kFlate:
            mSingleBitMethod->setCurrentIndex(2);
            break;
        case GAFilterImp::kRunLength:
            mSingleBitMethod->setCurrentIndex(3);
            break;
        case GAFilterImp::kLZW:
            mSingleBitMethod->setCurrentIndex(4);
            break;
        default:
            break;
        }
    }

    showColourLike(filters[3], mSoftMaskMethod, mSoftMaskQuality, mSoftMaskQualityLabel);

    // "ASCII hex", "ASCII 85", "None".
    const GAFilter& ascii = filters[4];
    if (!ascii.IsValid())
        mASCIIMethod->setCurrentIndex(2);
    else if (ascii.GetFilterType() == GAFilterImp::kASCIIHex)
        mASCIIMethod->setCurrentIndex(0);
    else if (ascii.GetFilterType() == GAFilterImp::kASCII85)
        mASCIIMethod->setCurrentIndex(1);
}

// Shows or hides the quality row to suit the new check state and then writes, since checking or
// unchecking changes the kind GetCompressionKind reports.
void GMOvChangeImageCompression::CheckBoxChanged(int inState, QComboBox* method, QComboBox* quality,
                                                 QLabel* label) {
    const int32_t kind = GetCompressionKind(method);
    // A checked box is not enough: "None" and "LZW" have no quality, so their row stays hidden.
    const bool shown = inState == Qt::Checked && kind != kImageCompressionKindNone &&
                       kind != kImageCompressionKindLZW;
    quality->setVisible(shown);
    label->setVisible(shown);
    WriteVisitor();
}

// The list is refilled before the write because WriteVisitor reads the quality position. Going
// from JPEG 2000 "Lossless" (5) to JPEG clamps it to 4 and writes 100; an unclamped 5 would give
// the fallback 75.
void GMOvChangeImageCompression::MethodChanged(QComboBox* method, QComboBox* quality,
                                               QLabel* label) {
    FillQualityPopup(quality, label, GetCompressionKind(method));
    WriteVisitor();
}

void GMOvChangeImageCompression::CheckBox_ColorCompressionClicked(int inState) {
    CheckBoxChanged(inState, mColorMethod, mColorQuality, mColorQualityLabel);
}

void GMOvChangeImageCompression::CheckBox_GrayScaleCompressionClicked(int inState) {
    CheckBoxChanged(inState, mGrayMethod, mGrayQuality, mGrayQualityLabel);
}

void GMOvChangeImageCompression::CheckBox_SoftMaskCompressionClicked(int inState) {
    CheckBoxChanged(inState, mSoftMaskMethod, mSoftMaskQuality, mSoftMaskQualityLabel);
}

// The index passed by the signal goes unused, as GetCompressionKind asks the popup itself and
// takes the check box into account.
void GMOvChangeImageCompression::PopupMenu_ColorCompressionSelectionChanged(int) {
    MethodChanged(mColorMethod, mColorQuality, mColorQualityLabel);
}

void GMOvChangeImageCompression::PopupMenu_GrayScaleCompressionSelectionChanged(int) {
    MethodChanged(mGrayMethod, mGrayQuality, mGrayQualityLabel);
}

void GMOvChangeImageCompression::PopupMenu_SoftMaskCompressionSelectionChanged(int) {
    MethodChanged(mSoftMaskMethod, mSoftMaskQuality, mSoftMaskQualityLabel);
}
