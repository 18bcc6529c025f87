/*
 * Edits one integer setting, "Version", whose code may name a viewer version or a PDF version. The
 * code itself tells the kind, so the kind popup stores nothing of its own. Build must run before
 * ShowStoredVersion, and both before the signals are connected. From then on a change of kind or
 * version ends in WriteVersion, which stores CurrentCode and commits it, while the comparison goes
 * through its own handler.
 */
#include "ui/check-action-panes/GMOvCheckPDFVersion.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/GalvVersionLists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPDFVersionKinds = 471610;
constexpr int32_t kPDFVersionMustBe = 471600;
// "less than" to "more than".
constexpr int32_t kPDFVersionComparisons = 440000;
const GBuffer kPDFVersionCodeKey("Version");

// Clearing first lets a second call replace the items instead of appending to them. Item i shows
// table entry i, and PDFVersionCodeAt relies on that to turn a popup index back into a code.
void PDFVersionFillList(QComboBox* comboBox, const GalvVersionItem* items, int32_t count) {
    if (!comboBox)
        return;
    comboBox->clear();
    for (int32_t i = 0; i < count; ++i)
        comboBox->addItem(QIcon(), GetLocalizedQString(items[i].textId));
}

// Gives -1 for an index outside the table, including the -1 that Qt reports for a popup without a
// current item.
int32_t PDFVersionCodeAt(const GalvVersionItem* items, int32_t count, int index) {
    return index >= 0 && index < count ? items[index].code : -1;
}

// The index limited to the popup's last item; -1 stays -1.
void PDFVersionSelectLimited(QComboBox* comboBox, int32_t index) {
    // With 8 items an index of 10 becomes 7. An empty popup has the limit -1, so it ends with no
    // selection.
    if (index > comboBox->count() - 1)
        index = comboBox->count() - 1;
    comboBox->setCurrentIndex(index < 0 ? -1 : index);
}

} // namespace

void GMOvPDFVersionWidgets::Build(GMOvVisitorPane* pane) {
    // The pane is the parent and owner of the popups; the struct holds plain pointers and deletes
    // nothing.
    kind = new QComboBox(pane);
    kind->setObjectName(QStringLiteral("VersionKind"));
    kind->addItems(GetLocalizedQStringList(kPDFVersionKinds));
    comparison = new QComboBox(pane);
    comparison->setObjectName(QStringLiteral("Operator"));
    comparison->addItems(GetLocalizedQStringList(kPDFVersionComparisons));
    viewerVersions = new QComboBox(pane);
    viewerVersions->setObjectName(QStringLiteral("ViewerVersion"));
    GMOvCheckPDFVersion::FillAcrobatVersions(viewerVersions);
    pdfVersions = new QComboBox(pane);
    pdfVersions->setObjectName(QStringLiteral("PDFVersion"));
    GMOvCheckPDFVersion::FillPDFVersions(pdfVersions);
    // Page 0 is the viewer list and page 1 the PDF list, matching the kind popup's indexes, so one
    // number can drive both.
    stack = new QStackedLayout;
    stack->addWidget(viewerVersions);
    stack->addWidget(pdfVersions);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kind);
    kindRow->addWidget(new QLabel(GetLocalizedQString(kPDFVersionMustBe), pane));
    kindRow->addStretch(1);
    auto* versionRow = new QHBoxLayout;
    // Japanese puts the comparison after the version.
    if (GetCurrentLanguage() == GString("jaJA")) {
        versionRow->addLayout(stack);
        versionRow->addWidget(comparison);
    } else {
        versionRow->addWidget(comparison);
        versionRow->addLayout(stack);
    }
    versionRow->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(kindRow);
    column->addLayout(versionRow);
    column->addStretch(1);

    GDict<int32_t, int32_t> operators;
    // The first comparison stores 1 and the sixth 6. The version gets no handler here, since two
    // popups share its one key.
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), comparison,
                                                   MakeIndexValueMap_1to6(operators)));
}

