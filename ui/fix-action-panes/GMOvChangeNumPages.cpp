/*
 * Builds a pane that inserts either empty pages or pages from a document, with one stacked page of
 * controls for each mode and a shared grid of insert positions below. Several settings have a
 * widget on both stacked pages, so the twins are filled together in RefreshFromVisitor and then
 * tied by signals in KeepTwinsInLine. Handlers bind most widgets to settings by key, while the
 * mode and the browsed file are written directly, committed and read back. The constructor's order
 * matters: widgets first, then handlers, the first fill, and the connections last.
 */
#include "ui/fix-action-panes/GMOvChangeNumPages.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GQUIStrictlyPositiveIntValidator.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kNumPagesInsertEmpty = 473451;
constexpr int32_t kNumPagesInsertFromDocument = 473452;
constexpr int32_t kNumPagesBrowseTitle = 473453;
constexpr int32_t kNumPagesAllPages = 473454;
constexpr int32_t kNumPagesPageRange = 473455;
constexpr int32_t kNumPagesIndicated = 473456;
constexpr int32_t kNumPagesTimes = 473457;
constexpr int32_t kNumPagesAfterPage = 473458;
constexpr int32_t kNumPagesFromPdfLabel = 473459;
constexpr int32_t kNumPagesMethod = 473460;
constexpr int32_t kNumPagesOpenTitle = 473464;
constexpr int32_t kNumPagesOpenText = 473465;
constexpr int32_t kNumPagesBeforeEvery = 473466;
constexpr int32_t kNumPagesAfterEvery = 473467;
constexpr int32_t kNumPagesEmptyLabel = 405146;
constexpr int32_t kNumPagesExact = 405147;
// The ids ending in Items each yield a whole list of combo box entries. Both lists must follow the
// order of the CompareOperator values, since index i stands for value i + 1 in either combo box.
constexpr int32_t kNumPagesUntilItems = 405185;
constexpr int32_t kNumPagesAfterPageItems = 405113;
constexpr int32_t kNumPagesPages = 405112;
constexpr int32_t kNumPagesFixedDocument = 5300100;
constexpr int32_t kNumPagesFilePath = 5300101;
constexpr int32_t kNumPagesBrowse = 472656;
constexpr int32_t kNumPagesLocation = 405148;
constexpr int32_t kNumPagesBeforePages = 405122;
constexpr int32_t kNumPagesAfterPages = 405145;
constexpr int32_t kNumPagesBeforeLast = 405124;
constexpr int32_t kNumPagesAfterLast = 405123;
constexpr int32_t kNumPagesBeforeSelected = 475860;
constexpr int32_t kNumPagesAfterSelected = 475861;
constexpr int32_t kNumPagesRangeTip = 450418;
constexpr int32_t kNumPagesFirstLastTip = 450549;
constexpr int32_t kNumPagesPdfFileType = 1;
constexpr int kNumPagesCountWidth = 30;
constexpr int kNumPagesLocationWidth = 80;
constexpr int kNumPagesSourceRangeWidth = 120;
constexpr int kNumPagesSourceRangeMinimum = 80;
constexpr int kNumPagesSpanWidth = 50;
constexpr int kNumPagesSpacing = 5;
// Stays below the int32_t limit of 2147483647, so an accepted count fits the type in which the
// settings are read.
constexpr int32_t kNumPagesCountMaximum = 1000000000;

// Entry i is the setting key for mLocation[i]. AddHandlers pairs the two arrays by index alone, so
// an entry added or moved here needs the same change in BuildLocationGrid.
const char* const kNumPagesLocationKeys[16] = {
    "BeforePages",        "BeforePagesRange",  "AfterPages",           "AfterPagesRange",
    "BeforeLastPage",     "AfterLastPage",     "BeforeNthPageEnabled", "BeforeNthPageStride",
    "BeforeNthPageFirst", "BeforeNthPageLast", "AfterNthPageEnabled",  "AfterNthPageStride",
    "AfterNthPageFirst",  "AfterNthPageLast",  "BeforeSelectedPages",  "AfterSelectedPages"};

