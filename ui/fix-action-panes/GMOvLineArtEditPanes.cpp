/*
 * Builds four panes for line-art and image fixes, and binds their check boxes, popups and icon
 * buttons to setting keys through handlers. The knockout choice, shared by the stroke-to-fill and
 * line-art crop panes, has no handler: AddKnockoutChoice shows the stored value, and a click goes
 * through RadioButtonClicked to WriteKnockoutChoice, which stores and commits it. Popup items and
 * operation buttons carry no values themselves; their position decides the stored value, so the
 * order of texts and tables matters.
 */
#include "ui/fix-action-panes/GMOvLineArtEditPanes.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvImageRadioButtonHandler.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCombineTitleText = 5204806;
constexpr int32_t kCombineCopyText = 5204800;
// One operation button: its icon file and the text ids of its label and tool tip. The operation's
// value is not a field but the entry's index.
struct CombineOperationRow {
    const char* artwork;
    int32_t text;
    int32_t toolTip;
};
// In the order of the operations' values; the last one sits below the separator.
constexpr CombineOperationRow kCombineOperations[] = {
    {"GMOv_unite.png", 5204801, 5204807},     {"GMOv_intersect.png", 5204802, 5204808},
    {"GMOv_exclude.png", 5204803, 5204809},   {"GMOv_minusfront.png", 5204804, 5204810},
    {"GMOv_minusback.png", 5204805, 5204811}, {"GMOv_divide.png", 5204812, 5204813},
};
// setFrameStyle takes shape and shadow in one int: HLine is 4 and Sunken is 48, which gives 52.
constexpr int kSunkenLine = QFrame::HLine | QFrame::Sunken; // 52

constexpr int32_t kKnockoutTitleText = 5204780;
constexpr int32_t kKnockoutGroupText = 5204781;
constexpr int32_t kKnockoutClipText = 5204782;
constexpr int32_t kLineArtCopyText = 5204766;
constexpr int32_t kCropLineArtClipText = 5204783;
constexpr int32_t kCropLineArtBoxText = 5204784;
constexpr int32_t kCropLineArtFormsText = 5204785;
constexpr int32_t kCropImageClipText = 5203050;
constexpr int32_t kCropImageBoxText = 5203051;
constexpr int32_t kCropImageWhiteText = 5203052;
// The first of five consecutive ids, 473525 to 473529, which MakeCropBoxPopup reaches by adding
// the item index.
constexpr int32_t kCropBoxTexts = 473525; // "media box" ... "bleed box"

QFrame* MakeLineArtSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(kSunkenLine);
    return line;
}

// The knockout choice: the title and the two buttons in the column, the button of the stored
// choice checked; the pane writes the choice itself.
void AddKnockoutChoice(GMOvVisitorPane* pane, QVBoxLayout* column, QRadioButton*& group,
                       QRadioButton*& clipping) {
    // Both buttons are children of the pane itself, which makes them exclude each other. Another
    // radio button with the same parent would join their group.
    group = new QRadioButton(GetLocalizedQString(kKnockoutGroupText), pane);
    group->setObjectName(QStringLiteral("UseKnockoutGroup#0"));
    clipping = new QRadioButton(GetLocalizedQString(kKnockoutClipText), pane);
    clipping->setObjectName(QStringLiteral("UseKnockoutGroup#1"));
    column->addWidget(new QLabel(GetLocalizedQString(kKnockoutTitleText), pane));
    column->addWidget(group);
    column->addWidget(clipping);
    // setChecked does not emit clicked, so showing the stored choice writes nothing back.
    if (ReadChoiceSetting<bool>(pane->GetVisitor(), GBuffer("UseKnockoutGroup")))
        group->setChecked(true);
    else
        clipping->setChecked(true);
}

// The state of one button is enough because the pair is exclusive: true stands for the knockout
// group, false for clipping. The type must stay bool, as AddKnockoutChoice reads it.
void WriteKnockoutChoice(GMOvVisitorPane* pane, const QRadioButton* group) {
    WriteChoiceSetting<bool>(pane->GetVisitor(), GBuffer("UseKnockoutGroup"), group->isChecked());
    pane->CommitVisitorSettings();
}

// The items get no data, only indexes 0 to 4; each pane supplies its own map from index to stored
// value.
QComboBox* MakeCropBoxPopup(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (int32_t i = 0; i < 5; ++i)
        combo->addItem(GetLocalizedQString(kCropBoxTexts + i));
    return combo;
}

} // namespace