void GMOvPDFVersionWidgets::ShowStoredVersion(const GOVisitorBase* visitor) {
    const int32_t stored = ReadChoiceSetting<int32_t>(visitor, kPDFVersionCodeKey);
    // Any code that is not a PDF version code is treated as a viewer version.
    const int shownKind = IsPDFVersionCode(stored) ? 1 : 0;
    // This sets the kind and the visible page. The version it carries over comes from whatever the
    // lists showed before, so the stored one has to be selected afterwards.
    SwitchVersionKind(shownKind);
    const int32_t own = GetVersionPopupIndex(stored);
    // Used when the stored code has no equivalent: the other list then takes the same index, cut
    // to its own last item.
    int32_t counterpart = own;
    int32_t equivalent = 0;
    if (FindPDFVersionEquivalent(stored, equivalent))
        counterpart = GetVersionPopupIndex(equivalent);
    // These selections do not block signals, so the version popups must still be unconnected when
    // this runs.
    PDFVersionSelectLimited(shownKind == 1 ? pdfVersions : viewerVersions, own);
    PDFVersionSelectLimited(shownKind == 1 ? viewerVersions : pdfVersions, counterpart);
}

// The version is read from the list of the other kind, whatever kind is current. A call with the
// kind already shown would therefore replace its selection with the counterpart of the hidden one.
void GMOvPDFVersionWidgets::SwitchVersionKind(int newKind) {
    if (newKind != 0 && newKind != 1)
        return;
    // Without the blockers, moving the popups from here would emit currentIndexChanged and run the
    // connected slots, which write the setting, in the middle of the switch.
    const GQUISignalBlocker blockViewer(viewerVersions);
    const GQUISignalBlocker blockPDF(pdfVersions);
    const GQUISignalBlocker blockKind(kind);
    int32_t target = 0;
    if (newKind == 0) {
        const int32_t shown =
            PDFVersionCodeAt(kPDFVersionItems, kPDFVersionCount, pdfVersions->currentIndex());
        // If the list being left shows no item, or its version has no counterpart, the last entry
        // of the new list's table is taken.
        if (shown < 0 || !FindPDFVersionEquivalent(shown, target))
            target = kViewerVersionItems[kViewerVersionCount - 1].code;
        viewerVersions->setCurrentIndex(GetVersionPopupIndex(target));
    } else {
        const int32_t shown = PDFVersionCodeAt(kViewerVersionItems, kViewerVersionCount,
                                               viewerVersions->currentIndex());
        if (shown < 0 || !FindPDFVersionEquivalent(shown, target))
            target = kPDFVersionItems[kPDFVersionCount - 1].code;
        pdfVersions->setCurrentIndex(GetVersionPopupIndex(target));
    }
    kind->setCurrentIndex(newKind);
    stack->setCurrentIndex(newKind);
}

int32_t GMOvPDFVersionWidgets::CurrentCode() const {
    // Stays -1 if the kind popup has no current item either, and the last line turns that into 0.
    int32_t code = -1;
    if (kind->currentIndex() == 0)
        code = PDFVersionCodeAt(kViewerVersionItems, kViewerVersionCount,
                                viewerVersions->currentIndex());
    else if (kind->currentIndex() == 1)
        code = PDFVersionCodeAt(kPDFVersionItems, kPDFVersionCount, pdfVersions->currentIndex());
    return code < 0 ? 0 : code;
}

GMOvCheckPDFVersion::GMOvCheckPDFVersion(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mWidgets.Build(this);
    mWidgets.ShowStoredVersion(visitor);
    // Connected only now, so that showing the stored version writes nothing.
    connect(mWidgets.kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { KindChanged(index); });
    // A switch of kind blocks this signal and the next, so it leads to a single write, the one in
    // KindChanged.
    connect(mWidgets.viewerVersions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { WriteVersion(); });
    connect(mWidgets.pdfVersions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { WriteVersion(); });
}

GMOvCheckPDFVersion::~GMOvCheckPDFVersion() = default;

void GMOvCheckPDFVersion::FillAcrobatVersions(QComboBox* comboBox) {
    PDFVersionFillList(comboBox, kViewerVersionItems, kViewerVersionCount);
}

void GMOvCheckPDFVersion::FillPDFVersions(QComboBox* comboBox) {
    PDFVersionFillList(comboBox, kPDFVersionItems, kPDFVersionCount);
}

void GMOvCheckPDFVersion::KindChanged(int index) {
    // Must come before the write: the kind popup has already changed, so CurrentCode would
    // otherwise return the old selection of the newly chosen list.
    mWidgets.SwitchVersionKind(index);
    WriteVersion();
}

void GMOvCheckPDFVersion::WriteVersion() {
    WriteChoiceSetting<int32_t>(GetVisitor(), kPDFVersionCodeKey, mWidgets.CurrentCode());
    CommitVisitorSettings();
}
