#pragma once

#include <memory>

class GODocument;
class GODocumentImp;
class GOPage;
class GOPageImp;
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
    virtual std::unique_ptr<GOXMPMetadataImp> CreateXMPMetadataImp() = 0;
};
