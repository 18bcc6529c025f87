/*
 * Edits what a check writes to the log: whether it reports found objects or that nothing was
 * found, two options, and a message in ten languages. The check boxes use handlers, while the mode
 * popup and the message table are read and written by hand. Each edit in them follows one path:
 * store the setting, commit, then refresh the controls from the visitor. The refresh must not set
 * off new edits, so it blocks the popup's signal and replaces only cells whose text differs.
 * Percent signs are doubled in storage and single on screen.
 */
#include "ui/check-action-panes/GMOvCheckLogSelection.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t kLogLeadText = 472132;
constexpr int32_t kLogObjectsSelectedText = 472133;
constexpr int32_t kLogNothingSelectedText = 472134;
constexpr int32_t kLogObjectTypesText = 472129;
constexpr int32_t kLogPerPageText = 472131;
constexpr int32_t kLogAnnotationsText = 472135;
constexpr int32_t kLogIgnoreAnnotationsText = 472139;
constexpr int32_t kLogMessageHeaderText = 472138;
// The order is part of the stored data: row i of the table edits entry i of ReportString, so
// moving an id here would put its label on another language's message.
constexpr int32_t kLogLanguageTexts[] = {472121, 472122, 472123, 472124, 472125,
                                         472126, 472127, 472128, 472136, 472137};
// Must equal the number of ids above, since it sets the row count of the table and bounds the
// refresh.
constexpr int kLogLanguageCount = 10;

const GBuffer& NothingFoundKey() {
    static const GBuffer key("NothingFound");
    return key;
}

const GBuffer& ReportStringKey() {
    static const GBuffer key("ReportString");
    return key;
}

// Gives back a copy, so callers can change it freely and must store it again for the change to
// count. A setting that is absent or of another type gives an empty table.
GTable<GString> LogTextsOf(const GOVisitorBase& visitor) {
    // Keeps the value alive until the copy is made, as GetValueAs only gives a pointer into it.
    const GSharedObject<GValueImp> held = visitor.GetSetting(ReportStringKey());
    if (const GTable<GString>* texts = GetValueAs<GTable<GString>>(held.Get()))
        return *texts;
    return GTable<GString>();
}

} // namespace

