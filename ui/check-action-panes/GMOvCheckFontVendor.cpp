/*
 * Builds a sentence from a popup and a text field and keeps both as one pair under a single
 * setting key. No handlers are used here: the constructor reads the pair into the controls, and
 * both change slots lead to one method that writes the whole pair back and commits it. The popup
 * position stands for a bool, so the order of its two texts matters.
 */
#include "ui/check-action-panes/GMOvCheckFontVendor.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int32_t kCheckFontVendorLead = 492734;
constexpr int32_t kCheckFontVendorMiddle = 492735;
// "must be", "must not be".
constexpr int32_t kCheckFontVendorSense = 492731;
constexpr int kCheckFontVendorFieldWidth = 120;
constexpr int32_t kCheckFontVendorWrongType = 2450;

using CheckFontVendorPair = std::pair<GString, bool>;

// The key is built on first use and then shared, so reading and writing name the same setting.
const GBuffer& CheckFontVendorKey() {
    static const GBuffer key("CheckFontData");
    return key;
}

} // namespace

GMOvCheckFontVendor::GMOvCheckFontVendor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mLead(new QLabel(GetLocalizedQString(kCheckFontVendorLead), this)),
      mSense(new QComboBox(this)),
      mMiddle(new QLabel(GetLocalizedQString(kCheckFontVendorMiddle), this)),
      mVendor(new GvvLineEditWithVariable(this)) {
    mSense->setObjectName(QStringLiteral("CheckFontData"));
    mVendor->setObjectName(QStringLiteral("CheckFontData#2"));
    mSense->addItems(GetLocalizedQStringList(kCheckFontVendorSense));
    mVendor->setFixedWidth(kCheckFontVendorFieldWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mLead);
    row->addWidget(mSense);
    row->addWidget(mMiddle);
    row->addWidget(mVendor);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // Shown before the slots are connected, so reading writes nothing back.
    if (visitor) {
        const GSharedObject<GValueImp> held = visitor->GetSetting(CheckFontVendorKey());
        const auto* data = GetValueAs<CheckFontVendorPair>(held.Get());
        // A value of another type ends the construction with an exception, so the pane does not
        // open on data it can't show.
        if (!data)
            throw GException(kCheckFontVendorWrongType);
        mVendor->setText(QStringFromGString(data->first));
        // Position 0 is "must be" and stands for true, position 1 is "must not be" and stands for
        // false. WriteVendorData uses the same rule in reverse.
        mSense->setCurrentIndex(data->second ? 0 : 1);
    }
    connect(mSense, SIGNAL(currentIndexChanged(int)), this, SLOT(PopupMenu0SelectionChanged(int)));
    connect(mVendor, SIGNAL(textChanged(const QString&)), this,
            SLOT(DataEntry0TextChanged(const QString&)));
}

GMOvCheckFontVendor::~GMOvCheckFontVendor() = default;

void GMOvCheckFontVendor::PopupMenu0SelectionChanged(int /*inIndex*/) {
    WriteVendorData();
}

void GMOvCheckFontVendor::DataEntry0TextChanged(const QString& /*inText*/) {
    WriteVendorData();
}

void GMOvCheckFontVendor::WriteVendorData() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // Both controls are read again whichever one changed, since the setting holds the pair as a
    // whole. An empty field is stored as an empty name.
    const CheckFontVendorPair data(GStringFromQString(mVendor->text(), true),
                                   mSense->currentIndex() == 0);
    visitor->SetSetting(CheckFontVendorKey(),
                        GSharedObject<GValueImp>(new GConcreteValueImp<CheckFontVendorPair>(data)));
    // The commit follows the new setting, so that it covers the pair just written.
    CommitVisitorSettings();
}
