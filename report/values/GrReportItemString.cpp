/*
 * Holds a message context and the groupings that fill its placeholders, and turns them into text.
 * GetText points mOutput at the caller's string and runs the placeholder parser with the item
 * itself as client; OnText and OnVariable then append the pieces. Outside such a run mOutput is
 * null and both callbacks do nothing. The item owns its groupings through raw pointers, so each
 * replacement or removal has to delete them.
 */
#include "report/values/GrReportItemString.h"

#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueGroup.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrVariableInfo.h"

namespace {

const GName kGrReportItemStringType("Type");
const GName kContext("Context");
const GName kVariableGroups("VariableGroups");

// Points the item's output at a text for the life of the scope, also when the parser throws.
class OutputScope {
public:
    OutputScope(GString*& output, GString& text) : mOutput(output), mSaved(output) {
        mOutput = &text;
    }
    // Puts back the earlier target instead of null, so a nested scope on the same item returns to
    // the outer text.
    ~OutputScope() { mOutput = mSaved; }
    OutputScope(const OutputScope&) = delete;
    OutputScope& operator=(const OutputScope&) = delete;

private:
    // A reference to the item's own pointer, so the item must outlive the scope.
    GString*& mOutput;
    GString* mSaved;
};

} // namespace

GrReportItemString::~GrReportItemString() {
    ClearGroups();
    if (mOwnsContext)
        delete mContext;
}

void GrReportItemString::ClearGroups() {
    // Next gives the next used slot at or after the index, and a negative number at the end.
    for (int32_t i = mGroups.Next(0); i >= 0; i = mGroups.Next(i + 1))
        delete mGroups.ValueAt(i);
    mGroups.RemoveAll();
}

void GrReportItemString::Read(const GAObject& stored) {
    // One budget for every value of every grouping: they all come from the same outside file.
    const GrValueReadScope budget;
    const GADict dict(stored);
    // Built before the old context is deleted: if this raises, the item still holds the old one.
    GrRecordContext* context = new GrRecordContext(dict.GetDict(kContext));
    if (mOwnsContext)
        delete mContext;
    mContext = context;
    mOwnsContext = true;

    // Groupings from an earlier Read are not cleared but merged by key: with A and B held, reading
    // B and C leaves A, the new B and C.
    const GADict groups = dict.GetDict(kVariableGroups);
    GADictIterator it(groups);
    GName key;
    GAObject entry;
    while (it.Next(key, entry)) {
        GrValueGroupPtr group = ReadValueGroup(entry);
        GrValueGroup** held = mGroups.Find(key);
        if (held != nullptr) {
            delete *held;
            *held = group.release();
        } else {
            // The handle lets go only after Set has returned, so a grouping is still freed if Set
            // throws.
            mGroups.Set(key, group.get());
            group.release();
        }
    }
}

GAObject GrReportItemString::Write(const GADoc& target) const {
    const GADict dict(target, GAObjectImp::kCreateIndirect);
    dict.Put(kGrReportItemStringType,
             GAName(target, ValueTypeName(GrValue::kReportItemString), GAObjectImp::kCreateDirect));
    if (mContext != nullptr)
        dict.Put(kContext, mContext->ToDict(target));
    const GADict groups(target, GAObjectImp::kCreateDirect);
    for (int32_t i = mGroups.Next(0); i >= 0; i = mGroups.Next(i + 1))
        groups.Put(mGroups.KeyAt(i), mGroups.ValueAt(i)->Write(target));
    dict.Put(kVariableGroups, groups);
    return dict;
}

void GrReportItemString::GetText(GString& out) const {
    out.Clear();
    if (mContext == nullptr)
        return;
    // The parser calls back through non-const methods and mOutput changes during the run, though
    // the item is unchanged again afterwards.
    GrReportItemString& self = const_cast<GrReportItemString&>(*this);
    const OutputScope scope(self.mOutput, out);
    ParseMessagePlaceholders(mContext->GetText(false), self);
}

void GrReportItemString::OnVariable(const GName& key, std::unique_ptr<GrVariableInfo>) {
    GrValueGroup* const* group = mGroups.Find(key);
    if (group == nullptr || mOutput == nullptr)
        return;
    // Filled separately and then appended, so the text gathered so far survives whatever the
    // grouping does to the string it gets.
    GString text;
    (*group)->GetText(text);
    *mOutput += text;
}

void GrReportItemString::OnText(const GString& text) {
    if (mOutput != nullptr)
        *mOutput += text;
}

// A parse error adds nothing to the output, and what was appended before it stays.
void GrReportItemString::OnError(int32_t) {}
