/*
 * Shows a colour remap's rules as table rows and turns button clicks into edits of a copied list.
 * Each edit fetches the rules from the visitor, changes the copy, hands it back through SetRules,
 * commits the settings and rebuilds the table with ShowRow, which also refreshes the buttons. A
 * row's number doubles as the rule's index in the list, so both must keep the same order. Document
 * analysis takes the same path: it collects colour spaces and colours into a report, adds a rule
 * for those not yet listed, and writes the result back in one commit.
 */
#include "ui/fix-action-panes/GMOvChangeColorRemap.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/paneframework/widgets/GMOvChangeColorRemapRule.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/services/GDocumentAnalysisService.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportColorIterator.h"
#include "visitors/services/GOColorInfoReportIterator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

constexpr int32_t kChangeColorRemapFromHeader = 471750;
constexpr int32_t kChangeColorRemapToHeader = 471751;
constexpr int32_t kChangeColorRemapOverprintHeader = 471752;
constexpr int32_t kChangeColorRemapUpText = 471753;
constexpr int32_t kChangeColorRemapDownText = 471754;
constexpr int32_t kChangeColorRemapRemoveText = 471755;
constexpr int32_t kChangeColorRemapAddText = 471756;
constexpr int32_t kChangeColorRemapChangeText = 471757;
constexpr int32_t kChangeColorRemapSpaceText = 471758;
constexpr int32_t kChangeColorRemapColorText = 471759;
constexpr int32_t kChangeColorRemapRangeText = 471760;
constexpr int32_t kChangeColorRemapGrayRangeText = 471761;
constexpr int32_t kChangeColorRemapAllOtherText = 471762;
constexpr int32_t kChangeColorRemapKeepText = 471763;
constexpr int32_t kChangeColorRemapOnText = 471764;
constexpr int32_t kChangeColorRemapOffText = 471765;
constexpr int32_t kChangeColorRemapBlackRangeText = 471772;
constexpr int32_t kChangeColorRemapICCText = 471773;
constexpr int32_t kChangeColorRemapICCTaggedText = 471775;
constexpr int32_t kChangeColorRemapAnalyzePageText = 471776;
constexpr int32_t kChangeColorRemapAnalyzeDocumentText = 471777;
constexpr int32_t kChangeColorRemapSpecialSpacesText = 440261;
constexpr int32_t kChangeColorRemapChannelText = 5203325;
// The names of space kinds 1 to 6 and of the channels 0 to 5.
constexpr int32_t kChangeColorRemapKindTexts[7] = {0,      471766, 471767, 471768,
                                                   471769, 471770, 471771};
constexpr int32_t kChangeColorRemapChannelTexts[6] = {5203315, 5203316, 5203317,
                                                      5203318, 5203326, 5203327};
constexpr int32_t kChangeColorRemapICCKind = 7;
constexpr int32_t kChangeColorRemapSeparationKind = 8;
constexpr int32_t kChangeColorRemapDeviceNKind = 9;

// The caller passes the highest channel its side accepts as last. That bound is the only guard on
// the table lookup, so it must stay below 6, the number of channel texts; a channel outside 0 to
// last gives an empty name.
QString ChangeColorRemapChannelName(int32_t channel, int32_t last) {
    if (channel < 0 || channel > last)
        return QString();
    return GetLocalizedQString(kChangeColorRemapChannelTexts[channel]);
}

// A colour without a space gets kind 0, which has no name, so the text built from it shows an
// empty one.
int32_t ChangeColorRemapKindOf(const GOColorSpec& colour) {
    if (!colour.HasColorSpace())
        return 0;
    return GOColorRemapRule::SpaceTypeToColorType(colour.GetColorSpace()->GetType());
}

