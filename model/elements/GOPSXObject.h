#pragma once

#include "model/elements/GOXObject.h"

#include <cstdint>
#include <memory>

// A placed PostScript XObject. Its box is the XObject element's empty one.
class GOPSXObject : public GOXObject {
public:
    static constexpr int32_t kKind = 30;

    // A default element part over the resource (a reference taken; null accepted).
    explicit GOPSXObject(GOResource* resource);
    GOPSXObject(const GOPSXObject& other, GOCloneStrategy& strategy);
    ~GOPSXObject() override;

    // The XObject element's kinds and 30.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // As the XObject element's, visiting with VisitPSXObject.
    void Process(GOVisitor& visitor) override;

protected:
    GOPSXObject() = default;
};