GMOvCheckLogSelection::GMOvCheckLogSelection(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mMode = new QComboBox(this);
    mMode->setObjectName(QStringLiteral("NothingFound"));
    // Row 0 stands for false and row 1 for true in NothingFound; LogMenuSelectionChanged and
    // UpdateFromVisitor both rely on that order.
    mMode->insertItem(mMode->count(), GetLocalizedQString(kLogObjectsSelectedText));
    mMode->insertItem(mMode->count(), GetLocalizedQString(kLogNothingSelectedText));
    mObjectTypes = new GvvCheckBoxWithVariable(GetLocalizedQString(kLogObjectTypesText), this);
    mObjectTypes->setObjectName(QStringLiteral("ReportLoggedObjectType"));
    mAnnotations = new GvvCheckBoxWithVariable(GetLocalizedQString(kLogAnnotationsText), this);
    mAnnotations->setObjectName(QStringLiteral("ReportAnnotation"));

    mMessages = new QTableWidget(kLogLanguageCount, 1, this);
    mMessages->setObjectName(QStringLiteral("ReportString"));
    QStringList languages;
    for (int32_t id : kLogLanguageTexts)
        languages << GetLocalizedQString(id);
    mMessages->setVerticalHeaderLabels(languages);
    mMessages->setHorizontalHeaderLabels(QStringList{GetLocalizedQString(kLogMessageHeaderText)});
    // Gives every row an editable item at the start, so rows beyond the stored texts have one too.
    for (int row = 0; row < kLogLanguageCount; ++row) {
        auto* item = new QTableWidgetItem(QString());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        mMessages->setItem(row, 0, item);
    }
    for (QHeaderView* header : {mMessages->horizontalHeader(), mMessages->verticalHeader()}) {
        header->setStretchLastSection(true);
        header->setSectionsClickable(false);
        header->setSectionsMovable(false);
        // Together with the two calls before it, this keeps the user from selecting, moving or
        // resizing through the headers.
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    mMessages->setSelectionMode(QAbstractItemView::SingleSelection);
    mMessages->setSelectionBehavior(QAbstractItemView::SelectRows);
    mMessages->setEditTriggers(QAbstractItemView::AllEditTriggers);
    mMessages->setMinimumHeight(330);

    auto* lead = new QHBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    lead->addWidget(new QLabel(GetLocalizedQString(kLogLeadText), this));
    lead->addWidget(mMode);
    lead->addStretch(1);
    auto* types = new QHBoxLayout;
    types->setContentsMargins(0, 0, 0, 0);
    types->addSpacing(15);
    types->addWidget(mObjectTypes);
    auto* annotations = new QHBoxLayout;
    annotations->setContentsMargins(0, 0, 0, 0);
    annotations->addSpacing(15);
    annotations->addWidget(mAnnotations);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(lead);
    column->addLayout(types);
    column->addLayout(annotations);
    column->addWidget(mMessages);
    column->addStretch(1);

    // Filled before the connections, so the first refresh writes nothing.
    UpdateFromVisitor();
    connect(mMode, SIGNAL(currentIndexChanged(int)), this, SLOT(LogMenuSelectionChanged(int)));
    connect(mMessages, SIGNAL(cellChanged(int, int)), this,
            SLOT(LogTextDataEntryTextChanged(int, int)));
    // These two settings are left to their handlers; UpdateFromVisitor changes only the captions
    // of the boxes, not their checked state.
    AddHandler(new GalvCheckBoxHandler(GBuffer("ReportLoggedObjectType"), mObjectTypes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ReportAnnotation"), mAnnotations));
}

GMOvCheckLogSelection::~GMOvCheckLogSelection() = default;

// Doubles each percent sign for storage, so a typed "50%" is kept as "50%%".
QString GMOvCheckLogSelection::EscapePercentSigns(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escaped;
}

// Turns stored text back into what the user sees by walking it in steps of one or two characters.
// "50%%" takes "5" and "0" singly, then the pair as one sign, and gives "50%". A percent sign
// before another character is kept along with it, so "%d" stays "%d".
QString GMOvCheckLogSelection::UnescapePercentSigns(const QString& text) {
    QString shown;
    const int n = text.size();
    int p = 0;
    // Stops one short of the end so that text[p + 1] exists. With empty text n - 1 is -1 and the
    // loop does not run.
    while (p < n - 1) {
        if (text[p] == QLatin1Char('%')) {
            shown += QLatin1Char('%');
            if (text[p + 1] != QLatin1Char('%'))
                shown += text[p + 1];
            p += 2;
        } else {
            shown += text[p];
            p += 1;
        }
    }
    // A last character that was not part of a pair is still pending here and is copied as it is,
    // even a single percent sign. After a closing pair p equals n and nothing is added.
    if (p < n)
        shown += text[n - 1];
    return shown;
}

void GMOvCheckLogSelection::LogMenuSelectionChanged(int index) {
    // Any index but 1 is stored as false, including the -1 of a popup without a selection.
    GetVisitor()->SetSetting(NothingFoundKey(),
                             GSharedObject<GValueImp>(new GConcreteValueImp<bool>(index == 1)));
    CommitVisitorSettings();
    // Needed for the captions, since the two check boxes read differently in each mode.
    UpdateFromVisitor();
}

void GMOvCheckLogSelection::LogTextDataEntryTextChanged(int row, int column) {
    const QTableWidgetItem* item = mMessages->item(row, column);
    // The setting is stored as a whole table, so one cell's edit starts from all current texts;
    // the other languages are written back unchanged.
    GTable<GString> texts = LogTextsOf(*GetVisitor());
    // The action keeps one text per row; a shorter table is not ours to extend.
    if (!item || row < 0 || row >= texts.GetCount())
        return;
    texts[row] = GStringFromQString(EscapePercentSigns(item->text()), false);
    // The changed copy goes into a new value object, which replaces the setting.
    GetVisitor()->SetSetting(
        ReportStringKey(), GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GString>>(texts)));
    CommitVisitorSettings();
    UpdateFromVisitor();
}

// Brings the captions, the popup and the messages in line with the stored settings. It runs once
// during construction and again after each edit made through the two slots.
void GMOvCheckLogSelection::UpdateFromVisitor() {
    const GTable<GString> texts = LogTextsOf(*GetVisitor());
    const GSharedObject<GValueImp> held = GetVisitor()->GetSetting(NothingFoundKey());
    const bool* stored = GetValueAs<bool>(held.Get());
    // An absent setting, or one that is not a bool, counts as false and shows the mode for
    // selected objects.
    const bool nothingFound = stored && *stored;
    mObjectTypes->setText(
        GetLocalizedQString(nothingFound ? kLogPerPageText : kLogObjectTypesText));
    mAnnotations->setText(
        GetLocalizedQString(nothingFound ? kLogIgnoreAnnotationsText : kLogAnnotationsText));
    {
        // Without the block, a changed index would call LogMenuSelectionChanged, which stores,
        // commits and comes back here.
        GQUISignalBlocker blocked(mMode);
        mMode->setCurrentIndex(nothingFound ? 1 : 0);
    }
    // Stops at the shorter of the stored table and the ten rows; rows without a stored text keep
    // the cell they have.
    for (int32_t i = 0; i < texts.GetCount() && i < kLogLanguageCount; ++i) {
        const QString shown = UnescapePercentSigns(QStringFromGString(texts[i]));
        QTableWidgetItem* cell = mMessages->item(i, 0);
        // Putting in a new item can send cellChanged and lead back here through the edit slot. By
        // then the cell holds the shown text, so this test ends the round. It also leaves the cell
        // just edited in place when its text already matches.
        if (!cell || cell->text() != shown) {
            auto* item = new QTableWidgetItem(shown);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
            // The table takes ownership of the new item and deletes the one it replaces, so cell
            // must not be used after this.
            mMessages->setItem(i, 0, item);
        }
    }
}
