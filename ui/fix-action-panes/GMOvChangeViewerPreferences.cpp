#include "ui/fix-action-panes/GMOvChangeViewerPreferences.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kViewerPreferencesCaption = 493030;
// "View Area", "View Clip", "Print Area", "Print Clip".
constexpr int32_t kViewerPreferencesRows = 493031;
// "Do not change", "Change to media box", "Change to bleed box", "Remove preference".
constexpr int32_t kViewerPreferencesChoices = 493036;
constexpr int32_t kViewerPreferencesDoNotChange = -1;

const GBuffer& ViewerPreferencesKey() {
    static const GBuffer key("ViewerPreferences");
    return key;
}

} // namespace

GMOvChangeViewerPreferences::GMOvChangeViewerPreferences(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    const GTable<int32_t> stored =
        ReadChoiceSetting<GTable<int32_t>>(GetVisitor(), ViewerPreferencesKey());

    auto* grid = new QGridLayout;
    const QStringList choices = GetLocalizedQStringList(kViewerPreferencesChoices);
    for (int row = 0; row < kRowCount; ++row) {
        mPreferences[row] = new QComboBox(this);
        mPreferences[row]->setObjectName(QStringLiteral("ViewerPreferences#%1").arg(row));
        mPreferences[row]->addItems(choices);
        grid->addWidget(new QLabel(GetLocalizedQString(kViewerPreferencesRows + row), this), row,
                        0);
        grid->addWidget(mPreferences[row], row, 1);
    }
    grid->setColumnStretch(2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kViewerPreferencesCaption), this));
    column->addLayout(grid);
    column->addStretch(1);

    // A shorter table leaves its missing rows unchanged; an entry no item stands for shows no
    // item and is written back as it was.
    for (int row = 0; row < kRowCount; ++row) {
        mStored[row] = row < stored.GetCount() ? stored[row] : kViewerPreferencesDoNotChange;
        const int index = mStored[row] >= -1 && mStored[row] < mPreferences[row]->count() - 1
                              ? int(mStored[row] + 1)
                              : -1;
        mPreferences[row]->setCurrentIndex(index);
        // Only after the row shows its value, so that showing it writes nothing.
        connect(mPreferences[row], SIGNAL(currentIndexChanged(int)), this,
                SLOT(WriteViewerPreferences()));
    }
}

GMOvChangeViewerPreferences::~GMOvChangeViewerPreferences() = default;

void GMOvChangeViewerPreferences::WriteViewerPreferences() {
    GTable<int32_t> preferences;
    for (int row = 0; row < kRowCount; ++row) {
        const int index = mPreferences[row]->currentIndex();
        preferences.Append(index >= 0 ? int32_t(index - 1) : mStored[row]);
    }
    WriteChoiceSetting<GTable<int32_t>>(GetVisitor(), ViewerPreferencesKey(), preferences);
    CommitVisitorSettings();
}
