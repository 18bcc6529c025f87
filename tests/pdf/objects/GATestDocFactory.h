#pragma once

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANewDocumentMaker.h"

// Tests that must not depend on the file-backed layer install this one: the stream creators of
// the base, new documents in memory, and no files to open.
class GATestDocFactory : public GADocFactory {
public:
    GADoc OpenDocument(const GPathName&, const GBuffer&, bool) override {
        throw GAExLowLevel(GAException::kCannotOpenDocument);
    }
    GADoc NewDocument() override { return GADoc(GAMakeInMemoryDocument()); }
};

// Installs a test factory for the lifetime of a test and removes it afterwards.
struct GAInstalledTestDocFactory {
    GAInstalledTestDocFactory() { GADocFactory::SetDefault(new GATestDocFactory); }
    ~GAInstalledTestDocFactory() { GADocFactory::SetDefault(nullptr); }
    GAInstalledTestDocFactory(const GAInstalledTestDocFactory&) = delete;
    GAInstalledTestDocFactory& operator=(const GAInstalledTestDocFactory&) = delete;
};
