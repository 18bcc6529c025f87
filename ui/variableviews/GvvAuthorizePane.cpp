#include "ui/variableviews/GvvAuthorizePane.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GString.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIPasswordDialogs.h"
#include "ui/GQUIStringConversion.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kLockedText = 4400038;
constexpr int32_t kEnterPasswordTitle = 4400042;
constexpr int32_t kEnterPasswordPrompt = 4400043;
constexpr int32_t kIncorrectTitle = 4400044;
constexpr int32_t kIncorrectText = 4400045;
constexpr int32_t kPressLockText = 4400046;

QLabel* BoldCentredLabel(const char* object, int32_t textId, QWidget* parent) {
    auto* label = new QLabel(GetLocalizedQString(textId), parent);
    label->setObjectName(QString::fromLatin1(object));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

GvvAuthorizePane::GvvAuthorizePane(QWidget* parent)
    : QWidget(parent), mUnlock(new QToolButton(this)) {
    setObjectName(QStringLiteral("GvvAuthorizePane"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addSpacerItem(new QSpacerItem(20, 75, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setObjectName(QStringLiteral("mLeftSpacer"));
    buttonRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mUnlock->setObjectName(QStringLiteral("mUnlock"));
    mUnlock->setStyleSheet(QStringLiteral("QToolButton { border: none }"));
    mUnlock->setIconSize(QSize(16, 16));
    buttonRow->addWidget(mUnlock);
    buttonRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttonRow);
    layout->addWidget(BoldCentredLabel("mLabel1", kLockedText, this));
    layout->addWidget(BoldCentredLabel("mLabel2", kPressLockText, this));
    layout->addSpacerItem(new QSpacerItem(20, 75, QSizePolicy::Minimum, QSizePolicy::Expanding));
    SetButtonArtworkIcon(mUnlock, QStringLiteral("Variable_Locked.png"));
    connect(mUnlock, &QToolButton::clicked, this, &GvvAuthorizePane::Unlock);
    hide();
}

GvvAuthorizePane::~GvvAuthorizePane() = default;

void GvvAuthorizePane::UpdateVisibility() {
    setVisible(!mTool.IsNull() && !mTool->IsEditable());
}

void GvvAuthorizePane::SetEditorTool(const GSmartPtr<GvVariableSetEditorTool>& tool) {
    if (tool.Get() == mTool.Get())
        return;
    if (!mTool.IsNull())
        static_cast<GSubjectT<>&>(*mTool).Detach(this);
    mTool = tool;
    if (!mTool.IsNull())
        static_cast<GSubjectT<>&>(*mTool).Attach(this, 0);
    UpdateVisibility();
}

void GvvAuthorizePane::Update(GSubjectT<>*, int32_t code) {
    if (code == GvVariableSetEditorTool::kEditableChanged)
        UpdateVisibility();
}

void GvvAuthorizePane::Unlock() {
    if (mTool.IsNull())
        return;
    GString password;
    if (!EnterPassword(GetLocalizedString(kEnterPasswordTitle),
                       GetLocalizedString(kEnterPasswordPrompt), password))
        return;
    if (mTool->GetVariableSet().CheckPassword(password)) {
        mTool->SetEditable(true);
        return;
    }
    GetUserMessageHandler()->ShowError(GetLocalizedString(kIncorrectTitle),
                                       GetLocalizedString(kIncorrectText));
}
