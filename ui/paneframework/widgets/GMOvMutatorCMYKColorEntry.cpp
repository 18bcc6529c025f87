/*
 * Shows the four CMYK components in one row, each as a label, a number field and a percent sign,
 * and reports an edit in any field through one signal. The table of names and label texts drives
 * the construction, and its order is also the order of mFields and of the list GetLineEdits
 * returns.
 */
#include "ui/paneframework/widgets/GMOvMutatorCMYKColorEntry.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cstdint>

namespace {

constexpr int32_t kCMYKEntryFieldWidth = 50;
constexpr int32_t kCMYKEntryPercentText = 19;

struct CMYKEntryComponent {
    const char* name;
    int32_t labelText;
};
// The names become object names: "cyan" gives "cyanLabel", "cyanField" and "cyanUnit". Code that
// looks the widgets up by name depends on them.
const CMYKEntryComponent kCMYKEntryComponents[4] = {
    {"cyan", 11010010},
    {"magenta", 11010011},
    {"yellow", 11010012},
    {"black", 11010013},
};

} // namespace

GMOvMutatorCMYKColorEntry::GMOvMutatorCMYKColorEntry(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout;
    for (int32_t i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(kCMYKEntryComponents[i].name);
        auto* label = new QLabel(GetLocalizedQString(kCMYKEntryComponents[i].labelText), this);
        label->setObjectName(name + QStringLiteral("Label"));
        mFields[i] = new GMOvMutatorColorLineEdit(this);
        mFields[i]->setObjectName(name + QStringLiteral("Field"));
        mFields[i]->setFixedWidth(kCMYKEntryFieldWidth);
        auto* unit = new QLabel(GetLocalizedQString(kCMYKEntryPercentText), this);
        unit->setObjectName(name + QStringLiteral("Unit"));
        row->addWidget(label);
        row->addWidget(mFields[i], 1);
        row->addWidget(unit);
        // The new number is dropped, so a listener has to read the fields to learn what changed.
        connect(mFields[i], &GMOvMutatorColorLineEdit::valueChanged, this,
                [this](double) { emit ValueChanged(); });
    }
    row->addStretch(0);
    setLayout(row);
    updateGeometry();
    // Has to come after setLayout, because the size hint is computed from the layout. It is taken
    // once, so later changes to the contents don't raise this minimum.
    setMinimumSize(sizeHint());
}

GMOvMutatorCMYKColorEntry::~GMOvMutatorCMYKColorEntry() = default;

// The vector is a new one on each call, but its pointers are the entry's own fields, in the order
// cyan, magenta, yellow, black.
std::vector<GMOvMutatorColorLineEdit*> GMOvMutatorCMYKColorEntry::GetLineEdits() const {
    return {mFields[0], mFields[1], mFields[2], mFields[3]};
}
