#pragma once

#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOAnnotation;
class GOPage;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Reports the annotations that lie inside a box of their page or overlap its interior (one that
// only touches the box's edge does not): in the printable area (the bleed box, else the trim box,
// else the art box) by their type, or in the trim box (else the art box) by the box.
class GOVCheckAnnotInArea : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    enum : int32_t { kPrintableArea = 0, kTrimOrArtBox = 1 };
    static constexpr int32_t kPrintableAreaID = 3210;
    static constexpr int32_t kTrimOrArtBoxID = 4322;

    explicit GOVCheckAnnotInArea(int32_t mode);
    // The records are made again for the copy's own configuration; the box starts unset.
    GOVCheckAnnotInArea(const GOVCheckAnnotInArea& other);
    ~GOVCheckAnnotInArea() override;

    int32_t GetMode() const { return mMode; }
    // The record of the printable-area findings; null before the configuration is made.
    GrRecordConfiguration* GetAreaConfiguration() const { return mArea; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Chooses the page's box and gives it to the hit test.
    void VisitPage(GOPage* page) override;
    void CheckAnnotation(GOAnnotation* annotation) override;

private:
    // The display-name message of the annotation's type; widgets by their form field.
    static int32_t TypeMessage(GOAnnotation& annotation);

    int32_t mMode;
    // The box of the page being visited, 0 for none.
    int32_t mBox;
    GOVSelectHitElement mHitTest;
    GrRecordConfiguration* mArea;
    GrRecordConfiguration* mInsideArea;
};

// Registers the two prototypes: the printable area, then the trim or art box.
void CreateCheckAnnotInArea(GOVisitorRegistration&);
