#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADoc;
class GOVisitorRegistration;
class GString;

// Removes the transfer functions from every element of one object-type variant. The two
// variants of all transfer functions also rewrite, after the walk, every graphics-state
// dictionary reachable from the page tree: TR goes everywhere, TR2 too unless the non-default
// variant finds the name Default there.
class GOVChangeRemoveTR : public GOVDefaultChange {
public:
    // Visitor ids by variant.
    static constexpr int32_t kPaintingElementsID = 1022;
    static constexpr int32_t kTextAndLineArtID = 1023;
    static constexpr int32_t kImagesID = 1024;
    static constexpr int32_t kAllTransfersID = 4787;
    static constexpr int32_t kNonDefaultTransfersID = 4788;
    enum : int32_t {
        // Text, paths, shadings and images.
        kPaintingElements = 0,
        kTextAndLineArt = 1,
        kImages = 2,
        // Every element, and the graphics-state dictionaries of the page tree.
        kAllTransfers = 3,
        kNonDefaultTransfers = 4,
    };

    // A variant outside 0 to 4 leaves the id unset and changes nothing.
    explicit GOVChangeRemoveTR(int32_t variant);
    GOVChangeRemoveTR(const GOVChangeRemoveTR& other);
    ~GOVChangeRemoveTR() override;

    int32_t GetVariant() const { return mVariant; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // The variant follows the id the header read; another id leaves it.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
    int32_t EndOfDocument(GODocument* document) override;

    // Removes TR, and TR2 unless it is null or (with keepDefault) the name Default, from every
    // graphics-state dictionary that the page tree's resources and mark-annotation appearances
    // reach, without following JT, P and Parent. True when any key went.
    static bool RemoveTransfersInPageTree(const GADoc& document, bool keepDefault);

private:
    int32_t mVariant;
};

// Registers the five prototypes: painting elements, images, text and line art, all transfer
// functions, non-default transfer functions.
void CreateChangeRemoveTR(GOVisitorRegistration&);
