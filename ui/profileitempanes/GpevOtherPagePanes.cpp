/*
 * Builds three editor panes whose controls are bound to settings of a profile item through the
 * base class. Each constructor creates its widgets, lays them out in the check part and the fix
 * part, and then hands them to the base's Add and Enable calls together with their setting keys.
 * Nothing here reads or writes a setting directly. Once a pane is built, its own code only gives
 * out pointers to its widgets.
 */
#include "ui/profileitempanes/GpevOtherPagePanes.h"

#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Making the layout with the part as parent installs it as that widget's layout. A QWidget holds
// one layout, so call this once per part, and not for a part that gets its layout elsewhere.
QVBoxLayout* OtherPagePanesColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

GpevEmptyPage::GpevEmptyPage(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mSection(nullptr),
      mInsideBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200580))),
      mPageBox(new QComboBox()),
      mInvisibleBox(new GvvCheckBoxWithVariable(GetLocalizedQString(203485))),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200570))) {
    mPageBox->addItems(GetLocalizedQStringList(200513));

    // The check's controls sit in a widget of their own because the collapsible section is given a
    // single content widget. The check part's own layout then holds just the section.
    auto* content = new QWidget(GetCheckPart());
    auto* contentColumn = OtherPagePanesColumn(content);
    auto* boxRow = new QHBoxLayout();
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(mInsideBox);
    boxRow->addWidget(mPageBox);
    boxRow->addStretch();
    contentColumn->addLayout(boxRow);
    contentColumn->addWidget(mInvisibleBox);
    contentColumn->addStretch();

    mSection = new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            false, GetLocalizedQString(200510));
    auto* checkRow = new QHBoxLayout(GetCheckPart());
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addWidget(mSection);
    checkRow->addStretch();
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    auto* fixColumn = OtherPagePanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    fixColumn->addStretch();

    AddCheckBox(mInsideBox, kInsideBoxKey);
    AddPopup(mPageBox, kPageBoxKey, 0);
    AddCheckBox(mInvisibleBox, kIgnoreInvisibleKey);
    AddStateWidget(mSection, kSectionKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203486));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203490));
}

GpevEmptyPage::~GpevEmptyPage() = default;

GpevPositionMediaBox::GpevPositionMediaBox(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(203083))) {
    OtherPagePanesColumn(GetCheckPart())->addWidget(new QLabel(GetLocalizedQString(203082)));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    OtherPagePanesColumn(GetFixPart())->addWidget(mFixBox);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
}

GpevPositionMediaBox::~GpevPositionMediaBox() = default;

GpevScaledPage::GpevScaledPage(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mFixBox(new GvvCheckBoxWithVariable()),
      mMethod(new QComboBox()) {
    mMethod->addItem(GetLocalizedQString(204223));
    mMethod->addItem(GetLocalizedQString(204224));
    OtherPagePanesColumn(GetCheckPart())->addWidget(new QLabel(GetLocalizedQString(204222)));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    // The fix reads as one line: a check box without text, the method popup and this label share a
    // row and supply the wording together.
    auto* trailing = new QLabel(GetLocalizedQString(204225));
    auto* fixRow = new QHBoxLayout(GetFixPart());
    fixRow->setContentsMargins(0, 0, 0, 0);
    fixRow->addWidget(mFixBox);
    fixRow->addWidget(mMethod);
    fixRow->addWidget(trailing);
    fixRow->addStretch();

    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    AddPopup(mMethod, kMethodKey, 0, mFixBox, kEnableFix);
    // No button is named for the label, so unlike the popup above it is not tied to mFixBox.
    EnableByButton(trailing, nullptr, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203950));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203951));
}

GpevScaledPage::~GpevScaledPage() = default;
