/*
 * Edits a visitor's colour table and its choice of image colour through a list, an editor for the
 * selected entry and a popup. Each table edit changes the pane's copy in mColors at index
 * mCurrent, then WriteColors stores the whole table, refills the list and the popup and commits.
 * The refill moves selections by itself, so it runs under signal blockers and the mListUpdates
 * flag. mCurrent has to be right before WriteColors is called, because the refill selects that row
 * again; -1 means no entry is selected and the editor is disabled.
 */
#include "ui/select-action-panes/GMOvColorSet.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/resources/GOColorSpaceResource.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kColorSetLead = 492802;
constexpr int32_t kColorSetBlack = 492804;
constexpr int32_t kColorSetCMYK = 492805;
constexpr int32_t kColorSetImages = 492809;
constexpr int32_t kColorSetSpot = 492810;
constexpr int32_t kColorSetNew = 492813;
constexpr int32_t kColorSetRemove = 492814;
// The channel letters have consecutive ids, so channel i, in the order C, M, Y, K, uses this id
// plus i, up to 492793.
constexpr int32_t kColorSetFirstLetter = 492790;
constexpr int32_t kColorSetPercent = 441010;
constexpr int32_t kColorSetWrongType = 2450;
constexpr int kColorSetFieldWidth = 80;
constexpr int kColorSetPopupMargin = 40;

const char* const kColorSetChannelNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};

// A percentage with two decimals, trailing zeros and a bare point dropped.
QString ColorSetPercent(double fraction) {
    // The fixed two decimals guarantee a point, and the trimming stops there, so zeros of the
    // whole part survive: 0.125 gives "12.50" and then "12.5", while 1 gives "100.00", "100." and
    // at last "100".
    QString text = QString::number(fraction * 100, 'f', 2);
    while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative fraction such as -0.00001 is formatted as "-0.00" and trimmed to "-0", so
    // the sign has to go separately.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// Rebuilds the colour from its four fractions alone, which leaves the spot name behind.
void ColorSetMakeProcess(XASnapColor& color) {
    color = XASnapColor(color.GetC(), color.GetM(), color.GetY(), color.GetK());
}

} // namespace

GMOvColorSet::GMOvColorSet(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kColorSetLead), this));
    auto* black = new GvvCheckBoxWithVariable(GetLocalizedQString(kColorSetBlack), this);
    column->addWidget(black);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("Colors"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(mList);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    mNew = new QPushButton(GetLocalizedQString(kColorSetNew), this);
    mNew->setObjectName(QStringLiteral("NewColor"));
    mRemove = new QPushButton(GetLocalizedQString(kColorSetRemove), this);
    mRemove->setObjectName(QStringLiteral("RemoveColor"));
    buttons->addWidget(mNew);
    buttons->addWidget(mRemove);
    buttons->addStretch();
    column->addLayout(buttons);

    mEditor = new QWidget(this);
    mEditor->setObjectName(QStringLiteral("ColorEditor"));
    auto* editor = new QVBoxLayout(mEditor);
    editor->setContentsMargins(0, 0, 0, 0);
    auto* channels = new QHBoxLayout;
    channels->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        channels->addWidget(new QLabel(GetLocalizedQString(kColorSetFirstLetter + i), mEditor));
        mChannels[i] = new GMOvMutatorColorLineEdit(mEditor);
        mChannels[i]->setObjectName(QString::fromLatin1(kColorSetChannelNames[i]));
        mChannels[i]->setMaximumWidth(kColorSetFieldWidth);
        channels->addWidget(mChannels[i]);
        channels->addWidget(new QLabel(GetLocalizedQString(kColorSetPercent), mEditor));
        // These connections exist before ReadColors fills the fields, but mCurrent is still -1 at
        // that point, so ColorChanged returns at its range check and stores nothing.
        connect(mChannels[i], SIGNAL(valueChanged(double)), this, SLOT(ColorChanged()));
    }
    channels->addStretch();
    editor->addLayout(channels);
    auto* spotRow = new QHBoxLayout;
    spotRow->setContentsMargins(0, 0, 0, 0);
    mSpot = new GvvCheckBoxWithVariable(GetLocalizedQString(kColorSetSpot), mEditor);
    mSpot->setObjectName(QStringLiteral("SpotColor"));
    mSpotName = new GvvLineEditWithVariable(mEditor);
    mSpotName->setObjectName(QStringLiteral("SpotColorName"));
    spotRow->addWidget(mSpot);
    spotRow->addWidget(mSpotName);
    spotRow->addStretch();
    editor->addLayout(spotRow);
    editor->addStretch();
    column->addWidget(mEditor);

    auto* imagesRow = new QHBoxLayout;
    imagesRow->setContentsMargins(0, 0, 0, 0);
    imagesRow->addWidget(new QLabel(GetLocalizedQString(kColorSetImages), this));
    mImages = new QComboBox(this);
    mImages->setObjectName(QStringLiteral("Images"));
    mImages->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    imagesRow->addWidget(mImages);
    imagesRow->addStretch();
    column->addLayout(imagesRow);
    column->addStretch(1);

    // The handler ties this box to its setting; no slot of this class deals with it, which is why
    // the box is not kept as a member.
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowBlack"), black));
    // Must run before the connections below: the first fill then cannot reach their slots and be
    // written back as if the user had made a choice.
    ReadColors();

    connect(mList, SIGNAL(currentRowChanged(int)), this, SLOT(ListChanged(int)));
    connect(mNew, SIGNAL(clicked()), this, SLOT(NewColorButtonClicked()));
    connect(mRemove, SIGNAL(clicked()), this, SLOT(RemoveColorButtonClicked()));
    connect(mSpot, SIGNAL(stateChanged(int)), this, SLOT(SpotColorCheckBoxClicked(int)));
    connect(mSpotName, SIGNAL(textChanged(const QString&)), this,
            SLOT(SpotColorDataEntryTextChanged(const QString&)));
    connect(mImages, SIGNAL(currentIndexChanged(int)), this,
            SLOT(ImageMappingPopupMenuSelectionChanged(int)));
}

