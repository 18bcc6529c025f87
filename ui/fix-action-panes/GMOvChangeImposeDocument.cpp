#include "ui/fix-action-panes/GMOvChangeImposeDocument.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {

constexpr int32_t kImposeSpreadTypeText = 5300730;
constexpr int32_t kImposePrinterText = 5300731;
constexpr int32_t kImposeReaderText = 5300732;
constexpr int32_t kImposeGutterText = 5300733;
constexpr int32_t kImposeSourceBoxText = 5300734;
constexpr int32_t kImposeMediaBoxText = 5300735;
constexpr int32_t kImposeCropBoxText = 5300736;
constexpr int32_t kImposeTrimBoxText = 5300737;
constexpr int32_t kImposeBleedBoxText = 5300738;
constexpr int32_t kImposeArtBoxText = 5300739;
constexpr int32_t kImposeBindingEdgeText = 5300740;
constexpr int32_t kImposeFromDocumentText = 5300741;
constexpr int32_t kImposeLeftText = 5300742;
constexpr int32_t kImposeRightText = 5300743;
constexpr int32_t kImposeBleedLimitText = 5300744;
constexpr int32_t kImposeMarksText = 5300745;
constexpr int32_t kImposeManualSizeText = 5300746;
constexpr int32_t kImposeWidthText = 5300747;
constexpr int32_t kImposeHeightText = 5300748;
constexpr int32_t kImposeLayoutTabText = 5300749;
constexpr int32_t kImposeFinishingTabText = 5300750;
constexpr int32_t kImposeMarksTabText = 5300751;

// A tab page: no margins, its rows from the top, the room left below them.
QVBoxLayout* MakeImposeTabPage(QTabWidget* tabs, int32_t title, QWidget*& page) {
    page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(page, GetLocalizedQString(title));
    return column;
}

QHBoxLayout* MakeImposeRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

// A label over its radio buttons, one per (text, value); each button is named after the key and
// its value, and the buttons are exclusive among themselves only. The column joins the page's
// layout before the handler reads, so that a handler failing the build leaves nothing unowned.
void AddImposeRadioColumn(GMOvVisitorPane* pane, QWidget* page, QVBoxLayout* pageColumn,
                          int32_t title, const char* key,
                          std::initializer_list<std::pair<int32_t, int32_t>> choices) {
    auto* column = new QVBoxLayout;
    pageColumn->addLayout(column);
    column->addWidget(new QLabel(GetLocalizedQString(title), page));
    auto* group = new QButtonGroup(page);
    GDict<QAbstractButton*, int32_t> values;
    for (const auto& choice : choices) {
        auto* button = new QRadioButton(GetLocalizedQString(choice.first), page);
        button->setObjectName(QString::fromLatin1(key) + QLatin1Char('#') +
                              QString::number(choice.second));
        group->addButton(button, choice.second);
        values.Set(button, choice.second);
        column->addWidget(button);
    }
    pane->AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer(key), values));
}

GvvUnitSpinBoxWithVariable* MakeImposeLength(QWidget* page, double minimum) {
    auto* field = new GvvUnitSpinBoxWithVariable(page);
    field->setMinimum(minimum);
    return field;
}

} // namespace

