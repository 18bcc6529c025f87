/*
 * Builds the pane and keeps one check box and two radio buttons in step with a pair of bool
 * settings. The other widgets are bound one to one through handlers, but the case controls have no
 * handler: the constructor reads their settings directly, and later changes go through lambdas and
 * CaseStateChanged to WriteCaseSettings, which stores both flags and commits. mUppercaseOnly is
 * the state they share. The stored state is shown before the signals are connected, so that
 * opening the pane changes no case setting.
 */
#include "ui/fix-action-panes/GMOvChangeNormalizePantoneLibraryNames.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int32_t kNormalizeHeadingText = 475304;
constexpr int32_t kNormalizePMSText = 475302;
constexpr int32_t kNormalizeCaseText = 475308;
constexpr int32_t kNormalizeUppercaseOnlyText = 475310;
constexpr int32_t kNormalizeAllMismatchesText = 475309;
constexpr int32_t kNormalizeAddSuffixText = 475305;
// "C", "U", "CP", "UP".
constexpr int32_t kNormalizeSuffixTexts[] = {492547, 492548, 475662, 475663};
constexpr int32_t kNormalizeFixSpacesText = 475306;
constexpr int32_t kNormalizeAddSpacesText = 475307;
// Used for reading in the constructor and for writing in WriteCaseSettings, so that both sides
// share one spelling.
const char* const kNormalizeUppercaseKey = "NormalizeUppercase";
const char* const kNormalizeUpperAndLowerCaseKey = "NormalizeUpperAndLowerCase";

// A stored value that is not a bool counts as false.
bool NormalizeStoredFlag(const GOVisitorBase* visitor, const char* key, bool otherwise) {
    // The caller's fallback is returned both without a visitor and without a bool to read. The two
    // calls in the constructor both fall back to false, as mUppercaseOnly still has its initial
    // value there.
    const bool* flag =
        visitor ? GetValueAs<bool>(visitor->GetSetting(GBuffer(key)).Get()) : nullptr;
    return flag ? *flag : otherwise;
}

} // namespace