using NumPagesSentence = SentenceLayoutBuilder<SentenceLead::kCheckBox, GvvLineEditWithVariable,
                                               GvvLineEditWithVariable, GvvLineEditWithVariable>;

// Reads a setting that has to exist: a missing value or one of another type throws instead of
// giving a default. The type asked for must therefore be the exact stored one, such as int32_t for
// a count.
template <typename T>
T NumPagesSetting(const GOVisitorBase* visitor, const char* key) {
    // Holding the shared object in a local keeps the value alive until the copy has been returned.
    const GSharedObject<GValueImp> value = visitor->GetSetting(GBuffer(key));
    const T* held = GetValueAs<T>(value.Get());
    if (!held)
        throw GSimpleException(2450);
    return *held;
}

// The count field of one of the two stacked pages, both bound to "ExactNumber": only the field of
// the mode in force ("InsertFromDocument" false for the empty pages, true for pages from a
// document) writes the setting, so that the field of the other page never writes its count
// over the one the user gave.
class NumPagesModeFieldHandler : public GalvDataEntryHandler {
public:
    NumPagesModeFieldHandler(const GBuffer& key, GvvLineEditWithVariable* field, bool fromDocument)
        : GalvDataEntryHandler(key, field), mFromDocument(fromDocument) {}

    void WriteToVisitor(GOVisitorBase* visitor) override {
        if (!visitor)
            return;
        // The mode is read at the moment of writing, not remembered, because the user can switch
        // it after the handler was made. If the setting is missing or no bool, neither field is
        // held back. With InsertFromDocument true, the handler made with false returns here and
        // the one made with true goes on.
        const bool* fromDocument =
            GetValueAs<bool>(visitor->GetSetting(GBuffer("InsertFromDocument")).Get());
        if (fromDocument && *fromDocument != mFromDocument)
            return;
        GalvDataEntryHandler::WriteToVisitor(visitor);
    }

private:
    bool mFromDocument;
};

QFrame* NumPagesLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

GvvLineEditWithVariable* NumPagesCountField(QWidget* parent) {
    auto* field = new GvvLineEditWithVariable(parent);
    field->setFixedWidth(kNumPagesCountWidth);
    // Zero is outside the range, so a count starts at 1. The validator is a child of the field and
    // is deleted with it.
    field->setValidator(new GQUIIntValidator(1, kNumPagesCountMaximum, field));
    return field;
}

GvvLineEditWithVariable* NumPagesRangeField(QWidget* parent) {
    auto* field = new GvvLineEditWithVariable(parent);
    field->setFixedWidth(kNumPagesLocationWidth);
    field->setToolTip(GetLocalizedQStringWrapped(kNumPagesRangeTip));
    return field;
}

QHBoxLayout* NumPagesRow(const std::vector<QWidget*>& widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The stretch takes up spare width, which keeps the widgets together at the left.
    row->addStretch(1);
    return row;
}

