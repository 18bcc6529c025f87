/*
 * Edits a set of named tone curves, one for each colour channel, with a channel popup, one graph
 * and two number fields, and saves or loads the whole set as a text file. mNames, mCurves,
 * mAnchors and mHistograms are parallel tables under one channel index, and SetChannels rebuilds
 * them together with the popup. ChannelChanged loads the current channel into the graph. Edits
 * come back through the graph's signals: labels and fields follow at once, while FunctionChanged
 * starts a timer that ends in UpdateFunction, which stores the curve and emits EditingFinished.
 * SetCurves and ImportCurves write mCurves directly and then call ChannelChanged, without which
 * the graph would still show the earlier curve.
 */
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"

#include "core/containers/GSubjectT.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GString.h"
#include "graphics/functions/GColorCurve.h"
#include "graphics/objectcolour/GOCurveChannelNames.h"
#include "model/elements/GOColorSpec.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvCurveEditor.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "visitors/services/GMOvCurveHistogram.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kGMOvCurvesEditorChannelCaption = 5203570;
constexpr int32_t kGMOvCurvesEditorOutputCaption = 5203571;
constexpr int32_t kGMOvCurvesEditorInputCaption = 5203572;
constexpr int32_t kGMOvCurvesEditorGrayText = 5203576;
constexpr int32_t kGMOvCurvesEditorRGBText = 5203577;
constexpr int32_t kGMOvCurvesEditorCMYKText = 5203578;
constexpr int32_t kGMOvCurvesEditorPercentText = 5203587;
constexpr int32_t kGMOvCurvesEditorExportTitle = 5203588;
constexpr int32_t kGMOvCurvesEditorImportTitle = 5203589;
constexpr int32_t kGMOvCurvesEditorDefaultName = 5203590;
constexpr int32_t kGMOvCurvesEditorRangeTitle = 5203591;
constexpr int32_t kGMOvCurvesEditorRangeText = 5203592;
constexpr int32_t kGMOvCurvesEditorFileType = 44;
constexpr int32_t kGMOvCurvesEditorReadBuffer = 1024;
constexpr int32_t kGMOvCurvesEditorUnexpectedEnd = 2453;
// Thrown both for an entry with too many bytes and for a table with too many entries.
constexpr int32_t kGMOvCurvesEditorTooLong = 40290;
constexpr int kGMOvCurvesEditorFieldWidth = 30;
// Milliseconds without a further change of the graph before the edited curve is stored.
constexpr int kGMOvCurvesEditorCommitDelay = 100;

const char* const kGMOvCurvesEditorBeginTable = "#BEGINTABLE";
const char* const kGMOvCurvesEditorEndTable = "#ENDTABLE";
const char* const kGMOvCurvesEditorOther = "Combined-Other";

// A row's position gives the channel's place in the popup, while kind selects scale, colours and
// default curve in ChannelChanged. The two are independent: BuiltIn-L stands in row 5 but has kind
// 10. Moving a row therefore reorders channels without changing how they look.
struct GMOvCurvesEditorChannel {
    const char* name;
    int kind;
    // When this is not 0 the localized string is shown and the text field is not used.
    int textId;      // 0: the text below
    const char* text;
};

// In channel order.
const GMOvCurvesEditorChannel kGMOvCurvesEditorChannels[] = {
    {"BuiltIn-Gray", 0, kGMOvCurvesEditorGrayText, "Gray"},
    {"Combined-RGB", 1, kGMOvCurvesEditorRGBText, "RGB"},
    {"BuiltIn-Red", 2, 0, "Red"},
    {"BuiltIn-Green", 3, 0, "Green"},
    {"BuiltIn-Blue", 4, 0, "Blue"},
    {"BuiltIn-L", 10, 0, "Lightness"},
    {"BuiltIn-a", 11, 0, "a"},
    {"BuiltIn-b", 12, 0, "b"},
    {"Combined-All", 13, 0, "DeviceN"},
    {"Combined-CMYK", 5, kGMOvCurvesEditorCMYKText, "CMYK"},
    {"BuiltIn-Cyan", 6, 0, "Cyan"},
    {"BuiltIn-Magenta", 7, 0, "Magenta"},
    {"BuiltIn-Yellow", 8, 0, "Yellow"},
    {"BuiltIn-Black", 9, 0, "Black"},
};
constexpr int kGMOvCurvesEditorChannelCount =
    int(sizeof(kGMOvCurvesEditorChannels) / sizeof(kGMOvCurvesEditorChannels[0]));

// Compares length and bytes, so the buffer needs no terminating zero and a mere prefix does not
// match.
bool GMOvCurvesEditorIs(const GBuffer& name, const char* text) {
    const size_t n = std::strlen(text);
    return size_t(name.Length()) == n && std::memcmp(name.Data(), text, n) == 0;
}

bool GMOvCurvesEditorStartsWith(const GBuffer& name, const char* text) {
    const size_t n = std::strlen(text);
    return size_t(name.Length()) >= n && std::memcmp(name.Data(), text, n) == 0;
}

// The row of the known names, or -1.
int GMOvCurvesEditorRow(const GBuffer& name) {
    for (int i = 0; i < kGMOvCurvesEditorChannelCount; ++i) {
        if (GMOvCurvesEditorIs(name, kGMOvCurvesEditorChannels[i].name))
            return i;
    }
    return -1;
}

