#pragma once

#include "model/GOCloneStrategy.h"

// Copies elements that keep sharing their clip states and resources with the source. Toward a
// document, the PDF objects of a copy share their indirect parts; the empty form copies no PDF
// objects at all and serves copy-on-write of an element's own parts within one document.
class GOCloneStrategyShallow : public GOCloneStrategy {
public:
    // The empty form: no document, no object-layer strategy.
    GOCloneStrategyShallow();
    explicit GOCloneStrategyShallow(const GADoc& targetDoc);
    ~GOCloneStrategyShallow() override;

    GOClippingObject* CloneClipState(GOClippingObject* clipState) override;
    GOResource* CloneResource(GOResource* resource) override;

protected:
    template <class T>
    static T* KeepAsIs(T* object) {
        return object;
    }
};