QRadioButton* NumPagesRadio(int32_t text, const char* name, QWidget* parent) {
    auto* radio = new QRadioButton(GetLocalizedQString(text), parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

} // namespace

GMOvChangeNumPages::GMOvChangeNumPages(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The group keeps the two mode buttons exclusive on their own terms, and its ids 0 and 1 equal
    // the indexes of the stacked pages added below.
    mModeGroup = new QButtonGroup(this);
    mInsertEmpty = NumPagesRadio(kNumPagesInsertEmpty, "InsertEmptyPages", this);
    mInsertFromDocument = NumPagesRadio(kNumPagesInsertFromDocument, "InsertFromDocument", this);
    mModeGroup->addButton(mInsertEmpty, 0);
    mModeGroup->addButton(mInsertFromDocument, 1);
    auto* modeBox = new QVBoxLayout;
    modeBox->addWidget(mInsertEmpty);
    modeBox->addWidget(mInsertFromDocument);
    modeBox->addStretch(1);

    mStack = new QStackedLayout;
    // The empty pages must be built first, because BuildDocumentPage also connects mExact, mUntil
    // and their fields, which are created here.
    mStack->insertWidget(0, BuildEmptyPagesPage());
    mStack->insertWidget(1, BuildDocumentPage());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(modeBox);
    column->addWidget(NumPagesLine(this));
    column->addLayout(mStack);
    column->addWidget(NumPagesLine(this));
    column->addLayout(BuildLocationGrid());
    column->addStretch(1);

    // Needs the widgets of both stacked pages and the filled mLocation array, so it comes after
    // all three build methods.
    AddHandlers();

    // The first fill runs before the connections below, so that loading the stored values does not
    // set off the pane's own slots and commit settings.
    RefreshFromVisitor();
    UpdateVisibility();
    UpdateBrowseEnabling();
    // One button is enough: the two modes exclude each other, so choosing empty pages unchecks
    // this one and the slot gets false.
    connect(mInsertFromDocument, &QRadioButton::toggled, this,
            &GMOvChangeNumPages::RadioButton_InsertFromDocumentClicked);
    // UpdateVisibility looks at the CompareOperator setting and not at the index it is sent, so
    // the setting has to be up to date by the time this slot runs.
    connect(mUntilCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvChangeNumPages::UpdateVisibility);
    connect(mAfterPageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvChangeNumPages::UpdateVisibility);
    connect(mFixedBrowse, &QPushButton::clicked, this, &GMOvChangeNumPages::BrowseButtonClicked);
    connect(mPathBrowse, &QPushButton::clicked, this, &GMOvChangeNumPages::BrowseButtonClicked);
    connect(mFilePath, &QRadioButton::toggled, this, [this] { UpdateBrowseEnabling(); });
    // A change of the variable behind the path also decides whether browsing is possible, even
    // when the source choice stays the same.
    connect(mPathField, &GvvLineEditWithVariable::VariableChanged, this,
            [this] { UpdateBrowseEnabling(); });
    // Switching the source swaps which of the two file fields shows text and which is emptied, so
    // the whole pane is read again.
    connect(mFilePath, &QRadioButton::toggled, this, [this] { RefreshFromVisitor(); });
    KeepTwinsInLine();
}

void GMOvChangeNumPages::KeepTwinsInLine() {
    // The editor writes every bound widget when it saves, so a shared setting's widget on the
    // hidden page must never hold an older value than the one just changed.
    const auto fields = [](GvvLineEditWithVariable* one, GvvLineEditWithVariable* other) {
        // The comparison ends the exchange, since each field is connected to the other. Typing 12
        // in one sets the other to 12, whose own signal comes back, finds equal text and stops.
        connect(one, &QLineEdit::textChanged, other, [other](const QString& text) {
            if (other->text() != text)
                other->setText(text);
        });
    };
    const auto combos = [](QComboBox* one, QComboBox* other) {
        // The index can be copied as it stands because both combo boxes map their items to the
        // same CompareOperator values.
        connect(one, QOverload<int>::of(&QComboBox::currentIndexChanged), other,
                [other](int index) {
                    if (other->currentIndex() != index)
                        other->setCurrentIndex(index);
                });
    };
    const auto radios = [](QRadioButton* one, QRadioButton* other) {
        // Only a check is passed on. Qt does not let the checked button of an exclusive group be
        // unchecked directly; checking its partner in the other page's group does that.
        connect(one, &QRadioButton::toggled, other, [other](bool checked) {
            if (checked && !other->isChecked())
                other->setChecked(true);
        });
    };
    // The count fields follow the field of the mode in force only: the other one writes nothing
    // (NumPagesModeFieldHandler) and must not pass its text on to the one that does.
    const auto countFields = [this](GvvLineEditWithVariable* one, GvvLineEditWithVariable* other,
                                    bool oneFromDocument) {
        // The mode is looked up on every change, so the direction of copying follows the mode
        // without connecting anything anew.
        connect(one, &QLineEdit::textChanged, other,
                [this, other, oneFromDocument](const QString& text) {
                    const bool* fromDocument = GetValueAs<bool>(
                        GetVisitor()->GetSetting(GBuffer("InsertFromDocument")).Get());
                    if (fromDocument && *fromDocument != oneFromDocument)
                        return;
                    if (other->text() != text)
                        other->setText(text);
                });
    };
    // With InsertFromDocument false, typing 3 in mExactField copies 3 to mIndicatedField. The
    // signal coming back from there meets the connection made with true and returns at the mode
    // check.
    countFields(mExactField, mIndicatedField, false);
    countFields(mIndicatedField, mExactField, true);
    fields(mUntilCount, mAfterPageCount);
    fields(mAfterPageCount, mUntilCount);
    combos(mUntilCombo, mAfterPageCombo);
    combos(mAfterPageCombo, mUntilCombo);
    radios(mExact, mIndicated);
    radios(mIndicated, mExact);
    // These two stand for HasStopCondition being true, and the pair above for false, so the choice
    // carries over when the user switches modes.
    radios(mUntil, mAfterPage);
    radios(mAfterPage, mUntil);
}

GMOvChangeNumPages::~GMOvChangeNumPages() = default;

// Builds the controls for empty pages and stores them in members, since the handlers, the refresh
// and the twin connections all need them later. Enabling of the fields is set up in
// BuildDocumentPage, together with that of their twins.
QWidget* GMOvChangeNumPages::BuildEmptyPagesPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("EmptyPagesPage"));
    mExact = NumPagesRadio(kNumPagesExact, "Exact", page);
    mExactField = NumPagesCountField(page);
    // The button has no text of its own; the combo box beside it supplies the wording of the
    // condition.
    mUntil = new QRadioButton(page);
    mUntil->setObjectName(QStringLiteral("Until"));
    mUntilCombo = new QComboBox(page);
    mUntilCombo->addItems(GetLocalizedQStringList(kNumPagesUntilItems));
    mUntilCount = NumPagesCountField(page);
    mUntilPages = new QLabel(GetLocalizedQString(kNumPagesPages), page);
    mUntilPages->setObjectName(QStringLiteral("UntilPages"));
    auto* group = new QButtonGroup(page);
    group->addButton(mExact, 0);
    group->addButton(mUntil, 1);

    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(GetLocalizedQString(kNumPagesEmptyLabel), page));
    box->addLayout(NumPagesRow({mExact, mExactField}));
    box->addLayout(NumPagesRow({mUntil, mUntilCombo, mUntilCount, mUntilPages}));
    box->addStretch(1);
    return page;
}

