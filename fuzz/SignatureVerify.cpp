// Opens the input bytes as a document and checks the signature of every signature field over the
// file as stored, then prepares a new signature value over whatever the field held and checks
// again. /ByteRange and /Contents may be anything (negative, overlapping, past the end, of the
// wrong kind, garbage instead of DER): the check answers 0 or 1 and only ends in the layers'
// exceptions, never a crash, a hang or unbounded memory. A 1 needs a range that starts at 0 and
// stays inside the file; a value just prepared never verifies.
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
#include "model/elements/GOSignatureField.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/native/GCertificateLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kMaxSignatureFields = 8;

template <class Step>
void TrySignature(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

// The range of a value that verified: from 0, both windows inside the file.
void CheckVerifiedRange(GOSignatureField& field, int64_t fileSize) {
    const GAArray range = GADict(field.GetDict().Get("V")).GetArray("ByteRange");
    Check(range.GetCount() == 4);
    int64_t v[4];
    for (int32_t i = 0; i < 4; ++i)
        v[i] = GANumber(range.Get(i)).GetLong();
    Check(v[0] == 0 && v[1] > 0 && v[2] > v[1] && v[3] >= 0);
    Check(v[2] <= fileSize && v[3] <= fileSize - v[2]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-signatureverify");
    static const bool started = GOLibraryStartup() && InitCertificateLayer();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument doc{path};
        GTable<GSharedObject<GOInteractiveFormField>> fields;
        TrySignature([&] {
            GOObjectFactory::Instance()
                ->GetFormManager(doc.GetPDFDoc())
                ->FindFieldsByType(fields, GBuffer("Sig"), GOInteractiveFormManager::kAllFields);
        });
        const int32_t count = std::min(fields.GetCount(), kMaxSignatureFields);
        for (int32_t i = 0; i < count; ++i) {
            auto* field = dynamic_cast<GOSignatureField*>(fields[i].Get());
            if (!field)
                continue;
            TrySignature([&] {
                const int32_t verified = field->Verify();
                Check(verified == 0 || verified == 1);
                if (verified == 1)
                    CheckVerifiedRange(*field, static_cast<int64_t>(size));
            });
            TrySignature([&] {
                field->PrepareSignatureValue(CreateEmptyCertificate(),
                                             GOSignatureField::kMinimumContentsLength);
                Check(field->Verify() == 0);
            });
        }
    });
    return 0;
}
