/*
 * Builds two groups of rows, each row a check box beside a pop-up of ICC subtypes: fill and stroke
 * in the first group, fill alone in the second. A local helper makes a row and hands back its two
 * widgets. The constructor then pairs the rows with setting keys in a table and adds a check-box
 * handler and a pop-up handler for each.
 */
#include "ui/select-action-panes/GMOvSelectByICCTagSubType.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectByICCTagSubTypeSubtypes = 494044;
constexpr int32_t kSelectByICCTagSubTypeStroke = 472625;
constexpr int32_t kSelectByICCTagSubTypeFill = 472626;
constexpr int32_t kSelectByICCTagSubTypeTextGroup = 472627;
constexpr int32_t kSelectByICCTagSubTypeOtherGroup = 472628;

// Plain pointers without ownership: the group box is the Qt parent of both widgets and deletes
// them.
struct SelectByICCTagSubTypeRow {
    GvvCheckBoxWithVariable* box;
    QComboBox* popup;
};

// Adds the row at the bottom of the column, so the order of calls is the order on screen. The row
// layout starts without a parent and gets one from addLayout.
SelectByICCTagSubTypeRow SelectByICCTagSubTypeAddRow(QWidget* group, QVBoxLayout* column,
                                                     int32_t text) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(text), group);
    auto* popup = new QComboBox(group);
    popup->addItems(GetLocalizedQStringList(kSelectByICCTagSubTypeSubtypes));
    row->addWidget(box);
    row->addWidget(popup);
    row->addStretch(1);
    column->addLayout(row);
    return {box, popup};
}

} // namespace

GMOvSelectByICCTagSubType::GMOvSelectByICCTagSubType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* textGroup = new QGroupBox(GetLocalizedQString(kSelectByICCTagSubTypeTextGroup), this);
    auto* textColumn = new QVBoxLayout(textGroup);
    textColumn->setContentsMargins(0, 0, 0, 0);
    const SelectByICCTagSubTypeRow textFill =
        SelectByICCTagSubTypeAddRow(textGroup, textColumn, kSelectByICCTagSubTypeFill);
    const SelectByICCTagSubTypeRow textStroke =
        SelectByICCTagSubTypeAddRow(textGroup, textColumn, kSelectByICCTagSubTypeStroke);
    auto* otherGroup = new QGroupBox(GetLocalizedQString(kSelectByICCTagSubTypeOtherGroup), this);
    auto* otherColumn = new QVBoxLayout(otherGroup);
    otherColumn->setContentsMargins(0, 0, 0, 0);
    const SelectByICCTagSubTypeRow otherFill =
        SelectByICCTagSubTypeAddRow(otherGroup, otherColumn, kSelectByICCTagSubTypeFill);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(textGroup);
    column->addWidget(otherGroup);
    column->addStretch(1);

    GDict<int32_t, int32_t> subtypes;
    // Index and stored value are equal, 0 to 3, so the order of the texts in
    // kSelectByICCTagSubTypeSubtypes settles what an item stores. The three pop-ups use this one
    // map.
    MakeIndexValueMap(subtypes, 4, 0);
    // Ties each row to its two keys. The row of the second group goes by the "Image" keys, so look
    // for those when following its settings.
    const struct {
        const char* check;
        const char* popupKey;
        SelectByICCTagSubTypeRow row;
    } rows[] = {{"CheckTextFill", "PopupTextFill", textFill},
                {"CheckTextStroke", "PopupTextStroke", textStroke},
                {"CheckImageFill", "PopupImageFill", otherFill}};
    for (const auto& row : rows) {
        AddHandler(new GalvCheckBoxHandler(GBuffer(row.check), row.row.box));
        AddHandler(new GalvPopupHandler<int32_t>(GBuffer(row.popupKey), row.row.popup, subtypes));
    }
}

GMOvSelectByICCTagSubType::~GMOvSelectByICCTagSubType() = default;