GMOvColorSet::~GMOvColorSet() = default;

QString GMOvColorSet::ColorText(const XASnapColor& color) {
    QString text =
        color.IsSpot() ? QStringFromGString(color.GetName()) : GetLocalizedQString(kColorSetCMYK);
    const QString percent = GetLocalizedQString(kColorSetPercent);
    // Colours hold fractions and the text shows percentages: 0, 0.5, 1 and 0 appear as the numbers
    // 0, 50, 100 and 0, each followed by the percent text and its channel letter.
    const double fractions[4] = {color.GetC(), color.GetM(), color.GetY(), color.GetK()};
    text += QLatin1Char('(');
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text +=
            ColorSetPercent(fractions[i]) + percent + GetLocalizedQString(kColorSetFirstLetter + i);
    }
    text += QLatin1Char(')');
    return text;
}

void GMOvColorSet::ReadColors() {
    // The local keeps the shared value alive while the pointer below looks into it.
    const GSharedObject<GValueImp> value = GetVisitor()->GetSetting(GBuffer("Colors"));
    const GTable<XASnapColor>* colors = GetValueAs<GTable<XASnapColor>>(value.Get());
    // A null result counts as a setting of the wrong type and throws before mColors is touched.
    if (!colors)
        throw GSimpleException(kColorSetWrongType);
    mColors = *colors;
    RebuildLists();
}

// Refills both lists from mColors, then restores the selected row from mCurrent and the popup's
// choice from the "Images" setting. It stores nothing itself.
void GMOvColorSet::RebuildLists() {
    // The old value is saved and put back, instead of simply setting true at the end, so a caller
    // that had already switched updates off would keep them off.
    const bool listUpdates = mListUpdates;
    mListUpdates = false;
    // A combo box makes its first added item current on its own; unblocked, that would be stored
    // under "Images" in place of the user's choice.
    const QSignalBlocker imagesBlocker(mImages);
    mImages->clear();
    mImages->addItem(GetLocalizedQString(kColorSetBlack), GOColorSet::kImagesGray);
    mImages->addItem(GetLocalizedQString(kColorSetCMYK), GOColorSet::kImagesCMYK);
    // Clearing and refilling change the current row. If ListChanged acted on that, it would
    // overwrite mCurrent and lose the selection restored below.
    const QSignalBlocker listBlocker(mList);
    mList->clear();
    // The separator is added only once a spot colour turns up. A table of process, spot, process,
    // spot gives black at 0, CMYK at 1, the separator at 2 and the spots at 3 and 4, carrying the
    // table indexes 1 and 3 as data.
    bool separator = false;
    for (int32_t i = 0; i < mColors.GetCount(); ++i) {
        const QString text = ColorText(mColors[i]);
        mList->addItem(text);
        if (!mColors[i].IsSpot())
            continue;
        if (!separator) {
            mImages->insertSeparator(mImages->count());
            separator = true;
        }
        mImages->addItem(text, i);
    }
    // Called directly, since the blocked list cannot bring the editor up to date through
    // ListChanged.
    ShowCurrentColor();
    mList->setCurrentRow(mCurrent);

    const GSharedObject<GValueImp> value = GetVisitor()->GetSetting(GBuffer("Images"));
    const int32_t* images = GetValueAs<int32_t>(value.Get());
    // The flag is restored by hand on this path too; otherwise ListChanged would ignore the user's
    // selections after the exception.
    if (!images) {
        mListUpdates = listUpdates;
        throw GSimpleException(kColorSetWrongType);
    }
    // The choice is matched by item data, not by position, because positions depend on which
    // entries are spot colours. The separator has no data and is passed over.
    int index = -1;
    for (int i = 0; i < mImages->count() && index < 0; ++i) {
        const QVariant data = mImages->itemData(i);
        if (data.isValid() && data.toInt() == *images)
            index = i;
    }
    // A stored value that no item carries shows CMYK, item 1. With signals blocked this changes
    // the display only, not the setting.
    mImages->setCurrentIndex(index >= 0 ? index : 1);

    // The opened list is made wide enough for its longest text plus a margin, and no narrower than
    // the combo box: a widest text of 150 gives 190, or 220 if the box is 220 wide.
    const QFontMetrics metrics(mImages->font());
    int widest = 0;
    for (int i = 0; i < mImages->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(mImages->itemText(i)));
    mImages->view()->setMinimumWidth(std::max(widest + kColorSetPopupMargin, mImages->width()));
    mListUpdates = listUpdates;
}