// Builds the controls for pages from a document: the source file, its page range and the number of
// insertions. It also makes the connectors for both stacked pages, so it relies on
// BuildEmptyPagesPage having run.
QWidget* GMOvChangeNumPages::BuildDocumentPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("DocumentPage"));
    mFixedDocument = NumPagesRadio(kNumPagesFixedDocument, "FixedDocument", page);
    mNameField = new GvvLineEditWithVariable(page);
    mNameField->setObjectName(QStringLiteral("SourceFileName"));
    // This field only displays SourceFileName. It gets no handler and is not given to the
    // connector below, so choosing the fixed document leaves it disabled.
    mNameField->setEnabled(false);
    mFixedBrowse = new QPushButton(GetLocalizedQString(kNumPagesBrowse), page);
    mFixedBrowse->setObjectName(QStringLiteral("FixedBrowse"));
    mFilePath = NumPagesRadio(kNumPagesFilePath, "FilePath", page);
    mPathField = new GvvLineEditWithVariable(page);
    mPathField->setEnabled(false);
    mPathBrowse = new QPushButton(GetLocalizedQString(kNumPagesBrowse), page);
    mPathBrowse->setObjectName(QStringLiteral("PathBrowse"));
    mPathBrowse->setEnabled(false);
    // Radio buttons with the same parent exclude one another by default. This page holds three
    // independent pairs, so each needs a group, or choosing a page range would clear the source
    // choice.
    auto* sourceGroup = new QButtonGroup(page);
    sourceGroup->addButton(mFixedDocument, 0);
    sourceGroup->addButton(mFilePath, 1);
    // The path field and its browse button were disabled above to agree with this starting choice.
    mFixedDocument->setChecked(true);

    mAllPages = NumPagesRadio(kNumPagesAllPages, "AllPages", page);
    mPageRange = NumPagesRadio(kNumPagesPageRange, "PageRange", page);
    mRangeField = new GvvLineEditWithVariable(page);
    mRangeField->setFixedWidth(kNumPagesSourceRangeWidth);
    mRangeField->setMinimumWidth(kNumPagesSourceRangeMinimum);
    mRangeField->setToolTip(GetLocalizedQStringWrapped(kNumPagesRangeTip));
    auto* rangeGroup = new QButtonGroup(page);
    rangeGroup->addButton(mAllPages);
    rangeGroup->addButton(mPageRange);

    mIndicated = NumPagesRadio(kNumPagesIndicated, "Indicated", page);
    mIndicatedField = NumPagesCountField(page);
    mAfterPage = NumPagesRadio(kNumPagesAfterPage, "AfterPage", page);
    mAfterPageCombo = new QComboBox(page);
    mAfterPageCombo->addItems(GetLocalizedQStringList(kNumPagesAfterPageItems));
    mAfterPageCount = NumPagesCountField(page);
    mAfterPagePages = new QLabel(GetLocalizedQString(kNumPagesPages), page);
    mAfterPagePages->setObjectName(QStringLiteral("AfterPagePages"));
    auto* methodGroup = new QButtonGroup(page);
    methodGroup->addButton(mIndicated, 0);
    methodGroup->addButton(mAfterPage, 1);

    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(GetLocalizedQString(kNumPagesFromPdfLabel), page));
    auto* source = new QGridLayout;
    source->addWidget(mFixedDocument, 0, 0);
    source->addWidget(mNameField, 0, 1);
    source->addWidget(mFixedBrowse, 0, 2);
    source->addWidget(mFilePath, 1, 0);
    // The path spans columns 1 to 3 and so takes in the stretching column 3, which lets it grow
    // with the pane. The name field lies in column 1 alone and does not get that extra width.
    source->addWidget(mPathField, 1, 1, 1, 3);
    source->addWidget(mPathBrowse, 1, 4);
    source->setColumnStretch(3, 1);
    source->setSpacing(kNumPagesSpacing);
    box->addLayout(source);
    box->addWidget(mAllPages);
    box->addLayout(NumPagesRow({mPageRange, mRangeField}));
    auto* method = new QVBoxLayout;
    method->addWidget(new QLabel(GetLocalizedQString(kNumPagesMethod), page));
    // The label for the unit is made without a parent; it gets the page as its parent once this
    // layout is added to the page's own.
    method->addLayout(NumPagesRow(
        {mIndicated, mIndicatedField, new QLabel(GetLocalizedQString(kNumPagesTimes))}));
    method->addLayout(NumPagesRow({mAfterPage, mAfterPageCombo, mAfterPageCount, mAfterPagePages}));
    method->addStretch(1);
    box->addLayout(method);
    box->addStretch(1);

    // One connector per button group: a connector disables what every other button it knows
    // files, so groups must not share one.
    auto* sources = new GalvRadioPaneConnector(this);
    sources->AddPane(mFixedDocument, mFixedBrowse);
    sources->AddPanes(mFilePath, {mPathBrowse, mPathField});
    auto* ranges = new GalvRadioPaneConnector(this);
    ranges->AddPane(mPageRange, mRangeField);
    // This button has no field to enable, but the connector must know it so that choosing all
    // pages disables the range field.
    ranges->AddPane(mAllPages, nullptr);
    // These buttons are on the other stacked page, which already exists at this point.
    auto* counts = new GalvRadioPaneConnector(this);
    counts->AddPane(mExact, mExactField);
    counts->AddPanes(mUntil, {mUntilCombo, mUntilCount});
    auto* methods = new GalvRadioPaneConnector(this);
    methods->AddPane(mIndicated, mIndicatedField);
    methods->AddPanes(mAfterPage, {mAfterPageCombo, mAfterPageCount});
    return page;
}

