/*
 * Lists the tool's fonts, each row carrying the pointer of its font, next to controls that write
 * the duplicate and embedding choices straight into the tool. Hints from the tool come back
 * through ToolChanged, which sets the controls and, for changed fonts, rebuilds the list. The
 * signals of a widget are blocked while code rather than the user changes it, since its slot would
 * otherwise write the shown value back into the tool. ValueChanged reports the user's choices and
 * changes of the selection.
 */
#include "ui/GovFontPickerSystemTab.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerTool.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

bool RevealFileInFileManager(const GPathName& path) {
    const QString text = QStringFromGPathName(path);
    if (text.isEmpty())
        return false;
    // A missing file gives false even if its folder exists. For an existing /fonts/a.ttf the
    // folder /fonts is opened.
    const QFileInfo info(text);
    if (!info.exists())
        return false;
    // The folder of a file, a folder itself; handed over as a URL, never through a shell.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// The action takes mList as its parent, so mList has to stay declared before mShowFile. Slots are
// connected only after the controls have their first values, which keeps this setup from writing
// into the tool through them.
GovFontPickerSystemTab::GovFontPickerSystemTab(QWidget* parent, GAutoPtr<GotFontPickerTool>& tool,
                                               bool embedFlag)
    : GovFontPickerSubTab(parent, tool), mList(new QTreeWidget(this)),
      mHideDuplicates(new QCheckBox(GetLocalizedQString(11030019), this)),
      mShowFile(new QAction(GetLocalizedQString(11030067), mList)) {
    mList->setColumnCount(2);
    mList->setHeaderLabels({GetLocalizedQString(11030014), GetLocalizedQString(11030015)});
    mList->setIndentation(0);
    mList->setRootIsDecorated(false);
    mList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (embedFlag) {
        mEmbedCombo = new QComboBox(this);
        // The position of an entry is used directly as the tool's usage value, so the order of
        // these three texts must follow the GotFont constants.
        mEmbedCombo->addItems({GetLocalizedQString(11030027), GetLocalizedQString(11030028),
                               GetLocalizedQString(11030029)});
    } else {
        GetTool()->SetFontUsage(GotFont::kEmbed);
    }
    auto* options = new QVBoxLayout();
    options->addWidget(mHideDuplicates);
    if (mEmbedCombo)
        options->addWidget(mEmbedCombo);
    auto* column = new QVBoxLayout();
    column->addStretch(1);
    column->addLayout(options);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mList);
    layout->addLayout(column);
    mHideDuplicates->setChecked(GetTool()->GetUniqueFonts());
    {
        const QSignalBlocker blocker(mList);
        FillList();
    }
    SyncEmbedCombo();
    ToolChanged(GotFontPickerTool::kOptionChanged);
    updateGeometry();
    setMinimumSize(sizeHint());
    if (mEmbedCombo)
        connect(mEmbedCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &GovFontPickerSystemTab::EmbedFontComboChanged);
    connect(mHideDuplicates, &QCheckBox::stateChanged, this,
            &GovFontPickerSystemTab::HideDuplicatesCheckClicked);
    connect(mList, &QTreeWidget::itemSelectionChanged, this,
            &GovFontPickerSystemTab::TextGridItemSelectionChanged);
    mList->addAction(mShowFile);
    // With this policy Qt builds the context menu from the list's own actions, here the one added
    // above.
    mList->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mShowFile, &QAction::triggered, this,
            &GovFontPickerSystemTab::TextGridContextMenuShowFileTriggered);
    // Done after the connections on purpose: selecting the first row runs
    // TextGridItemSelectionChanged, which sets the embedding choice for that font. The earlier
    // SyncEmbedCombo had no current row to work with.
    if (mList->topLevelItemCount() > 0)
        mList->setCurrentItem(mList->topLevelItem(0));
}

GovFontPickerSystemTab::~GovFontPickerSystemTab() = default;

GotFont* GovFontPickerSystemTab::GetSelectedFont() {
    const QTreeWidgetItem* item = mList->currentItem();
    return item ? FontFromVariant(item->data(0, Qt::UserRole)) : nullptr;
}

void GovFontPickerSystemTab::SetFocusToList() {
    mList->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the rows from scratch, so that none keeps a pointer from an earlier state of the tool's
// table. The current row goes too, and GetSelectedFont returns null until a row becomes current
// again.
void GovFontPickerSystemTab::FillList() {
    mList->clear();
    const GTable<GotFont*>& fonts = GetTool()->GetFonts();
    QList<QTreeWidgetItem*> rows;
    for (int32_t i = 0; i < fonts.GetCount(); ++i) {
        GotFont* font = fonts[i];
        if (!Accepts(*font))
            continue;
        GString type;
        font->GetTypeText(type);
        auto* row = new QTreeWidgetItem({QStringFromGString(font->GetName()),
                                         QStringFromGString(type)});
        // Sorting below breaks the link between row number and table index, and fonts may share
        // name and type, so the row itself has to name its font.
        row->setData(0, Qt::UserRole, FontVariant(font));
        rows.append(row);
    }
    mList->addTopLevelItems(rows);
    mList->sortItems(0, Qt::AscendingOrder);
}

// Shows the embedding choice for the selected font without changing the tool. With usage 1 set, a
// font that cannot be embedded shows the disabled kDontEmbed entry while the tool still holds 1,
// and the next embeddable font shows entry 1 again. Without a combo box or a selected font nothing
// changes.
void GovFontPickerSystemTab::SyncEmbedCombo() {
    if (!mEmbedCombo)
        return;
    const GotFont* font = GetSelectedFont();
    if (!font)
        return;
    // Without the blocker, showing kDontEmbed would reach EmbedFontComboChanged and overwrite the
    // tool's usage.
    const QSignalBlocker blocker(mEmbedCombo);
    if (font->CanEmbed()) {
        mEmbedCombo->setEnabled(true);
        mEmbedCombo->setCurrentIndex(GetTool()->GetFontUsage());
    } else {
        mEmbedCombo->setEnabled(false);
        mEmbedCombo->setCurrentIndex(GotFont::kDontEmbed);
    }
}

// The check box and the embedding choice follow the tool on every hint, but the list is rebuilt
// only for kFontsChanged, so a mere option change keeps the rows and the selection.
void GovFontPickerSystemTab::ToolChanged(int32_t id) {
    {
        const QSignalBlocker blocker(mHideDuplicates);
        mHideDuplicates->setChecked(GetTool()->GetUniqueFonts());
    }
    if (id == GotFontPickerTool::kFontsChanged) {
        const QSignalBlocker blocker(mList);
        FillList();
    }
    SyncEmbedCombo();
}

void GovFontPickerSystemTab::EmbedFontComboChanged(int index) {
    GetTool()->SetFontUsage(index);
    emit ValueChanged();
}

void GovFontPickerSystemTab::HideDuplicatesCheckClicked(int state) {
    GetTool()->SetUniqueFonts(state == Qt::Checked);
    emit ValueChanged();
}

void GovFontPickerSystemTab::TextGridItemSelectionChanged() {
    // Comes before the signal, so that a directly connected listener finds the combo box already
    // set for the new font.
    SyncEmbedCombo();
    emit ValueChanged();
}

void GovFontPickerSystemTab::TextGridContextMenuShowFileTriggered() {
    SyncEmbedCombo();
    // The path stays empty when no font is selected, and then nothing is opened.
    GPathName path;
    if (const GotFont* font = GetSelectedFont())
        font->GetFontFilePath(path);
    if (!QStringFromGPathName(path).isEmpty())
        RevealFileInFileManager(path);
}
