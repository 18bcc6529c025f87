#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every element of one object-type variant whose graphics state sets a black-generation
// function. The candidates are found by a black-generation select of the same variant, which
// the check owns and rebuilds from its id when a record is read.
class GOVCheckBlackGeneration : public GOVDefaultCheck {
public:
    // Visitor ids by variant: every element, text and line art, images.
    static constexpr int32_t kEveryElementID = 1174;
    static constexpr int32_t kTextAndLineArtID = 1175;
    static constexpr int32_t kImagesID = 1176;
    enum : int32_t { kEveryElement = 0, kTextAndLineArt = 1, kImages = 2 };

    // A variant outside 0 to 2 leaves the id unset.
    explicit GOVCheckBlackGeneration(int32_t variant);
    GOVCheckBlackGeneration(const GOVCheckBlackGeneration& other);
    ~GOVCheckBlackGeneration() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

    // The variant of an id; -1 for an id that is none of the three.
    static int32_t VariantOfID(int32_t id);

private:
    void InstallSelectVisitor(int32_t variant);
};

// Registers the three prototypes: every element, text and line art, images.
void CreateCheckBlackGeneration(GOVisitorRegistration&);
