/*
 * Keeps one chooser page per group in a stack and lets the current page stand for the type. The
 * group selects the page; reading and writing the type then concern that page alone, so SetGroup
 * has to come before SetType. The variable name is stored once, copied into all pages, and
 * announced only while the current page can use it.
 */
#include "ui/paneframework/widgets/GMOvProcStepsType.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsNames.h"

#include <QHBoxLayout>
#include <QStackedLayout>

#include <cstring>

namespace {

// Pages other than 0 and 4 get an empty table, so they have a line edit only and always count as
// custom.
GTable<GString> TypesOfPage(int32_t page) {
    GTable<GString> types;
    if (page == kStructuralPage)
        for (const char* type : kStructuralTypes)
            types.Append(GString(type));
    if (page == kPositionsPage)
        for (const char* type : kPositionTypes)
            types.Append(GString(type));
    return types;
}

int32_t PageOfGroup(const GBuffer& group) {
    for (int32_t i = 0; i < kProcStepsGroupCount; ++i) {
        const char* name = kProcStepsGroupNames[i];
        // The length is compared first, so memcmp stays within the buffer and a prefix is no
        // match: "White" gives 5, while "Whit", "white" and an empty buffer give 7.
        const size_t length = std::strlen(name);
        if (static_cast<size_t>(group.Length()) == length &&
            std::memcmp(group.Data(), name, length) == 0)
            return i;
    }
    return kOtherGroupPage;
}

} // namespace

GMOvProcStepsType::GMOvProcStepsType(QWidget* parent)
    : QWidget(parent), mPages(new QStackedLayout) {
    mPages->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(mPages);
    for (int32_t i = 0; i < kProcStepsPageCount; ++i) {
        auto* page = new GMOvMutatorComboBoxWithCustomValue(TypesOfPage(i), this);
        page->setObjectName(QStringLiteral("TypePage%1").arg(i));
        mPages->insertWidget(i, page);
        connect(page, &GMOvMutatorComboBoxWithCustomValue::currentIndexChanged, this,
                &GMOvProcStepsType::AnnounceVariable);
        connect(page, &GMOvMutatorComboBoxWithCustomValue::currentIndexChanged, this,
                &GMOvProcStepsType::TypeChanged);
        connect(page, &GMOvMutatorComboBoxWithCustomValue::textChanged, this,
                &GMOvProcStepsType::TypeChanged);
        connect(page, &GMOvMutatorComboBoxWithCustomValue::VariableChanged, this,
                &GMOvProcStepsType::SetVariable);
    }
}

GMOvProcStepsType::~GMOvProcStepsType() = default;

int GMOvProcStepsType::GetCurrentPageIndex() const {
    return mPages->currentIndex();
}

GMOvMutatorComboBoxWithCustomValue* GMOvProcStepsType::GetPage(int index) const {
    return static_cast<GMOvMutatorComboBoxWithCustomValue*>(mPages->widget(index));
}

GMOvMutatorComboBoxWithCustomValue* GMOvProcStepsType::CurrentPage() const {
    return GetPage(mPages->currentIndex());
}

void GMOvProcStepsType::SetGroup(const GBuffer& group, bool groupIsCustom) {
    // The page changes first because the announcement depends on it. A name typed under "Custom"
    // goes to page 7 even when it equals a listed one, such as "White".
    mPages->setCurrentIndex(groupIsCustom ? kOtherGroupPage : PageOfGroup(group));
    AnnounceVariable();
    emit TypeChanged();
}

void GMOvProcStepsType::GetType(GBuffer& type) const {
    GString value;
    CurrentPage()->GetValue(value);
    type = GBufferFromQString(QStringFromGString(value));
}

void GMOvProcStepsType::SetType(const GBuffer& type) {
    CurrentPage()->SetValue(GStringFromQString(QStringFromGBuffer(type), false));
}

void GMOvProcStepsType::SetVariable(const QString& name) {
    mVariableName = name;
    for (int32_t i = 0; i < kProcStepsPageCount; ++i) {
        // Each page's VariableChanged leads back to this method, so the pages are kept silent
        // while the name is copied; a single announcement follows.
        GQUISignalBlocker blocker(GetPage(i));
        GetPage(i)->SetVariable(name);
    }
    AnnounceVariable();
}

void GMOvProcStepsType::SetVariablesEnabled(bool on) {
    mVariablesEnabled = on;
    for (int32_t i = 0; i < kProcStepsPageCount; ++i) {
        GQUISignalBlocker blocker(GetPage(i));
        GetPage(i)->SetVariablesEnabled(on);
    }
    AnnounceVariable();
}

QString GMOvProcStepsType::AnnouncedVariable() const {
    // On "Cutting" the result is empty, but mVariableName stays, so going back to "Custom"
    // announces the name again.
    return mVariablesEnabled && CurrentPage()->IsCustom() ? mVariableName : QString();
}

void GMOvProcStepsType::AnnounceVariable() {
    emit VariableChanged(AnnouncedVariable());
}

void ConnectProcStepsChoosers(GMOvProcStepsGroup* group, GMOvProcStepsType* type) {
    // The type chooser is the context object, so Qt drops the connection when either widget is
    // destroyed and the captured pointers are not used afterwards.
    QObject::connect(group, &GMOvProcStepsGroup::GroupChanged, type, [group, type] {
        GBuffer name;
        group->GetGroup(name);
        type->SetGroup(name, group->IsCustomGroup());
    });
}