// Byte order, with the shorter name first when one is a prefix of the other: "Spot-A" comes before
// "Spot-AB". The length test also keeps memcmp from being called with a count of 0.
bool GMOvCurvesEditorByteLess(const GBuffer& a, const GBuffer& b) {
    const int32_t n = std::min(a.Length(), b.Length());
    const int c = n > 0 ? std::memcmp(a.Data(), b.Data(), size_t(n)) : 0;
    return c != 0 ? c < 0 : a.Length() < b.Length();
}

// Compares position by position, so both lists must already be in the same order; SetChannels
// sorts the new one first.
bool GMOvCurvesEditorSameList(const GTable<GBuffer>& a, const GTable<GBuffer>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// Sorts through a std::vector, which offers the iterators std::stable_sort needs, and refills the
// table. Equal names stay in the list, so a caller that must not have duplicates removes them
// beforehand.
void GMOvCurvesEditorSort(GTable<GBuffer>& names) {
    std::vector<GBuffer> sorted;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        sorted.push_back(names[i]);
    std::stable_sort(sorted.begin(), sorted.end(), GMOvCurvesEditor::ChannelOrderLess);
    names.RemoveAll();
    for (const GBuffer& name : sorted)
        names.Append(name);
}

GString GMOvCurvesEditorAscii(const GBuffer& bytes) {
    return GString(bytes, GAsciiEncodingGet(), true);
}

// The default curve of a kind: the diagonal over its range.
GMOvCurvesEditor::CurveRef GMOvCurvesEditorDefaultCurve(int kind) {
    // Both control points sit on the midpoint of the diagonal, which keeps the segment straight.
    // Kind 10 runs from 0 to 100 with its midpoint at 50; kinds 11 and 12 run from -128 to 127
    // with theirs at -0.5. These ranges must agree with the ones ChannelChanged gives the graph.
    double low = 0;
    double high = 1;
    if (kind == 10) {
        high = 100;
    } else if (kind == 11 || kind == 12) {
        low = -128;
        high = 127;
    }
    auto* curve = new GColorCurve;
    const double mid = (low + high) / 2;
    curve->segments.Append(GCurveSegment(GPointBase<double>(low, low),
                                         GPointBase<double>(high, high),
                                         GPointBase<double>(mid, mid),
                                         GPointBase<double>(mid, mid)));
    return GMOvCurvesEditor::CurveRef(curve);
}

// A single NaN or infinity among the eight coordinates rejects the segment. ImportCurves uses this
// to keep such values from a file out of the graph's arithmetic.
bool GMOvCurvesEditorFinite(const GCurveSegment& s) {
    const double values[8] = {s.start.mX,    s.start.mY,    s.end.mX,      s.end.mY,
                              s.control1.mX, s.control1.mY, s.control2.mX, s.control2.mY};
    for (const double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

GMOvCurveHistogramSource::~GMOvCurveHistogramSource() = default;

// --- Channel names --------------------------------------------------------------------------

bool GMOvCurvesEditor::IsSpotChannel(const GBuffer& name) {
    return GMOvCurvesEditorStartsWith(name, "Spot-");
}

int GMOvCurvesEditor::ChannelKind(const GBuffer& name) {
    const int row = GMOvCurvesEditorRow(name);
    if (row >= 0)
        return kGMOvCurvesEditorChannels[row].kind;
    // An empty name counts as gray. A name outside the table, such as "Spot-Orange" or
    // "Combined-Other", is treated like Combined-All.
    return name.Length() == 0 ? 0 : 13;
}

QString GMOvCurvesEditor::ChannelText(const GBuffer& name) {
    const int row = GMOvCurvesEditorRow(name);
    if (row >= 0) {
        const GMOvCurvesEditorChannel& channel = kGMOvCurvesEditorChannels[row];
        return channel.textId != 0 ? GetLocalizedQString(channel.textId)
                                   : QString::fromLatin1(channel.text);
    }
    if (GMOvCurvesEditorIs(name, kGMOvCurvesEditorOther))
        return QStringLiteral("Other");
    // The prefix "Spot-" is five bytes long, so "Spot-Orange" is shown as "Orange".
    if (IsSpotChannel(name))
        return QString::fromUtf8(name.Data() + 5, name.Length() - 5);
    return QString::fromUtf8(name.Data(), name.Length());
}

// Strict order for the sort: known names by table row, then unknown names by bytes, and
// Combined-Other at the very end. Testing a first makes the comparison of Combined-Other with
// itself false, as std::stable_sort requires. SetChannels relies on that last place when it
// decides whether spot channels are allowed.
bool GMOvCurvesEditor::ChannelOrderLess(const GBuffer& a, const GBuffer& b) {
    if (GMOvCurvesEditorIs(a, kGMOvCurvesEditorOther))
        return false;
    if (GMOvCurvesEditorIs(b, kGMOvCurvesEditorOther))
        return true;
    const int rowA = GMOvCurvesEditorRow(a);
    const int rowB = GMOvCurvesEditorRow(b);
    if (rowA >= 0 && rowB >= 0)
        return rowA < rowB;
    if (rowA >= 0 || rowB >= 0)
        return rowA >= 0;
    return GMOvCurvesEditorByteLess(a, b);
}

// --- Building -------------------------------------------------------------------------------

GMOvCurvesEditor::GMOvCurvesEditor(QWidget* parent, GMOvCurveHistogramSource* histogramSource)
    : QWidget(parent), mHistogramSource(histogramSource) {
    mTopRow = new QWidget(this);
    mTopRow->setObjectName(QStringLiteral("CurvesTopRow"));
    mChannelCaption = new QLabel(GetLocalizedQString(kGMOvCurvesEditorChannelCaption), mTopRow);
    mRemoveButton = CreateIconToolButton(QStringLiteral("LumUI_Remove.png"), mTopRow);
    mRemoveButton->setObjectName(QStringLiteral("RemoveChannel"));
    mRemoveButton->setFixedSize(24, 24);
    mAddButton = CreateIconToolButton(QStringLiteral("LumUI_Add.png"), mTopRow);
    mAddButton->setObjectName(QStringLiteral("AddChannel"));
    mAddButton->setFixedSize(24, 24);
    mAddButton->setVisible(HasColorLookupCallback());
    connect(mAddButton, &QToolButton::clicked, this, &GMOvCurvesEditor::AddChannel);
    connect(mRemoveButton, &QToolButton::clicked, this, &GMOvCurvesEditor::RemoveChannel);
    // RebuildTopRow fills this layout and casts it back to QHBoxLayout, so it must exist, with
    // this type, before the first SetChannels.
    new QHBoxLayout(mTopRow);

    mGraph = new GMOvCurveEditor(this);
    mGraph->setObjectName(QStringLiteral("CurveGraph"));

    mInputCaption = new QLabel(GetLocalizedQString(kGMOvCurvesEditorInputCaption), this);
    mOutputCaption = new QLabel(GetLocalizedQString(kGMOvCurvesEditorOutputCaption), this);
    const auto makeField = [this](const char* name) {
        auto* field = new GQUIIntSpinBox(this);
        field->setObjectName(QLatin1String(name));
        field->setRange(0, 100);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        field->setFixedWidth(kGMOvCurvesEditorFieldWidth);
        return field;
    };
    const auto makeLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFixedWidth(kGMOvCurvesEditorFieldWidth);
        return label;
    };
    mInputField = makeField("InputField");
    mOutputField = makeField("OutputField");
    mInputLabel = makeLabel("InputLabel");
    mOutputLabel = makeLabel("OutputLabel");
    mInputStack = new QStackedLayout;
    mInputStack->addWidget(mInputField);
    mInputStack->addWidget(mInputLabel);
    // Page 0 of each stack is the editable field and page 1 the plain label. The label shows until
    // an anchor is selected.
    mInputStack->setCurrentIndex(1);
    mOutputStack = new QStackedLayout;
    mOutputStack->addWidget(mOutputField);
    mOutputStack->addWidget(mOutputLabel);
    mOutputStack->setCurrentIndex(1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(5);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(mInputCaption);
    bottom->addLayout(mInputStack);
    bottom->addSpacing(20);
    bottom->addWidget(mOutputCaption);
    bottom->addLayout(mOutputStack);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTopRow);
    layout->addWidget(mGraph, 1);
    layout->addLayout(bottom);
    layout->addStretch();
    setMinimumHeight(250);

    mCommitTimer = new QTimer(this);
    mCommitTimer->setSingleShot(true);
    mCommitTimer->setInterval(kGMOvCurvesEditorCommitDelay);

    // Comes after the graph, fields, labels and buttons exist, because SetChannels enables and
    // fills them. It comes before the connections below, so showing the empty list does not run
    // the slots. mPopup is still null here, which makes SetChannels build the popup although the
    // list has not changed.
    SetChannels(GTable<GBuffer>(), GBuffer());

    connect(mInputField, &QSpinBox::editingFinished, this, &GMOvCurvesEditor::InputChanged);
    connect(mOutputField, &QSpinBox::editingFinished, this, &GMOvCurvesEditor::OutputChanged);
    connect(mGraph, &GMOvCurveEditor::GridPositionChanged, this,
            &GMOvCurvesEditor::InputOutputChanged);
    connect(mGraph, &GMOvCurveEditor::AnchorPointSelected, this,
            &GMOvCurvesEditor::AnchorPointSelected);
    connect(mGraph, &GMOvCurveEditor::AnchorPointMoved, this, &GMOvCurvesEditor::AnchorPointMoved);
    // QTimer::start restarts a running timer, so the many changes of one drag lead to a single
    // UpdateFunction, 100 ms after the last of them. The cast picks the overload without an
    // argument.
    connect(mGraph, &GMOvCurveEditor::FunctionChanged, mCommitTimer,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(mCommitTimer, &QTimer::timeout, this, &GMOvCurvesEditor::UpdateFunction);
    // Paired with Detach in the destructor; the bridge is not owned by this pane and would
    // otherwise keep a pointer to a destroyed observer.
    GQUIPreferenceBridge::Instance().Attach(this, 0);
}

GMOvCurvesEditor::~GMOvCurvesEditor() {
    // The children go after this pane's own part: a field that loses the focus then must not
    // reach a slot of it.
    mInputField->disconnect(this);
    mOutputField->disconnect(this);
    mGraph->disconnect(this);
    mCommitTimer->stop();
    GQUIPreferenceBridge::Instance().Detach(this);
}

// The preferences decide whether gray and RGB curves are shown in percent or in levels, so a
// change of them reloads the current channel with its new scale.
void GMOvCurvesEditor::Changed(GSubjectT<>* subject) {
    if (subject == &GQUIPreferenceBridge::Instance())
        ChannelChanged();
}

void GMOvCurvesEditor::RebuildTopRow() {
    QLayout* row = mTopRow->layout();
    // Deleting a layout item leaves its widget alive, so the caption and the buttons can be added
    // again in order around the newly made popup.
    while (QLayoutItem* item = row->takeAt(0))
        delete item;
    auto* box = static_cast<QHBoxLayout*>(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(mChannelCaption);
    box->addWidget(mPopup);
    box->addStretch();
    if (mSpotChannelsAllowed) {
        box->addWidget(mRemoveButton);
        box->addWidget(mAddButton);
        box->addSpacing(10);
    }
}

// --- Channels -------------------------------------------------------------------------------

void GMOvCurvesEditor::SetChannels(const GTable<GBuffer>& names, const GBuffer& select) {
    GTable<GBuffer> sorted = names;
    GMOvCurvesEditorSort(sorted);
    // With an unchanged list the popup, curves and anchors stay as they are, and select has no
    // effect. The cached histograms are dropped: the current channel asks for its own at once, the
    // others when they are next shown.
    if (mPopup && GMOvCurvesEditorSameList(sorted, mNames)) {
        for (int32_t i = 0; i < mHistograms.GetCount(); ++i)
            mHistograms[i].reset();
        UpdateHistogram(CurrentChannelIndex());
        return;
    }
    // An empty select means staying on the channel shown now. Its name is read before the tables
    // are replaced, since its index may differ in the new list.
    GBuffer chosen = select;
    if (chosen.Length() == 0) {
        const int current = CurrentChannelIndex();
        if (current >= 0)
            chosen = mNames[current];
    }
    // The old tables are kept so that a channel present in both lists takes its curve and its
    // selected anchor along, matched by name below.
    const GTable<GBuffer> oldNames = mNames;
    const GTable<CurveRef> oldCurves = mCurves;
    const GTable<GPointBase<double>> oldAnchors = mAnchors;
    mNames = sorted;
    mCurves.RemoveAll();
    mAnchors.RemoveAll();
    mHistograms.RemoveAll();

    if (mPopup) {
        mPopup->hide();
        mPopup->clearFocus();
        delete mPopup;
    }
    mPopup = new QComboBox(mTopRow);
    mPopup->setObjectName(QStringLiteral("ChannelPopup"));
    mPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    const int32_t count = mNames.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GBuffer& name = mNames[i];
        // The channel index is stored as item data because separators take up popup positions.
        // With Combined-RGB and BuiltIn-Red the popup holds RGB at 0, a separator at 1 and Red at
        // 2, while Red's channel index is 1.
        mPopup->addItem(QIcon(), ChannelText(name), QVariant(int(i)));
        if (i + 1 < count) {
            const GBuffer& next = mNames[i + 1];
            const bool builtIn = GMOvCurvesEditorStartsWith(name, "BuiltIn-");
            // A separator follows each combined channel named here and the last of a run of
            // BuiltIn names, and one precedes Combined-Other. Nothing is drawn after the last
            // name, as there is no next one.
            if (GMOvCurvesEditorIs(name, "Combined-RGB") ||
                GMOvCurvesEditorIs(name, "Combined-CMYK") ||
                GMOvCurvesEditorIs(name, "Combined-All") ||
                GMOvCurvesEditorIs(next, kGMOvCurvesEditorOther) ||
                (builtIn && !GMOvCurvesEditorStartsWith(next, "BuiltIn-")))
                mPopup->insertSeparator(mPopup->count());
        }
        // A channel new to the list starts with a curve without segments; ChannelChanged puts the
        // default curve in its place when the channel is first shown. An anchor of (-1, -1) means
        // that none is selected.
        CurveRef curve(new GColorCurve);
        GPointBase<double> anchor(-1, -1);
        for (int32_t j = 0; j < oldNames.GetCount(); ++j) {
            if (oldNames[j] == name) {
                curve = oldCurves[j];
                anchor = oldAnchors[j];
                break;
            }
        }
        mCurves.Append(curve);
        mAnchors.Append(anchor);
        mHistograms.Append(std::shared_ptr<GMOvCurveHistogram>());
    }
    const bool any = count > 0;
    // Without channels the popup shows only the gray text. Its data is 0, yet CurrentChannelIndex
    // still returns -1 because mNames is empty.
    if (!any)
        mPopup->addItem(GetLocalizedQString(kGMOvCurvesEditorGrayText), QVariant(0));
    for (QWidget* widget : {static_cast<QWidget*>(mInputLabel), static_cast<QWidget*>(mOutputLabel),
                            static_cast<QWidget*>(mInputField), static_cast<QWidget*>(mOutputField),
                            mTopRow, static_cast<QWidget*>(mGraph)})
        widget->setEnabled(any);

    // Sorting has put Combined-Other last if it is present, so looking at the last name is enough.
    mSpotChannelsAllowed = any && GMOvCurvesEditorIs(mNames[count - 1], kGMOvCurvesEditorOther);
    mRemoveButton->setVisible(mSpotChannelsAllowed);
    mAddButton->setVisible(mSpotChannelsAllowed && HasColorLookupCallback());
    RebuildTopRow();

    // Popup item 0 is used when the chosen name is no longer in the list.
    int item = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (mNames[i] == chosen) {
            item = mPopup->findData(QVariant(int(i)));
            break;
        }
    }
    // The item is set before the signal is connected and ChannelChanged is then called directly.
    // It so runs exactly once, also when the index was 0 already and Qt would emit nothing.
    mPopup->setCurrentIndex(item);
    connect(mPopup, static_cast<void (QComboBox::*)(int)>(&QComboBox::currentIndexChanged), this,
            &GMOvCurvesEditor::ChannelChanged);
    ChannelChanged();
}

// Translates the popup's position into an index for the parallel tables, or -1 when there is no
// popup, no channel, or an item without data such as a separator. Callers must test for -1 before
// they index.
int GMOvCurvesEditor::CurrentChannelIndex() const {
    if (!mPopup || mNames.GetCount() == 0)
        return -1;
    const QVariant data = mPopup->currentData();
    if (!data.isValid())
        return -1;
    const int index = data.toInt();
    return index >= 0 && index < mNames.GetCount() ? index : -1;
}

void GMOvCurvesEditor::SetCurves(const CurveDict& curves) {
    GTable<GBuffer> names;
    for (int32_t i = curves.Next(0); i >= 0; i = curves.Next(i + 1))
        names.Append(curves.KeyAt(i));
    SetChannels(names, GBuffer());
    // Goes through the sorted mNames, not the dictionary's own order, and replaces even curves
    // that SetChannels carried over. A null entry becomes an empty curve, so the tables hold an
    // object for it.
    for (int32_t i = 0; i < mNames.GetCount(); ++i) {
        const CurveRef* curve = curves.Find(mNames[i]);
        mCurves[i] = curve && !curve->IsNull() ? *curve : CurveRef(new GColorCurve);
    }
    ChannelChanged();
}

// Sets one entry per channel and leaves other keys of the dictionary alone. A channel that has not
// been shown yet can still have a curve without segments.
void GMOvCurvesEditor::GetCurves(CurveDict& curves) const {
    for (int32_t i = 0; i < mNames.GetCount(); ++i)
        curves.Set(mNames[i], mCurves[i]);
}

void GMOvCurvesEditor::AddChannels(const GTable<GBuffer>& names) {
    GTable<GBuffer> list = mNames;
    GBuffer firstNew;
    bool added = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        bool present = false;
        // Compares with the growing list, so a name given twice is also added just once.
        for (int32_t j = 0; j < list.GetCount() && !present; ++j)
            present = list[j] == names[i];
        if (present)
            continue;
        if (!added)
            firstNew = names[i];
        added = true;
        list.Append(names[i]);
    }
    if (added) {
        SetChannels(list, firstNew);
        emit EditingFinished();
        return;
    }
    if (names.GetCount() == 0)
        return;
    // Nothing was new: the popup goes to the given name that comes first in channel order. The
    // curves stay the same, hence no EditingFinished.
    GTable<GBuffer> given = names;
    GMOvCurvesEditorSort(given);
    for (int32_t i = 0; i < mNames.GetCount(); ++i) {
        if (mNames[i] == given[0]) {
            mPopup->setCurrentIndex(mPopup->findData(QVariant(int(i))));
            break;
        }
    }
}

void GMOvCurvesEditor::AddChannel() {
    std::unique_ptr<GOVLibraryColor> color;
    // Any answer other than 2, a missing colour or one without a colour space leaves the channels
    // untouched.
    if (CallColorLookupCallback(1, color) != 2 || !color || !color->GetColorSpec().HasColorSpace())
        return;
    GTable<GBuffer> names;
    GetCurveChannelNames(color->GetColorSpec().GetColorSpace(), names, false);
    AddChannels(names);
}

void GMOvCurvesEditor::RemoveChannel() {
    const int index = CurrentChannelIndex();
    // The last remaining channel cannot be removed.
    if (index < 0 || mNames.GetCount() < 2)
        return;
    // Selects a neighbour of the removed channel, preferring a spot channel before it. In
    // Combined-All, Spot-A, Spot-B, Combined-Other, removing Spot-B (index 2) selects Spot-A, and
    // removing Spot-A (index 1) selects Spot-B at index 2. The name is looked up while mNames
    // still contains the removed entry; after RemoveAt the index would point one too far.
    int next = index + 1;
    if (index == 0)
        next = 1;
    else if (IsSpotChannel(mNames[index - 1]))
        next = index - 1;
    const GBuffer select = next < mNames.GetCount() ? mNames[next] : GBuffer();
    GTable<GBuffer> list = mNames;
    list.RemoveAt(index);
    SetChannels(list, select);
    emit EditingFinished();
}

// --- Showing a channel ----------------------------------------------------------------------

void GMOvCurvesEditor::ChannelChanged() {
    const int index = CurrentChannelIndex();
    if (index < 0)
        return;
    // Read first, because AnchorPointSelected overwrites this entry when the graph reports a
    // change of selection while it takes the new curve.
    const GPointBase<double> kept = mAnchors[index];
    mInputField->setFixedWidth(kGMOvCurvesEditorFieldWidth);
    mOutputField->setFixedWidth(kGMOvCurvesEditorFieldWidth);

    const GBuffer& name = mNames[index];
    const int kind = ChannelKind(name);
    const GQUIPreferenceBridge& bridge = GQUIPreferenceBridge::Instance();
    double low = 0;
    double high = 1;
    int divisions = 10;
    bool inverted = false;
    double factor = 100;
    int fieldLow = 0;
    int fieldHigh = 100;
    bool percent = true;
    int fieldWidth = kGMOvCurvesEditorFieldWidth;
    const bool grayLike = kind == 0 || (kind >= 1 && kind <= 4);
    // In percent these kinds keep factor 100 and ten divisions but are mirrored, so 0 in the curve
    // shows as 100%. In levels they run unmirrored from 0 to 255 over four divisions. The curve
    // itself stays in 0 to 1 either way. Kinds 5 to 9 and 13 enter no branch and keep the initial
    // values: percent, not mirrored.
    if (grayLike) {
        const bool inPercent = kind == 0 ? bridge.GrayCurvesInPercent() : bridge.RGBCurvesInPercent();
        if (inPercent) {
            inverted = true;
        } else {
            divisions = 4;
            factor = 255;
            fieldHigh = 255;
            percent = false;
        }
    } else if (kind == 10) {
        high = 100;
        divisions = 4;
        factor = 1;
        percent = false;
    } else if (kind == 11 || kind == 12) {
        low = -128;
        high = 127;
        divisions = 4;
        factor = 1;
        fieldLow = -128;
        fieldHigh = 127;
        percent = false;
        fieldWidth = 37;
    }
    // Range, mirroring, mFactor and field limits must belong to the new channel before the anchor
    // is selected again below, since AnchorPointSelected converts and displays with them.
    mGraph->SetInverted(inverted);
    mGraph->SetRange(low, high, divisions);
    mFactor = factor;
    mPercent = percent;
    for (GQUIIntSpinBox* field : {mInputField, mOutputField}) {
        // One step wider than the valid numbers at either end, so that an entry such as 101 in a
        // percent field gets as far as EditField, which then names the permitted range. With the
        // exact limits the spin box would refuse the entry without a word.
        field->setRange(fieldLow - 1, fieldHigh + 1);
        field->setFixedWidth(fieldWidth);
    }
    const QString zero = percent ? QStringLiteral("0") + GetLocalizedQString(kGMOvCurvesEditorPercentText)
                                 : QStringLiteral("0");
    mInputLabel->setText(zero);
    mOutputLabel->setText(zero);
    mRemoveButton->setEnabled(IsSpotChannel(name));

    QColor lowColor = Qt::black;
    QColor highColor = Qt::white;
    // Colours for the low and the high end of the axes. Ink channels run from white to their ink,
    // red, green and blue from black to their colour. Kinds 0, 1, 10, 11 and 12 take the default,
    // black to white.
    switch (kind) {
    case 2:
        highColor = Qt::red;
        break;
    case 3:
        highColor = Qt::green;
        break;
    case 4:
        highColor = Qt::blue;
        break;
    case 5:
    case 9:
    case 13:
        lowColor = Qt::white;
        highColor = Qt::black;
        break;
    case 6:
        lowColor = Qt::white;
        highColor = Qt::cyan;
        break;
    case 7:
        lowColor = Qt::white;
        highColor = Qt::magenta;
        break;
    case 8:
        lowColor = Qt::white;
        highColor = Qt::yellow;
        break;
    default:
        break;
    }
    mGraph->SetColors(lowColor, highColor);

    // The default is stored in the table as well, not just displayed, so that GetCurves returns it
    // from now on.
    if (mCurves[index].IsNull() || mCurves[index]->segments.GetCount() == 0)
        mCurves[index] = GMOvCurvesEditorDefaultCurve(kind);
    mGraph->SetCurve(mCurves[index]->segments);
    mAnchors[index] = kept;
    if (kept.mX != -1 || kept.mY != -1)
        mGraph->SelectAnchorAt(kept);

    mGraph->ClearBackgroundCurves();
    // The numbers passed are positions in the sorted channel list: after a Combined-CMYK at index
    // 0 come cyan, magenta, yellow and black at 1 to 4. The bounds check leaves out components the
    // list lacks.
    const auto addBackground = [this](int channel, const QColor& color) {
        if (channel < mCurves.GetCount() && !mCurves[channel].IsNull())
            mGraph->AddBackgroundCurve(mCurves[channel]->segments, color);
    };
    if (kind == 5) {
        addBackground(1, Qt::cyan);
        addBackground(2, Qt::magenta);
        addBackground(3, Qt::yellow);
        addBackground(4, Qt::black);
    } else if (kind == 1) {
        addBackground(1, Qt::red);
        addBackground(2, Qt::green);
        addBackground(3, Qt::blue);
    }
    UpdateHistogram(index);
}

void GMOvCurvesEditor::UpdateHistogram(int index) {
    if (index < 0 || index >= mNames.GetCount()) {
        mGraph->SetHistogram(nullptr);
        return;
    }
    std::shared_ptr<GMOvCurveHistogram>& cached = mHistograms[index];
    // A histogram is kept until its source version reads 0 or SetChannels resets it; then the
    // source is asked again. A combined channel passes an empty list, any other its own name.
    if ((!cached || cached->GetSourceVersion() == 0) && mHistogramSource &&
        mNames[index].Length() > 0) {
        GTable<GBuffer> list;
        if (!GMOvCurvesEditorStartsWith(mNames[index], "Combined-"))
            list.Append(mNames[index]);
        cached = mHistogramSource->GetHistogram(list);
    }
    mGraph->SetHistogram(cached);
}

// --- Values ---------------------------------------------------------------------------------

int GMOvCurvesEditor::DisplayNumber(double value) const {
    double low = 0;
    double high = 1;
    mGraph->GetRange(low, high);
    const double shown = mGraph->IsInverted() ? high - low - value : value;
    return int(std::round(shown * mFactor));
}

// Reverse of DisplayNumber up to its rounding: 75 in mirrored percent gives 0.25 again, but 128
// levels give about 0.50196, not 0.5.
double GMOvCurvesEditor::FieldValue(int number) const {
    double low = 0;
    double high = 1;
    mGraph->GetRange(low, high);
    const double value = number / mFactor;
    return mGraph->IsInverted() ? (high - low) - value : value;
}

QString GMOvCurvesEditor::LabelText(double value) const {
    QString text = QString::number(DisplayNumber(value));
    if (mPercent)
        text += GetLocalizedQString(kGMOvCurvesEditorPercentText);
    return text;
}

void GMOvCurvesEditor::InputOutputChanged(double inInput, double inOutput) {
    mInputLabel->setText(LabelText(inInput));
    mOutputLabel->setText(LabelText(inOutput));
}

void GMOvCurvesEditor::AnchorPointSelected(bool inSelected,
                                           const GPointBase<double>& inSelectedPoint) {
    InputOutputChanged(inSelectedPoint.mX, inSelectedPoint.mY);
    {
        const QSignalBlocker inputBlock(mInputField);
        const QSignalBlocker outputBlock(mOutputField);
        mInputField->setValue(DisplayNumber(inSelectedPoint.mX));
        mOutputField->setValue(DisplayNumber(inSelectedPoint.mY));
    }
    // The fields appear only while an anchor is selected, since EditField needs one to move.
    mInputStack->setCurrentIndex(inSelected ? 0 : 1);
    mOutputStack->setCurrentIndex(inSelected ? 0 : 1);
    const int index = CurrentChannelIndex();
    if (index >= 0)
        mAnchors[index] = inSelected ? inSelectedPoint : GPointBase<double>(-1, -1);
}

void GMOvCurvesEditor::AnchorPointMoved(double inInput, double inOutput) {
    {
        const QSignalBlocker inputBlock(mInputField);
        const QSignalBlocker outputBlock(mOutputField);
        mInputField->setValue(DisplayNumber(inInput));
        mOutputField->setValue(DisplayNumber(inOutput));
    }
    const int index = CurrentChannelIndex();
    if (index >= 0) {
        GPointBase<double> anchor;
        // Stores what the graph holds as selected and not the reported position, so a selection
        // that has ended is recorded as (-1, -1).
        mAnchors[index] = mGraph->GetSelectedAnchor(anchor) ? anchor : GPointBase<double>(-1, -1);
    }
}

// Applies a typed number to the selected anchor, limited to the span the graph allows for it. The
// reference lets one body serve both axes: value is x or y, and a correction to it goes straight
// into the move below.
void GMOvCurvesEditor::EditField(bool input) {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    mGraph->GetSelectedAnchorLimits(xMin, xMax, yMin, yMax);
    double x = FieldValue(mInputField->value());
    double y = FieldValue(mOutputField->value());
    double& value = input ? x : y;
    const double low = input ? xMin : yMin;
    const double high = input ? xMax : yMax;
    // A limit shown as a whole number reads back a little beyond the limit itself: within a
    // billionth of the range the number is taken as the limit.
    double rangeLow = 0;
    double rangeHigh = 1;
    mGraph->GetRange(rangeLow, rangeHigh);
    const double slack = (rangeHigh - rangeLow) * 1e-9;
    // With mirrored percent and an upper limit of 0.3, typing 70 gives 1 - 0.7 =
    // 0.30000000000000004. The slack accepts this and the clamp turns it back into exactly 0.3.
    if (value >= low - slack && value <= high + slack) {
        value = std::min(std::max(value, low), high);
    } else {
        GQUIIntSpinBox* field = input ? mInputField : mOutputField;
        // The message takes the focus from the field, which would emit editingFinished again and
        // re-enter this method while the message is open.
        const QSignalBlocker block(field);
        const QString text = GetLocalizedQString(kGMOvCurvesEditorRangeText)
                                 .arg(DisplayNumber(low))
                                 .arg(DisplayNumber(high));
        GetUserMessageHandler()->ShowError(GetLocalizedString(kGMOvCurvesEditorRangeTitle),
                                           GStringFromQString(text, false));
        value = value < low ? low : high;
    }
    // If the graph refuses the move, the fields would go on showing the typed number; this puts
    // them back to the anchor's actual position.
    if (!mGraph->MoveSelectedAnchor(x, y, false)) {
        GPointBase<double> anchor;
        mGraph->GetSelectedAnchor(anchor);
        AnchorPointMoved(anchor.mX, anchor.mY);
    }
}

void GMOvCurvesEditor::InputChanged() {
    EditField(true);
}

void GMOvCurvesEditor::OutputChanged() {
    EditField(false);
}

// Stores the graph's curve for the current channel once the commit timer has run out. A new
// GColorCurve replaces the stored one and the old object is not modified, so a reference given out
// by GetCurves keeps the curve it had.
void GMOvCurvesEditor::UpdateFunction() {
    const int index = CurrentChannelIndex();
    if (index < 0)
        return;
    auto* curve = new GColorCurve;
    mGraph->GetCurve(curve->segments);
    mCurves[index] = CurveRef(curve);
    GPointBase<double> anchor;
    mAnchors[index] = mGraph->GetSelectedAnchor(anchor) ? anchor : GPointBase<double>(-1, -1);
    emit EditingFinished();
}

void GMOvCurvesEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!mSpotChannelsAllowed)
        return;
    int width = std::max(mGraph->minimumWidth(), mGraph->width());
    if (mFirstResize) {
        // Cleared before resize(), which can re-enter this handler; the nested call would
        // otherwise take off another pixel.
        mFirstResize = false;
        width -= 1;
    }
    // The comparison ends the recursion: once the pane is as wide as required, no further resize
    // follows.
    if (width != this->width())
        resize(width, height());
}