GMOvChangeCombineLineArt::GMOvChangeCombineLineArt(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCombineTitleText), this));
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    using Operation = GOVChangeCombineLineArt::Operation;
    GDict<QAbstractButton*, Operation> buttons;
    int32_t value = 0;
    // value is at once the table index, the number in the object name and the operation stored.
    // The fourth entry, "GMOv_minusfront.png", has index 3, so it becomes "Operation#3" and
    // Operation(3). Moving an entry would give its button another operation.
    for (const CombineOperationRow& op : kCombineOperations) {
        QToolButton* button = CreateIconToolButton(QString::fromLatin1(op.artwork), this);
        button->setCheckable(true);
        // Tool buttons are not exclusive by default, unlike radio buttons. With this set, the
        // checkable buttons sharing the pane as parent allow one checked at a time.
        button->setAutoExclusive(true);
        button->setToolTip(GetLocalizedQStringWrapped(op.toolTip));
        button->setObjectName(QStringLiteral("Operation#") + QString::number(value));
        auto* label = new QLabel(GetLocalizedQString(op.text), this);
        label->setAlignment(Qt::AlignCenter);
        // With six entries this is true at value 5, so the separator goes in just before the last
        // row.
        if (value == int32_t(std::size(kCombineOperations)) - 1)
            rows->addWidget(MakeLineArtSeparator(this));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(button);
        row->addWidget(label);
        row->addStretch(1);
        rows->addLayout(row);
        buttons.Set(button, Operation(value));
        ++value;
    }
    // The operations have a layout of their own, and this stretch keeps them together at its top.
    rows->addStretch(1);
    column->addLayout(rows);
    auto* copy = new GvvCheckBoxWithVariable(GetLocalizedQString(kCombineCopyText), this);
    column->addWidget(copy);
    column->addStretch(1);
    AddHandler(new GalvImageRadioButtonHandler<Operation>(GBuffer("Operation"), buttons));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateCopy"), copy));
}

GMOvChangeCombineLineArt::~GMOvChangeCombineLineArt() = default;

GMOvChangeConvertStrokeToFill::GMOvChangeConvertStrokeToFill(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Sets both member pointers, so it has to run before the connections below use them.
    AddKnockoutChoice(this, column, mKnockoutGroup, mClipping);
    column->addWidget(MakeLineArtSeparator(this));
    auto* copy = new GvvCheckBoxWithVariable(GetLocalizedQString(kLineArtCopyText), this);
    column->addWidget(copy);
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateCopy"), copy));
    // clicked also comes when the button already checked is pressed again; the same value is then
    // written and committed once more.
    connect(mKnockoutGroup, SIGNAL(clicked()), this, SLOT(RadioButtonClicked()));
    connect(mClipping, SIGNAL(clicked()), this, SLOT(RadioButtonClicked()));
}

GMOvChangeConvertStrokeToFill::~GMOvChangeConvertStrokeToFill() = default;

// Serves both buttons. The new state is already in place when clicked arrives, so reading the
// group button is enough and the sender does not matter.
void GMOvChangeConvertStrokeToFill::RadioButtonClicked() {
    WriteKnockoutChoice(this, mKnockoutGroup);
}

GMOvChangeCropLineArtToClip::GMOvChangeCropLineArtToClip(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* clip = new GvvCheckBoxWithVariable(GetLocalizedQString(kCropLineArtClipText), this);
    auto* useBox = new GvvCheckBoxWithVariable(GetLocalizedQString(kCropLineArtBoxText), this);
    QComboBox* box = MakeCropBoxPopup(this);
    auto* forms = new GvvCheckBoxWithVariable(GetLocalizedQString(kCropLineArtFormsText), this);
    auto* copy = new GvvCheckBoxWithVariable(GetLocalizedQString(kLineArtCopyText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(clip);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(useBox);
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addWidget(forms);
    column->addWidget(MakeLineArtSeparator(this));
    AddKnockoutChoice(this, column, mKnockoutGroup, mClipping);
    column->addWidget(MakeLineArtSeparator(this));
    column->addWidget(copy);
    column->addStretch(1);

    // Item indexes start at 0 but the stored box types at 1: item 0, "media box", gives 1 and item
    // 4, "bleed box", gives 5. The loop bound has to match the five items of MakeCropBoxPopup.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    // Five of the six settings are bound here. The sixth, the knockout choice, is written by the
    // pane through the two connections at the end.
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseClip"), clip));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageBox"), useBox));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBox"), box, boxes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseForms"), forms));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateCopy"), copy));
    // Ties the popup to its check box; the box choice has no separate switch of its own.
    auto* boxSwitch = new GalvCheckPaneConnector(this, useBox);
    boxSwitch->AddPane(box);
    connect(mKnockoutGroup, SIGNAL(clicked()), this, SLOT(RadioButtonClicked()));
    connect(mClipping, SIGNAL(clicked()), this, SLOT(RadioButtonClicked()));
}

GMOvChangeCropLineArtToClip::~GMOvChangeCropLineArtToClip() = default;

// Same path as in the stroke-to-fill pane: both panes store under the same key, each in its own
// visitor.
void GMOvChangeCropLineArtToClip::RadioButtonClicked() {
    WriteKnockoutChoice(this, mKnockoutGroup);
}

GMOvChangeCropImage::GMOvChangeCropImage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* clip = new GvvCheckBoxWithVariable(GetLocalizedQString(kCropImageClipText), this);
    auto* useBox = new GvvCheckBoxWithVariable(GetLocalizedQString(kCropImageBoxText), this);
    QComboBox* box = MakeCropBoxPopup(this);
    auto* white = new GvvCheckBoxWithVariable(GetLocalizedQString(kCropImageWhiteText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(clip);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(useBox);
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addWidget(white);
    column->addStretch(1);
    // The popup stays enabled whether or not the box is used.
    GDict<int32_t, int32_t> boxes;
    // The numbers are the same as in the line-art crop pane, 1 to 5 for items 0 to 4, but here
    // they are plain int32_t and not GOPage::PageBoxType. The handler's type argument must agree
    // with this map.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, i + 1);
    // All four settings go through handlers, so this pane needs neither slots nor a commit of its
    // own.
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseClip"), clip));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageBox"), useBox));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBox"), box, boxes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ClipWhiteBorder"), white));
}

GMOvChangeCropImage::~GMOvChangeCropImage() = default;
