/*
 * Builds a pane with two radio buttons, and under the second an indented list of check boxes with
 * a note. The button group supplies the ids that the "Allow" handler looks up, while the connector
 * ties the list to the second button. Each check box has a handler of its own for a separate key.
 * Widgets and layouts come first, then the group and connector, and the handlers last, so that a
 * handler finds everything in place when it sets a button.
 */
#include "ui/check-action-panes/GMOvCheckAccessControl.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAccessControlText = 5301060;
constexpr int32_t kNoPermissionsText = 5301061;
constexpr int32_t kSomeNotAllowedText = 5301066;
constexpr int32_t kAccessControlNoteText = 5301067;
// Serves both as the list's left indent and as the vertical gap above the note.
constexpr int kAccessControlIndent = 15;

struct AccessControlBox {
    int32_t textId;
    const char* key;
};

// The order here is the order on screen, and the position also pairs each key with its box when
// the handlers are added.
const AccessControlBox kAccessControlBoxes[] = {
    {5301062, "UR"},
    {5301063, "UR3"},
    {5301064, "DocMDPType"},
    {5301065, "Digest"},
};

} // namespace

GMOvCheckAccessControl::GMOvCheckAccessControl(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* none = new QRadioButton(GetLocalizedQString(kNoPermissionsText), this);
    auto* some = new QRadioButton(GetLocalizedQString(kSomeNotAllowedText), this);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    std::vector<QWidget*> listed;
    // Kept apart from the listed widgets because the note belongs to the list but has no key and
    // gets no handler.
    std::vector<GvvCheckBoxWithVariable*> boxes;
    for (const AccessControlBox& entry : kAccessControlBoxes) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(entry.textId), this);
        inner->addWidget(box);
        boxes.push_back(box);
        listed.push_back(box);
    }
    inner->addSpacing(kAccessControlIndent);
    auto* note = new QLabel(GetLocalizedQString(kAccessControlNoteText), this);
    note->setObjectName(QStringLiteral("Note"));
    inner->addWidget(note);
    inner->addStretch(0);
    listed.push_back(note);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->setSpacing(0);
    indented->addSpacing(kAccessControlIndent);
    indented->addLayout(inner);
    indented->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kAccessControlText), this));
    column->addWidget(none);
    column->addWidget(some);
    column->addLayout(indented);
    column->addStretch(1);

    auto* group = new QButtonGroup(this);
    // These ids are the keys looked up in the map from MakeIndexBoolMap, so they must stay equal
    // to its indices; swapping them would swap the stored meaning of the buttons.
    group->addButton(none, 0);
    group->addButton(some, 1);
    // The list of types counts only while some permission dictionary is allowed.
    auto* connector = new GalvRadioPaneConnector(this);
    // The first button has no widgets of its own, hence the null pane.
    connector->AddPane(none, nullptr);
    connector->AddPanes(some, listed);

    GDict<int32_t, bool> allowed;
    AddHandler(
        new GalvRadioButtonGroupHandler<bool>(GBuffer("Allow"), group, MakeIndexBoolMap(allowed)));
    // Box i was created from table entry i, so the same index gives its key.
    for (size_t i = 0; i < boxes.size(); ++i)
        AddHandler(new GalvCheckBoxHandler(GBuffer(kAccessControlBoxes[i].key), boxes[i]));
}

GMOvCheckAccessControl::~GMOvCheckAccessControl() = default;
