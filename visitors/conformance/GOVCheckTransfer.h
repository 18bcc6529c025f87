#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the elements of one object-type variant that set transfer functions: 0 every painting
// element, 1 text or line art, 2 images, 3 and 4 every element. Variants 3 and 4 also report the
// document once when no element was reported but a graphics-state dictionary reachable from
// the pages sets transfer functions (4: other than TR2 /Default).
class GOVCheckTransfer : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    enum : int32_t {
        kCustomID = 1168,
        kTextAndLineArtID = 1169,
        kImagesID = 1170,
        kAllTransfersID = 4329,
        kNonDefaultTransfersID = 4415,
    };
    enum : int32_t {
        kCustom = 0,
        kTextAndLineArt = 1,
        kImages = 2,
        kAllTransfers = 3,
        kNonDefaultTransfers = 4,
    };

    explicit GOVCheckTransfer(int32_t variant);
    GOVCheckTransfer(const GOVCheckTransfer& other);
    ~GOVCheckTransfer() override;

    int32_t GetVariant() const { return mVariant; }
    bool HasFound() const { return found; }
    // The visitor id of a variant and back; an unknown id gives variant 0.
    static int32_t IDOfVariant(int32_t variant);
    static int32_t VariantOfID(int32_t id);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The variant follows the id the header read; the select is built anew for it.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;
    void EndOfDocument(GODocument* document) override;

private:
    void InstallSelectVisitor();

    int32_t mVariant;
    // Set by the first element reported in the run.
    bool found;
};

// Registers the variants 0 to 4.
void CreateCheckTransfer(GOVisitorRegistration&);
