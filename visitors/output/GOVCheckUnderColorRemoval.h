#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every element of one object-type variant whose graphics state sets an
// undercolour-removal function. The candidates are found by an undercolour-removal select of
// the same variant, which the check owns and rebuilds from its id when a record is read.
class GOVCheckUnderColorRemoval : public GOVDefaultCheck {
public:
    // Visitor ids by variant: every element, text and line art, images.
    static constexpr int32_t kEveryElementID = 1177;
    static constexpr int32_t kTextAndLineArtID = 1178;
    static constexpr int32_t kImagesID = 1179;
    enum : int32_t { kEveryElement = 0, kTextAndLineArt = 1, kImages = 2 };

    // A variant outside 0 to 2 leaves the id unset.
    explicit GOVCheckUnderColorRemoval(int32_t variant);
    GOVCheckUnderColorRemoval(const GOVCheckUnderColorRemoval& other);
    ~GOVCheckUnderColorRemoval() override;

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
void CreateCheckUnderColorRemoval(GOVisitorRegistration&);
