/*
 * Holds the variables of a set, tells observers about edits, and reads and writes the set as XML,
 * plain or locked. mOrder gives the sequence and mVariables the lookup, and both must list the
 * same names. The set observes the graph of each variable it holds, so code that adds, drops or
 * replaces a graph has to attach or detach it. Reading first gathers loose variables and operators
 * in a ReadState, and FinishReading links them. A locked set is a complete plain document wrapped
 * in a single element.
 */
#include "variables/GvVariableSet.h"

#include "variables/GvException.h"
#include "variables/GvLockEnvelope.h"
#include "variables/GvMessages.h"
#include "variables/GvNumberText.h"
#include "variables/GvOperatorRegistry.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "pdf/native/GXmlText.h"

#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

const char* const kGvVariableSetNamespace = "http://www.ostrivo.com/variables/variableset";

namespace {

constexpr int32_t kGvVariableSetVariableSetFileType = 42;
constexpr int32_t kCurrentVersion = 2;
constexpr int32_t kPlainVersion = 1;
constexpr int32_t kLockedVersion = 2;

GString Trimmed(const GString& text) {
    return TrimmedText(text);
}

GName InternedName(const GString& text) {
    GName name;
    name.Assign(text.Encode(GUtf8EncodingGet()));
    return name;
}

GString LangOf(const xmlNode* node) {
    // The string from xmlGetNsProp belongs to the caller, hence the xmlFree once the tag has been
    // made from it.
    xmlChar* lang = xmlGetNsProp(node, BAD_CAST "lang", XML_XML_NAMESPACE);
    const GString tag = GStringFromXmlText(lang);
    xmlFree(lang);
    return tag;
}

// Accepts digits of either case and nothing else, not even blanks: "4A" gives 4 * 16 + 10 = 74. An
// odd length or a foreign character clears ok and gives no bytes; an empty text is valid and gives
// none either.
GBuffer HexDecodeStrict(const GBuffer& text, bool& ok) {
    GBuffer bytes;
    ok = text.Length() % 2 == 0;
    if (!ok)
        return bytes;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    bytes.SetLength(text.Length() / 2);
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const int high = digit(text.Data()[2 * i]);
        const int low = digit(text.Data()[2 * i + 1]);
        if (high < 0 || low < 0) {
            ok = false;
            bytes.SetLength(0);
            return bytes;
        }
        bytes.WritableCStr()[i] = char(high * 16 + low);
    }
    return bytes;
}

GBuffer HexEncodeLower(const GBuffer& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    GBuffer text;
    text.SetLength(bytes.Length() * 2);
    char* out = text.WritableCStr();
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Without the cast a byte of 128 or more could be a negative char, and the shift below
        // would index before the digits.
        const auto byte = uint8_t(bytes.Data()[i]);
        out[2 * i] = kDigits[byte >> 4];
        out[2 * i + 1] = kDigits[byte & 15];
    }
    return text;
}

} // namespace

// What exists only while a file is read.
struct GvVariableSet::ReadState {
    struct VariableRead {
        GSmartPtr<GvVariable> variable;
        // GUID of the root operator, or -1 when the file names none. ReadOperators drops negative
        // GUIDs, so -1 never finds an operator.
        int32_t operatorId;
    };
    struct OperatorRead {
        GvNode node;
        // GUIDs in slot order, kept as numbers because a child may appear later in the file than
        // its parent.
        std::vector<int32_t> children;
    };
    std::vector<VariableRead> variables;
    // Operators by GUID, shared by all variables of the file until BuildGraph picks those that
    // each one reaches.
    std::unordered_map<int32_t, OperatorRead> operators;
    bool encrypted = false;
    GBuffer digest;
    GBuffer salt;
    // The plain document taken out of the envelope, which FinishReadingLocked parses.
    GBuffer inner;
};

GvVariableSet::GvVariableSet()
    : GxfXmlPreset("VariableSet", kGvVariableSetNamespace, kCurrentVersion), mVariables(5),
      mLocked(false), mInnerDocument(false) {}