// Builds the controls for the insert positions, which serve both modes and so lie outside the
// stack. Widgets made without a parent get one when the constructor adds the finished grid to the
// pane's column.
QLayout* GMOvChangeNumPages::BuildLocationGrid() {
    auto* beforePages = new GvvCheckBoxWithVariable(GetLocalizedQString(kNumPagesBeforePages));
    auto* beforeRange = NumPagesRangeField(this);
    auto* afterPages = new GvvCheckBoxWithVariable(GetLocalizedQString(kNumPagesAfterPages));
    auto* afterRange = NumPagesRangeField(this);
    auto* beforeLast = new GvvCheckBoxWithVariable(GetLocalizedQString(kNumPagesBeforeLast));
    auto* afterLast = new GvvCheckBoxWithVariable(GetLocalizedQString(kNumPagesAfterLast));
    GvvCheckBoxWithVariable* sentenceChecks[2] = {nullptr, nullptr};
    GvvLineEditWithVariable* sentenceFields[2][3] = {};
    QHBoxLayout* sentenceRows[2];
    const int32_t sentences[2] = {kNumPagesBeforeEvery, kNumPagesAfterEvery};
    for (int i = 0; i < 2; ++i) {
        // MakeRow hands back the widgets through the pointers passed in, so they are null until it
        // returns. Field 0 is the stride, and fields 1 and 2 are the first and last page.
        sentenceRows[i] =
            NumPagesSentence::MakeRow(sentences[i], sentenceChecks[i], sentenceFields[i][0],
                                      sentenceFields[i][1], sentenceFields[i][2]);
        GvvLineEditWithVariable* stride = sentenceFields[i][0];
        stride->setMaximumWidth(kNumPagesSpanWidth);
        stride->setValidator(new GQUIStrictlyPositiveIntValidator(stride));
        for (int j = 1; j < 3; ++j) {
            GvvLineEditWithVariable* span = sentenceFields[i][j];
            span->setMaximumWidth(kNumPagesSpanWidth);
            // Accepts a positive number with optional leading zeros, one optional letter r in
            // either case before it, and spaces around it. So 7, 007 and R2 are acceptable, while
            // 0, r0 and an empty field are not.
            span->setValidator(new QRegExpValidator(
                QRegExp(QStringLiteral("\\s*[rR]?0*[1-9][0-9]*\\s*"), Qt::CaseSensitive), span));
            span->setToolTip(GetLocalizedQStringWrapped(kNumPagesFirstLastTip));
        }
    }
    auto* beforeSelected =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNumPagesBeforeSelected));
    auto* afterSelected = new GvvCheckBoxWithVariable(GetLocalizedQString(kNumPagesAfterSelected));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(GetLocalizedQString(kNumPagesLocation), this), 0, 0);
    grid->addWidget(beforePages, 0, 1);
    grid->addWidget(beforeRange, 0, 2);
    grid->addWidget(afterPages, 1, 1);
    grid->addWidget(afterRange, 1, 2);
    grid->addWidget(beforeLast, 2, 1, 1, 2);
    grid->addWidget(afterLast, 3, 1, 1, 2);
    // A column span of -1 reaches to the right edge, so a long sentence does not widen the columns
    // of check boxes and range fields above.
    grid->addLayout(sentenceRows[0], 4, 1, 1, -1);
    grid->addLayout(sentenceRows[1], 5, 1, 1, -1);
    grid->addWidget(NumPagesLine(this), 6, 1, 1, -1);
    grid->addWidget(beforeSelected, 7, 1, 1, 2);
    grid->addWidget(afterSelected, 8, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setSpacing(kNumPagesSpacing);

    (new GalvCheckPaneConnector(this, beforePages))->AddPane(beforeRange);
    (new GalvCheckPaneConnector(this, afterPages))->AddPane(afterRange);
    for (int i = 0; i < 2; ++i)
        (new GalvCheckPaneConnector(this, sentenceChecks[i]))
            ->AddPanes({sentenceFields[i][0], sentenceFields[i][1], sentenceFields[i][2]});

    // The order is that of kNumPagesLocationKeys. At index 7, for example, the first sentence's
    // stride field meets BeforeNthPageStride, and index 10 is the check box for
    // AfterNthPageEnabled.
    QWidget* const ordered[16] = {beforePages,          beforeRange,          afterPages,
                                  afterRange,           beforeLast,           afterLast,
                                  sentenceChecks[0],    sentenceFields[0][0], sentenceFields[0][1],
                                  sentenceFields[0][2], sentenceChecks[1],    sentenceFields[1][0],
                                  sentenceFields[1][1], sentenceFields[1][2], beforeSelected,
                                  afterSelected};
    for (int i = 0; i < 16; ++i)
        mLocation[i] = ordered[i];
    return grid;
}

