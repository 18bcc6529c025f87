/*
 * Offers two ways of embedding a font in a popup and stores the choice by changing the visitor's
 * id, not a keyed setting. The constructor selects the item from the id, and WriteVisitor turns a
 * new selection back into an id and commits.
 */
#include "ui/select-action-panes/GMOvEmbedFont.h"

#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kEmbedFontLabel = 400125;
// "subset", "completely".
constexpr int32_t kEmbedFontWays = 400127;
// The action of each item.
constexpr int32_t kEmbedFontIds[] = {1038, 1034};

} // namespace

GMOvEmbedFont::GMOvEmbedFont(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mWay(new QComboBox(this)) {
    mWay->setObjectName(QStringLiteral("EmbedFont"));
    mWay->addItems(GetLocalizedQStringList(kEmbedFontWays));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kEmbedFontLabel) + QStringLiteral(": "), this));
    row->addWidget(mWay);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // Another id keeps the first item.
    if (visitor && visitor->GetID() == kEmbedFontIds[1])
        mWay->setCurrentIndex(1);
    else
        mWay->setCurrentIndex(0);
    // Connected only after the initial item is set, so opening the pane does not rewrite the id,
    // not even one that matches neither item.
    connect(mWay, SIGNAL(currentIndexChanged(int)), this, SLOT(WriteVisitor()));
}

GMOvEmbedFont::~GMOvEmbedFont() = default;

void GMOvEmbedFont::WriteVisitor() {
    const int index = mWay->currentIndex();
    GOVisitorBase* visitor = GetVisitor();
    // The range check keeps the index inside the two-entry id table; an empty selection is -1.
    // Item 1, for example, stores 1034.
    if (!visitor || index < 0 || index > 1)
        return;
    visitor->SetID(kEmbedFontIds[index]);
    CommitVisitorSettings();
}