GvVariableSet::~GvVariableSet() {
    // Graphs are handed out as shared handles and can outlive the set, so its observer pointer
    // must be taken out of them.
    for (int32_t i = 0; i < mOrder.GetCount(); ++i) {
        if (const GSmartPtr<GvVariable>* variable = mVariables.Find(mOrder[i]))
            DetachGraph((*variable)->GetGraph());
    }
}

FileTypeEntry* GvVariableSet::GetFileType() const {
    return FindFileType(kGvVariableSetVariableSetFileType);
}

void GvVariableSet::SetModified(bool modified) {
    if (modified == IsModified())
        return;
    // The base is updated first, so observers that ask IsModified during the notification should
    // see the new state.
    GxfXmlPreset::SetModified(modified);
    GSubjectT<bool>::Notify(kModifiedChanged, modified);
}

void GvVariableSet::AttachGraph(GvOperatorGraph& graph) {
    // Attach and Detach must be given the same base pointer, or the observer would not be found
    // again.
    graph.Attach(static_cast<GObserverT<>*>(this), 0);
}

void GvVariableSet::DetachGraph(GvOperatorGraph& graph) {
    graph.Detach(static_cast<GObserverT<>*>(this));
}

GString GvVariableSet::CurrentSetName() const {
    return GetNameList().GetText();
}

bool GvVariableSet::HasVariable(const GString& name) const {
    return mVariables.Find(name) != nullptr;
}

void GvVariableSet::CheckVariableExists(const GString& name) const {
    if (!HasVariable(name))
        throw GvException(kGvNoSuchVariable, CurrentSetName(), name);
}

GvVariable& GvVariableSet::GetVariable(const GString& name) const {
    CheckVariableExists(name);
    return **mVariables.Find(name);
}

// Gives a null handle for an unknown name, where GetVariable throws.
GSmartPtr<GvVariable> GvVariableSet::GetVariableHandle(const GString& name) const {
    const GSmartPtr<GvVariable>* variable = mVariables.Find(name);
    return variable ? *variable : GSmartPtr<GvVariable>();
}

void GvVariableSet::CopyVariableNames(GTable<GString>& out) const {
    out = mOrder;
}

void GvVariableSet::GetVariableNames(int32_t resultType, GTable<GString>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; i < mOrder.GetCount(); ++i) {
        const int32_t type = GetVariable(mOrder[i]).ResultType;
        // A result type of -1 lists everything, and variants are listed for whatever type is
        // asked.
        if (resultType == -1 || type == resultType || type == GvVariableTypes::kVariant)
            out.Append(mOrder[i]);
    }
}

// Returns the name itself when it is free. With "Width" and "Width 2" taken, "Width" gives "Width
// 3".
GString GvVariableSet::MakeUniqueName(const GString& name) const {
    GString unique = name;
    for (int32_t number = 2; HasVariable(unique); ++number)
        unique = name + GString(" ") + GString(int(number));
    return unique;
}

// Neither checks for a duplicate nor notifies. The name must be new to the set, since a second
// insertion would list it twice in mOrder while mVariables keeps one entry.
void GvVariableSet::Insert(const GSmartPtr<GvVariable>& variable) {
    mOrder.Append(variable->Name);
    mVariables.Set(variable->Name, variable);
    AttachGraph(variable->GetGraph());
}

void GvVariableSet::AddVariable(const GString& name, const GName& sourceType, int32_t resultType) {
    GString trimmed = Trimmed(name);
    if (trimmed.IsEmpty())
        trimmed = GetLocalizedString(kGvNewVariableName);
    GSmartPtr<GvVariable> variable(new GvVariable());
    variable->Name = MakeUniqueName(trimmed);
    variable->SourceType = sourceType;
    variable->ResultType = resultType;
    Insert(variable);
    GSubjectT<GString>::Notify(kAdded, variable->Name);
    SetModified(true);
}