// Registers a handler for each bound widget. HasStopCondition, CompareOperator, NumOfPages and
// ExactNumber are registered twice, once for each stacked page. InsertFromDocument has no handler
// here, because changing it must also switch the page, which its slot takes care of.
void GMOvChangeNumPages::AddHandlers() {
    GDict<QAbstractButton*, bool> source;
    source.Set(mFixedDocument, true);
    source.Set(mFilePath, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("UseEmbeddedFile"), source));
    AddHandler(new GalvDataEntryHandler(GBuffer("SourceFile"), mPathField));
    GDict<QAbstractButton*, bool> stop;
    stop.Set(mExact, false);
    stop.Set(mUntil, true);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("HasStopCondition"), stop));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), mUntilCombo,
                                             MakeIndexValueMap<int32_t>(4, 1)));
    AddHandler(new GalvDataEntryHandler(GBuffer("NumOfPages"), mUntilCount));
    // The other twins may both write, as they are kept equal; the two count fields are held apart
    // by mode instead, here false and true for mIndicatedField.
    AddHandler(new NumPagesModeFieldHandler(GBuffer("ExactNumber"), mExactField, false));
    GDict<QAbstractButton*, bool> method;
    method.Set(mIndicated, false);
    method.Set(mAfterPage, true);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("HasStopCondition"), method));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), mAfterPageCombo,
                                             MakeIndexValueMap<int32_t>(4, 1)));
    AddHandler(new NumPagesModeFieldHandler(GBuffer("ExactNumber"), mIndicatedField, true));
    AddHandler(new GalvDataEntryHandler(GBuffer("NumOfPages"), mAfterPageCount));
    for (int i = 0; i < 16; ++i) {
        const GBuffer key(kNumPagesLocationKeys[i]);
        // The cast sorts the check boxes from the rest. The other branch casts without a check, so
        // mLocation may hold nothing but these check boxes and GvvLineEditWithVariable fields.
        if (auto* check = qobject_cast<GvvCheckBoxWithVariable*>(mLocation[i]))
            AddHandler(new GalvCheckBoxHandler(key, check));
        else
            AddHandler(
                new GalvDataEntryHandler(key, static_cast<GvvLineEditWithVariable*>(mLocation[i])));
    }
    GDict<QAbstractButton*, bool> pages;
    pages.Set(mAllPages, true);
    pages.Set(mPageRange, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("SourceFileAllPages"), pages));
    AddHandler(new GalvDataEntryHandler(GBuffer("SourceFilePageRange"), mRangeField));
}