// Only a Separation space yields a name. A missing space, another space type or a GException while
// the name is read gives an empty string, so one such colour does not stop the table from filling.
QString ChangeColorRemapColorantName(const GOColorSpec& colour) {
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (!space || space->GetType() != GOColorSpaceResource::kSeparation)
        return QString();
    GBuffer bytes;
    try {
        space->GetSeparationName(bytes);
    } catch (const GException&) {
        return QString();
    }
    GString text;
    DecodeUTF8OrPlatform(bytes, text);
    return QStringFromGString(text);
}

// "RGB", "CMYK", "Gray" or "Lab" by the family of an ICC-based colour's space.
QString ChangeColorRemapICCFamily(const GOColorSpec& colour) {
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (!space || space->GetType() != GOColorSpaceResource::kICCBased)
        return QString();
    GOColorSpaceResource* alternate = nullptr;
    try {
        // The family comes from the type of the alternate space, not from the profile data. A null
        // alternate enters the switch below as 0.
        alternate = space->GetICCAlternate();
    } catch (const GException&) {
        return QString();
    }
    switch (alternate ? alternate->GetType() : 0) {
    case GOColorSpaceResource::kDeviceRGB:
        // These indexes are colour kinds, not space types: 1 is Gray, 2 RGB, 3 CMYK and 6 Lab.
        return GetLocalizedQString(kChangeColorRemapKindTexts[2]);
    case GOColorSpaceResource::kDeviceCMYK:
        return GetLocalizedQString(kChangeColorRemapKindTexts[3]);
    case GOColorSpaceResource::kDeviceGray:
        return GetLocalizedQString(kChangeColorRemapKindTexts[1]);
    case GOColorSpaceResource::kLab:
        return GetLocalizedQString(kChangeColorRemapKindTexts[6]);
    default:
        return QString();
    }
}

// The name of a space kind; the space side (a source kind 1000 or a target kind 2002) names the
// ICC and Separation kinds as families, the colour side through the rule's colour.
QString ChangeColorRemapKindName(int32_t kind, bool spaceSide, const GOColorSpec& colour) {
    // Entry 0 of the table is a placeholder, so the lookup starts at 1 and kind 0 falls through to
    // the empty string at the end.
    if (kind >= 1 && kind <= 6)
        return GetLocalizedQString(kChangeColorRemapKindTexts[kind]);
    if (kind == kChangeColorRemapDeviceNKind)
        return GetLocalizedQString(kChangeColorRemapSpecialSpacesText);
    // On the colour side the family fills the placeholder of the ICC text, so an ICC colour with a
    // DeviceCMYK alternate shows the text of kind 3 inside it. A space-side rule covers the whole
    // kind and uses one fixed text.
    if (kind == kChangeColorRemapICCKind)
        return spaceSide ? GetLocalizedQString(kChangeColorRemapICCTaggedText)
                         : GetLocalizedQString(kChangeColorRemapICCText)
                               .arg(ChangeColorRemapICCFamily(colour));
    if (kind == kChangeColorRemapSeparationKind)
        return spaceSide ? GetLocalizedQString(kChangeColorRemapSpecialSpacesText)
                         : ChangeColorRemapColorantName(colour);
    return QString();
}