void GvVariableSet::DuplicateVariable(const GString& existing, const GString& newName) {
    const GvVariable& source = GetVariable(existing);
    GString trimmed = Trimmed(newName);
    // A blank name falls back on the existing one plus the localized word for a copy;
    // MakeUniqueName then adds a number if that is taken too.
    if (trimmed.IsEmpty())
        trimmed = existing + GString(" ") + GetLocalizedString(kGvCopyWord);
    GSmartPtr<GvVariable> copy(new GvVariable(source));
    // The copy gets operators of its own, so that no change through one variable's operators
    // reaches the other.
    *copy->Graph = source.GetGraph().DeepCopy();
    copy->Name = MakeUniqueName(trimmed);
    Insert(copy);
    GSubjectT<GString>::Notify(kAdded, copy->Name);
    SetModified(true);
}

void GvVariableSet::RemoveVariable(const GString& name) {
    // The handle keeps the variable alive to the end, so a caller may pass a reference to the
    // variable's own Name. An unknown name is ignored here, whereas the setters throw.
    const GSmartPtr<GvVariable> variable = GetVariableHandle(name);
    if (variable.IsNull())
        return;
    DetachGraph(variable->GetGraph());
    const int32_t index = mOrder.IndexOf(name);
    if (index >= 0)
        mOrder.RemoveAt(index);
    mVariables.Remove(name);
    GSubjectT<GString>::Notify(kRemoved, name);
    SetModified(true);
}

void GvVariableSet::RenameVariable(const GString& oldName, const GString& newName) {
    const GString from = Trimmed(oldName);
    CheckVariableExists(from);
    // The new name can come out different from the one asked for: if "Height" is taken, renaming
    // "Width" to it gives "Height 2". A blank or unchanged name does nothing, but an unknown old
    // name throws even then.
    GString to = Trimmed(newName);
    if (to.IsEmpty() || to == from)
        return;
    to = MakeUniqueName(to);
    const GSmartPtr<GvVariable> variable = GetVariableHandle(from);
    variable->Name = to;
    const int32_t index = mOrder.IndexOf(from);
    if (index >= 0)
        mOrder[index] = to;
    mVariables.Set(to, variable);
    mVariables.Remove(from);
    GSubjectT<GString, GString>::Notify(kRenamed, from, to);
    SetModified(true);
}

void GvVariableSet::SetUserReadableName(const GString& name, const GString& text) {
    GvVariable& variable = GetVariable(name);
    if (text == variable.UserReadableName.GetText())
        return;
    variable.UserReadableName.SetText(text);
    SetModified(true);
}

void GvVariableSet::SetDescription(const GString& name, const GString& text) {
    GvVariable& variable = GetVariable(name);
    if (text == variable.Description.GetText())
        return;
    variable.Description.SetText(text);
    SetModified(true);
}

void GvVariableSet::SetResultType(const GString& name, int32_t resultType) {
    GvVariable& variable = GetVariable(name);
    if (variable.ResultType == resultType)
        return;
    variable.ResultType = resultType;
    GSubjectT<GString, GvVariableTypes::Result>::Notify(kResultTypeChanged, name,
                                                        GvVariableTypes::Result(resultType));
    SetModified(true);
}

void GvVariableSet::SetDefaultUnit(const GString& name, const GString& unit) {
    GvVariable& variable = GetVariable(name);
    if (variable.DefaultUnit == unit)
        return;
    variable.DefaultUnit = unit;
    GSubjectT<GString, GString>::Notify(kDefaultUnitChanged, name, unit);
    SetModified(true);
}

void GvVariableSet::SetSourceVersion(const GString& name, int32_t version) {
    GvVariable& variable = GetVariable(name);
    if (variable.SourceVersion == version)
        return;
    variable.SourceVersion = version;
    GSubjectT<GString, long>::Notify(kSourceVersionChanged, name, long(version));
    SetModified(true);
}

