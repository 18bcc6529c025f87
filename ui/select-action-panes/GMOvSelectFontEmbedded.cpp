/*
 * Builds a pane with two radio buttons that set one boolean, "MustBeEmbedded". The buttons are
 * laid out with an explanatory note under the first, and a map from button to value tells the
 * handler what each choice stores.
 */
#include "ui/select-action-panes/GMOvSelectFontEmbedded.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectFontEmbeddedEmbedded = 400105;
constexpr int32_t kSelectFontEmbeddedNote = 400106;
constexpr int32_t kSelectFontEmbeddedUnembedded = 400107;
constexpr int kSelectFontEmbeddedNoteIndent = 18;

} // namespace

GMOvSelectFontEmbedded::GMOvSelectFontEmbedded(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* embedded = new QRadioButton(GetLocalizedQString(kSelectFontEmbeddedEmbedded), this);
    // The number after "#" is the button's position, not its value: button 0 stores true and
    // button 1 stores false.
    embedded->setObjectName(QStringLiteral("MustBeEmbedded#0"));
    // Both buttons have the pane as parent, which makes Qt treat them as exclusive: checking one
    // clears the other.
    auto* unembedded = new QRadioButton(GetLocalizedQString(kSelectFontEmbeddedUnembedded), this);
    unembedded->setObjectName(QStringLiteral("MustBeEmbedded#1"));
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(0, 0, 0, 0);
    // The indent sets the note under the text of the first button.
    noteRow->addSpacing(kSelectFontEmbeddedNoteIndent);
    noteRow->addWidget(new QLabel(GetLocalizedQString(kSelectFontEmbeddedNote), this));
    noteRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(embedded);
    column->addLayout(noteRow);
    column->addWidget(unembedded);
    column->addStretch(1);

    GDict<QAbstractButton*, bool> choices;
    choices.Set(embedded, true);
    choices.Set(unembedded, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("MustBeEmbedded"), choices));
}

GMOvSelectFontEmbedded::~GMOvSelectFontEmbedded() = default;
