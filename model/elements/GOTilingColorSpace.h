#pragma once

#include "model/elements/GOContainer.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOPatternResource.h"

#include <memory>

class GOResourceManager;
class GOTilingPatternContent;

// A tiling pattern (PatternType 1) used as a colour. It is also the container of its cell: the
// pattern stream is read into a content of its own on first use, walked by visitors that want
// tiling contents, and a changed content is written back, in place or into a new pattern. The
// cell starts from the graphics state where the pattern is first painted, in its own space.
class GOTilingColorSpace : public GOPatternResource, public GOContainer {
public:
    static constexpr int32_t kKind = 73;

    // Takes the default colour spaces from the pattern's resources. A pattern that is being built
    // already (its resources lead back to it) or beyond a chain of 32 raises
    // GOSimpleException 1118001; the pattern whose default spaces led there gets none.
    explicit GOTilingColorSpace(const GAObject& object);
    // Writes changed resources back into the pattern's dictionary.
    ~GOTilingColorSpace() override;

    // Kinds 1, 31, 32, 71 and 73.
    const GOObjectKindSet& GetKindSet() const override;
    // No content, no resources, the initial state cloned with the strategy.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // Visits the space; a strategy wanting tiling contents walks the cell, whose changes are then
    // written into a new pattern, recorded as this space's translation. A cell that paints its
    // own pattern is not entered again: the visitor's handler gets GOSimpleException 1121015.
    void Process(GOVisitor& visitor) override;
    // Drops the cell and resets the initial state to the default.
    void ReleaseCachedContent() override;
    void ClampValue(GOColorValue& value) const override;
    // Deletes the value: a pattern space holds none.
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    // This space, or a tiling pattern with an equivalent definition, numbers compared within
    // 5e-05; failures of the object layer answer false.
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kTilingPattern; }
    void GetFamilyName(GBuffer& name) const override;
    bool IsUniform() const override { return false; }
    // Raises GOSimpleException 1118000: the cell paints its own colours.
    GOColorSpaceResource* GetBaseSpace() override;
    GOColorSpaceResource* GetProcessSpace() override { return nullptr; }
    // /BBox; an unreadable one raises GOSimpleException 1118002.
    void GetBBox(GRectBase<double>& box) override;
    // /Matrix when it is an array, else the identity; set as a new direct array.
    void GetMatrix(GMatrix& matrix) override;
    void SetMatrix(const GMatrix& matrix) override;

    // /XStep and /YStep; unreadable ones raise GOSimpleException 1118001.
    double GetXStep() const;
    double GetYStep() const;
    // PaintType 1; an unreadable one raises GOSimpleException 1118000.
    bool IsColored() const;
    // The pattern's resources, or empty ones in its document; unreadable ones raise
    // GOSimpleException 1118001.
    GOResourceManager* GetResourceManager();
    // Only before the cell is read: the state becomes the cell's initial state, with the
    // identity matrix, no clip and no soft mask.
    void SetInitialGraphicsState(const GOGraphicsState& state);
    // Writes a changed cell: in place into this pattern's stream (answering this space), or into
    // a new pattern stream whose space (from the factory, borrowed) is answered while this space
    // drops its cell. Null when the cell was not read or did not change. Permission 4 is needed.
    GOTilingColorSpace* CommitContent(bool compress, bool inPlace);
    bool IsContentLoaded() const { return mLoaded; }

    // The container part. The content is read on first use; a read that fails leaves it
    // incomplete and the failure goes to the caller, and a cell read while it is being read
    // raises GOSimpleException 1121015.
    GOContent* GetContent() override;
    GOResourceManager* GetResources() override { return GetResourceManager(); }
    void GetInitialGraphicsState(GOGraphicsState& state, int32_t flags) override;

private:
    GOTilingColorSpace(const GOTilingColorSpace& source, GOCloneStrategy& strategy);

    GADict PatternDict() const;
    void WriteBackResources();

    std::unique_ptr<GOTilingPatternContent> mContent;
    std::unique_ptr<GOResourceManager> mResourceManager;
    GOGraphicsState mInitialState;
    bool mLoaded = false;
    // Set while the cell is read or walked, so that a cell painting itself is not entered again.
    bool mReading = false;
    bool mWalking = false;
};