void GvVariableSet::SetSourceType(const GString& name, const GName& sourceType) {
    GvVariable& variable = GetVariable(name);
    if (variable.SourceType == sourceType)
        return;
    // Detaching comes before the replacement, because afterwards GetGraph returns the new graph
    // and the old one could no longer be reached. The new source type starts with an empty graph.
    DetachGraph(variable.GetGraph());
    variable.Graph = GSmartPtr<GvOperatorGraph>(new GvOperatorGraph());
    variable.SourceType = sourceType;
    GSubjectT<GString, GName>::Notify(kSourceTypeChanged, name, sourceType);
    // The flag is true when the whole graph was replaced and false when Changed reports an edit
    // inside it.
    GSubjectT<GString, bool>::Notify(kDefinitionChanged, name, true);
    AttachGraph(variable.GetGraph());
    SetModified(true);
}

void GvVariableSet::SetGraph(const GString& name, GSmartPtr<GvOperatorGraph> graph) {
    GvVariable& variable = GetVariable(name);
    // A null graph is refused, as GetGraph needs an object to dereference. Setting the present
    // graph again is no change.
    if (graph.IsNull() || graph.Get() == variable.Graph.Get())
        return;
    DetachGraph(variable.GetGraph());
    variable.Graph = graph;
    AttachGraph(variable.GetGraph());
    GSubjectT<GString, bool>::Notify(kDefinitionChanged, name, true);
    SetModified(true);
}

// Called when an observed graph reports a change. SetGraph accepts a handle that another variable
// already uses, so the search does not stop at the first match.
void GvVariableSet::Changed(GSubjectT<>* subject) {
    // Names are collected before the first notification, so an observer that edits the set cannot
    // disturb the walk over mVariables.
    GTable<GString> names;
    for (int32_t i = mVariables.Next(0); i >= 0; i = mVariables.Next(i + 1)) {
        const GSmartPtr<GvVariable>& variable = mVariables.ValueAt(i);
        if (static_cast<GSubjectT<>*>(variable->Graph.Get()) == subject)
            names.Append(variable->Name);
    }
    for (int32_t i = 0; i < names.GetCount(); ++i)
        GSubjectT<GString, bool>::Notify(kDefinitionChanged, names[i], false);
    if (names.GetCount() > 0)
        SetModified(true);
}

bool GvVariableSet::CheckPassword(const GString& password) const {
    // A set without a password matches none, so the answer is false and not true.
    if (!HasPassword())
        return false;
    return GvLockDigest(password, mSalt) == mLockDigest;
}

void GvVariableSet::SetPassword(const GString& password) {
    // The same password, digested with the present salt, is no change. Otherwise salt and digest
    // are replaced together, since a digest can be matched only with the salt it was made with.
    // This does not lock the set; SetLocked does.
    if (HasPassword() && GvLockDigest(password, mSalt) == mLockDigest)
        return;
    mSalt = GvMakeSalt();
    mLockDigest = GvLockDigest(password, mSalt);
    SetModified(true);
}

void GvVariableSet::SetLocked(bool locked) {
    if (locked == mLocked)
        return;
    mLocked = locked;
    SetModified(true);
}

// --- Reading ------------------------------------------------------------------------------------

void GvVariableSet::Clear() {
    // The graphs must be detached while the names still lead to them.
    for (int32_t i = 0; i < mOrder.GetCount(); ++i) {
        if (const GSmartPtr<GvVariable>* variable = mVariables.Find(mOrder[i]))
            DetachGraph((*variable)->GetGraph());
    }
    mOrder.RemoveAll();
    mVariables.RemoveAll();
    mLockDigest.SetLength(0);
    mSalt.SetLength(0);
    mLocked = false;
    // mInnerDocument is left alone on purpose: FinishReadingLocked sets it before the inner read
    // starts, and it has to last through that read.
    mReadState = std::make_unique<ReadState>();
}

// Only records what the node holds. Variables and Operators may come in either order, so nothing
// is linked before FinishReading.
void GvVariableSet::ReadContent(const _xmlNode* node) {
    if (!mReadState)
        mReadState = std::make_unique<ReadState>();
    if (IsXmlElementNamed(node, "Encrypted"))
        ReadEncrypted(node);
    else if (IsXmlElementNamed(node, "Variables"))
        ReadVariables(node);
    else if (IsXmlElementNamed(node, "Operators"))
        ReadOperators(node);
}

