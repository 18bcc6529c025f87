// Opens the input bytes as a document and works on its interactive form through the document's
// form manager: the fields of every type in every widget mode, the field of every dictionary
// /Fields lists and of their kids and parents, a signature message naming a field, then the
// removal of the first field and of a kid with their sub-trees, and the fields by type again.
// Hostile forms (loops through /Parent and /Kids, /Kids shared with /Fields, wrong kinds
// anywhere) may only end in the object layer's or the model's exceptions: never a crash, a hang
// or unbounded memory.
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxFormElements = 64;
const char* const kFieldTypes[] = {"Tx", "Btn", "Ch", "Sig"};

template <class Step>
void TryForm(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void FindEveryType(GOInteractiveFormManager& manager) {
    for (const char* type : kFieldTypes) {
        for (int32_t mode = 0; mode <= 3; ++mode) {
            TryForm([&] {
                GTable<GSharedObject<GOInteractiveFormField>> found;
                manager.FindFieldsByType(found, GBuffer(type), mode);
                for (int32_t i = 0; i < found.GetCount(); ++i)
                    TryForm([&] { found[i]->GetFullName(); });
            });
        }
    }
}

// Asks for the field of a dictionary, of its parent and of its first kids.
void AskAround(GOInteractiveFormManager& manager, const GAObject& element) {
    if (element.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(element);
    TryForm([&] { manager.GetField(dict); });
    TryForm([&] {
        const GAObject parent = dict.Get("Parent");
        if (parent.GetType() == GAObjectImp::kDict)
            manager.GetField(GADict(parent));
    });
    TryForm([&] {
        const GAObject kids = dict.Get("Kids");
        if (kids.GetType() != GAObjectImp::kArray)
            return;
        const GAArray array(kids);
        const int32_t count = std::min(array.GetCount(), kMaxFormElements);
        for (int32_t i = 0; i < count; ++i) {
            const GAObject kid = array.Get(i);
            if (kid.GetType() == GAObjectImp::kDict)
                TryForm([&] { GOObjectFactory::Instance()->GetFormField(kid); });
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-interactiveform");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    // A model document ends its use of the file when it goes, which drops the document's form
    // manager as well.
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument doc{path};
        const GADoc file = doc.GetPDFDoc();
        GOInteractiveFormManager& manager = *GOObjectFactory::Instance()->GetFormManager(file);
        FindEveryType(manager);
        GAArray fields;
        TryForm([&] { GOCachedFieldDict::GetFields(file, fields); });
        const int32_t count = fields.IsValid() ? std::min(fields.GetCount(), kMaxFormElements) : 0;
        GTable<GAObject> elements;
        for (int32_t i = 0; i < count; ++i)
            TryForm([&] { elements.Append(fields.Get(i)); });
        for (int32_t i = 0; i < elements.GetCount(); ++i)
            AskAround(manager, elements[i]);
        if (elements.GetCount() > 0 && elements[0].GetType() == GAObjectImp::kDict) {
            GADocDigSignatureMessage message{file, GADict(elements[0]), GAObject()};
            GSignal<GADocDigSignatureMessage>::Get(GADocDigSignatureMessage::kDidRemoveField)
                ->Send(message);
            TryForm([&] { manager.GetField(GADict(elements[0])); });
            TryForm([&] {
                const GAObject kids = GADict(elements[0]).Get("Kids");
                if (kids.GetType() == GAObjectImp::kArray && GAArray(kids).GetCount() > 0 &&
                    GAArray(kids).Get(0).GetType() == GAObjectImp::kDict)
                    manager.RemoveField(GAArray(kids).GetDict(0));
            });
            TryForm([&] { manager.RemoveField(GADict(elements[0])); });
        }
        manager.PurgeUnusedFields();
        FindEveryType(manager);
    });
    return 0;
}