// A specific colour takes its kind from its own space, while a colour space and a range take
// theirs from types stored in the rule. The colour fetched first matters only where the name needs
// an ICC family or a colorant.
QString ChangeColorRemapFromText(const GOColorRemapRule& rule) {
    GOColorSpec colour;
    rule.GetSourceColor(colour);
    switch (rule.GetSourceKind()) {
    case GOColorRemapRule::kSourceColorSpace:
        return GetLocalizedQString(kChangeColorRemapSpaceText)
            .arg(ChangeColorRemapKindName(rule.GetSourceColorType(), true, colour));
    case GOColorRemapRule::kSourceSpecificColor:
        return GetLocalizedQString(kChangeColorRemapColorText)
            .arg(ChangeColorRemapKindName(ChangeColorRemapKindOf(colour), false, colour));
    case GOColorRemapRule::kSourceColorRange:
        return GetLocalizedQString(kChangeColorRemapRangeText)
            .arg(ChangeColorRemapKindName(rule.GetRangeColorType(), false, colour));
    case GOColorRemapRule::kSourceSpecialRange:
        if (rule.GetSpecialRange() == GOColorRemapRule::kGrayRange)
            return GetLocalizedQString(kChangeColorRemapGrayRangeText);
        if (rule.GetSpecialRange() == GOColorRemapRule::kBlackRange)
            return GetLocalizedQString(kChangeColorRemapBlackRangeText);
        return QString();
    case GOColorRemapRule::kSourceAllOther:
        return GetLocalizedQString(kChangeColorRemapAllOtherText);
    case GOColorRemapRule::kSourceChannel:
        // The source side accepts channels up to kSpotChannel and the target side up to
        // kProcessChannels; beyond its bound the cell shows the channel text with an empty name.
        return GetLocalizedQString(kChangeColorRemapChannelText)
            .arg(ChangeColorRemapChannelName(rule.GetSourceChannel(),
                                             GOColorRemapRule::kSpotChannel));
    default:
        return QString();
    }
}

QString ChangeColorRemapToText(const GOColorRemapRule& rule) {
    GOColorSpec colour;
    rule.GetTargetColor(colour);
    switch (rule.GetTargetKind()) {
    case GOColorRemapRule::kTargetKeep:
        return GetLocalizedQString(kChangeColorRemapKeepText);
    case GOColorRemapRule::kTargetReplace:
        return GetLocalizedQString(kChangeColorRemapColorText)
            .arg(ChangeColorRemapKindName(ChangeColorRemapKindOf(colour), false, colour));
    case GOColorRemapRule::kTargetConvert:
        // A conversion to a Separation shows the bare colorant name. It has to be caught here,
        // because the space side of ChangeColorRemapKindName would answer with the shared
        // special-spaces text and hide which colorant is meant.
        if (rule.GetTargetColorType() == kChangeColorRemapSeparationKind)
            return ChangeColorRemapColorantName(colour);
        return GetLocalizedQString(kChangeColorRemapSpaceText)
            .arg(ChangeColorRemapKindName(rule.GetTargetColorType(), true, colour));
    case GOColorRemapRule::kTargetChannel:
        return GetLocalizedQString(kChangeColorRemapChannelText)
            .arg(ChangeColorRemapChannelName(rule.GetTargetChannel(),
                                             GOColorRemapRule::kProcessChannels));
    default:
        return QString();
    }
}

QString ChangeColorRemapOverprintText(int32_t overprint) {
    switch (overprint) {
    case GOColorRemapRule::kOverprintOff:
        return GetLocalizedQString(kChangeColorRemapOffText);
    case GOColorRemapRule::kOverprintKeep:
        return GetLocalizedQString(kChangeColorRemapKeepText);
    case GOColorRemapRule::kOverprintOn:
        return GetLocalizedQString(kChangeColorRemapOnText);
    default:
        return QString();
    }
}

