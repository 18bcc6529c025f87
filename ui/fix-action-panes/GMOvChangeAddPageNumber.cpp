/*
 * Builds a two-tab pane for page numbers, whose appearance comes from a text sample grabbed from
 * the current selection. The sample is kept in a visitor setting; from it the pane fills the
 * preview and a popup with one entry for each number in the text that the page number could
 * replace. Grabbing again replaces the sample and refills both. Plain settings go through
 * handlers, while the sample and the chosen entry are read and written by the pane. A marked area,
 * where available, is converted to offsets between two anchor points. Preview, grab button and
 * area widget are optional, so code using them has to check first.
 */
#include "ui/fix-action-panes/GMOvChangeAddPageNumber.h"

#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOContentObject.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GMOvSelectionSource.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"
#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <vector>

namespace {

constexpr int32_t kPageNumberTab = 471800;
constexpr int32_t kPageNumberOptionsTab = 471801;
constexpr int32_t kPageNumberSample = 471810;
constexpr int32_t kPageNumberGrab = 471811;
constexpr int32_t kPageNumberFirstPage = 471816;
constexpr int32_t kPageNumberSequence = 471817;
constexpr int32_t kPageNumberRemoveOld = 471820;
constexpr int32_t kPageNumberRenumberOnly = 471821;
constexpr int32_t kPageNumberBackground = 471822;
constexpr int32_t kPageNumberRelativeToThe = 471824;
constexpr int32_t kPageNumberPositionThe = 471540;
constexpr int32_t kPageNumberOfTheText = 471825;
constexpr int32_t kPageNumberRelativeTo = 471542;
constexpr int32_t kPageNumberOfThePageBox = 471826;
constexpr int32_t kPageNumberOffset = 471544;
constexpr int32_t kPageNumberX = 471545;
constexpr int32_t kPageNumberY = 471546;
constexpr int32_t kPageNumberCounting = 471827;
constexpr int32_t kPageNumberPDFPages = 471828;
constexpr int32_t kPageNumberSelectedPages = 471829;
constexpr int32_t kPageNumberFirstAnchor = 4309534; // "center" ... "center bottom"
// Text i and Position(i) must name the same anchor, since popup items, stored values and the area
// calculation all rely on this one numbering.
constexpr int32_t kPageNumberAnchorCount = 9;
constexpr int32_t kPageNumberSubsetTitle = 80951;
constexpr int32_t kPageNumberSubsetText = 80952;
// The preview fits the sample into its frame.
constexpr int32_t kPageNumberPreviewFit = 1;
constexpr int32_t kPageNumberPreviewMargin = 5;
constexpr int kPageNumberSpacing = 5;
constexpr int kPageNumberOffsetIndent = 40;
constexpr int kPageNumberBottomSpacing = 50;

// Takes the place of a number in the popup entries. The setting keeps the index of the entry, not
// this text.
const char kPageNumberPlaceholder[] = "%pagenr%";

// The reference boxes in popup order, with the texts of their names.
const struct {
    GOPage::PageBoxType box;
    int32_t text;
} kPageNumberBoxes[] = {
    {GOPage::kTrimBox, 200515},  {GOPage::kCropBox, 200514}, {GOPage::kMediaBox, 200513},
    {GOPage::kBleedBox, 200516}, {GOPage::kArtBox, 200517},
};

QLabel* PageNumberLabel(int32_t text, QWidget* parent) {
    return new QLabel(GetLocalizedQString(text), parent);
}

QHBoxLayout* PageNumberRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QComboBox* PageNumberAnchors(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (int32_t i = 0; i < kPageNumberAnchorCount; ++i)
        combo->addItem(GetLocalizedQString(kPageNumberFirstAnchor + i));
    return combo;
}

// Pairs each item index with the position of the same number, for the handlers of both anchor
// popups.
GDict<int32_t, GPositionSupport::Position> PageNumberAnchorValues() {
    GDict<int32_t, GPositionSupport::Position> values;
    for (int32_t i = 0; i < kPageNumberAnchorCount; ++i)
        values.Set(i, GPositionSupport::Position(i));
    return values;
}

GPositionSupport::Position PageNumberAnchorOf(const QComboBox* combo) {
    const int index = combo->currentIndex();
    // An index outside the nine anchors, such as -1 for no selection, falls back to the centre.
    return index >= 0 && index < kPageNumberAnchorCount ? GPositionSupport::Position(index)
                                                        : GPositionSupport::kCentre;
}

// Accepts ASCII digits alone; QChar::isDigit would also take the decimal digits of other scripts.
bool PageNumberIsDigit(QChar unit) {
    return unit.unicode() >= u'0' && unit.unicode() <= u'9';
}

} // namespace

