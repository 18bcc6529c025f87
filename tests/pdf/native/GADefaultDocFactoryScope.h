#pragma once

#include "pdf/objects/GADocFactory.h"
#include "tests/pdf/objects/GATestDocFactory.h"

// Stream data is decoded through the default document factory: while the layer has none, a test
// factory stands in for the scope, and one the layer installed is left alone.
struct GADefaultDocFactoryScope {
    GADefaultDocFactoryScope() : mInstalled(GADocFactory::GetDefault() == nullptr) {
        if (mInstalled)
            GADocFactory::SetDefault(new GATestDocFactory);
    }
    ~GADefaultDocFactoryScope() {
        if (mInstalled)
            GADocFactory::SetDefault(nullptr);
    }
    GADefaultDocFactoryScope(const GADefaultDocFactoryScope&) = delete;
    GADefaultDocFactoryScope& operator=(const GADefaultDocFactoryScope&) = delete;

    bool mInstalled;
};
