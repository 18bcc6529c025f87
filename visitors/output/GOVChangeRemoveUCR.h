#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Removes the undercolour-removal function from every element of one object-type variant, so that
// the element prints with the device's own.
class GOVChangeRemoveUCR : public GOVDefaultChange {
public:
    // Visitor ids by variant: every element, text and line art, images.
    static constexpr int32_t kEveryElementID = 1031;
    static constexpr int32_t kTextAndLineArtID = 1032;
    static constexpr int32_t kImagesID = 1033;
    enum : int32_t { kEveryElement = 0, kTextAndLineArt = 1, kImages = 2 };

    // A variant outside 0 to 2 leaves the id unset and changes nothing.
    explicit GOVChangeRemoveUCR(int32_t variant);
    GOVChangeRemoveUCR(const GOVChangeRemoveUCR& other);
    ~GOVChangeRemoveUCR() override;

    int32_t GetVariant() const { return mVariant; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The variant follows the id the header read; another id leaves it.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;

private:
    int32_t mVariant;
};

// Registers the three prototypes: every element, images, text and line art.
void CreateChangeRemoveUCR(GOVisitorRegistration&);
