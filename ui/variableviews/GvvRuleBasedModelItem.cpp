/*
 * Backs one line of the rule list and writes edits of its name, check or value straight into the
 * operator graph. The constructor takes the operators it needs from the node, replacing a value or
 * otherwise operator it cannot show, and which members it fills decides the kind of line from then
 * on. Structural edits are passed to the model with the line's current index. The model may delete
 * the item during such a call, so nothing may touch its members afterwards.
 */
#include "ui/variableviews/GvvRuleBasedModelItem.h"

#include "core/text/GName.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvRuleBasedModel.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorGraph.h"

namespace {

constexpr int32_t kGvvRuleBasedModelItemIf = 4400155;
constexpr int32_t kGvvRuleBasedModelItemOr = 4400156;
constexpr int32_t kGvvRuleBasedModelItemAnd = 4400157;

bool GvvRuleBasedModelItemIsType(const GvNode& node, const char* type) {
    return !node.IsNull() && node->GetOperatorType() == GName(type);
}

bool GvvRuleBasedModelItemIsGroup(const GvNode& node) {
    return GvvRuleBasedModelItemIsType(node, "com.ostrivo.operator.and") ||
           GvvRuleBasedModelItemIsType(node, "com.ostrivo.operator.or");
}

// The replacement takes the operator's place but not its operands, which are dropped.
void GvvRuleBasedModelItemReplaceAlone(GvOperatorGraph& graph, const GvNode& former,
                                       const GvNode& replacement) {
    graph.ReplaceNode(former, replacement);
    // Goes from the last index down, because each removal shortens the list.
    for (int32_t i = graph.GetChildren(replacement).GetCount() - 1; i >= 0; --i)
        graph.RemoveChild(replacement, i);
}

GvNode GvvRuleBasedModelItemConstant(const GvValue& value) {
    return GvNode(new GvOperatorConstant(value, true, false, GTable<GvOperatorConstant::Item>()));
}

} // namespace

GvvRuleBasedModelItem::GvvRuleBasedModelItem(GvvRuleBasedModel* model, GvOperatorGraph* graph,
                                             const GvNode& node, int32_t kind)
    : QObject(model), mModel(model), mGraph(graph) {
    // Building an item can already write to the graph, so its changes are bracketed as one update.
    mGraph->BeginUpdate();
    if (kind == kCheckLine) {
        mLine = node;
        GvvVariableCheck::SplitCheckLine(*mGraph, mLine, mNameConstant, mValueConstant);
        // Needs mLine in its place in the graph, and the model's root already set.
        ComputeLabels();
    } else if (kind == kValueLine) {
        if (GvvRuleBasedModelItemIsType(node, kGvConstantOperatorType)) {
            mValueConstant = node;
        } else {
            // A value that is not a constant cannot be edited on this line, so a default constant
            // takes its slot.
            mValueConstant = GvvVariableCheck::NewDefaultConstant();
            GvvRuleBasedModelItemReplaceAlone(*mGraph, node, mValueConstant);
        }
    } else {
        if (GvvRuleBasedModelItemIsType(node, kGvConstantOperatorType)) {
            // An otherwise line holds both a fail operator and a value constant. One of them is
            // active in the graph and the other is kept in reserve for SetFail.
            mFailAlternative = GvNode(new GvOperatorFail());
            mValueConstant = node;
            mActive = node;
        } else if (GvvRuleBasedModelItemIsType(node, kGvFailOperatorType)) {
            mFailAlternative = node;
            mActive = node;
            mValueConstant = GvvVariableCheck::NewDefaultConstant();
        } else {
            // Any other operator gives way to a fail operator, with a default constant as the
            // reserve.
            mFailAlternative = GvNode(new GvOperatorFail());
            mActive = mFailAlternative;
            GvvRuleBasedModelItemReplaceAlone(*mGraph, node, mFailAlternative);
            mValueConstant = GvvVariableCheck::NewDefaultConstant();
        }
    }
    mGraph->EndUpdate();
}

GvvRuleBasedModelItem::~GvvRuleBasedModelItem() = default;

int32_t GvvRuleBasedModelItem::GetKind() const {
    // The kind is not stored but read from the members: mActive is set only for an otherwise line,
    // and a value line has no name constant. Setting either on another line would change its kind.
    if (!mActive.IsNull())
        return kOtherwiseLine;
    if (mNameConstant.IsNull())
        return kValueLine;
    return kCheckLine;
}

bool GvvRuleBasedModelItem::IsFail() const {
    return !mActive.IsNull() && mActive.Get() == mFailAlternative.Get();
}

QString GvvRuleBasedModelItem::GetVariableName() const {
    const auto* constant = dynamic_cast<const GvOperatorConstant*>(mNameConstant.Get());
    return constant ? QStringFromGString(constant->GetValue().ToString()) : QString();
}

GvvVariableCheck::ID GvvRuleBasedModelItem::GetCheckID() const {
    return mLine.IsNull() ? GvvVariableCheck::kNone : GvvVariableCheck::GetCheck(*mGraph, mLine);
}

GvValue GvvRuleBasedModelItem::GetValue() const {
    const auto* constant = dynamic_cast<const GvOperatorConstant*>(mValueConstant.Get());
    return constant ? constant->GetValue() : GvValue();
}

// The model finds the line's place in the graph through this operator, so the setters have to keep
// these members on the operators that stand there.
GvNode GvvRuleBasedModelItem::GetLineOperator() const {
    switch (GetKind()) {
    case kCheckLine:
        return mLine;
    case kValueLine:
        return mValueConstant;
    default:
        return mActive;
    }
}

