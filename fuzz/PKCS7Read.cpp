// Reads the input as a DER signature over a fixed content and asks it everything a signature
// check would: its signer, its certificates and their names, its bytes again, and a verification
// without and with the signer as trusted anchor. Nothing a hostile signature holds may crash
// it, and no check may call a signature valid whose content it does not cover.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/native/GCertificateFactory.h"
#include "pdf/native/GCertificateLayer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = InitCertificateLayer();
    Check(started);
    if (size > 1 << 20)
        return 0;
    const GBuffer signedBytes("signed content\n");
    GMemoryInStream content(signedBytes);
    try {
        GPKCS7 signature = CreatePKCS7FromDER(&content, GBuffer(data, static_cast<int32_t>(size)));
        GTable<GX509Certificate> trusted;
        GX509Certificate signer = signature->GetSignerCertificate();
        if (!signer.IsNull()) {
            signer->GetInfo();
            signer->GetPEM();
            trusted.Append(signer);
        }
        const GTable<GX509Certificate>& certificates = signature->GetCertificates();
        for (int32_t i = 0; i < certificates.GetCount(); ++i)
            certificates[i]->GetInfo();
        signature->GetDER();
        const GSignatureCheck plain = signature->Verify(GTable<GX509Certificate>());
        Check(plain != GSignatureCheck::kValid);
        const GSignatureCheck anchored = signature->Verify(trusted);
        Check((plain == GSignatureCheck::kBroken) == (anchored == GSignatureCheck::kBroken));
    } catch (const GException&) {
    }
    return 0;
}