GMOvChangeAddPageNumber::GMOvChangeAddPageNumber(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Comes before the tabs are built, because the first tab makes its grab button only if there
    // is a source.
    TakeSelectionSource();

    mTabs = new QTabWidget;
    mTabs->setObjectName(QStringLiteral("Tabs"));
    // Owned by the pane before any step that may throw.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mTabs);
    column->addStretch(1);
    auto* pageNumberTab = new QWidget(this);
    auto* optionsTab = new QWidget(this);
    mTabs->addTab(pageNumberTab, GetLocalizedQString(kPageNumberTab));
    mTabs->addTab(optionsTab, GetLocalizedQString(kPageNumberOptionsTab));
    BuildPageNumberTab(pageNumberTab);
    BuildOptionsTab(optionsTab);
}

// The pane was attached to the source as an observer, so it detaches while the source still
// exists. Otherwise a source that outlives the pane would go on notifying a destroyed object. An
// owned source is deleted only after that.
GMOvChangeAddPageNumber::~GMOvChangeAddPageNumber() {
    if (mSource)
        mSource->Detach(this);
    mSource = nullptr;
    mOwnedSource.reset();
}

void GMOvChangeAddPageNumber::TakeSelectionSource() {
    GOVPaneObjectHook* hook = GetPreviewWidgetHook();
    if (!hook)
        return;
    bool owned = false;
    // The cast is unchecked, so the hook has to supply a GMOvSelectionSource or null. `owned`
    // tells whether the pane must delete it; `mSource` is used either way.
    mSource = static_cast<GMOvSelectionSource*>(hook->MakeObject(owned));
    if (mSource && owned)
        mOwnedSource.reset(mSource);
}