// --- The exchange file ----------------------------------------------------------------------

void GMOvCurvesEditor::WriteTable(GText2BinStream& writer, const GTable<GBuffer>& names) {
    writer.WriteChars(kGMOvCurvesEditorBeginTable);
    writer.WriteLineEnd();
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        writer.WriteQuotedString(GMOvCurvesEditorAscii(names[i]));
        writer.WriteLineEnd();
    }
    writer.WriteChars(kGMOvCurvesEditorEndTable);
    writer.WriteLineEnd();
}

// Reads one table into out. A missing begin word gives an empty table and true; false is returned
// only when a quoted entry cannot be read. A missing end word is accepted, so the data may stop
// after the last entry.
bool GMOvCurvesEditor::ReadTable(GBin2TextStream& reader, GTable<GBuffer>& out) {
    out.RemoveAll();
    GString word;
    reader.ReadWord(word);
    if (word.IsEmpty() || word != GString(kGMOvCurvesEditorBeginTable))
        return true;
    reader.SkipWhitespace(true);
    GString entry;
    GString rest;
    GBuffer peek;
    for (;;) {
        // Only a double quote goes on with the entries; the data may end here as well.
        if (reader.Read(peek, 1) <= 0)
            break;
        // Puts the byte back after the look ahead, because ReadQuotedString has to see the opening
        // quote itself.
        reader.PushBack(1);
        if (peek.Data()[0] != '"')
            break;
        if (!reader.ReadQuotedString(entry))
            return false;
        GBuffer bytes;
        entry.EncodeInto(bytes, GAsciiEncodingGet());
        // Both limits are tested before the entry is appended, so out never exceeds
        // kMaxImportChannels entries or holds one longer than kMaxImportEntryBytes.
        if (bytes.Length() > kMaxImportEntryBytes)
            throw GSimpleException(kGMOvCurvesEditorTooLong);
        if (out.GetCount() >= kMaxImportChannels)
            throw GSimpleException(kGMOvCurvesEditorTooLong);
        // Drops whatever follows the closing quote on the same line.
        reader.ReadTextLine(rest);
        out.Append(bytes);
        reader.SkipWhitespace(false);
    }
    reader.ReadWord(word);
    if (!word.IsEmpty() && word == GString(kGMOvCurvesEditorEndTable))
        reader.ReadTextLine(rest);
    return true;
}