void GvvRuleBasedModelItem::ComputeLabels() {
    // Built from the line outwards, one entry per level up to the IF; shown outermost first.
    const GvNode& root = mModel->GetRoot();
    const QString ifText = GetLocalizedQString(kGvvRuleBasedModelItemIf);
    QStringList labels;
    GvOperatorGraph::Position position = mGraph->GetPosition(mLine);
    GvNode parent = position.parent;
    // Enough steps for any tree of the graph; a broken one ends the climb.
    int32_t steps = mGraph->GetEntryCount() + 2;
    if (parent.IsNull() || parent.Get() == root.Get()) {
        labels.append(ifText);
    } else {
        // A line that opens its group begins where the group does, so the climb goes on while the
        // group is itself a first member. In AND(OR(b, c), a) line b climbs from the OR to the AND
        // and ends with IF and an empty label.
        if (GvvRuleBasedModelItemIsGroup(parent) && position.index == 0) {
            GvNode group = parent;
            GvOperatorGraph::Position up = mGraph->GetPosition(group);
            while (up.index == 0 && !up.parent.IsNull() && up.parent.Get() != root.Get() &&
                   --steps > 0) {
                labels.append(QString());
                group = up.parent;
                up = mGraph->GetPosition(group);
            }
            labels.append(ifText);
            parent = mGraph->GetParent(group);
        }
        // The first group in which the line is not at the beginning names the link to what stands
        // above; levels further out stay empty. In AND(a, OR(b, c)) line b gets AND, IF and line c
        // gets an empty label, OR.
        if (!parent.IsNull() && parent.Get() != root.Get()) {
            labels.append(
                GetLocalizedQString(GvvRuleBasedModelItemIsType(parent, "com.ostrivo.operator.or")
                                        ? kGvvRuleBasedModelItemOr
                                        : kGvvRuleBasedModelItemAnd));
            parent = mGraph->GetParent(parent);
            while (!parent.IsNull() && parent.Get() != root.Get() && --steps > 0) {
                labels.append(QString());
                parent = mGraph->GetParent(parent);
            }
        }
    }
    // Turned round here, since CanMoveDown in the model tests entry 0 as the outermost level.
    mLabels.clear();
    for (int32_t i = labels.size() - 1; i >= 0; --i)
        mLabels.append(labels[i]);
}

int32_t GvvRuleBasedModelItem::Index() const {
    // Searched on each call, because edits above shift the line. An item no longer listed gets -1,
    // for which the model's edits do nothing.
    return mModel->IndexOf(this);
}

bool GvvRuleBasedModelItem::CanMoveDown() const {
    return mModel->CanMoveDown(Index());
}

bool GvvRuleBasedModelItem::CanMoveUp() const {
    return mModel->CanMoveUp(Index());
}

bool GvvRuleBasedModelItem::CanRemoveBlock() const {
    return mModel->CanRemoveBlock();
}

bool GvvRuleBasedModelItem::CanRemoveLine() const {
    return mModel->CanRemoveLine(Index());
}

void GvvRuleBasedModelItem::SetVariable(const QString& inValue) {
    if (mNameConstant.IsNull())
        return;
    const GvNode constant =
        GvvRuleBasedModelItemConstant(GvValue(GStringFromQString(inValue, false)));
    // The constant is exchanged for a new one, so mNameConstant has to follow or the next edit
    // would address the operator that was replaced.
    mGraph->ReplaceNode(mNameConstant, constant);
    mNameConstant = constant;
}

void GvvRuleBasedModelItem::SetCheck(const GvvVariableCheck::ID inValue) {
    if (mLine.IsNull())
        return;
    GvvVariableCheck::SetCheck(*mGraph, mLine, inValue);
}

void GvvRuleBasedModelItem::SetValue(const GvValue& inValue) {
    if (mValueConstant.IsNull())
        return;
    const GvNode constant = GvvRuleBasedModelItemConstant(inValue);
    // Worked out before mValueConstant changes. It is false on a value line, where setting mActive
    // would turn the line into an otherwise line, and on a failing otherwise line, where mActive
    // stays on the fail operator.
    const bool active = mActive.Get() == mValueConstant.Get() && !mActive.IsNull();
    mGraph->ReplaceNode(mValueConstant, constant);
    mValueConstant = constant;
    if (active)
        mActive = constant;
}

void GvvRuleBasedModelItem::SetFail(bool inOn) {
    if (mActive.IsNull())
        return;
    // The operator switched off stays held by the item, so a value of 5 is back when fail is
    // turned on and off again.
    const GvNode next = inOn ? mFailAlternative : mValueConstant;
    mGraph->ReplaceNode(mActive, next);
    mActive = next;
}

void GvvRuleBasedModelItem::RemoveLine() {
    mModel->RemoveLine(Index());
}

void GvvRuleBasedModelItem::RemoveBlock() {
    mModel->RemoveBlock(Index());
}

void GvvRuleBasedModelItem::AddOR() {
    mModel->AddOR(Index());
}

void GvvRuleBasedModelItem::AddAND() {
    mModel->AddAND(Index());
}

void GvvRuleBasedModelItem::AddIF() {
    mModel->AddIF(Index());
}

void GvvRuleBasedModelItem::DuplicateBlock() {
    mModel->DuplicateBlock(Index());
}

void GvvRuleBasedModelItem::MoveUp() {
    mModel->MoveUp(Index());
}

void GvvRuleBasedModelItem::MoveDown() {
    mModel->MoveDown(Index());
}