// Creates the widgets in their order on the tab, then adds the handlers, and connects the sequence
// popup last. The optional parts are left out where their hook or the preview is not available.
void GMOvChangeAddPageNumber::BuildPageNumberTab(QWidget* tab) {
    auto* column = new QVBoxLayout(tab);
    if (GMOvAddGraphicElementsPreviewTab::IsAvailable()) {
        mPreview = new GMOvGraphicsContentsPreviewPane(tab, kPageNumberPreviewFit,
                                                       kPageNumberPreviewMargin);
        mPreview->setObjectName(QStringLiteral("SamplePreview"));
        QHBoxLayout* sampleRow = PageNumberRow();
        sampleRow->addWidget(PageNumberLabel(kPageNumberSample, tab));
        sampleRow->addWidget(mPreview);
        column->addLayout(sampleRow);
        column->addSpacing(kPageNumberSpacing);
    }
    if (mSource) {
        mGrab = new QPushButton(GetLocalizedQString(kPageNumberGrab), tab);
        mGrab->setObjectName(QStringLiteral("GrabSample"));
        column->addWidget(mGrab);
        column->addSpacing(kPageNumberSpacing);
    }

    mReferenceBox = new QComboBox(tab);
    for (const auto& box : kPageNumberBoxes)
        mReferenceBox->addItem(GetLocalizedQString(box.text));
    QHBoxLayout* boxRow = PageNumberRow();
    boxRow->addWidget(PageNumberLabel(kPageNumberRelativeToThe, tab));
    boxRow->addWidget(mReferenceBox);
    boxRow->addStretch(0);
    column->addLayout(boxRow);
    if (GetAreaSelectionHook()) {
        mArea = new GMOvSelectAreaWidget(false, tab);
        mArea->setObjectName(QStringLiteral("AreaWidget"));
        boxRow->addWidget(mArea);
        // Each change of the marked area recalculates both offsets from the anchors chosen at that
        // moment.
        connect(mArea, &GMOvSelectAreaWidget::areaChanged, this,
                &GMOvChangeAddPageNumber::PositionFromArea);
    }

    mObjectsAnchor = PageNumberAnchors(tab);
    QHBoxLayout* textRow = PageNumberRow();
    textRow->addWidget(PageNumberLabel(kPageNumberPositionThe, tab));
    textRow->addWidget(mObjectsAnchor);
    textRow->addWidget(PageNumberLabel(kPageNumberOfTheText, tab));
    textRow->addStretch(0);
    column->addLayout(textRow);
    mReferenceBoxAnchor = PageNumberAnchors(tab);
    QHBoxLayout* boxAnchorRow = PageNumberRow();
    boxAnchorRow->addWidget(PageNumberLabel(kPageNumberRelativeTo, tab));
    boxAnchorRow->addWidget(mReferenceBoxAnchor);
    boxAnchorRow->addWidget(PageNumberLabel(kPageNumberOfThePageBox, tab));
    boxAnchorRow->addStretch(0);
    column->addLayout(boxAnchorRow);

    column->addWidget(PageNumberLabel(kPageNumberOffset, tab));
    mXOffset = new GvvUnitSpinBoxWithVariable(tab);
    mYOffset = new GvvUnitSpinBoxWithVariable(tab);
    QHBoxLayout* offsetRow = PageNumberRow();
    offsetRow->addSpacing(kPageNumberOffsetIndent);
    auto* offsets = new QGridLayout;
    offsets->addWidget(PageNumberLabel(kPageNumberX, tab), 0, 0);
    offsets->addWidget(mXOffset, 0, 1);
    offsets->addWidget(PageNumberLabel(kPageNumberY, tab), 1, 0);
    offsets->addWidget(mYOffset, 1, 1);
    offsets->setColumnStretch(2, 1);
    offsetRow->addLayout(offsets);
    column->addLayout(offsetRow);
    column->addSpacing(kPageNumberSpacing);

    mFirstPage = new GvvLineEditWithVariable(tab);
    QHBoxLayout* firstRow = PageNumberRow();
    firstRow->addWidget(PageNumberLabel(kPageNumberFirstPage, tab));
    firstRow->addWidget(mFirstPage);
    firstRow->addStretch(1);
    column->addLayout(firstRow);
    column->addSpacing(kPageNumberSpacing);

    auto* pdfPages = new QRadioButton(GetLocalizedQString(kPageNumberPDFPages), tab);
    pdfPages->setObjectName(QStringLiteral("UsePDFPageNumber#0"));
    auto* selectedPages = new QRadioButton(GetLocalizedQString(kPageNumberSelectedPages), tab);
    selectedPages->setObjectName(QStringLiteral("UsePDFPageNumber#1"));
    mCounting = new QButtonGroup(this);
    mCounting->addButton(pdfPages, 0);
    mCounting->addButton(selectedPages, 1);
    auto* counting = new QVBoxLayout;
    counting->setContentsMargins(0, 0, 0, 0);
    counting->addWidget(PageNumberLabel(kPageNumberCounting, tab));
    counting->addWidget(pdfPages);
    counting->addWidget(selectedPages);
    counting->addStretch(1);
    column->addLayout(counting);
    column->addSpacing(kPageNumberSpacing);

    column->addWidget(PageNumberLabel(kPageNumberSequence, tab));
    mSequence = new QComboBox(tab);
    mSequence->setObjectName(QStringLiteral("VariableNumberSequence"));
    column->addWidget(mSequence);
    column->addStretch(1);
    column->addSpacing(kPageNumberBottomSpacing);

    // The setting is a bool, so the buttons are mapped directly: counting PDF pages stores true
    // although that button has id 0 in the group.
    GDict<QAbstractButton*, bool> countings;
    countings.Set(pdfPages, true);
    countings.Set(selectedPages, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("UsePDFPageNumber"), countings));

    // Null if no sample has been grabbed yet; the sequence list below accepts that and shows a
    // blank entry.
    const GOVGrabbedTextInfo* sample = StoredSample();
    if (sample && mPreview)
        ShowSample(sample);

    // Built from the same table as the popup items, so index 0 gives the trim box and index 4 the
    // art box. PositionFromArea uses the index in that table as well.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    int32_t index = 0;
    for (const auto& box : kPageNumberBoxes)
        boxes.Set(index++, box.box);
    AddHandler(
        new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), mReferenceBox, boxes));
    AddHandler(new GalvPopupHandler<GPositionSupport::Position>(
        GBuffer("ObjectsAnchor"), mObjectsAnchor, PageNumberAnchorValues()));
    AddHandler(new GalvPopupHandler<GPositionSupport::Position>(
        GBuffer("ReferenceBoxAnchor"), mReferenceBoxAnchor, PageNumberAnchorValues()));
    mFirstPage->setValidator(new GQUIIntValidator(mFirstPage));

    FillSequenceList(sample);

    AddHandler(new GalvDataEntryHandler(GBuffer("PageNumberOffset"), mFirstPage));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("XOffset"), mXOffset));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("YOffset"), mYOffset));

    if (mSource) {
        mSource->Attach(this, 0);
        // Sets the first state by hand; Changed updates it when the source reports a change.
        mGrab->setEnabled(mSource->HasText());
        connect(mGrab, &QPushButton::clicked, this, &GMOvChangeAddPageNumber::GrabSampleClicked);
    }
    // Connected after the list is filled. The first item added to an empty popup becomes current,
    // and an earlier connection would write 0 over the stored index before FillSequenceList reads
    // it.
    connect(mSequence, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvChangeAddPageNumber::SequenceIndexChanged);
}

