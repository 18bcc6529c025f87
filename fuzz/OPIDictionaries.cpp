// Opens the input bytes as a document and reads OPI dictionaries into the OPI record: every
// element of the catalog's /OPI array and the /OPI entry of every XObject of the first 16
// pages' resources (64 each), then writes the file names read back. Wrong types, loops and odd
// file specifications may only end in defaults, or in the object layer's refusal of the file:
// never a crash or a hang.
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/OPIInfo.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxOpiPages = 16;
constexpr int32_t kMaxOpiObjects = 64;

template <class Step>
void TryOpiStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A broken object refused by the object layer.
    }
}

void ReadOpi(const GAObject& opi) {
    OPIInfo info;
    info.Read(opi);
    Check(info.versions >= 0 && info.versions <= 3);
    Check(!info.scitexAPR || (info.versions & 1) != 0);
    if (opi.IsValid() && opi.GetType() == GAObjectImp::kDict) {
        const GADict dict(opi);
        GBuffer name;
        OPIInfo::ReadFileName(dict.Get(GName("F")), name);
        info.fileName13 += "-new";
        info.fileName20 += "-new";
        info.WriteFileNames(dict);
        OPIInfo again;
        again.Read(dict);
        Check(again.versions == info.versions);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-opi");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        TryOpiStep([&] {
            const GAObject stored = file.GetRoot().Get(GName("OPI"));
            if (stored.GetType() != GAObjectImp::kArray) {
                ReadOpi(stored);
                return;
            }
            const GAArray list(stored);
            const int32_t count = std::min(list.GetCount(), kMaxOpiObjects);
            for (int32_t i = 0; i < count; ++i)
                TryOpiStep([&] { ReadOpi(list.Get(i)); });
        });
        GODocument doc(file, false);
        const int32_t pages = std::min(doc.GetPageCount(), kMaxOpiPages);
        for (int32_t i = 0; i < pages; ++i) {
            TryOpiStep([&] {
                const GADict page = doc.GetPage(i)->GetPageDict();
                const GADict xobjects = page.GetDict(GName("Resources")).GetDict(GName("XObject"));
                GADictIterator entries(xobjects);
                GName key;
                GAObject value;
                for (int32_t seen = 0; seen < kMaxOpiObjects && entries.Next(key, value); ++seen) {
                    if (value.GetType() == GAObjectImp::kStream)
                        TryOpiStep([&] { ReadOpi(GAStream(value).GetDict().Get(GName("OPI"))); });
                }
            });
        }
    });
    return 0;
}
