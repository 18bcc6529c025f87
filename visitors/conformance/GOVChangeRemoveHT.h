#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Removes the halftone of the elements of one object-type variant (0 every element, 1 text or
// line art, 2 images), so that they print with the device's default halftone. Objects inside
// soft-mask groups keep theirs.
class GOVChangeRemoveHT : public GOVDefaultChange {
public:
    enum : int32_t { kAllID = 1025, kTextAndLineArtID = 1026, kImagesID = 1027 };
    enum : int32_t { kAll = 0, kTextAndLineArt = 1, kImages = 2 };

    explicit GOVChangeRemoveHT(int32_t variant);
    GOVChangeRemoveHT(const GOVChangeRemoveHT& other);
    ~GOVChangeRemoveHT() override;

    int32_t GetVariant() const { return mVariant; }
    // The visitor id of a variant; 0 for a variant without one.
    static int32_t IDOfVariant(int32_t variant);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The variant follows the id the header read.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;

private:
    int32_t mVariant;
};

// Registers the variants 0, 2 and 1.
void CreateChangeRemoveHT(GOVisitorRegistration&);
