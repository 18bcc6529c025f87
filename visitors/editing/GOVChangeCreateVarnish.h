#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADoc.h"
#include "visitors/editing/GOVLineArtParts.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOColorSpec;
class GOContentObject;
class GOGraphicsState;
class GOVisitorRegistration;
class GString;

// Adds a varnish plate: above every selected object goes a copy, or for sampled images and
// shadings a covering rectangle, painted at full tint in a Separation of the varnish name whose
// CMYK alternate inks nothing. Text, line art and stencil masks are copied with their shapes.
// Contents are walked from their last object to their first and the new objects go in when the
// content is left, so nothing added is varnished again; they carry the last-added mark.
class GOVChangeCreateVarnish : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2060;
    enum : int32_t { kVarnishNameTag = 1, kOverprintTag = 2 };
    // The rectangles over shadings keep within this distance of the origin.
    static constexpr double kLargestCoordinate = 15000;

    explicit GOVChangeCreateVarnish(const GBuffer& varnishName = GBuffer(), bool overprint = false);
    GOVChangeCreateVarnish(const GOVChangeCreateVarnish& other);
    ~GOVChangeCreateVarnish() override;

    const GBuffer& GetVarnishName() const { return mVarnishName; }
    bool GetOverprint() const { return mOverprint; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // The name only when it is a byte string, the flag only when it is a bool.
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;

    // Forgets the varnish space of the document before.
    void VisitDocument(GODocument* document) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterContent(GOContent* content) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveContent(GOContent* content) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;

    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeInlineImage(GOInlineImage* inlineImage) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

    // The box a shading's rectangle covers: the shading's box cut by its clip's, then kept
    // within kLargestCoordinate; the all-zero box when nothing is left.
    static GRectBase<double> ShadingCover(const GRectBase<double>& box,
                                          const GRectBase<double>* clip);

private:
    // The varnish at full tint; null without a current document.
    const GOColorSpec* Varnish();
    // The shallow copy painted in the varnish where the source paints.
    template <class Element>
    void PaintCopy(Element& copy, bool filled, bool stroked);
    int32_t Cover(GOContentObject& source, const GOGraphicsState& state,
                  const GRectBase<double>& box, const GMatrix& matrix, bool stroked);
    int32_t Add(GOContentObject& source, std::unique_ptr<GOContentObject> object);

    GBuffer mVarnishName;
    bool mOverprint;
    GADoc mVarnishDoc;
    std::shared_ptr<GOColorSpec> mVarnish;
    GOVLineArtParts mParts;
};

// Registers the prototype: an empty name, no overprint.
void CreateChangeCreateVarnish(GOVisitorRegistration&);
