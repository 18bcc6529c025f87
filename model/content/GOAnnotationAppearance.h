#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOContainer.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GOAnnotation;
class GOAppearanceContent;

// One appearance stream of an annotation (the "N", "R" or "D" entry, for one appearance state
// when the entry is a dictionary of states). Reads the stream into an appearance content on
// first use, with resources under those of the annotation's page.
class GOAnnotationAppearance : public GOContainer {
public:
    // kind: the character code of "N", "R" or "D"; an empty state name for an entry that is a
    // single stream. The annotation is borrowed and outlives the appearance.
    GOAnnotationAppearance(GOAnnotation* annotation, const GAObject& stream, int32_t kind,
                           const GBuffer& stateName);
    ~GOAnnotationAppearance() override;

    // The content, read from the stream on the first call. A read that fails passes its
    // exception on and keeps nothing, so that the next call reads again.
    GOContent* GetContent() override;
    // The stream's resources, or empty ones in the stream's document, under the resources of the
    // annotation's page when it has one.
    GOResourceManager* GetResources() override;
    // The default state.
    void GetInitialGraphicsState(GOGraphicsState& state, int32_t flags) override;
    // The content is read and processed only for a strategy that wants appearance contents.
    void Process(GOVisitor& visitor) override;

    // The stream's "Matrix" when it is an array, else the identity.
    GMatrix ReadMatrix() const;
    // Where the appearance lands in the annotation's rectangle: the stream's "Matrix", then the
    // scale and shift that fit its "BBox", so mapped, onto the rectangle. Without a readable
    // "BBox", the matrix followed by the shift to the rectangle's lower left corner.
    GMatrix ReadPlacementMatrix(const GRectBase<double>& annotationRect) const;
    // Writes a loaded, changed and complete content into a new stream (Flate-compressed with
    // compress) that the appearance refers to from then on; false, writing nothing, otherwise.
    // An annotation on a page needs permission 8 of the page's document.
    bool WriteBack(bool compress);

    GOAnnotation* GetAnnotation() const { return mAnnotation; }
    const GAObject& GetStream() const { return mStream; }
    int32_t GetAppearanceKind() const { return mKind; }
    const GBuffer& GetStateName() const { return mStateName; }
    // Null until GetContent.
    GOAppearanceContent* GetLoadedContent() const { return mContent.get(); }

private:
    GOAnnotation* mAnnotation;
    GAObject mStream;
    int32_t mKind;
    GBuffer mStateName;
    std::unique_ptr<GOAppearanceContent> mContent;
    std::unique_ptr<GOResourceManager> mResources;
};
