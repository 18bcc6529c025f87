// Opens a document from the input bytes and reads each of its first objects as everything a
// stored report holds: a report value (through the reader and as each dictionary kind), an
// object id and a grouping. Whatever reads is hashed, compared, shown as text, cloned and
// written into a second document. Hostile bytes may only end in the object layer's, the
// model's or the readers' exceptions: never a crash, a hang or unbounded memory (tables and
// unique ids that nest without end, values repeated by reference).
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrObjectID.h"
#include "report/values/GrValueGroup.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueToTextVisitor.h"

#include <cstdint>

namespace {

constexpr uint32_t kMaxObjects = 48;

void StartModelOnce() {
    static const bool installed = [] {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)installed;
}

void Exercise(const GrValue& value, const GADoc& target) {
    Check(value.Equals(value) || value.Hash() == value.Hash());
    value.Less(value);
    value.IsEquivalent(value);
    GString text;
    ValueToText(value, text, -1);
    ValueToText(value, text, 2);
    try {
        value.Write(target);
    } catch (const GException&) {
    }
}

void ReadAsEverything(const GAObject& object, const GADoc& target) {
    try {
        Exercise(*ReadValue(object), target);
    } catch (const GException&) {
    }
    for (int32_t code = 0; code < GrValue::kTypeCount; ++code) {
        GrValueRef value(MakeDictionaryKind(code));
        if (value.IsNull())
            continue;
        try {
            value->Read(object);
            Exercise(*value, target);
        } catch (const GException&) {
        }
    }
    try {
        const GrObjectIDPtr id = ReadObjectID(object);
        Check(id.Get() != nullptr);
        const GrObjectIDPtr clone = id->Clone();
        clone->IsEqual(*id);
        id->Hash();
        id->Write(target);
    } catch (const GException&) {
    }
    try {
        const GrValueGroupPtr group = ReadValueGroup(object);
        Check(group != nullptr);
        const GrValueGroupPtr clone = group->Clone();
        GString text;
        clone->GetText(text);
        group->Write(target);
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-reportvalues");
    StartModelOnce();
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc doc = documents.OpenDocument(path, GBuffer(), false);
        GADoc target;
        target.CreateNew();
        try {
            for (uint32_t number = 1; number <= kMaxObjects; ++number)
                ReadAsEverything(doc.GetObject(number), target);
        } catch (const GException&) {
        }
        GOObjectFactory::Instance()->ForgetDocument(doc);
        GOObjectFactory::Instance()->ForgetDocument(target);
        GOObjectFactory::Instance()->PurgeUnusedResources();
        target.Close();
    });
    return 0;
}
