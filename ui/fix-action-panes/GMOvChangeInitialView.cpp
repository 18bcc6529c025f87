#include "ui/fix-action-panes/GMOvChangeInitialView.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int32_t kInitialViewLayoutGroup = 474201;
constexpr int32_t kInitialViewWindowGroup = 474206;
constexpr int32_t kInitialViewInterfaceGroup = 474210;
constexpr int32_t kInitialViewNavigationLabel = 474202;
constexpr int32_t kInitialViewPageLayoutLabel = 474203;
constexpr int32_t kInitialViewMagnificationLabel = 474204;
constexpr int32_t kInitialViewOpenPageLabel = 474205;
constexpr int32_t kInitialViewNavigationItems = 474220;
constexpr int32_t kInitialViewPageLayoutItems = 474230;
// "Don't change" to "Fit Visible", then "Custom Magnification".
constexpr int32_t kInitialViewMagnificationItems = 474240;
constexpr int32_t kInitialViewModeCount = 7;
constexpr int32_t kInitialViewCustomText = 474247;
constexpr int32_t kInitialViewDontChange = 474240;
constexpr int32_t kInitialViewWindowItems = 474260;
constexpr int32_t kInitialViewTitleItems = 474250;
constexpr int32_t kInitialViewInterfaceItems = 474270;
// The magnification that a percentage goes with.
constexpr int32_t kInitialViewZoom = 7;
constexpr int kInitialViewCustomWidth = 80;
const char* const kInitialViewZooms[] = {"25%",  "50%",  "75%",   "100%",  "125%",  "150%", "200%",
                                         "400%", "800%", "1600%", "2400%", "3200%", "6400%"};

struct InitialViewRow {
    int32_t label;
    const char* key;
    int32_t items;
};

const InitialViewRow kInitialViewWindowRows[] = {
    {474207, "FitWindow", kInitialViewWindowItems},
    {474208, "CenterWindow", kInitialViewWindowItems},
    {474209, "FullScreen", kInitialViewWindowItems},
    {474214, "FileName", kInitialViewTitleItems},
};
const InitialViewRow kInitialViewInterfaceRows[] = {
    {474211, "Menubar", kInitialViewInterfaceItems},
    {474212, "Toolbar", kInitialViewInterfaceItems},
    {474213, "WindowControl", kInitialViewInterfaceItems},
};

const GBuffer& InitialViewMagnificationKey() {
    static const GBuffer key("Magnification");
    return key;
}

const GBuffer& InitialViewCustomKey() {
    static const GBuffer key("CustomMagnification");
    return key;
}

// "Don't change" 0, then "On"/"Show" 2 and "Off"/"Hide" 1.
GDict<int32_t, int32_t> InitialViewSwitchValues() {
    GDict<int32_t, int32_t> values;
    values.Set(0, 0);
    values.Set(1, 2);
    values.Set(2, 1);
    return values;
}

QComboBox* InitialViewPopup(QWidget* parent, const char* name, int32_t items) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QString::fromLatin1(name));
    popup->addItems(GetLocalizedQStringList(items));
    return popup;
}

} // namespace

