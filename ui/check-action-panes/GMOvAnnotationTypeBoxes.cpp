/*
 * Edits a bit set through check boxes that are built from one table of text ids and bits. The
 * constructor lays out and connects the boxes but reads nothing; the owner calls Show for that
 * once it is ready for the callback. Show spreads the stored number over the boxes, and Write
 * gathers it again from their state and commits the pane.
 */
#include "ui/check-action-panes/GMOvAnnotationTypeBoxes.h"

#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Text id and bit are listed separately because neither follows from the position: entry 25 has
// text 441526, and the last entry, 28, has bit 30.
struct AnnotationTypeBox {
    int32_t textId;
    int32_t bit;
};

// In box order: "Custom" (2 to the power 30) last, after "Rich Media".
const AnnotationTypeBox kAnnotationTypeBoxes[] = {
    {441500, 1},          {441501, 2},        {441502, 4},        {441503, 8},
    {441504, 16},         {441505, 32},       {441506, 64},       {441507, 128},
    {441508, 256},        {441509, 512},      {441510, 1024},     {441511, 2048},
    {441512, 4096},       {441513, 8192},     {441514, 16384},    {441515, 32768},
    {441516, 65536},      {441517, 131072},   {441518, 262144},   {441519, 524288},
    {441520, 1048576},    {441521, 2097152},  {441522, 4194304},  {441523, 8388608},
    {441524, 16777216},   {441526, 33554432}, {441527, 67108864}, {441528, 134217728},
    {441525, 1073741824},
};

} // namespace

GMOvAnnotationTypeBoxes::GMOvAnnotationTypeBoxes(GMOvVisitorPane* pane, int32_t captionText,
                                                 const GBuffer& key,
                                                 const std::function<void()>& changed)
    : mPane(pane), mKey(key) {
    const int count = int(sizeof kAnnotationTypeBoxes / sizeof kAnnotationTypeBoxes[0]);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    const QString name = QStringFromGBuffer(key);
    for (int i = 0; i < count; ++i) {
        const AnnotationTypeBox& type = kAnnotationTypeBoxes[i];
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(type.textId), pane);
        // The name carries the bit rather than the position, so reordering the table does not
        // rename a box.
        box->setObjectName(name + QLatin1Char('#') + QString::number(type.bit));
        (i > count / 2 ? right : left)->addWidget(box);
        // The lambda holds its own copy of the callback, since the reference parameter may not
        // outlive the constructor.
        QObject::connect(box, &QCheckBox::stateChanged, pane, [changed](int) { changed(); });
        mEntries.push_back({type.bit, box});
    }
    left->addStretch(1);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(captionText), pane));
    column->addLayout(columns);
    column->addStretch(1);
}

GMOvAnnotationTypeBoxes::~GMOvAnnotationTypeBoxes() = default;

void GMOvAnnotationTypeBoxes::Show() const {
    // Read once, before any box changes, because the callback may store a partial set meanwhile.
    // With 5 stored and all boxes clear, checking box 1 can write 1; the local 5 still turns on
    // box 4, whose callback then writes 5.
    const int32_t stored = ReadChoiceSetting<int32_t>(mPane->GetVisitor(), mKey);
    for (const Entry& entry : mEntries)
        entry.box->setChecked((stored & entry.bit) != 0);
}

void GMOvAnnotationTypeBoxes::Write() const {
    // Starts from zero rather than from the stored number, so clearing the last box stores 0.
    int32_t bits = 0;
    for (const Entry& entry : mEntries) {
        if (entry.box->isChecked())
            bits |= entry.bit;
    }
    WriteChoiceSetting<int32_t>(mPane->GetVisitor(), mKey, bits);
    mPane->CommitVisitorSettings();
}
