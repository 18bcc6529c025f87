#pragma once

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeFactory.h"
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

// Installs a test factory for the lifetime of a test. Afterwards the layer gets a file-backed
// factory again when it had one, so that the tests after it in the same process can open files.
struct GAInstalledTestDocFactory {
    GAInstalledTestDocFactory()
        : mHadNative(dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault()) != nullptr) {
        GADocFactory::SetDefault(new GATestDocFactory);
    }
    ~GAInstalledTestDocFactory() {
        GADocFactory::SetDefault(mHadNative ? new GADocNativeFactory : nullptr);
    }
    GAInstalledTestDocFactory(const GAInstalledTestDocFactory&) = delete;
    GAInstalledTestDocFactory& operator=(const GAInstalledTestDocFactory&) = delete;

    bool mHadNative;
};