GMOvChangeImposeDocument::GMOvChangeImposeDocument(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* tabs = new QTabWidget(this);

    QWidget* layoutPage = nullptr;
    QVBoxLayout* layoutColumn = MakeImposeTabPage(tabs, kImposeLayoutTabText, layoutPage);
    auto* sourceBox = new QComboBox(layoutPage);
    // Listed media, crop, trim, bleed, art; each item stores its page box type.
    const std::pair<int32_t, int32_t> boxItems[] = {{kImposeMediaBoxText, 1},
                                                    {kImposeCropBoxText, 2},
                                                    {kImposeTrimBoxText, 4},
                                                    {kImposeBleedBoxText, 5},
                                                    {kImposeArtBoxText, 3}};
    GDict<int32_t, GOPage::PageBoxType> boxes;
    for (const auto& item : boxItems) {
        boxes.Set(sourceBox->count(), GOPage::PageBoxType(item.second));
        sourceBox->addItem(GetLocalizedQString(item.first));
    }
    layoutColumn->addLayout(MakeImposeRow(
        {new QLabel(GetLocalizedQString(kImposeSourceBoxText), layoutPage), sourceBox}));
    AddHandler(
        new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("SourcePageBox"), sourceBox, boxes));
    AddImposeRadioColumn(this, layoutPage, layoutColumn, kImposeSpreadTypeText, "SpreadType",
                         {{kImposePrinterText, 0}, {kImposeReaderText, 1}});
    AddImposeRadioColumn(
        this, layoutPage, layoutColumn, kImposeBindingEdgeText, "BindingEdge",
        {{kImposeFromDocumentText, 0}, {kImposeLeftText, 1}, {kImposeRightText, 2}});
    layoutColumn->addStretch(1);

    QWidget* finishingPage = nullptr;
    QVBoxLayout* finishingColumn = MakeImposeTabPage(tabs, kImposeFinishingTabText, finishingPage);
    mGutter = MakeImposeLength(finishingPage, 0.0);
    // Typing a gutter offers the bleed limit at once.
    mGutter->setKeyboardTracking(true);
    finishingColumn->addLayout(MakeImposeRow(
        {new QLabel(GetLocalizedQString(kImposeGutterText), finishingPage), mGutter}));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("GutterWidth"), mGutter));
    connect(mGutter, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double) { UpdateBleedControls(); });

    mBleedMarginBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kImposeBleedLimitText), finishingPage);
    mBleedMargin = MakeImposeLength(finishingPage, 0.0);
    finishingColumn->addLayout(MakeImposeRow({mBleedMarginBox, mBleedMargin}));
    AddHandler(new GalvCheckBoxHandler(GBuffer("EnforceBleedMargin"), mBleedMarginBox));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BleedMargin"), mBleedMargin));
    (new GalvCheckPaneConnector(this, mBleedMarginBox))->AddPane(mBleedMargin);

    auto* manualSize =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kImposeManualSizeText), finishingPage);
    auto* widthLabel = new QLabel(GetLocalizedQString(kImposeWidthText), finishingPage);
    auto* heightLabel = new QLabel(GetLocalizedQString(kImposeHeightText), finishingPage);
    GvvUnitSpinBoxWithVariable* width = MakeImposeLength(finishingPage, 1.0);
    GvvUnitSpinBoxWithVariable* height = MakeImposeLength(finishingPage, 1.0);
    auto* sizeBlock = new QVBoxLayout;
    sizeBlock->addWidget(manualSize);
    sizeBlock->addLayout(MakeImposeRow({widthLabel, width, heightLabel, height}));
    finishingColumn->addLayout(sizeBlock);
    finishingColumn->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("SizeSignatureManually"), manualSize));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("SignatureWidth"), width));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("SignatureHeight"), height));
    (new GalvCheckPaneConnector(this, manualSize))
        ->AddPanes({widthLabel, width, heightLabel, height});

    QWidget* marksPage = nullptr;
    QVBoxLayout* marksColumn = MakeImposeTabPage(tabs, kImposeMarksTabText, marksPage);
    auto* marks = new GvvCheckBoxWithVariable(GetLocalizedQString(kImposeMarksText), marksPage);
    marksColumn->addLayout(MakeImposeRow({marks}));
    marksColumn->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("InsertPrinterMarks"), marks));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tabs);
    column->addStretch(1);
    connect(GetToggleAction(), &QAction::triggered, this, [this](bool) { UpdateBleedControls(); });
    UpdateBleedControls();
}

GMOvChangeImposeDocument::~GMOvChangeImposeDocument() = default;

void GMOvChangeImposeDocument::UpdateBleedControls() {
    const bool gutter = IsEnabled() || mGutter->value() > 0.0;
    mBleedMarginBox->setEnabled(gutter);
    mBleedMargin->setEnabled(gutter && mBleedMarginBox->checkState() == Qt::Checked);
}
