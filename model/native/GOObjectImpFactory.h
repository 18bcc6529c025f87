#pragma once

#include <memory>

class GOBookmark;
class GOBookmarkImp;
class GODigitalSignatureSupportImp;
class GODocument;
class GODocumentImp;
class GOOCConfigDict;
class GOOCConfigDictImp;
class GOOCGroup;
class GOOCGroupImp;
class GOOCProperties;
class GOOCPropertiesImp;
class GOPage;
class GOPageImp;
class GOInteractiveFormField;
class GOSignatureFieldImp;
class GOXMPMetadataImp;

// Makes the PDF-backed implementations behind model objects; the model's constructors ask it
// and nothing else makes them.
class GOObjectImpFactory {
public:
    GOObjectImpFactory() = default;
    GOObjectImpFactory(const GOObjectImpFactory&) = delete;
    GOObjectImpFactory& operator=(const GOObjectImpFactory&) = delete;
    virtual ~GOObjectImpFactory() = default;

    virtual std::unique_ptr<GOPageImp> CreatePageImp(GOPage* page) = 0;
    virtual std::unique_ptr<GODocumentImp> CreateDocumentImp(GODocument* document) = 0;
    virtual std::unique_ptr<GOBookmarkImp> CreateBookmarkImp(GOBookmark* bookmark) = 0;
    virtual std::unique_ptr<GOOCGroupImp> CreateOCGroupImp(GOOCGroup* group) = 0;
    virtual std::unique_ptr<GOOCPropertiesImp>
    CreateOCPropertiesImp(GOOCProperties* properties) = 0;
    virtual std::unique_ptr<GOOCConfigDictImp> CreateOCConfigDictImp(GOOCConfigDict* config) = 0;
    virtual std::unique_ptr<GOSignatureFieldImp>
    CreateSignatureFieldImp(GOInteractiveFormField* field) = 0;
    virtual std::unique_ptr<GOXMPMetadataImp> CreateXMPMetadataImp() = 0;
    // The shared support object, owned by the factory; null when it could not be made.
    virtual GODigitalSignatureSupportImp* GetDigitalSignatureSupport() = 0;
};
