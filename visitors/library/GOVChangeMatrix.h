#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GAObject;
class GOColorSpaceResource;
class GOContent;
class GOPatternResource;
class GString;

// Applies one matrix, given in page space, to every selected object of a page: elements with
// their soft-mask matrices, clipping paths and texts, single sub-paths, annotation rectangles,
// line ends and quadrilaterals, the positions of OPI dictionaries, and the matrices of the
// tiling and shading patterns the walk offers. Each object gets the matrix in its own
// coordinates, E = C x M x inverse(C) with C the current content's matrix to page space (user
// space or the rotated page view, by the page-view flag), so that its page position moves by M.
// Contents of pattern cells, glyphs and soft-mask groups never move: they follow their owner.
// Most fixes that move objects own one and feed it matrices through SetMatrix.
class GOVChangeMatrix : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1002;
    // The modes that name the visitor otherwise than "Transform selection".
    enum : int32_t { kMoveMode = 1065, kScaleMode = 1066, kRotateMode = 1068, kRotateMode2 = 1069 };
    // Record tags.
    enum : int32_t { kMatrixTag = 1, kModeTag = 2, kVersionTag = 3, kPageViewTag = 4 };

    // The identity in page user space, mode 1002.
    GOVChangeMatrix();
    GOVChangeMatrix(const GMatrix& matrix, bool pageView, int32_t mode);
    // Takes the matrix, flag, mode and the worked-out matrix with its content; the form matrix
    // stack and the pattern copies start afresh.
    GOVChangeMatrix(const GOVChangeMatrix& other);
    ~GOVChangeMatrix() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // A record without the page-view tag reads as page view.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Replaces the matrix, flag and mode; the matrix of the next object is worked out afresh.
    void SetMatrix(const GMatrix& matrix, bool pageView, int32_t mode);
    const GMatrix& GetMatrix() const { return mMatrix; }
    bool IsPageView() const { return mPageView; }
    int32_t GetMode() const { return mMode; }

    void VisitImage(GOImage* image) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;

    // Maps the "Position" quadrilaterals of the "1.3" and "2.0" versions of an OPI dictionary in
    // place; a position that is not an array of at least eight numbers is left alone.
    static void TransformOPIPositions(const GAObject& opi, const GMatrix& matrix);

private:
    // A pattern copy made for (source space, new pattern matrix).
    struct PatternCopy {
        GSharedObject<GOResource> source;
        GMatrix matrix;
        GSharedObject<GOResource> copy;
    };

    const GMatrix& ComputeEffectiveMatrix();
    // The OPI dictionary of an image or form, copied and its positions moved by the matrix;
    // null when the object has none.
    static GAObject MovedOPI(const GAObject& opi, const GMatrix& matrix);
    GMatrix FormStackTop() const;
    GOResource* PatternCopyFor(GTable<PatternCopy>& copies, GOPatternResource& space,
                               const GMatrix& matrix, bool tiling);

    GMatrix mMatrix;
    bool mPageView;
    int32_t mMode;
    GMatrix mEffective;
    // Only compared, never followed.
    const GOContent* mEffectiveContent;
    GTable<GMatrix> mFormMatrices;
    GTable<PatternCopy> mTilingCopies;
    GTable<PatternCopy> mShadingCopies;
};

// Registers the prototype: the identity in page user space, mode 1002.
void CreateChangeMatrix();