GMOvChangeInitialView::GMOvChangeInitialView(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* layoutGroup = new QGroupBox(GetLocalizedQString(kInitialViewLayoutGroup), this);
    auto* windowGroup = new QGroupBox(GetLocalizedQString(kInitialViewWindowGroup), this);
    auto* interfaceGroup = new QGroupBox(GetLocalizedQString(kInitialViewInterfaceGroup), this);

    QComboBox* navigation =
        InitialViewPopup(layoutGroup, "NavigationTab", kInitialViewNavigationItems);
    QComboBox* pageLayout =
        InitialViewPopup(layoutGroup, "PageLayout", kInitialViewPageLayoutItems);
    mMagnification = new QComboBox(layoutGroup);
    mMagnification->setObjectName(QStringLiteral("Magnification"));
    for (int32_t mode = 0; mode < kInitialViewModeCount; ++mode)
        mMagnification->addItem(GetLocalizedQString(kInitialViewMagnificationItems + mode), mode);
    for (const char* zoom : kInitialViewZooms)
        mMagnification->addItem(QString::fromLatin1(zoom), kInitialViewZoom);
    mMagnification->addItem(GetLocalizedQString(kInitialViewCustomText), kInitialViewZoom);
    mPercent = new QLabel(QStringLiteral("%"), layoutGroup);
    mCustomMagnification = new GvvLineEditWithVariable(layoutGroup);
    mCustomMagnification->setObjectName(QStringLiteral("CustomMagnification"));
    mCustomMagnification->setValidator(new GQUIDoubleValidator(1, 6400, 14, mCustomMagnification));
    mCustomMagnification->setFixedWidth(kInitialViewCustomWidth);
    auto* openPage = new GvvLineEditWithVariable(layoutGroup);
    openPage->setPlaceholderText(GetLocalizedQString(kInitialViewDontChange));

    auto* layoutGrid = new QGridLayout(layoutGroup);
    const int32_t layoutLabels[] = {kInitialViewNavigationLabel, kInitialViewPageLayoutLabel,
                                    kInitialViewMagnificationLabel, kInitialViewOpenPageLabel};
    QWidget* layoutFields[] = {navigation, pageLayout, mMagnification, openPage};
    for (int row = 0; row < 4; ++row) {
        layoutGrid->addWidget(new QLabel(GetLocalizedQString(layoutLabels[row]), layoutGroup), row,
                              0);
        layoutGrid->addWidget(layoutFields[row], row, 1);
    }
    layoutGrid->addWidget(mCustomMagnification, 2, 2);
    layoutGrid->addWidget(mPercent, 2, 3);
    layoutGrid->addItem(new QSpacerItem(100, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 3, 2,
                        1, 2);
    layoutGrid->setColumnStretch(3, 1);

    std::vector<std::pair<const char*, QComboBox*>> switches;
    auto* windowGrid = new QGridLayout(windowGroup);
    int row = 0;
    for (const InitialViewRow& each : kInitialViewWindowRows) {
        QComboBox* popup = InitialViewPopup(windowGroup, each.key, each.items);
        windowGrid->addWidget(new QLabel(GetLocalizedQString(each.label), windowGroup), row, 0);
        windowGrid->addWidget(popup, row++, 1);
        switches.emplace_back(each.key, popup);
    }
    windowGrid->setColumnStretch(2, 1);
    auto* interfaceGrid = new QGridLayout(interfaceGroup);
    row = 0;
    for (const InitialViewRow& each : kInitialViewInterfaceRows) {
        QComboBox* popup = InitialViewPopup(interfaceGroup, each.key, each.items);
        interfaceGrid->addWidget(new QLabel(GetLocalizedQString(each.label), interfaceGroup), row,
                                 0);
        interfaceGrid->addWidget(popup, row++, 1);
        switches.emplace_back(each.key, popup);
    }
    interfaceGrid->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layoutGroup);
    column->addWidget(windowGroup);
    column->addWidget(interfaceGroup);
    column->addStretch(0);

    GDict<int32_t, int32_t> tabs;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("NavigationTab"), navigation,
                                             MakeIndexValueMap(tabs, navigation->count(), 0)));
    GDict<int32_t, int32_t> layouts;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageLayout"), pageLayout,
                                             MakeIndexValueMap(layouts, pageLayout->count(), 0)));
    ReadMagnification();
    connect(mMagnification, SIGNAL(currentIndexChanged(int)), this, SLOT(MagnificationChanged()));
    connect(mCustomMagnification, SIGNAL(textChanged(const QString&)), this,
            SLOT(MagnificationChanged()));

    AddHandler(new GalvDataEntryHandler(GBuffer("OpenPage"), openPage));
    // "FileName" first, then the window switches and the interface switches.
    GDict<int32_t, int32_t> titles;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("FileName"), switches[3].second,
                                             MakeIndexValueMap(titles, 3, 0)));
    for (size_t i = 0; i < switches.size(); ++i) {
        if (i == 3)
            continue;
        AddHandler(new GalvPopupHandler<int32_t>(GBuffer(switches[i].first), switches[i].second,
                                                 InitialViewSwitchValues()));
    }
}

GMOvChangeInitialView::~GMOvChangeInitialView() = default;

bool GMOvChangeInitialView::IsCustomSelected() const {
    return mMagnification->currentText() == GetLocalizedQString(kInitialViewCustomText);
}

void GMOvChangeInitialView::ShowCustomField(bool shown) {
    mCustomMagnification->setVisible(shown);
    mPercent->setVisible(shown);
}

void GMOvChangeInitialView::MagnificationChanged() {
    ShowCustomField(IsCustomSelected());
    WriteMagnification();
}

void GMOvChangeInitialView::WriteMagnification() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const int32_t mode = mMagnification->currentData().toInt();
    visitor->SetSetting(InitialViewMagnificationKey(),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mode)));
    if (mode == kInitialViewZoom) {
        const QString text =
            IsCustomSelected() ? mCustomMagnification->text() : mMagnification->currentText();
        // The leading number: "125%" is 125, an empty field 0.
        const double percent = GStringFromQString(text, false).ToDouble();
        visitor->SetSetting(InitialViewCustomKey(),
                            GSharedObject<GValueImp>(new GConcreteValueImp<double>(percent)));
    }
    CommitVisitorSettings();
}

void GMOvChangeInitialView::ReadMagnification() {
    const GOVisitorBase* visitor = GetVisitor();
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(InitialViewMagnificationKey()) : GSharedObject<GValueImp>();
    const int32_t* stored = GetValueAs<int32_t>(held.Get());
    const int32_t mode = stored ? *stored : 0;
    if (mode >= 0 && mode < kInitialViewModeCount) {
        mMagnification->setCurrentIndex(mMagnification->findData(mode));
        mCustomMagnification->setText(QStringLiteral("100"));
        ShowCustomField(false);
        return;
    }
    if (mode != kInitialViewZoom)
        return;
    const GSharedObject<GValueImp> heldCustom = visitor->GetSetting(InitialViewCustomKey());
    const double* custom = GetValueAs<double>(heldCustom.Get());
    const double percent = custom ? *custom : 0;
    if (std::isfinite(percent) && percent == std::trunc(percent) && std::fabs(percent) < 1e9) {
        const int index = mMagnification->findText(
            QString::number(static_cast<long long>(percent)) + QLatin1Char('%'),
            Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index >= 0) {
            mMagnification->setCurrentIndex(index);
            ShowCustomField(false);
            return;
        }
    }
    ShowCustomField(true);
    mMagnification->setCurrentIndex(
        mMagnification->findText(GetLocalizedQString(kInitialViewCustomText)));
    mCustomMagnification->setText(QString::number(percent, 'g', 6));
}