GMOvChangeNormalizePantoneLibraryNames::GMOvChangeNormalizePantoneLibraryNames(
    GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mCaseBox(new GvvCheckBoxWithVariable(GetLocalizedQString(kNormalizeCaseText), this)),
      mUppercaseOnlyButton(
          new QRadioButton(GetLocalizedQString(kNormalizeUppercaseOnlyText), this)),
      mAllMismatchesButton(
          new QRadioButton(GetLocalizedQString(kNormalizeAllMismatchesText), this)) {
    mCaseBox->setObjectName(QStringLiteral("NormalizeCase"));
    mUppercaseOnlyButton->setObjectName(QStringLiteral("NormalizeUppercaseOnly"));
    mAllMismatchesButton->setObjectName(QStringLiteral("NormalizeAllMismatches"));
    auto* pms = new GvvCheckBoxWithVariable(GetLocalizedQString(kNormalizePMSText), this);
    auto* addSuffix =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNormalizeAddSuffixText), this);
    auto* suffix = new QComboBox(this);
    for (int32_t text : kNormalizeSuffixTexts)
        suffix->addItem(GetLocalizedQString(text));
    auto* fixSpaces =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNormalizeFixSpacesText), this);
    auto* addSpaces =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNormalizeAddSpacesText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kNormalizeHeadingText), this));
    column->addWidget(pms);
    column->addWidget(mCaseBox);
    auto* modes = new QVBoxLayout;
    modes->setContentsMargins(10, 0, 0, 0);
    modes->addWidget(mUppercaseOnlyButton);
    modes->addWidget(mAllMismatchesButton);
    column->addLayout(modes);
    auto* suffixRow = new QHBoxLayout;
    suffixRow->setContentsMargins(0, 0, 0, 0);
    suffixRow->addWidget(addSuffix);
    suffixRow->addWidget(suffix);
    suffixRow->addStretch(1);
    column->addLayout(suffixRow);
    column->addWidget(fixSpaces);
    column->addWidget(addSpaces);
    column->addStretch(1);

    const bool uppercase = NormalizeStoredFlag(visitor, kNormalizeUppercaseKey, mUppercaseOnly);
    const bool upperAndLowerCase =
        NormalizeStoredFlag(visitor, kNormalizeUpperAndLowerCaseKey, false);
    // If both settings are stored as true, upper case only wins, because the second flag has no
    // part in choosing the mode.
    mUppercaseOnly = uppercase;
    mCaseBox->setChecked(uppercase || upperAndLowerCase);
    if (!uppercase && !upperAndLowerCase) {
        mUppercaseOnlyButton->setEnabled(false);
        mAllMismatchesButton->setEnabled(false);
        // The mode offered when case fixing is turned on.
        mUppercaseOnly = true;
    }
    CheckModeButtons();

    AddHandler(new GalvCheckBoxHandler(GBuffer("NormalizeNormalizePMS"), pms));
    AddHandler(new GalvCheckBoxHandler(GBuffer("NormalizeAddSuffix"), addSuffix));
    // The count of 4 passed with this map must equal the number of suffix texts added to the combo
    // box above.
    GDict<int32_t, int32_t> suffixes;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("NormalizeSuffix"), suffix,
                                             MakeIndexValueMap(suffixes, 4, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("NormalizeFixSpaces"), fixSpaces));
    AddHandler(new GalvCheckBoxHandler(GBuffer("NormalizeAddSpaces"), addSpaces));
    (new GalvCheckPaneConnector(this, addSuffix))->AddPane(suffix);

    connect(mCaseBox, &QCheckBox::stateChanged, this,
            [this](int state) { CaseStateChanged(state); });
    // Changing the choice toggles both buttons, so both lambdas run. Each derives the same mode
    // from its own state: picking all mismatches passes true to the other lambda and false to this
    // one, and both end with mUppercaseOnly false and write the pair false, true.
    connect(mUppercaseOnlyButton, &QRadioButton::toggled, this, [this](bool checked) {
        mUppercaseOnly = checked;
        WriteCaseSettings(mUppercaseOnly, !mUppercaseOnly);
    });
    connect(mAllMismatchesButton, &QRadioButton::toggled, this, [this](bool checked) {
        mUppercaseOnly = !checked;
        WriteCaseSettings(mUppercaseOnly, !mUppercaseOnly);
    });
}

GMOvChangeNormalizePantoneLibraryNames::~GMOvChangeNormalizePantoneLibraryNames() = default;

// Shows mUppercaseOnly on the buttons. Signals are blocked because a toggle would run the
// constructor's lambdas and write settings while the display is merely being updated. The buttons
// still exclude one another, since Qt does that without signals.
void GMOvChangeNormalizePantoneLibraryNames::CheckModeButtons() {
    const QSignalBlocker blockUppercase(mUppercaseOnlyButton);
    const QSignalBlocker blockAll(mAllMismatchesButton);
    if (mUppercaseOnly)
        mUppercaseOnlyButton->setChecked(true);
    else
        mAllMismatchesButton->setChecked(true);
}

void GMOvChangeNormalizePantoneLibraryNames::CaseStateChanged(int state) {
    // A partly checked box counts as off.
    const bool on = state == Qt::Checked;
    mUppercaseOnlyButton->setEnabled(on);
    mAllMismatchesButton->setEnabled(on);
    // mUppercaseOnly is left alone here, so only the stored settings lose the mode.
    if (!on) {
        WriteCaseSettings(false, false);
        return;
    }
    CheckModeButtons();
    WriteCaseSettings(mUppercaseOnly, !mUppercaseOnly);
}

void GMOvChangeNormalizePantoneLibraryNames::WriteCaseSettings(bool uppercase,
                                                               bool upperAndLowerCase) {
    // Both settings are set before the single commit, so the pair is not committed half changed.
    // It is true, false for upper case only; false, true for all mismatches; and false, false with
    // case fixing off.
    if (GOVisitorBase* visitor = GetVisitor()) {
        visitor->SetSetting(GBuffer(kNormalizeUppercaseKey),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(uppercase)));
        visitor->SetSetting(
            GBuffer(kNormalizeUpperAndLowerCaseKey),
            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(upperAndLowerCase)));
    }
    CommitVisitorSettings();
}