void GvVariableSet::ReadEncrypted(const _xmlNode* node) {
    // The body of a locked set is a plain set; a lock inside a lock is no file of ours.
    if (mInnerDocument) {
        SetValid(false);
        return;
    }
    bool hexOk = false;
    const GBuffer envelope =
        HexDecodeStrict(GetXmlNodeText(node, false).Encode(GUtf8EncodingGet()), hexOk);
    ReadState& state = *mReadState;
    // Text that is not strict hex, or an envelope that does not open, makes the whole set invalid.
    // On success the lock state, digest and salt are taken over, so that the next write produces a
    // locked file again. The inner document is parsed later.
    if (hexOk && GvOpenEnvelope(envelope, state.digest, state.salt, state.inner)) {
        state.encrypted = true;
        mLocked = true;
        mLockDigest = state.digest;
        mSalt = state.salt;
    } else {
        SetValid(false);
    }
}

void GvVariableSet::ReadVariables(const _xmlNode* node) {
    for (const xmlNode* element = node->children; element; element = element->next) {
        if (element->type != XML_ELEMENT_NODE)
            continue;
        GSmartPtr<GvVariable> variable(new GvVariable());
        // Stays -1 when the variable has no OperatorID, which leaves its graph empty.
        int32_t operatorId = -1;
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (IsXmlElementNamed(child, "Name")) {
                variable->Name = GetXmlNodeText(child, true);
            } else if (IsXmlElementNamed(child, "UserReadableName")) {
                variable->UserReadableName.SetTextForLanguage(LangOf(child),
                                                              GetXmlNodeText(child, false));
            } else if (IsXmlElementNamed(child, "Description")) {
                variable->Description.SetTextForLanguage(LangOf(child),
                                                         GetXmlNodeText(child, false));
            } else if (IsXmlElementNamed(child, "ResultType")) {
                variable->ResultType = GvVariableTypes::ParseResult(GetXmlNodeText(child, true));
            } else if (IsXmlElementNamed(child, "DefaultUnit")) {
                const GString unit = GetXmlNodeText(child, true);
                // An empty unit element means the same as a missing one, for which the constructor
                // has already set this default.
                variable->DefaultUnit = unit.IsEmpty() ? GetUnitAbbreviation(0) : unit;
            } else if (IsXmlElementNamed(child, "SourceType")) {
                variable->SourceType = InternedName(GetXmlNodeText(child, true));
            } else if (IsXmlElementNamed(child, "SourceVersion")) {
                variable->SourceVersion = GetXmlNodeText(child, true).ToInt();
            } else if (IsXmlElementNamed(child, "OperatorID")) {
                operatorId = GetXmlNodeText(child, true).ToInt();
            }
        }
        variable->Name = Trimmed(variable->Name);
        // A variable without a name cannot be looked up and is dropped. Duplicate names pass here
        // and are settled in FinishReading.
        if (!variable->Name.IsEmpty())
            mReadState->variables.push_back(ReadState::VariableRead{variable, operatorId});
    }
}

void GvVariableSet::ReadOperators(const _xmlNode* node) {
    for (const xmlNode* element = node->children; element; element = element->next) {
        if (element->type != XML_ELEMENT_NODE)
            continue;
        GName type;
        bool hasType = false;
        int32_t guid = -1;
        // Remembered and read only after the loop, because the writer puts OperatorVersion behind
        // OperatorData and the version must be known first. It stays null for an operator without
        // data.
        const xmlNode* data = nullptr;
        int32_t dataVersion = 1;
        std::vector<int32_t> children;
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (IsXmlElementNamed(child, "OperatorType")) {
                type = InternedName(GetXmlNodeText(child, true));
                hasType = true;
            } else if (IsXmlElementNamed(child, "GUID")) {
                guid = GetXmlNodeText(child, true).ToInt();
            } else if (IsXmlElementNamed(child, "OperatorData")) {
                data = child;
            } else if (IsXmlElementNamed(child, "Value") || IsXmlElementNamed(child, "ValueType")) {
                // Older files kept a constant's settings directly in the operator.
                data = element;
            } else if (IsXmlElementNamed(child, "OperatorVersion")) {
                dataVersion = GetXmlNodeText(child, true).ToInt();
            } else if (IsXmlElementNamed(child, "Children")) {
                for (const xmlNode* id = child->children; id; id = id->next) {
                    if (IsXmlElementNamed(id, "OperatorID"))
                        children.push_back(GetXmlNodeText(id, true).ToInt());
                }
            }
        }
        if (guid < 0)
            continue;
        if (!hasType)
            type = InternedName(GString());
        GAutoPtr<GvOperator> op = CreateOperator(type);
        op->ReadDataFrom(data, dataVersion);
        // The node takes over the operator. If a GUID occurs twice, the later operator replaces
        // the earlier one.
        mReadState->operators[guid] =
            ReadState::OperatorRead{GvNode(op.Release()), std::move(children)};
    }
}

