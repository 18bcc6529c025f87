#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"

#include <cstdint>

class GOAnnotation;
class GOContent;
class GODeviceNSpace;
class GODocument;
class GOForm;
class GOObject;
class GOPage;

// Where a visitor's walk is: the document, page, form, annotation and content being processed,
// the objects that want nested code to find them, and the matrices from the current content to
// the page. Process-wide and unlocked: one walk at a time. Every push answers a token that the
// matching Pop takes back; callers hold it in a scope guard so that exceptions pop too.
class GOContextStack {
public:
    enum Scope : int32_t {
        kDocumentScope = 0,
        kPageScope = 1,
        kFormScope = 2,
        kAnnotationScope = 3,
        kContentScope = 4,
        kPageContentScope = 5,
        kObjectScope = 6,
        kDeviceNScope = 7,
        kMatrixScope = 8,
    };
    // Object-stack mode of an element whose soft mask is being processed.
    static constexpr int32_t kSoftMaskOwnerMode = 2;

    struct Token {
        int32_t mScope;
    };

    // At the model's start: a null sentinel on the document, page, annotation, form, content and
    // DeviceN stacks and the identity on the three matrix stacks, so that a reader always finds a
    // top; counts 0. The current document is left as it is.
    static void Initialise();
    // At the model's end: every stack emptied.
    static void Reset();

    static Token SetCurrentDocument(GODocument* document);
    // Null pushes the identity as page matrix.
    static Token PushPage(GOPage* page);
    static Token PushForm(GOForm* form);
    static Token PushAnnotation(GOAnnotation* annotation);
    // A page content maps to the page through its page matrix; a Type 3 glyph content keeps the
    // enclosing matrix; any other content kind whose matrices the model knows nothing of is
    // pushed with the enclosing matrix too, so that its pop removes only its own entry. A
    // soft-mask content maps through the soft-mask matrix of the element whose soft mask is
    // being processed (the topmost object pushed in mode 2; the identity without one), whatever
    // the enclosing matrix. A form content maps through the form's Matrix, then its element
    // matrix, then the enclosing matrix. An appearance content maps through the appearance's
    // /Matrix, then by the scale and shift that fit its /BBox, so mapped, onto the top
    // annotation's rectangle, then through the enclosing matrix. A tiling-pattern content maps
    // through its pattern's /Matrix, then the enclosing matrix, and counts as a nested and a tiling
    // content.
    static Token PushContent(GOContent* content);
    static Token PushObject(GOObject* object, int32_t mode);
    static Token PushDeviceNSpace(GODeviceNSpace* space);
    // Pushes matrix x current content matrix.
    static Token PushMatrix(const GMatrix& matrix);
    // Undoes the push of the token; a pop of an empty stack leaves it empty.
    static void Pop(Token token);

    // The topmost object pushed in a mode other than 2, else the current child of the top
    // content, else null.
    static GOObject* CurrentObject();
    // Within glyph, pattern or soft-mask contents: the object that led into the outermost of
    // them; elsewhere CurrentObject.
    static GOObject* CurrentOuterObject();

    static GODocument* CurrentDocument();
    static GOPage* TopPage();
    static GOForm* TopForm();
    // The form stack's entry at the index, 0 being the sentinel; null outside the stack.
    static GOForm* FormAt(int32_t index);
    static int32_t GetFormDepth();
    static GOAnnotation* TopAnnotation();
    static GOContent* TopContent();
    // The content stack's entry at the index, 0 being the sentinel; null outside the stack.
    static GOContent* ContentAt(int32_t index);
    static GODeviceNSpace* TopDeviceNSpace();
    static const GMatrix& TopContentMatrix();
    static const GMatrix& TopBaseMatrix();
    static const GMatrix& TopPageMatrix();
    // Stack depths, sentinels included (1 means nothing was entered).
    static int32_t GetContentDepth();
    static int32_t GetPageDepth();
    static int32_t GetObjectDepth();
    static int32_t GetNestedContentCount();
    static int32_t GetTilingCount();
    static int32_t GetSoftMaskCount();

    // Length conversions by the second row (c, d) of a matrix: of the top content matrix, and
    // of the inverse of the top page matrix.
    static double ScaleByContentMatrix(double& x);
    static double ScaleToContentSpace(double& x);
    static double ScaleFromContentSpace(double& x);
    // Maps the four points through the inverse of the content matrix of the content's entry;
    // false (points unchanged) when the content is not on the stack.
    static bool MapQuadToContent(GPointBase<double> (&quad)[4], const GOContent* content);
};
