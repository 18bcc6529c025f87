#pragma once

// The colour-space documents pikepdf writes for the colour-space type and spot alternate-space
// tests (make_colour_space_type_fixtures.py), with the colour engine's profile map running so
// that ICCBased spaces read their profiles.
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace colourspacetypefixture {

// Over any test base (the run-list base of the visitor tests, or a plain test).
template <class Base>
class ColourSpaceFileTestOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_colour_space_type_fixtures.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            mStartedColourEngine = true;
        }
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(SpacesFile()));
    }
    void TearDown() override {
        mPage = GSharedObject<GOPage>();
        mDocument.reset();
        if (mStartedColourEngine) {
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
        Base::TearDown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    static std::string SpacesFile() { return sFolder->Path("spaces.pdf"); }

    // The fill spaces of the page's squares, in content order.
    std::vector<GOColorSpaceResource*> FillSpaces(int32_t pageIndex) {
        std::vector<GOColorSpaceResource*> out;
        mPage = mDocument->GetPage(pageIndex);
        GOContent* content = mPage->GetContent();
        if (!content) {
            ADD_FAILURE() << "no content";
            return out;
        }
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (auto* path = dynamic_cast<GOPath*>(content->GetAt(i)))
                out.push_back(path->GetFillColor().GetColorSpace());
        return out;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    std::unique_ptr<GODocument> mDocument;
    GSharedObject<GOPage> mPage;
    bool mStartedColourEngine = false;
};

template <class Base>
inline std::unique_ptr<scratch::ScratchFolder> ColourSpaceFileTestOn<Base>::sFolder;

using ColourSpaceFileTest = ColourSpaceFileTestOn<::testing::Test>;

} // namespace colourspacetypefixture