// Copies the part of the file's operators that can be reached from the root into the variable's
// graph. An unknown root, including -1, leaves the graph empty.
void GvVariableSet::BuildGraph(GvVariable& variable, int32_t rootGuid) {
    const auto found = mReadState->operators.find(rootGuid);
    if (found == mReadState->operators.end())
        return;
    GvOperatorGraph& graph = variable.GetGraph();
    // Depth first without recursion. An operator is added once per variable; a child that is
    // one of its own ancestors is not linked, so no file makes a graph with a cycle.
    struct Frame {
        int32_t guid;
        // Index of the next child slot to visit.
        size_t next;
    };
    std::unordered_set<int32_t> added{rootGuid};
    // The operators now on the stack, which are the ancestors of the next child. Take 1 with
    // children 2 and 3, 2 with child 3, and 3 with child 1: 3 is linked under both 1 and 2 but
    // walked once, and its link back to 1 is skipped.
    std::unordered_set<int32_t> onPath{rootGuid};
    std::vector<Frame> stack{Frame{rootGuid, 0}};
    // Added on its own, since a root without children never reaches SetChild.
    graph.AddNode(found->second.node);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const ReadState::OperatorRead& parent = mReadState->operators[frame.guid];
        if (frame.next >= parent.children.size()) {
            onPath.erase(frame.guid);
            stack.pop_back();
            continue;
        }
        // Advanced before the push below, which may move the stack's storage and leave the frame
        // reference dangling.
        const size_t index = frame.next++;
        const int32_t childGuid = parent.children[index];
        const auto child = mReadState->operators.find(childGuid);
        if (child == mReadState->operators.end() || onPath.count(childGuid) != 0 ||
            index > size_t(INT32_MAX))
            continue;
        // The slot number is the position in the file even when earlier children were skipped:
        // with children 5, 0, 7 and no operator 0, slots 0 and 2 are set.
        graph.SetChild(parent.node, int32_t(index), child->second.node);
        if (added.insert(childGuid).second) {
            onPath.insert(childGuid);
            stack.push_back(Frame{childGuid, 0});
        }
    }
}

void GvVariableSet::FinishReading() {
    if (!mReadState)
        return;
    // Once an envelope was opened, its document alone supplies the variables; any plain ones
    // recorded beside it are ignored.
    if (mReadState->encrypted) {
        FinishReadingLocked();
    } else {
        for (ReadState::VariableRead& read : mReadState->variables) {
            // The first variable of a name wins.
            if (HasVariable(read.variable->Name))
                continue;
            BuildGraph(*read.variable, read.operatorId);
            mOrder.Append(read.variable->Name);
            mVariables.Set(read.variable->Name, read.variable);
        }
    }
    // Attached only now, for both branches, so that building the graphs does not come back through
    // Changed and mark a freshly read set as modified.
    for (int32_t i = 0; i < mOrder.GetCount(); ++i)
        AttachGraph(GetVariable(mOrder[i]).GetGraph());
    mReadState.reset();
}

