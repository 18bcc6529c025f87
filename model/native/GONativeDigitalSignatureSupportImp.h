#pragma once

#include "core/containers/GSignal.h"
#include "core/text/GString.h"
#include "model/native/GODigitalSignatureSupportImp.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/native/GPrivateKeyImp.h"
#include "pdf/native/GX509CertificateImp.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>

class GAPDFFile;

// Signature fields of PDF documents: made with one widget, removed with all of theirs, and
// signed while the document saves by the patcher below.
class GONativeDigitalSignatureSupportImp : public GODigitalSignatureSupportImp {
public:
    // Signs the field of its name right after its document was written (signal 706) and
    // patches the file: once, and only on a save of its own document. A failure does not
    // leave the receiver: its text is kept for the one who made the patcher.
    class DigSigPatcher : public GReceiver<GADocDidSaveMessage> {
    public:
        DigSigPatcher(const GADoc& doc, const GString& fieldName,
                      const GX509Certificate& certificate, const GPrivateKey& key,
                      const GString& digestName);
        ~DigSigPatcher() override;

        void Receive(int32_t id, const GADocDidSaveMessage& message) override;

        // Whether the save was seen and signed, and the words of a failure.
        bool HasActed() const { return mActed; }
        bool HasFailed() const { return mFailed; }
        const GString& GetFailureText() const { return mFailureText; }

    private:
        void SignField();

        GADoc mDoc;
        GString mFieldName;
        GX509Certificate mCertificate;
        GPrivateKey mKey;
        GString mDigestName;
        bool mActed = false;
        bool mFailed = false;
        GString mFailureText;
    };

    void CreateSignatureField(const GADoc& doc, const GString& fieldName, int32_t pageIndex,
                              int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              const GADict& appearance) override;
    void RemoveSignatureField(const GADoc& doc, const GString& fieldName) override;

    // Writes "[" and the four numbers over the placeholder, closed by "]" and filled with
    // spaces to its width. False, with nothing written, when the numbers do not fit; a failed
    // write raises the file's exception or a patch failure.
    static bool PatchByteRange(GAPDFFile& file, int64_t offset, int32_t width, int64_t r0,
                               int64_t r1, int64_t r2, int64_t r3);
};
