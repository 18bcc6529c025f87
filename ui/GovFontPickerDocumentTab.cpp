/*
 * Shows the tool's fonts as rows of three texts, and these texts are all that identifies a row; no
 * row holds a font pointer. ToolChanged merges the tool's present fonts into the list, and
 * GetSelectedFont goes the other way, from the texts of the current row back to a font. Both build
 * the texts with the same helper, which they must, or rows and fonts would no longer compare
 * equal.
 */
#include "ui/GovFontPickerDocumentTab.h"

#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerTool.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>
#include <QStringList>
#include <QTreeWidget>

namespace {

QStringList FontPickerDocumentTabTexts(const GotFont& font) {
    GString type;
    GString status;
    font.GetTypeText(type);
    font.GetStatusText(status);
    return {QStringFromGString(font.GetName()), QStringFromGString(type),
            QStringFromGString(status)};
}

QStringList FontPickerDocumentTabRowTexts(const QTreeWidgetItem* row) {
    return {row->text(0), row->text(1), row->text(2)};
}

// One key for the three texts; the separator occurs in none of them.
QString FontPickerDocumentTabKey(const QStringList& texts) {
    return texts.join(QChar(0));
}

} // namespace

GovFontPickerDocumentTab::GovFontPickerDocumentTab(QWidget* parent,
                                                   GAutoPtr<GotFontPickerTool>& tool)
    : GovFontPickerSubTab(parent, tool), mList(new QTreeWidget(this)) {
    mList->setColumnCount(3);
    mList->setHeaderLabels({GetLocalizedQString(11030014), GetLocalizedQString(11030015),
                            GetLocalizedQString(11030016)});
    mList->setIndentation(0);
    mList->setRootIsDecorated(false);
    mList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mList);
    ToolChanged(GotFontPickerTool::kFontsChanged);
    ToolChanged(GotFontPickerTool::kOptionChanged);
    connect(mList, &QTreeWidget::itemSelectionChanged, this,
            &GovFontPickerDocumentTab::TextGridItemSelectionChanged);
    // Makes the first row in sorted order current, so that GetSelectedFont has a row to go by from
    // the start.
    if (mList->topLevelItemCount() > 0)
        mList->setCurrentItem(mList->topLevelItem(0));
}

GovFontPickerDocumentTab::~GovFontPickerDocumentTab() = default;

GotFont* GovFontPickerDocumentTab::GetSelectedFont() {
    const QTreeWidgetItem* row = mList->currentItem();
    if (!row)
        return nullptr;
    // The font is looked up anew on each call, so the answer comes from the tool's present table.
    // It is null if no font there has these texts any more.
    const QStringList wanted = FontPickerDocumentTabRowTexts(row);
    const GTable<GotFont*>& fonts = GetTool()->GetFonts();
    for (int32_t i = 0; i < fonts.GetCount(); ++i) {
        if (FontPickerDocumentTabTexts(*fonts[i]) == wanted)
            return fonts[i];
    }
    return nullptr;
}

void GovFontPickerDocumentTab::SetFocusToList() {
    mList->setFocus(Qt::OtherFocusReason);
}

void GovFontPickerDocumentTab::ToolChanged(int32_t /*id*/) {
    // Rows come and go below without itemSelectionChanged, so a refill does not emit
    // SelectionChanged.
    const QSignalBlocker blocker(mList);
    // existing holds the keys of the rows in the list, collected those of the fonts that belong
    // there now. With rows A and B and the fonts B, C and C, collected becomes B and C: C is added
    // once, B keeps its row and A is deleted at the end.
    QSet<QString> existing;
    for (int i = 0; i < mList->topLevelItemCount(); ++i)
        existing.insert(FontPickerDocumentTabKey(FontPickerDocumentTabRowTexts(mList->topLevelItem(i))));
    QSet<QString> collected;
    const GTable<GotFont*>& fonts = GetTool()->GetFonts();
    for (int32_t i = 0; i < fonts.GetCount(); ++i) {
        // A font the filter rejects is not collected, so a row it had goes as well.
        if (!Accepts(*fonts[i]))
            continue;
        const QStringList texts = FontPickerDocumentTabTexts(*fonts[i]);
        const QString key = FontPickerDocumentTabKey(texts);
        if (collected.contains(key))
            continue;
        collected.insert(key);
        if (!existing.contains(key)) {
            mList->addTopLevelItem(new QTreeWidgetItem(texts));
            existing.insert(key);
        }
    }
    // Runs backwards because taking a row out moves the later ones up by one. The taken item
    // belongs to the caller, hence the delete.
    for (int i = mList->topLevelItemCount() - 1; i >= 0; --i) {
        if (!collected.contains(FontPickerDocumentTabKey(FontPickerDocumentTabRowTexts(mList->topLevelItem(i)))))
            delete mList->takeTopLevelItem(i);
    }
    // New rows were appended at the end; this puts them in their place by name.
    mList->sortItems(0, Qt::AscendingOrder);
}

void GovFontPickerDocumentTab::TextGridItemSelectionChanged() {
    emit SelectionChanged();
}