void GvVariableSet::FinishReadingLocked() {
    GvVariableSet inner;
    // Has to be set before the bytes are read, because ReadEncrypted checks it to refuse an
    // envelope inside the envelope.
    inner.mInnerDocument = true;
    inner.ReadPresetBytes(mReadState->inner);
    if (!inner.IsValid() || inner.IsLocked()) {
        // The set stays marked as locked but is invalid and has no variables.
        SetValid(false);
        return;
    }
    TakeContentOf(inner);
}

// Moves the variables over without copying them. The caller must attach their graphs afterwards,
// as FinishReading does, and this set must not hold any of the names yet.
void GvVariableSet::TakeContentOf(GvVariableSet& other) {
    SetNameList(other.GetNameList());
    SetDescriptionList(other.GetDescriptionList());
    for (int32_t i = 0; i < other.mOrder.GetCount(); ++i) {
        const GSmartPtr<GvVariable> variable = other.GetVariableHandle(other.mOrder[i]);
        // The other set is about to be destroyed and must not remain an observer of graphs that
        // live on here.
        other.DetachGraph(variable->GetGraph());
        mOrder.Append(variable->Name);
        mVariables.Set(variable->Name, variable);
    }
    other.mOrder.RemoveAll();
    other.mVariables.RemoveAll();
}

// --- Writing ------------------------------------------------------------------------------------

void GvVariableSet::PrepareWrite() {
    // Has to agree with WriteContent, which picks the plain or the encrypted form by the same
    // flag.
    SetVersionToWrite(mLocked ? kLockedVersion : kPlainVersion);
}

void GvVariableSet::WriteContent(_xmlTextWriter* writer) {
    if (mLocked)
        WriteEncryptedContent(writer);
    else
        WritePlainContent(writer);
}