void GMOvCurvesEditor::ReadExchangeFile(GBin2TextStream& reader, GTable<GBuffer>& names,
                                        GTable<GBuffer>& texts) {
    // The order is fixed: first the names, then the curve texts, which belong together by
    // position.
    if (!ReadTable(reader, names) || !ReadTable(reader, texts))
        throw GSimpleException(kGMOvCurvesEditorUnexpectedEnd);
}

void GMOvCurvesEditor::ExportCurves() {
    GPathName path;
    if (!GetUserMessageHandler()->ChooseFileToSave(
            GetLocalizedString(kGMOvCurvesEditorExportTitle),
            GetLocalizedString(kGMOvCurvesEditorDefaultName),
            FindFileType(kGMOvCurvesEditorFileType), path))
        return;
    try {
        GFileOutStream file(path, 1);
        {
            // The inner block ends the writer's life before the file is closed, since the writer
            // works on that stream.
            GText2BinStream writer(file, GUtf8EncodingGet());
            WriteTable(writer, mNames);
            GTable<GBuffer> texts;
            // A missing curve is written as an empty entry. Leaving it out would shift every later
            // text to the wrong name.
            for (int32_t i = 0; i < mCurves.GetCount(); ++i)
                texts.Append(!mCurves[i].IsNull() ? mCurves[i]->ToText() : GBuffer());
            WriteTable(writer, texts);
            writer.Flush();
        }
        file.Close();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException& error) {
        GetUserMessageHandler()->ShowError(GetLocalizedString(kGMOvCurvesEditorExportTitle),
                                           error.GetMessageText());
    }
}