// Fills the widgets from the settings, both twins each time, so that the hidden page is current as
// well. It throws through NumPagesSetting if a setting is missing or has another type. The source
// and range buttons and the insert positions are not touched here.
void GMOvChangeNumPages::RefreshFromVisitor() {
    const GOVisitorBase* visitor = GetVisitor();
    if (NumPagesSetting<bool>(visitor, "UseEmbeddedFile")) {
        mNameField->setText(
            QStringFromGString(NumPagesSetting<GString>(visitor, "SourceFileName")));
        // Signals are blocked so that emptying the unused field does not pass for an edit. The
        // earlier blocking state is put back afterwards, which keeps an outer block in force.
        const bool blocked = mPathField->blockSignals(true);
        mPathField->setText(QString());
        mPathField->blockSignals(blocked);
    } else {
        const bool blocked = mNameField->blockSignals(true);
        mNameField->setText(QString());
        mNameField->blockSignals(blocked);
        mPathField->setText(
            QStringFromGPathName(NumPagesSetting<GPathName>(visitor, "SourceFile")));
    }
    const bool fromDocument = NumPagesSetting<bool>(visitor, "InsertFromDocument");
    (fromDocument ? mInsertFromDocument : mInsertEmpty)->setChecked(true);
    // The index follows the order in which the constructor inserted the pages: 0 for empty pages,
    // 1 for pages from a document.
    mStack->setCurrentIndex(fromDocument ? 1 : 0);
    const bool stop = NumPagesSetting<bool>(visitor, "HasStopCondition");
    (stop ? mUntil : mExact)->setChecked(true);
    (stop ? mAfterPage : mIndicated)->setChecked(true);
    const int32_t compare = NumPagesSetting<int32_t>(visitor, "CompareOperator");
    // Turns the stored value into a combo box index: 2 gives 1 and 4 gives 3. The value 1 and
    // anything outside the range, such as 0 or 9, give the first item.
    const int index = compare >= 2 && compare <= 4 ? compare - 1 : 0;
    mUntilCombo->setCurrentIndex(index);
    mAfterPageCombo->setCurrentIndex(index);
    const QString count = QString::number(NumPagesSetting<int32_t>(visitor, "NumOfPages"));
    mUntilCount->setText(count);
    mAfterPageCount->setText(count);
    const QString exact = QString::number(NumPagesSetting<int32_t>(visitor, "ExactNumber"));
    mExactField->setText(exact);
    mIndicatedField->setText(exact);
}

