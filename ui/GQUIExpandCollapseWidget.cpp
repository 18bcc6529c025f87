/*
 * Lays out a section in a two-column grid: button and header row on top, content beneath, and an
 * optional separator line. The button's flag is the only record of the expanded state. A click and
 * SetExpanded both update the flag and the content's visibility, then emit StateChanged; the
 * initial state set in Build emits nothing.
 */
#include "ui/GQUIExpandCollapseWidget.h"

#include "ui/GQUIExpandCollapseButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QFrame* NewSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

} // namespace

GQUIExpandCollapseWidget::GQUIExpandCollapseWidget(QWidget* content, bool indent, int separatorKind,
                                                   bool expanded, QWidget* header, QWidget* parent)
    : QWidget(parent), mContent(content), mHeader(header) {
    Build(indent, separatorKind, expanded);
}

GQUIExpandCollapseWidget::GQUIExpandCollapseWidget(QWidget* content, bool indent, int separatorKind,
                                                   bool expanded, const QString& title,
                                                   QWidget* parent)
    : QWidget(parent), mContent(content),
      mHeader(title.isEmpty() ? nullptr : new QLabel(title, this)) {
    Build(indent, separatorKind, expanded);
}

GQUIExpandCollapseWidget::~GQUIExpandCollapseWidget() = default;

void GQUIExpandCollapseWidget::Build(bool indent, int separatorKind, bool expanded) {
    mButton = new GQUIExpandCollapseButton(expanded, this);
    connect(mButton, &QToolButton::clicked, this,
            &GQUIExpandCollapseWidget::ExpandCollapseButtonClicked);

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    if (mHeader)
        headerRow->addWidget(mHeader);
    if (separatorKind == kSeparatorInHeader)
        headerRow->addWidget(NewSeparator(this), 1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Counts the grid rows actually used: with a separator above, the header is in row 1 and the
    // content in row 2; otherwise they are in rows 0 and 1.
    int row = 0;
    if (separatorKind == kSeparatorAbove)
        grid->addWidget(NewSeparator(this), row++, 0, 1, 2);
    grid->addWidget(mButton, row, 0);
    grid->addLayout(headerRow, row++, 1);
    if (mContent) {
        // Indented content starts under the header; otherwise it also spans the button's column.
        if (indent)
            grid->addWidget(mContent, row, 1);
        else
            grid->addWidget(mContent, row, 0, 1, 2);
    }
    ++row;
    if (separatorKind == kSeparatorBelow)
        grid->addWidget(NewSeparator(this), row, 0, 1, 2);
    // Spare width goes to the header's column, so the button's column stays narrow.
    grid->setColumnStretch(1, 1);

    // Done after the grid has made the content a child of this widget; showing it without a parent
    // would open it as a window.
    if (mContent)
        mContent->setVisible(expanded);
}

bool GQUIExpandCollapseWidget::IsExpanded() const {
    return mButton->IsButtonExpanded();
}

// Emits StateChanged even when the state is already the one asked for.
void GQUIExpandCollapseWidget::SetExpanded(bool expanded) {
    mButton->SetButtonExpanded(expanded);
    if (mContent)
        mContent->setVisible(expanded);
    emit StateChanged();
}

void GQUIExpandCollapseWidget::ExpandCollapseButtonClicked() {
    const bool expanded = !mButton->IsButtonExpanded();
    if (mContent)
        mContent->setVisible(expanded);
    mButton->SetButtonExpanded(expanded);
    emit StateChanged();
}

void GQUIExpandCollapseWidget::SetTitle(const QString& title) {
    // The cast gives null for a missing header or one that is no QLabel, and the title is then
    // ignored; no label is created later.
    if (auto* label = qobject_cast<QLabel*>(mHeader))
        label->setText(title);
}

void GQUIExpandCollapseWidget::SetTitleBold(bool bold) {
    auto* label = qobject_cast<QLabel*>(mHeader);
    if (!label)
        return;
    // Changes a copy of the label's own font, so family and size are kept.
    QFont font = label->font();
    font.setWeight(bold ? 75 : 50);
    label->setFont(font);
}