void GMOvCurvesEditor::ImportCurves() {
    GPathName path;
    if (GetUserMessageHandler()->ChooseFileToOpenOfType(
            GetLocalizedString(kGMOvCurvesEditorImportTitle),
            FindFileType(kGMOvCurvesEditorFileType), path) != 0)
        return;
    // Both tables are read completely before the pane is touched, so a file that fails to read
    // leaves the channels and curves as they were.
    GTable<GBuffer> names;
    GTable<GBuffer> texts;
    try {
        GFileInStream file(path);
        GBufferedInStreamDecorator buffered(file, kGMOvCurvesEditorReadBuffer);
        GBin2TextStream reader(buffered, GUtf8EncodingGet());
        ReadExchangeFile(reader, names, texts);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException& error) {
        GetUserMessageHandler()->ShowError(GetLocalizedString(kGMOvCurvesEditorImportTitle),
                                           error.GetMessageText());
        return;
    }
    // SetChannels does not remove duplicates, and a repeated name would give two popup items.
    GTable<GBuffer> unique;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        bool present = false;
        for (int32_t j = 0; j < unique.GetCount() && !present; ++j)
            present = unique[j] == names[i];
        if (!present)
            unique.Append(names[i]);
    }
    SetChannels(unique, GBuffer());
    // Pairs names and texts up to the shorter table. A name without a text keeps the curve
    // SetChannels left it with, and surplus texts are ignored.
    for (int32_t i = 0; i < names.GetCount() && i < texts.GetCount(); ++i) {
        GColorCurve read = GColorCurve::FromText(texts[i]);
        auto* curve = new GColorCurve;
        for (int32_t s = 0; s < read.segments.GetCount(); ++s) {
            // Only segments with finite coordinates are taken over. If none remain, the curve is
            // empty and ChannelChanged shows the default one.
            if (GMOvCurvesEditorFinite(read.segments[s]))
                curve->segments.Append(read.segments[s]);
        }
        const CurveRef shared(curve);
        // mNames is sorted and free of repeats, so positions differ from the file and the name
        // must be searched. For the names A, B, A with three texts, A ends up with the third, as
        // later entries overwrite earlier ones.
        for (int32_t c = 0; c < mNames.GetCount(); ++c) {
            if (mNames[c] == names[i]) {
                mCurves[c] = shared;
                break;
            }
        }
    }
    // SetChannels displayed the channel before the imported curves were stored, so it is loaded
    // once more.
    ChannelChanged();
    emit EditingFinished();
}
