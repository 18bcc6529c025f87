#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>
#include <vector>

class GOColorSpaceResource;
class GOColorSpec;
class GOVisitorRegistration;
class GString;

// Reports the objects whose colour space is of another family than the blending colour space
// of the transparency group they are painted in: the group colour space of the page or of the
// innermost form with one. Pages without such a space report nothing.
class GOVCheckColorSpaceMismatch : public GOVDefaultCheck,
                                   public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4765;

    GOVCheckColorSpaceMismatch();
    // The copy starts with no blending space.
    GOVCheckColorSpaceMismatch(const GOVCheckColorSpaceMismatch& other);
    ~GOVCheckColorSpaceMismatch() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // The page's group space goes on the stack; the page hook is not run.
    void VisitPage(GOPage* page) override;
    void EnterForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;
    void LeaveForm(GOForm* form) override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

    // The blending spaces in force, innermost last.
    int32_t GetBlendSpaceDepth() const { return int32_t(mBlendSpaces.size()); }

private:
    void Test(const GOColorSpaceResource* space);
    void TestColor(const GOColorSpec& color);

    std::vector<GSharedObject<GOColorSpaceResource>> mBlendSpaces;
};

void CreateCheckColorSpaceMismatch(GOVisitorRegistration&);