// Writes all variables first and only collects their operators on the way, then writes the
// collected operators in one block. An operator's GUID is its index in the collection plus 1, so
// the order of that vector must not change between the two passes.
void GvVariableSet::WritePlainContent(_xmlTextWriter* writer) {
    struct Collected {
        const GvOperator* op;
        std::vector<int32_t> children;
    };
    std::vector<Collected> collected;
    if (mOrder.GetCount() > 0) {
        CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST "Variables"));
        for (int32_t v = 0; v < mOrder.GetCount(); ++v) {
            const GvVariable& variable = GetVariable(mOrder[v]);
            CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST "Variable"));
            WriteElement(writer, "Name", variable.Name);
            WriteLocalized(writer, "UserReadableName", variable.UserReadableName);
            WriteLocalized(writer, "Description", variable.Description);
            WriteElement(writer, "ResultType", GvVariableTypes::ResultName(variable.ResultType));
            // The default unit is left out, as the reader assumes it when the element is missing.
            if (variable.DefaultUnit != GetUnitAbbreviation(0))
                WriteElement(writer, "DefaultUnit", variable.DefaultUnit);
            WriteElement(writer, "SourceType",
                         GString(variable.SourceType.Text(), GUtf8EncodingGet(), false));
            WriteElement(writer, "SourceVersion", GString(int(variable.SourceVersion)));
            const GvOperatorGraph& graph = variable.GetGraph();
            const GvNode root = graph.GetRoot();
            // An empty graph gets no OperatorID, which the reader takes as no root.
            if (!root.IsNull()) {
                // Numbered in walk order, once per variable: GUIDs run 1, 2, 3 over the file.
                std::unordered_map<const GvOperator*, int32_t> numbers;
                // The collection runs on across variables while the map starts afresh for each:
                // graphs of 2 and 3 operators get GUIDs 1 to 2 and 3 to 5. An operator used by two
                // variables is therefore written once for each of them.
                const auto number = [&](const GvNode& node) {
                    const int32_t guid = int32_t(collected.size()) + 1;
                    numbers.emplace(node.Get(), guid);
                    collected.push_back(Collected{node.Get(), {}});
                    return guid;
                };
                const int32_t rootGuid = number(root);
                struct Frame {
                    GvNode node;
                    int32_t guid;
                    int32_t next;
                };
                std::vector<Frame> stack{Frame{root, rootGuid, 0}};
                while (!stack.empty()) {
                    Frame& frame = stack.back();
                    const GTable<GvNode>& children = graph.GetChildren(frame.node);
                    if (frame.next >= children.GetCount()) {
                        stack.pop_back();
                        continue;
                    }
                    // The child is held by value and the slot advanced before anything is pushed,
                    // since a push can move the frames.
                    const GvNode child = children[frame.next++];
                    std::vector<int32_t>& ids = collected[size_t(frame.guid - 1)].children;
                    if (child.IsNull()) {
                        // No operator has GUID 0: the reader leaves the slot empty.
                        ids.push_back(0);
                        continue;
                    }
                    const auto known = numbers.find(child.Get());
                    if (known != numbers.end()) {
                        // A shared operator is named again in the child list but not walked again,
                        // so it keeps one GUID within the variable.
                        ids.push_back(known->second);
                        continue;
                    }
                    const int32_t guid = number(child);
                    // Indexed anew instead of through ids: number() has just grown the collection,
                    // which may have moved its elements.
                    collected[size_t(frame.guid - 1)].children.push_back(guid);
                    stack.push_back(Frame{child, guid, 0});
                }
                WriteElement(writer, "OperatorID", GString(int(rootGuid)));
            }
            CheckWrite(xmlTextWriterEndElement(writer));
        }
        CheckWrite(xmlTextWriterEndElement(writer));
    }
    // Variables without any operators give no Operators element at all.
    if (collected.empty())
        return;
    CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST "Operators"));
    for (size_t i = 0; i < collected.size(); ++i) {
        const GvOperator& op = *collected[i].op;
        CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST "Operator"));
        WriteElement(writer, "OperatorType",
                     GString(op.GetOperatorType().Text(), GUtf8EncodingGet(), false));
        WriteElement(writer, "GUID", GString(int(i + 1)));
        if (op.HasDataToWrite()) {
            CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST "OperatorData"));
            // The same value that ReadOperators assumes when OperatorVersion is missing.
            int32_t version = 1;
            op.WriteDataTo(writer, version);
            CheckWrite(xmlTextWriterEndElement(writer));
            // Indentation is set again, so that the elements after the data are laid out alike
            // whatever the operator did to the writer.
            CheckWrite(xmlTextWriterSetIndent(writer, 1));
            CheckWrite(xmlTextWriterSetIndentString(writer, BAD_CAST "  "));
            WriteElement(writer, "OperatorVersion", GString(int(version)));
        }
        if (!collected[i].children.empty()) {
            CheckWrite(xmlTextWriterStartElement(writer, BAD_CAST "Children"));
            // Written in slot order with a 0 for each empty slot; leaving those out would shift
            // later children to lower slots on reading.
            for (const int32_t id : collected[i].children)
                WriteElement(writer, "OperatorID", GString(int(id)));
            CheckWrite(xmlTextWriterEndElement(writer));
        }
        CheckWrite(xmlTextWriterEndElement(writer));
    }
    CheckWrite(xmlTextWriterEndElement(writer));
}

void GvVariableSet::WriteEncryptedContent(_xmlTextWriter* writer) {
    // A temporary set over the same variables. It is never locked, so WriteDocument takes the
    // plain path for it and does not come back here. Insert makes it a second observer of each
    // graph, and its destructor takes it out again.
    GvVariableSet inner;
    inner.SetNameList(GetNameList());
    inner.SetDescriptionList(GetDescriptionList());
    for (int32_t i = 0; i < mOrder.GetCount(); ++i)
        inner.Insert(GetVariableHandle(mOrder[i]));
    const GBuffer document = WriteDocument(inner);
    // The stored digest and salt go into the envelope with the document, which is how
    // ReadEncrypted gets them back.
    const GBuffer envelope = GvWriteEnvelope(mLockDigest, mSalt, document);
    // Hex keeps arbitrary envelope bytes valid as XML text, at two characters a byte.
    const GBuffer hex = HexEncodeLower(envelope);
    CheckWrite(xmlTextWriterWriteElement(writer, BAD_CAST "Encrypted", BAD_CAST hex.CStr()));
}