// Copies the entry at mCurrent into the editor. An index outside the table shows a default colour
// and disables the editor and the remove button; adding stays possible.
void GMOvColorSet::ShowCurrentColor() {
    const bool has = mCurrent >= 0 && mCurrent < mColors.GetCount();
    const XASnapColor color = has ? mColors[mCurrent] : XASnapColor();
    const double fractions[4] = {color.GetC(), color.GetM(), color.GetY(), color.GetK()};
    for (int i = 0; i < 4; ++i)
        mChannels[i]->SetValue(fractions[i] * 100);
    {
        // Unblocked, a changed check mark would run SpotColorCheckBoxClicked, and merely selecting
        // another entry would write the table.
        const QSignalBlocker blocker(mSpot);
        mSpot->setChecked(color.IsSpot());
    }
    {
        const QSignalBlocker blocker(mSpotName);
        mSpotName->setText(color.IsSpot() ? QStringFromGString(color.GetName()) : QString());
    }
    mEditor->setEnabled(has);
    mRemove->setEnabled(has);
    // Only a spot colour has a name to edit, so the field follows the check box set above.
    mSpotName->setEnabled(mSpot->isChecked());
    mNew->setEnabled(true);
}

void GMOvColorSet::WriteColors() {
    GetVisitor()->SetSetting(
        GBuffer("Colors"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(mColors)));
    // The list texts and the popup's spot entries are derived from the table, so an edit to a
    // single colour can change both.
    RebuildLists();
    CommitVisitorSettings();
}

// Ignores changes that come from a refill and takes the row from the list itself, not from the
// argument.
void GMOvColorSet::ListChanged(int) {
    if (!mListUpdates)
        return;
    mCurrent = mList->currentRow();
    ShowCurrentColor();
}

void GMOvColorSet::NewColorButtonClicked() {
    // A new entry starts as a process colour with all channels at 0 and is selected at once: in a
    // table of two it gets index 2.
    mColors.Append(XASnapColor(0, 0, 0, 0));
    mCurrent = mColors.GetCount() - 1;
    WriteColors();
}

void GMOvColorSet::RemoveColorButtonClicked() {
    if (mCurrent < 0 || mCurrent >= mColors.GetCount())
        return;
    // The selection moves to the entry before the removed one: removing index 2 selects 1, and
    // removing index 0 gives -1, so nothing is selected.
    mColors.RemoveAt(mCurrent);
    --mCurrent;
    WriteColors();
}

void GMOvColorSet::ColorChanged() {
    if (mCurrent < 0 || mCurrent >= mColors.GetCount())
        return;
    // A reference into mColors, so the assignment below changes the table entry itself.
    XASnapColor& color = mColors[mCurrent];
    const double c = mChannels[0]->GetValue() / 100;
    const double m = mChannels[1]->GetValue() / 100;
    const double y = mChannels[2]->GetValue() / 100;
    const double k = mChannels[3]->GetValue() / 100;
    // The fields hold percentages, the colour fractions, so 50 is stored as 0.5. The entry is
    // rebuilt whole and a spot colour is given its name again, or editing a channel would turn it
    // into a process colour.
    color = color.IsSpot() ? XASnapColor(color.GetName(), c, m, y, k) : XASnapColor(c, m, y, k);
    WriteColors();
}

void GMOvColorSet::SpotColorCheckBoxClicked(int) {
    if (mCurrent < 0 || mCurrent >= mColors.GetCount())
        return;
    XASnapColor& color = mColors[mCurrent];
    // Acts only where box and entry disagree: unchecking drops the name and keeps the four
    // fractions, checking starts with an empty name to be typed in.
    const bool checked = mSpot->isChecked();
    if (color.IsSpot() && !checked)
        ColorSetMakeProcess(color);
    else if (!color.IsSpot() && checked)
        color.SetSpotName(GString());
    mSpotName->setEnabled(checked);
    WriteColors();
}

void GMOvColorSet::SpotColorDataEntryTextChanged(const QString& inText) {
    if (mCurrent < 0 || mCurrent >= mColors.GetCount())
        return;
    mColors[mCurrent].SetSpotName(GStringFromQString(inText, false));
    WriteColors();
}

void GMOvColorSet::ImageMappingPopupMenuSelectionChanged(int inIndex) {
    // The separator and an index of -1 have no data, so neither is stored.
    const QVariant data = mImages->itemData(inIndex);
    if (!data.isValid())
        return;
    // The stored number is either one of the fixed GOColorSet values or the index of a spot colour
    // in mColors, as RebuildLists attached it. The table is unchanged, so no refill is needed.
    GetVisitor()->SetSetting(
        GBuffer("Images"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(data.toInt())));
    CommitVisitorSettings();
}