// Shows the count fields and their labels just for the operators 1 and 2, the first two items; the
// others take no number. Both stacked pages are updated, so switching modes needs no further call.
void GMOvChangeNumPages::UpdateVisibility() {
    const int32_t compare = NumPagesSetting<int32_t>(GetVisitor(), "CompareOperator");
    const bool counted = compare == 1 || compare == 2;
    for (QWidget* widget :
         {static_cast<QWidget*>(mUntilCount), static_cast<QWidget*>(mUntilPages),
          static_cast<QWidget*>(mAfterPageCount), static_cast<QWidget*>(mAfterPagePages)})
        widget->setVisible(counted);
}

void GMOvChangeNumPages::UpdateBrowseEnabling() {
    // With an embedded file the path button belongs to the choice not taken, and its enabling is
    // left to the connector.
    if (NumPagesSetting<bool>(GetVisitor(), "UseEmbeddedFile"))
        return;
    // While the path is supplied by a variable, a browsed file would compete with it, so the
    // button is enabled only without a variable id.
    mPathBrowse->setEnabled(mPathField->GetVariableId().isEmpty());
}

void GMOvChangeNumPages::RadioButton_InsertFromDocumentClicked(bool inChecked) {
    // The mode has to be stored before the refresh, which reads it to check the buttons and pick
    // the stacked page. In the other order the old mode would be read and the user's choice turned
    // back.
    GetVisitor()->SetSetting(GBuffer("InsertFromDocument"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<bool>(inChecked)));
    CommitVisitorSettings();
    RefreshFromVisitor();
}

// Serves both browse buttons. The source choice itself is not changed; the refresh at the end
// shows the new file in whichever field belongs to it.
void GMOvChangeNumPages::BrowseButtonClicked() {
    GPathName chosen;
    // Cancelling the dialog leaves the settings as they were.
    if (!ChooseFileToOpen(chosen, GetLocalizedQString(kNumPagesBrowseTitle),
                          FindFileType(kNumPagesPdfFileType), GPathName()))
        return;
    GOVOpenDocumentChecker* checker = GOVOpenDocumentChecker::Instance();
    // A document that is open is refused before any setting is touched. Without a checker this
    // test is skipped, and without a message handler the refusal is silent.
    if (checker && checker->IsOpen(chosen)) {
        if (GUserMessage* messages = GetUserMessageHandler())
            messages->ShowError(GStringFromQString(GetLocalizedQString(kNumPagesOpenTitle), false),
                                GStringFromQString(GetLocalizedQString(kNumPagesOpenText), false));
        return;
    }
    GOVisitorBase* visitor = GetVisitor();
    // Path and name are stored together and committed once, so they describe the same file. For a
    // file called a.pdf the fixed document field shows that name, while the path field shows the
    // full path.
    visitor->SetSetting(GBuffer("SourceFile"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GPathName>(chosen)));
    visitor->SetSetting(
        GBuffer("SourceFileName"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GString>(chosen.GetFileName())));
    CommitVisitorSettings();
    RefreshFromVisitor();
}
