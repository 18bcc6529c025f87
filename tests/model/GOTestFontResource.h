#pragma once

#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "pdf/objects/GAObject.h"

#include <gtest/gtest.h>

// A font resource that counts how often it was asked to let its program go: enough of a font
// for the factory's recently used list and its purges.
class GOTestFontResource : public GOFontResource {
public:
    GOTestFontResource(const GAObject& object, int* releases)
        : mObject(object), mReleases(releases) {}

    GOResource* CloneResource(GOCloneStrategy&) const override {
        ADD_FAILURE() << "test fonts are not copied";
        return nullptr;
    }
    void Process(GOVisitor&) override {}
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return this; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }
    void ReleaseCaches() override { ++*mReleases; }
    int32_t GetFontType() const override { return 1; }
    GFEncoding* GetEncoding() override { return nullptr; }
    bool IsComplete() override { return false; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }

private:
    GAObject mObject;
    int* mReleases;
};