void GMOvChangeAddPageNumber::BuildOptionsTab(QWidget* tab) {
    auto* removeOld = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageNumberRemoveOld), tab);
    auto* renumberOnly =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kPageNumberRenumberOnly), tab);
    auto* background = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageNumberBackground), tab);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(removeOld);
    column->addWidget(renumberOnly);
    column->addWidget(background);
    column->addStretch(1);
    // These three need no slots or members, as no other widget depends on them.
    AddHandler(new GalvCheckBoxHandler(GBuffer("RemoveOldNumber"), removeOld));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RenumberOnly"), renumberOnly));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AddBackground"), background));
}

// Lists the ways to number a sample. "Page 3 of 12" gives three entries: the text itself, "Page
// %pagenr% of 12" and "Page 3 of %pagenr%". Entry 0 is the unchanged text and entry n replaces the
// nth run of digits. The setting stores this index, so changing the order would change the meaning
// of stored values. An empty text gives an empty table.
GTable<GString> GMOvChangeAddPageNumber::BuildNumberSequences(const GString& text) {
    GTable<GString> sequences;
    if (text.IsEmpty())
        return sequences;
    sequences.Append(text);
    const QString units = QStringFromGString(text);
    const QString placeholder = QString::fromLatin1(kPageNumberPlaceholder);
    for (int i = 0; i < units.size();) {
        if (!PageNumberIsDigit(units[i])) {
            ++i;
            continue;
        }
        int end = i;
        // Takes the whole run, so 12 is replaced as one number and not digit by digit.
        while (end < units.size() && PageNumberIsDigit(units[end]))
            ++end;
        // Starts from the original text each time, so an entry has a single placeholder and the
        // positions in `units` stay valid although the replacement has another length.
        QString entry = units;
        entry.replace(i, end - i, placeholder);
        sequences.Append(GStringFromQString(entry, false));
        i = end;
    }
    return sequences;
}

// Returns null without a visitor or when the setting holds an empty sample, and throws when the
// setting does not yield the expected type. The pointer is borrowed and must not be kept beyond a
// new grab, which replaces the setting.
const GOVGrabbedTextInfo* GMOvChangeAddPageNumber::StoredSample() const {
    const GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return nullptr;
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("GrabbedText"));
    const auto* sample = GetValueAs<GSharedObject<GOVGrabbedTextInfo>>(held.Get());
    if (!sample)
        throw GSimpleException(GException::kGeneral);
    // The visitor keeps the sample while its setting holds it.
    return sample->Get();
}

// Requires a preview, which both callers check. A null sample passes an empty list to the preview
// and leaves its matrix alone.
void GMOvChangeAddPageNumber::ShowSample(const GOVGrabbedTextInfo* sample) {
    std::vector<GOObject*> objects;
    if (sample) {
        for (const auto& object : sample->GetObjects())
            objects.push_back(object.get());
    }
    mPreview->SetContents(objects);
    if (sample)
        mPreview->SetMatrix(sample->GetObjectMatrix());
}

