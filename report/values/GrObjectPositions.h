#pragma once

#include <cstdint>

class GOAnnotation;
class GOContentObject;

// Where the objects of the page whose findings are being committed sit: the positions that
// attached object ids resolve to, so that a stored record still names its objects. The page
// slice that commits its records makes itself current for as long as it does.
class GrObjectPositions {
public:
    virtual ~GrObjectPositions();

    // The object's position in the page's signature; -1 when the signature has no entry for it.
    virtual int32_t ContentObjectPosition(const GOContentObject* object) = 0;
    // False when there is no page to look in; else true, with the annotation's index in the
    // page's annotation list (-1 when it is not there).
    virtual bool AnnotationPosition(const GOAnnotation* annotation, int32_t& position) = 0;

    // Null while nothing is being committed.
    static GrObjectPositions* Current();
    // Makes the positions current and answers the ones that were.
    static GrObjectPositions* MakeCurrent(GrObjectPositions* positions);

protected:
    GrObjectPositions() = default;
    GrObjectPositions(const GrObjectPositions&) = default;
    GrObjectPositions& operator=(const GrObjectPositions&) = default;
};
