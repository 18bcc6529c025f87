/*
 * Shows the visitor's table of font substitutions as a two-column list, old name to new name, with
 * a line of advice below. The constructor does all the work: it builds the widgets, then copies
 * the pairs in. No slot or handler is attached, so nothing is written back to the visitor.
 */
#include "ui/fix-action-panes/GMOvChangeFontSubstitute.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeFontSubstituteFrom = 494130;
constexpr int32_t kChangeFontSubstituteTo = 494131;
constexpr int32_t kChangeFontSubstituteAdvice = 494143;
constexpr int kChangeFontSubstituteSpacing = 20;

// A font name of the table as the system's code page reads it.
QString ChangeFontSubstituteName(const GBuffer& bytes) {
    // The names are raw bytes, so they need an encoding to become text. If the system offers none,
    // WinAnsi is used.
    GEncoding* platform = GetSystemAnsiEncoding();
    return QStringFromGString(GString(bytes, platform ? platform : GWinAnsiEncodingGet(), true));
}

} // namespace

GMOvChangeFontSubstitute::GMOvChangeFontSubstitute(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* table = new QTreeWidget(this);
    table->setObjectName(QStringLiteral("RemapTable"));
    table->setColumnCount(2);
    table->setHeaderLabels({GetLocalizedQString(kChangeFontSubstituteFrom),
                            GetLocalizedQString(kChangeFontSubstituteTo)});
    auto* advice = new QLabel(GetLocalizedQString(kChangeFontSubstituteAdvice), this);
    advice->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(table);
    column->addSpacing(kChangeFontSubstituteSpacing);
    column->addWidget(advice);
    column->addStretch();

    if (visitor) {
        const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("RemapTable"));
        const GOVFontRemapTable* remap = GetValueAs<GOVFontRemapTable>(held.Get());
        // A setting that does not hold a remap table raises code 2450; without a visitor the list
        // just stays empty.
        if (!remap)
            throw GSimpleException(2450);
        const GOVFontRemapTable pairs(*remap);
        int item = 0;
        // Next is asked for the first used slot from a position onward, and a negative result ends
        // the loop. With slots 2 and 5 in use, i goes 2, 5 while item goes 0, 1, so the rows have
        // no gaps.
        for (int32_t i = pairs.Next(0); i >= 0; i = pairs.Next(i + 1), ++item) {
            QTreeWidgetItem* row = table->topLevelItem(item);
            if (!row)
                row = new QTreeWidgetItem(table);
            // Creating the item with the table as parent appends it and gives the table ownership.
            row->setText(0, ChangeFontSubstituteName(pairs.KeyAt(i)));
            row->setText(1, ChangeFontSubstituteName(pairs.ValueAt(i)));
        }
    }
    updateGeometry();
}

GMOvChangeFontSubstitute::~GMOvChangeFontSubstitute() = default;