QPushButton* ChangeColorRemapButton(int32_t text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(GetLocalizedQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

GMOvChangeColorRemap::GMOvChangeColorRemap(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Remap() later uses an unchecked static_cast, so the type is settled here once. A constructor
    // that throws never runs its own destructor, and at this point there is no document access yet
    // to detach or delete.
    if (!dynamic_cast<GOVChangeColorRemap*>(visitor))
        throw GSimpleException(GException::kGeneral);
    // Without the service mDocumentAccess stays null, and the pane is built without the two
    // analysis buttons. The ownership flag passed along decides later whether the destructor
    // deletes the access.
    if (GDocumentAnalysisService* service = GetDocumentAnalysisService())
        mDocumentAccess = service->CreateDocumentAccess(mOwnsDocumentAccess);
    mRulesTable = new QTreeWidget(this);
    mRulesTable->setObjectName(QStringLiteral("RulesTable"));
    auto* header = new QHeaderView(Qt::Horizontal, mRulesTable);
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    mRulesTable->setHeader(header);
    auto* headerItem = new QTreeWidgetItem();
    headerItem->setText(0, GetLocalizedQString(kChangeColorRemapFromHeader));
    headerItem->setText(1, GetLocalizedQString(kChangeColorRemapToHeader));
    headerItem->setText(2, GetLocalizedQString(kChangeColorRemapOverprintHeader));
    mRulesTable->setHeaderItem(headerItem);
    // Sorting has to stay off: CurrentRow gives a table position that the edits use directly as an
    // index into the rule list.
    mRulesTable->setSortingEnabled(false);
    mRulesTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Several rows can be selected, but the edits act on the current row alone, since CurrentRow
    // asks for the current item and not for the selection.
    mRulesTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mRulesTable->setIndentation(0);

    mUpButton = ChangeColorRemapButton(kChangeColorRemapUpText, "UpButton", this);
    mDownButton = ChangeColorRemapButton(kChangeColorRemapDownText, "DownButton", this);
    mAddButton = ChangeColorRemapButton(kChangeColorRemapAddText, "AddButton", this);
    mChangeButton = ChangeColorRemapButton(kChangeColorRemapChangeText, "ChangeButton", this);
    mRemoveButton = ChangeColorRemapButton(kChangeColorRemapRemoveText, "RemoveButton", this);

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(mUpButton, 0, 0);
    grid->addWidget(mDownButton, 1, 0);
    grid->addWidget(mAddButton, 0, 2);
    grid->addWidget(mChangeButton, 0, 3);
    grid->addWidget(mRemoveButton, 0, 4);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mRulesTable);
    column->addLayout(grid);
    // Both analysis buttons are made together or not at all, so elsewhere a test of one of them
    // covers both.
    if (mDocumentAccess) {
        mAnalyzePageButton =
            ChangeColorRemapButton(kChangeColorRemapAnalyzePageText, "AnalyzePageButton", this);
        mAnalyzeDocumentButton = ChangeColorRemapButton(kChangeColorRemapAnalyzeDocumentText,
                                                        "AnalyzeDocumentButton", this);
        auto* analysis = new QHBoxLayout();
        analysis->setContentsMargins(0, 0, 0, 0);
        analysis->addWidget(mAnalyzePageButton);
        analysis->addWidget(mAnalyzeDocumentButton);
        analysis->addStretch(1);
        column->addLayout(analysis);
    }
    column->addStretch(1);

    // The button states depend on the row count and the current row, so the table is filled first.
    FillTable();
    UpdateButtons();
    if (mDocumentAccess) {
        // Attaching only brings later changes, so the first state is taken by a direct call. It
        // needs the two analysis buttons, which are made above.
        Changed(mDocumentAccess);
        mDocumentAccess->Attach(this, 0);
        connect(mAnalyzePageButton, SIGNAL(clicked()), this, SLOT(AnalyzePageButtonClicked()));
        connect(mAnalyzeDocumentButton, SIGNAL(clicked()), this,
                SLOT(AnalyzeDocumentButtonClicked()));
    }
    connect(mUpButton, SIGNAL(clicked()), this, SLOT(UpButtonClicked()));
    connect(mDownButton, SIGNAL(clicked()), this, SLOT(DownButtonClicked()));
    connect(mRemoveButton, SIGNAL(clicked()), this, SLOT(RemoveButtonClicked()));
    connect(mChangeButton, SIGNAL(clicked()), this, SLOT(ChangeButtonClicked()));
    connect(mAddButton, SIGNAL(clicked()), this, SLOT(AddButtonClicked()));
    connect(mRulesTable, SIGNAL(itemSelectionChanged()), this, SLOT(RulesTableSelectionChanged()));
    connect(mRulesTable, SIGNAL(itemDoubleClicked(QTreeWidgetItem*, int)), this,
            SLOT(RulesTableDoubleClicked(QTreeWidgetItem*, int)));
}

GMOvChangeColorRemap::~GMOvChangeColorRemap() {
    if (mDocumentAccess) {
        // The access may live on when the pane does not own it, so the pane is taken off its
        // observer list first, and the access is deleted only if it is owned.
        mDocumentAccess->Detach(this);
        if (mOwnsDocumentAccess)
            delete mDocumentAccess;
    }
}

void GMOvChangeColorRemap::Changed(GSubjectT<>*) {
    if (!mDocumentAccess || !mAnalyzePageButton)
        return;
    const bool available = mDocumentAccess->IsDocumentAvailable();
    mAnalyzePageButton->setEnabled(available);
    mAnalyzeDocumentButton->setEnabled(available);
}

GOVChangeColorRemap& GMOvChangeColorRemap::Remap() const {
    // The cast rests on the dynamic_cast in the constructor, which lets no other visitor type
    // through.
    return *static_cast<GOVChangeColorRemap*>(GetVisitor());
}

int GMOvChangeColorRemap::CurrentRow() const {
    // Gives -1 when no item is current, a value that the callers' range checks treat as no row.
    return mRulesTable->indexOfTopLevelItem(mRulesTable->currentItem());
}

void GMOvChangeColorRemap::FillTable() {
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    // Clearing the table can signal a selection change, which would run UpdateButtons on a
    // half-filled table. With the signals held back until return, the caller must refresh the
    // buttons itself. Clearing also drops the current item, so a row that is still needed must be
    // read beforehand.
    const QSignalBlocker blocker(mRulesTable);
    mRulesTable->clear();
    for (const std::unique_ptr<GOColorRemapRule>& rule : rules) {
        // Passing the table as parent appends the item as the next top-level row and gives the
        // table ownership of it.
        auto* row = new QTreeWidgetItem(mRulesTable);
        row->setText(0, ChangeColorRemapFromText(*rule));
        row->setText(1, ChangeColorRemapToText(*rule));
        row->setText(2, ChangeColorRemapOverprintText(rule->GetOverprint()));
    }
}

void GMOvChangeColorRemap::ShowRow(int row) {
    FillTable();
    // The row may be gone by now: after the last of three rules is removed, row 2 is asked for but
    // only rows 0 and 1 exist, so no row is made current here.
    if (row >= 0 && row < mRulesTable->topLevelItemCount())
        mRulesTable->setCurrentItem(mRulesTable->topLevelItem(row));
    UpdateButtons();
}

void GMOvChangeColorRemap::UpdateButtons() {
    // With three rules and the first one current, n is 3 and a is 0: Up is off, Down is on because
    // 0 <= 1, and Remove is on because n >= 2. With no current row a is -1, and everything but Add
    // is off.
    const int n = mRulesTable->topLevelItemCount();
    const int a = CurrentRow();
    mUpButton->setEnabled(a > 0);
    mDownButton->setEnabled(a >= 0 && a <= n - 2);
    mRemoveButton->setEnabled(a >= 0 && n >= 2);
    mChangeButton->setEnabled(a >= 0);
    mAddButton->setEnabled(true);
}

namespace {

// Every edit ends so: the list handed back, the settings committed.
void WriteChangeColorRemapRules(GMOvVisitorPane* pane, GOVChangeColorRemap& remap,
                                GOVChangeColorRemap::Rules& rules) {
    // The commit is given no rules, so the visitor must hold the new list before it is called.
    remap.SetRules(rules);
    pane->CommitVisitorSettings();
}

} // namespace

void GMOvChangeColorRemap::UpButtonClicked() {
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    const int a = CurrentRow();
    int current = -1;
    // Row 2 trades places with row 1 and stays current as row 1. For the first row or none,
    // current remains -1: the list goes back in its old order and ShowRow selects nothing.
    if (a > 0 && a < int(rules.size())) {
        std::swap(rules[size_t(a) - 1], rules[size_t(a)]);
        current = a - 1;
    }
    WriteChangeColorRemapRules(this, Remap(), rules);
    ShowRow(current);
}

void GMOvChangeColorRemap::DownButtonClicked() {
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    const int a = CurrentRow();
    int current = -1;
    // The comparison is made in int, so a row of -1 cannot wrap to a huge index. With three rules,
    // row 2 fails because 2 + 1 is not below 3, and the last rule stays where it is.
    if (a >= 0 && a + 1 < int(rules.size())) {
        std::swap(rules[size_t(a)], rules[size_t(a) + 1]);
        current = a + 1;
    }
    WriteChangeColorRemapRules(this, Remap(), rules);
    ShowRow(current);
}

void GMOvChangeColorRemap::RemoveButtonClicked() {
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    const int a = CurrentRow();
    // The size test repeats the condition of the Remove button, so the list cannot become empty
    // even if this slot runs while the button state is out of date.
    if (a >= 0 && a < int(rules.size()) && rules.size() > 1)
        rules.erase(rules.begin() + a);
    WriteChangeColorRemapRules(this, Remap(), rules);
    // The same index now names the rule that followed the removed one: after row 0 goes, the
    // former row 1 is current.
    ShowRow(a);
}

void GMOvChangeColorRemap::ChangeButtonClicked() {
    const int a = CurrentRow();
    if (a < 0 || a >= Remap().GetRuleCount())
        return;
    // The dialog starts from the visitor's rule, and its result is owned here. A null result means
    // there is nothing to store, so neither the list nor the settings are touched.
    std::unique_ptr<GOColorRemapRule> edited(
        GMOvChangeColorRemapRule::EditRule(&Remap().GetRule(a)));
    if (!edited) {
        UpdateButtons();
        return;
    }
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    // The edited rule replaces the old one at the same index, so its place in the order is kept.
    rules[size_t(a)] = std::move(edited);
    WriteChangeColorRemapRules(this, Remap(), rules);
    ShowRow(a);
}

void GMOvChangeColorRemap::AddButtonClicked() {
    // A null argument opens the dialog without a rule to start from; a null result leaves the list
    // as it was.
    std::unique_ptr<GOColorRemapRule> made(GMOvChangeColorRemapRule::EditRule(nullptr));
    if (!made) {
        UpdateButtons();
        return;
    }
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    // Before the last rule, so a catch-all rule stays last; an empty list takes it as its first.
    const size_t at = rules.empty() ? 0 : rules.size() - 1;
    // With three rules at is 2: the new rule becomes row 2 and the former last one row 3. With a
    // single rule at is 0, and the new rule goes in front of it. The same number then selects the
    // new row.
    rules.insert(rules.begin() + std::ptrdiff_t(at), std::move(made));
    WriteChangeColorRemapRules(this, Remap(), rules);
    ShowRow(int(at));
}

void GMOvChangeColorRemap::RulesTableSelectionChanged() {
    UpdateButtons();
}

void GMOvChangeColorRemap::RulesTableDoubleClicked(QTreeWidgetItem*, int) {
    // A double click opens the rule dialog only when a preview factory exists and reports itself
    // available; otherwise it does nothing. The edit goes by the current row, not by the item
    // passed in.
    GovRenderedPaneFactory* previews = GovRenderedPaneFactory::GetNilFactory();
    if (previews && previews->IsAvailable())
        ChangeButtonClicked();
}

void GMOvChangeColorRemap::AnalyzePageButtonClicked() {
    Analyze(true);
}

void GMOvChangeColorRemap::AnalyzeDocumentButtonClicked() {
    Analyze(false);
}

namespace {

// Analyze calls this on the list it is still building, so rules added earlier in the same run
// count too, and several spaces of one kind lead to a single rule.
bool ChangeColorRemapHasSpaceRule(const GOVChangeColorRemap::Rules& rules, int32_t kind) {
    for (const std::unique_ptr<GOColorRemapRule>& rule : rules)
        if (rule->GetSourceKind() == GOColorRemapRule::kSourceColorSpace &&
            rule->GetSourceColorType() == kind)
            return true;
    return false;
}

bool ChangeColorRemapHasColorRule(const GOVChangeColorRemap::Rules& rules,
                                  const GOColorSpec& colour) {
    GOColorSpec held;
    for (const std::unique_ptr<GOColorRemapRule>& rule : rules) {
        // Only rules for one specific colour count here. A colour whose space already has a rule
        // of its own still gets a separate rule.
        if (rule->GetSourceKind() != GOColorRemapRule::kSourceSpecificColor)
            continue;
        rule->GetSourceColor(held);
        if (held == colour)
            return true;
    }
    return false;
}

} // namespace

void GMOvChangeColorRemap::Analyze(bool pageOnly) {
    if (!mDocumentAccess)
        return;
    // Read now because refilling the table loses the current item.
    const int remembered = CurrentRow();
    GOColorInfoReport report(GOColorInfoReport::kCollectValues);
    mDocumentAccess->FillColorInfo(report, pageOnly);
    GOVChangeColorRemap::Rules rules;
    Remap().GetRules(rules);
    std::unique_ptr<GOColorRemapRule> last;
    if (!rules.empty()) {
        // The last rule is set aside so that plain push_back calls put the new rules ahead of it.
        // Until it is put back it takes no part in the duplicate checks. For an empty list it
        // stays null and nothing is put back.
        last = std::move(rules.back());
        rules.pop_back();
    }
    {
        // Separation and DeviceN spaces share one rule: the first of them met makes it.
        bool specialMet = false;
        GOColorInfoReportIterator spaces = report.BeginColorSpaces();
        GSharedObject<GOColorSpaceResource> space;
        while (spaces.Next(space)) {
            if (space.IsNull())
                continue;
            const int32_t kind = GOColorRemapRule::SpaceTypeToColorType(space->GetType());
            if (kind == kChangeColorRemapSeparationKind || kind == kChangeColorRemapDeviceNKind) {
                if (specialMet)
                    continue;
                // Set before the check for an existing rule, so later Separation and DeviceN
                // spaces are skipped whether or not this one adds a rule.
                specialMet = true;
            }
            if (ChangeColorRemapHasSpaceRule(rules, kind))
                continue;
            // Only the source side is filled in; target and overprint stay as a newly made rule
            // has them, for the user to change in the dialog.
            auto rule = std::make_unique<GOColorRemapRule>();
            rule->SetSourceKind(GOColorRemapRule::kSourceColorSpace);
            rule->SetSourceColorType(kind);
            rules.push_back(std::move(rule));
        }
        // The pass over the spaces is closed before the one over the colours starts on the same
        // report.
        report.EndIteration();
    }
    {
        GOColorInfoReportColorIterator colours = report.BeginColors();
        GOColorSpec colour;
        while (colours.Next(colour)) {
            if (ChangeColorRemapHasColorRule(rules, colour))
                continue;
            auto rule = std::make_unique<GOColorRemapRule>();
            rule->SetSourceKind(GOColorRemapRule::kSourceSpecificColor);
            rule->SetSourceColor(colour);
            // The kind is derived from the colour's own space, the same way the From column
            // derives it for display, and is 0 for a colour without a space.
            rule->SetSourceColorType(ChangeColorRemapKindOf(colour));
            rules.push_back(std::move(rule));
        }
        report.EndIteration();
    }
    if (last)
        rules.push_back(std::move(last));
    WriteChangeColorRemapRules(this, Remap(), rules);
    // Rules ahead of the old last one keep their index, so the same rule is current again. If row
    // 2 of three was current and two rules were added, row 2 is now the first added rule and the
    // old last one is row 4.
    ShowRow(remembered);
}
