#pragma once

// The colour tests' run: page by page, as a runner that walks every action over a page before
// the next page does it. Each page begins for every entry in list order, every entry walks the
// page in list order, then the page finishes for every entry; so the colour-management levels
// an entry sets up for a page hold for the entries after it. A probe entry converts one
// DeviceRGB colour to DeviceCMYK under the settings its page visit finds.

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GORGBValue.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVSettings.h"

#include <memory>
#include <vector>

namespace colourrunfixture {

// The pages stay held by the caller, so that their changed contents can be written back.
inline void RunPageByPage(runlistfixture::Entries& entries, GODocument& document,
                          std::vector<GSharedObject<GOPage>>& pages) {
    runlistfixture::RunPageByPage(entries, document, pages);
}

inline void RunPageByPage(runlistfixture::Entries& entries, GODocument& document) {
    std::vector<GSharedObject<GOPage>> pages;
    RunPageByPage(entries, document, pages);
}

// What a probe found on one page visit.
struct ProbeResult {
    int32_t levels = 0;
    bool managed = false;
    int32_t intent = 0;
    // The converted colour's components; empty when the conversion raised.
    std::vector<double> cmyk;
    int32_t error = 0;
};

// Converts (0.8, 0.3, 0.1) in DeviceRGB to DeviceCMYK as an object of its class (3 images, else
// other objects) with the colour management, intent and black-point compensation that the
// settings levels resolve to, and notes it in the shared results.
class ColourProbe : public GOVSettings {
public:
    ColourProbe(std::shared_ptr<std::vector<ProbeResult>> results, int32_t objectClass)
        : mResults(std::move(results)), mObjectClass(objectClass) {
        SetID(99001);
    }
    GOVisitorBase* Clone() const override { return new ColourProbe(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void VisitPage(GOPage*) override {
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        const bool general = mObjectClass != GCColorManipulation::kObjectClassImage;
        ProbeResult result;
        result.levels = settings.GetLayerCount();
        result.managed = settings.ResolveSettingFlag(mObjectClass);
        result.intent = settings.ResolveSettingValue(general);
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        const GOColorSpec source(factory.GetDeviceRGBSpace(),
                                 std::make_unique<GORGBValue>(0.8, 0.3, 0.1));
        try {
            GAutoPtr<GOColorSpec> out;
            ConvertTintValue(out, source, *factory.GetDeviceCMYKSpace(), mObjectClass,
                             result.managed, result.intent,
                             settings.ResolveBlackPointCompensation(), GTable<GFunction*>(),
                             nullptr, nullptr);
            if (out.Get() && out->GetValue()) {
                GTable<double> components;
                out->GetValue()->GetComponents(components);
                for (int32_t i = 0; i < components.GetCount(); ++i)
                    result.cmyk.push_back(components[i]);
            }
        } catch (const GException& e) {
            result.error = e.GetErrorId();
        }
        mResults->push_back(result);
    }

private:
    std::shared_ptr<std::vector<ProbeResult>> mResults;
    int32_t mObjectClass;
};

} // namespace colourrunfixture
