#pragma once

#include "model/native/GOObjectImpFactory.h"

#include <cstdint>

// The process-wide factory of the PDF-backed implementations, made on first use. It holds the
// one digital-signature support object of the process in a counted holder.
class GONativeObjectImpFactory : public GOObjectImpFactory {
public:
    GONativeObjectImpFactory();
    ~GONativeObjectImpFactory() override;

    std::unique_ptr<GOPageImp> CreatePageImp(GOPage* page) override;
    std::unique_ptr<GODocumentImp> CreateDocumentImp(GODocument* document) override;
    std::unique_ptr<GOBookmarkImp> CreateBookmarkImp(GOBookmark* bookmark) override;
    std::unique_ptr<GOOCGroupImp> CreateOCGroupImp(GOOCGroup* group) override;
    std::unique_ptr<GOOCPropertiesImp> CreateOCPropertiesImp(GOOCProperties* properties) override;
    std::unique_ptr<GOOCConfigDictImp> CreateOCConfigDictImp(GOOCConfigDict* config) override;
    std::unique_ptr<GOSignatureFieldImp>
    CreateSignatureFieldImp(GOInteractiveFormField* field) override;
    std::unique_ptr<GOXMPMetadataImp> CreateXMPMetadataImp() override;
    GODigitalSignatureSupportImp* GetDigitalSignatureSupport() override;

    static GOObjectImpFactory* Instance();
    // Deletes the factory the process owns and installs this one; `owned` tells whether the
    // process deletes it in turn. Null clears (the model's last end does this).
    static void SetInstance(GOObjectImpFactory* factory, bool owned);

private:
    // The support object and its users (not atomic: the model runs on one thread).
    struct SupportHolder {
        GODigitalSignatureSupportImp* mObject;
        int32_t mCount;
    };

    SupportHolder* mSupport = nullptr;
};