// Appends to the popup, so a caller that refills it has to clear it first. It may also write: a
// stored index that does not fit the new entries is corrected and committed, even while the pane
// is being built.
void GMOvChangeAddPageNumber::FillSequenceList(const GOVGrabbedTextInfo* sample) {
    const GTable<GString> entries = BuildNumberSequences(sample ? sample->GetText() : GString());
    const int32_t count = entries.GetCount();
    // Without a text the popup gets one blank item, which is not counted as an entry.
    if (count == 0)
        mSequence->addItem(QStringLiteral(" "));
    for (int32_t i = 0; i < count; ++i)
        mSequence->addItem(QStringFromGString(entries[i]));
    // A text without digits has only itself as an entry, which leaves nothing to choose.
    mSequence->setEnabled(count >= 2);

    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("VariableNumberSequence"));
    const int32_t* stored = GetValueAs<int32_t>(held.Get());
    if (!stored)
        throw GSimpleException(GException::kGeneral);
    int32_t index = *stored;
    // "Page 7" gives two entries, so a stored 2 goes back to 0. Without entries any index above 0
    // is reset, while a 0 is left alone to avoid a needless write.
    if ((count > 0 && index >= count) || (count == 0 && index > 0)) {
        index = 0;
        visitor->SetSetting(GBuffer("VariableNumberSequence"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(index)));
        CommitVisitorSettings();
    }
    if (count > 0)
        mSequence->setCurrentIndex(index);
}

// Called by the attached source. The subject is ignored, since the pane observes just this one and
// asks it directly.
void GMOvChangeAddPageNumber::Changed(Subject*) {
    if (mGrab && mSource)
        mGrab->setEnabled(mSource->HasText());
}

void GMOvChangeAddPageNumber::SequenceIndexChanged(int index) {
    GOVisitorBase* visitor = GetVisitor();
    // Clearing the popup reports index -1, which must not reach the setting.
    if (index < 0 || !visitor)
        return;
    visitor->SetSetting(GBuffer("VariableNumberSequence"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(index)));
    CommitVisitorSettings();
}

// Replaces the stored sample first, then brings the preview and the entries into line with it.
// CopyText may leave the sample empty; that is stored too, and both display methods accept null.
void GMOvChangeAddPageNumber::GrabSampleClicked() {
    GOVisitorBase* visitor = GetVisitor();
    if (!mSource || !visitor)
        return;
    GSharedObject<GOVGrabbedTextInfo> sample;
    mSource->CopyText(sample);
    // The value type is the shared pointer itself, the type StoredSample asks for; another type
    // would make it throw.
    visitor->SetSetting(GBuffer("GrabbedText"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<decltype(sample)>(sample)));
    // The message only informs: the sample is already stored and stays in use.
    if (sample.Get() && sample->UsesSubsetFont()) {
        if (GUserMessage* messages = GetUserMessageHandler())
            messages->ShowInformation(GetLocalizedString(kPageNumberSubsetTitle),
                                      GetLocalizedString(kPageNumberSubsetText));
    }
    if (mPreview)
        ShowSample(sample.Get());
    // The slot is connected by now, so the first item added on refilling is reported as index 0
    // and stored. A new sample therefore starts with its unchanged text selected, whatever entry
    // was chosen before.
    mSequence->clear();
    FillSequenceList(sample.Get());
    CommitVisitorSettings();
}

// Sets the offsets to the distance from the anchor of the page box to the anchor of the marked
// area. With both anchors at the centre, a box from (0, 0) to (600, 800) has its point at (300,
// 400) and an area from (400, 40) to (500, 60) has its point at (450, 50), which gives X 150 and Y
// -350.
void GMOvChangeAddPageNumber::PositionFromArea() {
    if (!mArea)
        return;
    try {
        const int boxIndex = mReferenceBox->currentIndex();
        if (boxIndex < 0 || boxIndex >= int(std::size(kPageNumberBoxes)))
            return;
        GRectBase<double> box;
        // Box and area are both requested with kAsGiven, so that their points can be subtracted.
        if (!mArea->GetPageBox(kPageNumberBoxes[boxIndex].box, box, GMOvSelectAreaWidget::kAsGiven))
            return;
        const GPointBase<double> boxPoint =
            GetRotatedAnchorPoint(box, PageNumberAnchorOf(mReferenceBoxAnchor), 0);
        GRectBase<double> area;
        if (!mArea->GetArea(area, GMOvSelectAreaWidget::kAsGiven))
            return;
        const GPointBase<double> textPoint =
            GetRotatedAnchorPoint(area, PageNumberAnchorOf(mObjectsAnchor), 0);
        // Both points are known before the first field changes, so a missing box or area leaves
        // the two offsets as they were.
        mXOffset->setValue(textPoint.mX - boxPoint.mX);
        mYOffset->setValue(textPoint.mY - boxPoint.mY);
    } catch (const GException&) {
        // The fields keep their values.
    }
}
