#pragma once

#include "model/native/GOObjectImpFactory.h"

// The process-wide factory of the PDF-backed implementations, made on first use.
class GONativeObjectImpFactory : public GOObjectImpFactory {
public:
    std::unique_ptr<GOPageImp> CreatePageImp(GOPage* page) override;
    std::unique_ptr<GODocumentImp> CreateDocumentImp(GODocument* document) override;
    std::unique_ptr<GOBookmarkImp> CreateBookmarkImp(GOBookmark* bookmark) override;
    std::unique_ptr<GOOCGroupImp> CreateOCGroupImp(GOOCGroup* group) override;
    std::unique_ptr<GOOCPropertiesImp> CreateOCPropertiesImp(GOOCProperties* properties) override;
    std::unique_ptr<GOOCConfigDictImp> CreateOCConfigDictImp(GOOCConfigDict* config) override;
    std::unique_ptr<GOXMPMetadataImp> CreateXMPMetadataImp() override;

    static GOObjectImpFactory* Instance();
    // Deletes the factory the process owns and installs this one; `owned` tells whether the
    // process deletes it in turn. Null clears (the model's last end does this).
    static void SetInstance(GOObjectImpFactory* factory, bool owned);
};
