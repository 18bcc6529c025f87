/*
 * Builds the pane that edits how outlines are traced from a page scan. The constructor creates the
 * controls, puts every row into the column layout, and only then adds the handlers that tie the
 * controls to the visitor's settings. The last part links controls to each other: a slider follows
 * whether its field holds a variable, and three check boxes govern a popup, a size field and a
 * note. Their starting states are read from the settings, and signals keep them current
 * afterwards.
 */
#include "ui/add-action-panes/GMOvAddTracePath.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <utility>

namespace {

// Ids of localized texts. The two whose names end in Sentence are handed to a row builder that
// makes a check box and a second control from one text.
constexpr int32_t kTraceResolution = 5300450;
constexpr int32_t kTraceWhiteThreshold = 5300451;
constexpr int32_t kTraceIgnoreWhiteHoles = 5300452;
constexpr int32_t kTraceInvertSentence = 5300453;
constexpr int32_t kTraceCurveOptimization = 5300454;
constexpr int32_t kTraceLargerThanSentence = 5300455;
constexpr int32_t kTraceOnlyLargest = 5300456;
constexpr int32_t kTraceColorantSelection = 5300457;
constexpr int32_t kTraceColorantNote = 5300458;
// Caption kTraceFirstBox + i belongs to page box value i + 1, so 473525 is value 1 and 473529 is
// value 5. Changing the order of the texts would make the popup store the wrong box.
constexpr int32_t kTraceFirstBox = 473525; // media, crop, art, trim, bleed box
constexpr int32_t kTraceBoxCount = 5;
constexpr int kTraceFieldWidth = 80;
constexpr int kTraceSliderWidth = 200;
constexpr int kTraceNoteIndent = 10;
constexpr double kTracePercentMaximum = 100;

using TraceCheckedRow = SentenceLayoutBuilder<SentenceLead::kCheckBox, QComboBox>;
using TraceSizeRow = SentenceLayoutBuilder<SentenceLead::kCheckBox, GvvUnitSpinBoxWithVariable>;

// Horizontal sunken line between groups of rows, owned by the given parent.
QFrame* TraceSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QLabel* TraceLabel(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// One row of the slider grid: its label, "-", the slider, "+", the field and "%".
GvvLineEditWithVariable* AddTraceSliderRow(QGridLayout* grid, int row, int32_t text,
                                           QSlider*& slider, QWidget* parent) {
    // The slider goes back through the reference parameter and the field through the return value,
    // because the caller needs both for the variable link.
    slider = new QSlider(Qt::Horizontal, parent);
    slider->setFixedWidth(kTraceSliderWidth);
    auto* field = new GvvLineEditWithVariable(parent);
    field->setFixedWidth(kTraceFieldWidth);
    // The validator and the synchronizer below use the same limits, 0 to 100, so what can be typed
    // and what the slider can reach agree.
    field->setValidator(new GQUIDoubleValidator(0, kTracePercentMaximum, 0, field));
    auto* synchronizer = new GQUISliderSynchronizer(slider, field);
    synchronizer->SetRange(0, kTracePercentMaximum);
    grid->addWidget(TraceLabel(GetLocalizedQString(text), parent), row, 0);
    grid->addWidget(TraceLabel(QStringLiteral("-"), parent), row, 1);
    grid->addWidget(slider, row, 2);
    grid->addWidget(TraceLabel(QStringLiteral("+"), parent), row, 3);
    grid->addWidget(field, row, 4);
    grid->addWidget(TraceLabel(QStringLiteral("%"), parent), row, 5);
    return field;
}

// Reads a check box setting directly from the visitor. A null visitor gives false, and so does a
// setting for which GetValueAs returns no bool, so a dependent control starts disabled or hidden
// in those cases.
bool TraceSettingIsTrue(const GOVisitorBase* visitor, const char* key) {
    if (!visitor)
        return false;
    // Holding the shared object in a local keeps it referenced while the pointer into it is read
    // below.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const bool* value = GetValueAs<bool>(held.Get());
    return value && *value;
}

} // namespace

GMOvAddTracePath::GMOvAddTracePath(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The layout owns every row before a handler may throw.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(kTraceFieldWidth);
    auto* resolutionBounds = new GQUIIntValidator(resolution);
    // A resolution of 0 is not accepted; no upper limit is set here.
    resolutionBounds->SetMinimum(1);
    resolution->setValidator(resolutionBounds);
    auto* resolutionRow = new QHBoxLayout;
    resolutionRow->setContentsMargins(0, 0, 0, 0);
    resolutionRow->addWidget(TraceLabel(GetLocalizedQString(kTraceResolution), this));
    resolutionRow->addWidget(resolution);
    resolutionRow->addStretch(1);

    auto* sliders = new QGridLayout;
    sliders->setContentsMargins(0, 0, 0, 0);
    QSlider* whiteSlider = nullptr;
    QSlider* curveSlider = nullptr;
    GvvLineEditWithVariable* white =
        AddTraceSliderRow(sliders, 0, kTraceWhiteThreshold, whiteSlider, this);
    GvvLineEditWithVariable* curve =
        AddTraceSliderRow(sliders, 1, kTraceCurveOptimization, curveSlider, this);
    // The names are the setting keys of the fields with Slider appended, and let the two otherwise
    // alike sliders be told apart by object name.
    whiteSlider->setObjectName(QStringLiteral("WhiteToleranceSlider"));
    curveSlider->setObjectName(QStringLiteral("CurveToleranceSlider"));
    // The slider rows occupy columns 0 to 5, so the stretch goes to the empty column 6 and the
    // rows stay at the left.
    sliders->setColumnStretch(6, 1);

    auto* externalOnly =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kTraceIgnoreWhiteHoles), this);
    GvvCheckBoxWithVariable* invert = nullptr;
    QComboBox* invertBox = nullptr;
    // MakeRow fills in the two null pointers. It is given no parent widget, so the controls come
    // under the pane when the row is added to the column below.
    QHBoxLayout* invertRow = TraceCheckedRow::MakeRow(kTraceInvertSentence, invert, invertBox);
    for (int32_t i = 0; i < kTraceBoxCount; ++i)
        invertBox->addItem(GetLocalizedQString(kTraceFirstBox + i));
    GvvCheckBoxWithVariable* onlyLarger = nullptr;
    GvvUnitSpinBoxWithVariable* minSize = nullptr;
    QHBoxLayout* largerRow = TraceSizeRow::MakeRow(kTraceLargerThanSentence, onlyLarger, minSize);
    // Rules out negative sizes in the field; 0 remains possible.
    minSize->setMinimum(0);
    auto* onlyLargest = new GvvCheckBoxWithVariable(GetLocalizedQString(kTraceOnlyLargest), this);
    auto* colorants =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kTraceColorantSelection), this);
    auto* note = TraceLabel(GetLocalizedQString(kTraceColorantNote), this);
    note->setObjectName(QStringLiteral("ColorantNote"));
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(kTraceNoteIndent, 0, 0, 0);
    noteRow->addWidget(note);
    noteRow->addStretch(1);

    // From here the rows, until now held by plain local pointers, pass to the column. This block
    // has to stay ahead of the AddHandler calls so that an exception there leaves no row without
    // an owner.
    column->addLayout(resolutionRow);
    column->addWidget(TraceSeparator(this));
    column->addLayout(sliders);
    column->addWidget(TraceSeparator(this));
    column->addWidget(externalOnly);
    column->addLayout(invertRow);
    column->addWidget(TraceSeparator(this));
    column->addLayout(largerRow);
    column->addWidget(onlyLargest);
    column->addWidget(TraceSeparator(this));
    column->addWidget(colorants);
    column->addLayout(noteRow);
    column->addStretch(1);

    // The keys of the three check boxes Invert, OnlyLargerThan and UseColorantSelection are read
    // again at the end of the constructor, so a renamed key must be changed in both places.
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution"), resolution));
    AddHandler(new GalvDataEntryHandler(GBuffer("WhiteTolerance"), white));
    AddHandler(new GalvDataEntryHandler(GBuffer("CurveTolerance"), curve));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExternalOnly"), externalOnly));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Invert"), invert));
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Item 0 maps to box 1, and the last item, 4, to box 5.
    for (int32_t i = 0; i < kTraceBoxCount; ++i)
        boxes.Set(i, GOPage::PageBoxType(i + 1));
    AddHandler(
        new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("InvertPageBox"), invertBox, boxes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyLargerThan"), onlyLarger));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinSize"), minSize));
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyLargest"), onlyLargest));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseColorantSelection"), colorants));

    // A slider cannot show a number its field leaves to a variable.
    for (const auto& pair :
         {std::make_pair(whiteSlider, white), std::make_pair(curveSlider, curve)}) {
        QSlider* slider = pair.first;
        GvvLineEditWithVariable* field = pair.second;
        // The pointers are captured by value because slider and field end with each pass of the
        // loop, while the connection lives on. The slider is disabled only when the pane is
        // enabled and the field names a variable.
        const auto follow = [this, slider, field] {
            slider->setEnabled(!(IsEnabled() && !field->GetVariableId().isEmpty()));
        };
        // VariableChanged reports later changes only, so the starting state needs this direct
        // call.
        follow();
        connect(field, &GvvLineEditWithVariable::VariableChanged, this, follow);
    }
    // stateChanged fires only on a change, so the popup's first state is taken from the stored
    // setting. Afterwards any state but unchecked enables it, a partial check included.
    invertBox->setEnabled(TraceSettingIsTrue(GetVisitor(), "Invert"));
    connect(invert, &QCheckBox::stateChanged, this,
            [invertBox](int state) { invertBox->setEnabled(state != Qt::Unchecked); });
    // Works like the popup above: the size can be edited while its check box is on.
    minSize->setEnabled(TraceSettingIsTrue(GetVisitor(), "OnlyLargerThan"));
    connect(onlyLarger, &QCheckBox::stateChanged, this,
            [minSize](int state) { minSize->setEnabled(state != Qt::Unchecked); });
    // The note is hidden rather than disabled. Making it visible before the pane is shown opens no
    // window, as it appears together with its parent.
    note->setVisible(TraceSettingIsTrue(GetVisitor(), "UseColorantSelection"));
    connect(colorants, &QCheckBox::stateChanged, this,
            [note](int state) { note->setVisible(state != Qt::Unchecked); });
}

GMOvAddTracePath::~GMOvAddTracePath() = default;
