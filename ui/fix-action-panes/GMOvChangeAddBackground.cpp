/*
 * Builds the pane for a page background: a colour, which a handler ties to its setting, and a
 * size, which the pane reads and writes itself as one integer. That integer is spread over two
 * radio buttons and a popup, and the slots turn their state back into the number. Each slot ends
 * in the same method, which sets the value and commits. The constructor connects the slots before
 * it shows the stored size, so this path also runs while the pane is being built.
 */
#include "ui/fix-action-panes/GMOvChangeAddBackground.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kBackgroundColorText = 473480;
constexpr int32_t kBackgroundSizeText = 473481;
constexpr int32_t kBackgroundBoundsText = 473482;
constexpr int32_t kBackgroundPageBoxText = 473483;
// "media box", "crop box", "trim box", "bleed box", "art box": sizes 1 to 5 in this order.
constexpr int32_t kBackgroundBoxTexts[] = {200513, 200514, 200515, 200516, 200517};

const GBuffer kBoxSizeKey("BoxSize");

} // namespace

GMOvChangeAddBackground::GMOvChangeAddBackground(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Without a parent: the layout gives them the pane, so the two buttons exclude each other.
    mColorLabel = new QLabel(GetLocalizedQString(kBackgroundColorText));
    mColor = new GMOvMutatorColorPane(nullptr);
    mSizeLabel = new QLabel(GetLocalizedQString(kBackgroundSizeText));
    mBoundsButton = new QRadioButton(GetLocalizedQString(kBackgroundBoundsText));
    mBoundsButton->setObjectName(QStringLiteral("BoxSizeBounds"));
    mPageBoxButton = new QRadioButton(GetLocalizedQString(kBackgroundPageBoxText));
    mPageBoxButton->setObjectName(QStringLiteral("BoxSizePageBox"));
    mBoxes = new QComboBox;
    mBoxes->setObjectName(QStringLiteral("BoxSize"));
    // Fills the popup and the size table in step, so item 0 stands for size 1 and item 4 for size
    // 5. Later lookups use the item index for both, so the two must stay parallel.
    int32_t size = 1;
    for (const int32_t text : kBackgroundBoxTexts) {
        mBoxes->addItem(GetLocalizedQString(text));
        mBoxSizes.Append(size++);
    }

    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // Owned by the pane before the colour handler, which may throw, reads its setting.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mColorLabel);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(mColor);
    colorRow->addStretch(1);
    column->addLayout(colorRow);
    column->addWidget(separator, 1);
    column->addWidget(mSizeLabel);
    column->addWidget(mBoundsButton);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(mPageBoxButton);
    boxRow->addWidget(mBoxes);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addStretch(1);

    AddHandler(MakeColorPaneHandler("BackgroundColor", mColor));

    connect(mBoundsButton, SIGNAL(toggled(bool)), this, SLOT(BBoxRadioButtonClicked(bool)));
    connect(mPageBoxButton, SIGNAL(toggled(bool)), this, SLOT(PageBoxRadioButtonClicked(bool)));
    connect(mBoxes, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PageBoxPopupSelectionChanged(int)));

    // The slots are connected already: showing the stored size writes it back.
    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(kBoxSizeKey) : GSharedObject<GValueImp>();
    // Points into the value that `held` keeps alive, so the old number stays readable below while
    // the slots already replace the setting.
    const int32_t* stored = GetValueAs<int32_t>(held.Get());
    if (!stored)
        throw GSimpleException(GException::kGeneral);
    int index = 0;
    if (*stored == 0) {
        mBoundsButton->setChecked(true);
    } else {
        // With 3 stored, checking the button first writes 1, the size of the popup's current item
        // 0. The loop still finds 3 at index 2, and selecting that item writes 3 back.
        mPageBoxButton->setChecked(true);
        index = -1;
        for (int32_t i = 0; i < mBoxSizes.GetCount(); ++i)
            if (mBoxSizes[i] == *stored)
                index = i;
    }
    // For the bounds the index stays 0, which is already current, so no signal comes and the
    // stored 0 is kept.
    mBoxes->setCurrentIndex(index);
    mBoxes->setEnabled(mPageBoxButton->isChecked());
}

GMOvChangeAddBackground::~GMOvChangeAddBackground() = default;

// Switching toggles both buttons, so this also runs when the bounds are left. Qt reports the
// button being unchecked first, so the slot of the newly chosen one runs last and its size stands.
void GMOvChangeAddBackground::BBoxRadioButtonClicked(bool /*inChecked*/) {
    mBoxes->setEnabled(false);
    StoreBoxSize(0);
}

void GMOvChangeAddBackground::PageBoxRadioButtonClicked(bool /*inChecked*/) {
    mBoxes->setEnabled(true);
    StoreBoxOfItem(mBoxes->currentIndex());
}

void GMOvChangeAddBackground::PageBoxPopupSelectionChanged(int inIndex) {
    StoreBoxOfItem(inIndex);
}

void GMOvChangeAddBackground::StoreBoxOfItem(int index) {
    if (index >= 0 && index < mBoxSizes.GetCount())
        StoreBoxSize(mBoxSizes[index]);
}

// Stores an int32_t because the constructor reads that type back and throws on another.
void GMOvChangeAddBackground::StoreBoxSize(int32_t size) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(kBoxSizeKey,
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(size)));
    CommitVisitorSettings();
}
