/*
 * Tracks what is being processed at the moment: document, page, form, annotation, content and
 * object, with the matrices in force for them. Each push returns a token naming its kind of scope,
 * and Pop uses it to shorten the same stacks again. Tokens hold no position, so scopes must be
 * popped in the reverse order of their pushes. The top page matrix is kept equal to the top
 * content matrix followed by the top base matrix. All callers share one static state, which
 * Initialise fills with bottom entries.
 */
#include "model/GOContextStack.h"

#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOPatternResource.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Kind numbers that PushContent tests in turn; the first matching branch decides the matrices.
constexpr int32_t kPageContentKind = 6;
constexpr int32_t kFormContentKind = 7;
constexpr int32_t kGlyphContentKind = 8;
constexpr int32_t kTilingContentKind = 9;
constexpr int32_t kSoftMaskContentKind = 10;
constexpr int32_t kAppearanceContentKind = 81;

// The content and page matrix stacks grow and shrink together. Base matrices change only with
// pages and page contents, so forms, patterns and explicit matrices beneath a page share its base.
struct Stacks {
    // Glyph, tiling and soft-mask contents now on the content stack; the next two counters are
    // subsets of this one.
    int32_t mNested = 0;
    int32_t mTiling = 0;
    int32_t mSoftMask = 0;
    GODocument* mCurrentDocument = nullptr;
    std::vector<GODocument*> mDocuments;
    std::vector<GOPage*> mPages;
    std::vector<GOForm*> mForms;
    std::vector<GOAnnotation*> mAnnotations;
    // Index i here belongs to index i of the entry matrices, which MapQuadToContent relies on.
    std::vector<GOContent*> mContents;
    // The content matrix each content was entered with, beside its entry: the content matrix
    // stack also holds the entries of pages and explicit matrices.
    std::vector<GMatrix> mContentEntryMatrices;
    std::vector<GODeviceNSpace*> mDeviceNSpaces;
    // Objects with their push mode. This stack gets no bottom entry, unlike the others.
    std::vector<std::pair<GOObject*, int32_t>> mObjects;
    std::vector<GMatrix> mContentMatrices;
    std::vector<GMatrix> mBaseMatrices;
    std::vector<GMatrix> mPageMatrices;
};

// Created on first use and then shared for the life of the process.
Stacks& State() {
    static Stacks stacks;
    return stacks;
}

template <class T>
void PopBack(std::vector<T>& stack) {
    if (!stack.empty())
        stack.pop_back();
}

// An empty stack gives a value-initialised T, which is null for the pointer stacks.
template <class T>
T TopOf(const std::vector<T>& stack) {
    return stack.empty() ? T{} : stack.back();
}

// The result may refer into the vector, so a caller that pushes afterwards has to copy it first.
const GMatrix& TopMatrix(const std::vector<GMatrix>& stack) {
    static const GMatrix kIdentity;
    return stack.empty() ? kIdentity : stack.back();
}

// m x n: m is applied first.
GMatrix Times(const GMatrix& m, const GMatrix& n) {
    GMatrix product = m;
    product.Concat(n);
    return product;
}

// Where the appearance stream an appearance content was read from lands in the annotation's
// rectangle: its /Matrix and the fit of its /BBox onto the rectangle. A content of no
// appearance stream goes to the rectangle's corner.
GMatrix AppearancePlacementOf(const GOContent& content, const GRectBase<double>& rect) {
    if (auto* appearance = dynamic_cast<GOAnnotationAppearance*>(content.GetContainer()))
        return appearance->ReadPlacementMatrix(rect);
    return GMatrix(1, 0, 0, 1, rect.mX0, rect.mY0);
}

// Tests by intersection, so a content whose set holds several kinds matches each of them.
bool HasKind(const GOContent& content, int32_t kind) {
    return content.GetKindSet().Intersects(GOObjectKindSet(kind));
}

bool IsNestedContent(const GOContent* content) {
    return content != nullptr &&
           content->GetKindSet().Intersects(GOObjectKindSet(GOObjectKindSet::kNestedContents));
}

// A null page gives the identity.
GMatrix PageMatrixOf(GOPage* page) {
    GMatrix matrix;
    if (page != nullptr)
        page->GetPageMatrix(matrix);
    return matrix;
}

GOPage* OwnerPage(const GOContent& content) {
    return dynamic_cast<GOPage*>(content.GetContainer());
}

GOObject* CurrentChild(const GOContent* content) {
    if (content == nullptr)
        return nullptr;
    return content->GetCurrent();
}

// The soft-mask matrix of the topmost element pushed as the owner of the soft mask being
// processed; the identity without one.
GMatrix SoftMaskOwnerMatrix(const Stacks& s) {
    for (auto it = s.mObjects.rbegin(); it != s.mObjects.rend(); ++it) {
        // Ordinary objects pushed above the owner are skipped.
        if (it->second != GOContextStack::kSoftMaskOwnerMode)
            continue;
        if (const auto* element = dynamic_cast<const GOElement*>(it->first))
            return element->GetSoftMaskMatrix();
        // The topmost owner entry settles the search even if it is no element; owners deeper down
        // are not consulted.
        return GMatrix();
    }
    return GMatrix();
}

// The second-row length factor sqrt(c^2 + d^2).
double RowLength(const GMatrix& m) {
    // For c = 3 and d = 4 the factor is 5. The first row, a and b, plays no part, so horizontal
    // scaling alone does not change it.
    return std::sqrt(m.mC * m.mC + m.mD * m.mD);
}

} // namespace

// Appends the bottom entries without clearing, so a second call without Reset leaves every depth
// one too high. With these entries, a content depth of 1 means that no content has been pushed.
void GOContextStack::Initialise() {
    Stacks& s = State();
    s.mDocuments.push_back(nullptr);
    s.mPages.push_back(nullptr);
    s.mAnnotations.push_back(nullptr);
    s.mForms.push_back(nullptr);
    s.mContents.push_back(nullptr);
    s.mContentEntryMatrices.emplace_back();
    s.mDeviceNSpaces.push_back(nullptr);
    s.mContentMatrices.emplace_back();
    s.mBaseMatrices.emplace_back();
    s.mPageMatrices.emplace_back();
    s.mNested = 0;
    s.mTiling = 0;
    s.mSoftMask = 0;
}

void GOContextStack::Reset() {
    Stacks& s = State();
    s.mDocuments.clear();
    s.mPages.clear();
    s.mAnnotations.clear();
    s.mForms.clear();
    s.mContents.clear();
    s.mContentEntryMatrices.clear();
    s.mDeviceNSpaces.clear();
    s.mContentMatrices.clear();
    s.mBaseMatrices.clear();
    s.mPageMatrices.clear();
    s.mCurrentDocument = nullptr;
}

// A null document may be pushed to hide the current one until the matching Pop.
GOContextStack::Token GOContextStack::SetCurrentDocument(GODocument* document) {
    Stacks& s = State();
    s.mDocuments.push_back(document);
    s.mCurrentDocument = document;
    return Token{kDocumentScope};
}

GOContextStack::Token GOContextStack::PushPage(GOPage* page) {
    Stacks& s = State();
    // Page space starts afresh: the content matrix becomes the identity and the page's own matrix
    // becomes the base, whatever was in force before.
    const GMatrix pageMatrix = PageMatrixOf(page);
    s.mPages.push_back(page);
    s.mContentMatrices.emplace_back();
    s.mBaseMatrices.push_back(pageMatrix);
    s.mPageMatrices.push_back(pageMatrix);
    return Token{kPageScope};
}

GOContextStack::Token GOContextStack::PushForm(GOForm* form) {
    State().mForms.push_back(form);
    return Token{kFormScope};
}

GOContextStack::Token GOContextStack::PushAnnotation(GOAnnotation* annotation) {
    State().mAnnotations.push_back(annotation);
    return Token{kAnnotationScope};
}

GOContextStack::Token GOContextStack::PushContent(GOContent* content) {
    Stacks& s = State();
    // Copies, not references: the pushes below may reallocate the vectors that the top matrices
    // live in.
    const GMatrix enclosing = TopMatrix(s.mContentMatrices);
    const GMatrix base = TopMatrix(s.mBaseMatrices);
    if (content != nullptr && HasKind(*content, kPageContentKind)) {
        // A page content ignores the enclosing matrix. It pushes a base matrix too, hence its
        // separate scope kind for Pop, but leaves the page stack alone.
        const GMatrix pageMatrix = PageMatrixOf(OwnerPage(*content));
        s.mContents.push_back(content);
        s.mContentEntryMatrices.emplace_back();
        s.mContentMatrices.emplace_back();
        s.mBaseMatrices.push_back(pageMatrix);
        s.mPageMatrices.push_back(pageMatrix);
        return Token{kPageContentScope};
    }
    if (content != nullptr && HasKind(*content, kFormContentKind)) {
        // The form matrix applies first, then the form's placement, then the enclosing matrix.
        // With a form matrix scaling by 2, a placement shifting by (10, 0) and no enclosing
        // matrix, point (3, 0) goes to (6, 0) and then (16, 0).
        GMatrix matrix;
        if (auto* form = dynamic_cast<GOForm*>(content->GetContainer())) {
            form->GetFormMatrix(matrix);
            matrix.Concat(form->GetMatrix());
        }
        matrix.Concat(enclosing);
        s.mContents.push_back(content);
        s.mContentEntryMatrices.push_back(matrix);
        s.mContentMatrices.push_back(matrix);
        s.mPageMatrices.push_back(Times(matrix, base));
        return Token{kContentScope};
    }
    if (content != nullptr && HasKind(*content, kTilingContentKind)) {
        GMatrix matrix;
        // If the container is no pattern resource, the tiling simply keeps the enclosing matrix.
        if (auto* pattern = dynamic_cast<GOPatternResource*>(content->GetContainer()))
            pattern->GetMatrix(matrix);
        matrix.Concat(enclosing);
        ++s.mNested;
        ++s.mTiling;
        s.mContents.push_back(content);
        s.mContentEntryMatrices.push_back(matrix);
        s.mContentMatrices.push_back(matrix);
        s.mPageMatrices.push_back(Times(matrix, base));
        return Token{kContentScope};
    }
    if (content != nullptr && HasKind(*content, kSoftMaskContentKind)) {
        // The owner's soft-mask matrix takes the place of the enclosing matrix rather than being
        // combined with it. The owner therefore has to be pushed with kSoftMaskOwnerMode before
        // this content.
        const GMatrix softMask = SoftMaskOwnerMatrix(s);
        ++s.mNested;
        ++s.mSoftMask;
        s.mContents.push_back(content);
        s.mContentEntryMatrices.push_back(softMask);
        s.mContentMatrices.push_back(softMask);
        s.mPageMatrices.push_back(Times(softMask, base));
        return Token{kContentScope};
    }
    if (content != nullptr && HasKind(*content, kAppearanceContentKind)) {
        GRectBase<double> rect;
        // The annotation must already be on its stack, since its rectangle decides where the
        // appearance lands.
        if (GOAnnotation* annotation = TopOf(s.mAnnotations))
            annotation->GetRect(rect);
        // The appearance's matrix and its fit onto the rectangle, then the enclosing matrix.
        const GMatrix placed = Times(AppearancePlacementOf(*content, rect), enclosing);
        s.mContents.push_back(content);
        s.mContentEntryMatrices.push_back(placed);
        s.mContentMatrices.push_back(placed);
        s.mPageMatrices.push_back(Times(placed, base));
        return Token{kContentScope};
    }
    // Glyph contents count as nested but have no counter of their own.
    if (content != nullptr && HasKind(*content, kGlyphContentKind))
        ++s.mNested;
    // Glyph contents and the kinds without matrices of their own keep the enclosing matrix.
    s.mContents.push_back(content);
    // A null content arrives here as well. It still needs an entry on all four stacks, because Pop
    // removes one from each.
    s.mContentEntryMatrices.push_back(enclosing);
    s.mContentMatrices.push_back(enclosing);
    s.mPageMatrices.push_back(Times(enclosing, base));
    return Token{kContentScope};
}

// The mode decides who sees the entry: CurrentObject passes over soft-mask owners, while
// SoftMaskOwnerMatrix looks at nothing else.
GOContextStack::Token GOContextStack::PushObject(GOObject* object, int32_t mode) {
    State().mObjects.emplace_back(object, mode);
    return Token{kObjectScope};
}

GOContextStack::Token GOContextStack::PushDeviceNSpace(GODeviceNSpace* space) {
    State().mDeviceNSpaces.push_back(space);
    return Token{kDeviceNScope};
}

GOContextStack::Token GOContextStack::PushMatrix(const GMatrix& matrix) {
    Stacks& s = State();
    // The new matrix applies before the enclosing one. Entry matrices are left alone, so
    // MapQuadToContent does not see this change.
    const GMatrix content = Times(matrix, TopMatrix(s.mContentMatrices));
    s.mContentMatrices.push_back(content);
    s.mPageMatrices.push_back(Times(content, TopMatrix(s.mBaseMatrices)));
    return Token{kMatrixScope};
}

void GOContextStack::Pop(Token token) {
    Stacks& s = State();
    switch (token.mScope) {
    case kDocumentScope:
        PopBack(s.mDocuments);
        // The document below becomes current again, or null if none is left.
        s.mCurrentDocument = TopOf(s.mDocuments);
        break;
    case kPageScope:
        PopBack(s.mContentMatrices);
        PopBack(s.mBaseMatrices);
        PopBack(s.mPageMatrices);
        PopBack(s.mPages);
        break;
    case kFormScope:
        PopBack(s.mForms);
        break;
    case kAnnotationScope:
        PopBack(s.mAnnotations);
        break;
    case kObjectScope:
        PopBack(s.mObjects);
        break;
    case kDeviceNScope:
        PopBack(s.mDeviceNSpaces);
        break;
    case kPageContentScope:
        // Undoes the additional base matrix, then shares the remaining steps with the other
        // contents.
        PopBack(s.mBaseMatrices);
        [[fallthrough]];
    case kContentScope: {
        // Read before the stack shrinks. The content is asked for its kinds again, so it must
        // still exist and have the same kinds as when it was pushed.
        const GOContent* top = TopOf(s.mContents);
        // The counters balance only while kNestedContents covers exactly the kinds PushContent
        // counts: 8, 9 and 10.
        if (IsNestedContent(top)) {
            --s.mNested;
            if (HasKind(*top, kSoftMaskContentKind))
                --s.mSoftMask;
            else if (HasKind(*top, kTilingContentKind))
                --s.mTiling;
        }
        PopBack(s.mContents);
        PopBack(s.mContentEntryMatrices);
        PopBack(s.mContentMatrices);
        PopBack(s.mPageMatrices);
        break;
    }
    case kMatrixScope:
        PopBack(s.mContentMatrices);
        PopBack(s.mPageMatrices);
        break;
    default:
        break;
    }
}

// Prefers the topmost pushed object that is no soft-mask owner, then falls back to the current
// child of the top content.
GOObject* GOContextStack::CurrentObject() {
    const Stacks& s = State();
    for (auto it = s.mObjects.rbegin(); it != s.mObjects.rend(); ++it) {
        if (it->second != kSoftMaskOwnerMode) {
            if (it->first != nullptr)
                return it->first;
            // A null entry stops the search, so it hides the objects below it and leaves the
            // answer to the content.
            break;
        }
    }
    // More than one entry means that something lies above the bottom entry.
    if (s.mContents.size() > 1)
        return CurrentChild(s.mContents.back());
    return nullptr;
}

// Finds the current child of the content just outside the outermost nested content. With the stack
// bottom, page, glyph, form, soft mask and a nested count of 2, the walk passes the soft mask and
// the glyph content and answers from the page content.
GOObject* GOContextStack::CurrentOuterObject() {
    const Stacks& s = State();
    GOObject* current = CurrentObject();
    if (s.mNested == 0)
        return current;
    int32_t n = s.mNested;
    int32_t i = static_cast<int32_t>(s.mContents.size()) - 1;
    while (i >= 0) {
        if (IsNestedContent(s.mContents[static_cast<size_t>(i)]))
            --n;
        // Stepping down before the test leaves i on the entry beneath the last nested content
        // counted.
        --i;
        if (n == 0)
            break;
    }
    if (n == 0 && i >= 0)
        return CurrentChild(s.mContents[static_cast<size_t>(i)]);
    // Reached when the walk runs off the stack before it finds an enclosing entry.
    return current;
}

GODocument* GOContextStack::CurrentDocument() {
    return State().mCurrentDocument;
}

GOPage* GOContextStack::TopPage() {
    return TopOf(State().mPages);
}

GOForm* GOContextStack::TopForm() {
    return TopOf(State().mForms);
}

// Index 0 is the bottom entry that Initialise pushed, so the first real form is at 1. An index out
// of range gives null.
GOForm* GOContextStack::FormAt(int32_t index) {
    const Stacks& s = State();
    if (index < 0 || static_cast<size_t>(index) >= s.mForms.size())
        return nullptr;
    return s.mForms[static_cast<size_t>(index)];
}

// Includes the bottom entry, so this is 1 after Initialise with no form pushed; the content and
// page depths count alike.
int32_t GOContextStack::GetFormDepth() {
    return static_cast<int32_t>(State().mForms.size());
}

GOAnnotation* GOContextStack::TopAnnotation() {
    return TopOf(State().mAnnotations);
}

GOContent* GOContextStack::TopContent() {
    return TopOf(State().mContents);
}

// Counts from the bottom of the stack, with null for an index out of range.
GOContent* GOContextStack::ContentAt(int32_t index) {
    const std::vector<GOContent*>& contents = State().mContents;
    if (index < 0 || static_cast<size_t>(index) >= contents.size())
        return nullptr;
    return contents[static_cast<size_t>(index)];
}

GODeviceNSpace* GOContextStack::TopDeviceNSpace() {
    return TopOf(State().mDeviceNSpaces);
}

// The reference can point into the stack, so it holds only until the next push or pop; copy the
// matrix to keep it longer.
const GMatrix& GOContextStack::TopContentMatrix() {
    return TopMatrix(State().mContentMatrices);
}

const GMatrix& GOContextStack::TopBaseMatrix() {
    return TopMatrix(State().mBaseMatrices);
}

const GMatrix& GOContextStack::TopPageMatrix() {
    return TopMatrix(State().mPageMatrices);
}

int32_t GOContextStack::GetContentDepth() {
    return static_cast<int32_t>(State().mContents.size());
}

int32_t GOContextStack::GetPageDepth() {
    return static_cast<int32_t>(State().mPages.size());
}

// No bottom entry is included here, so an empty object stack gives 0.
int32_t GOContextStack::GetObjectDepth() {
    return static_cast<int32_t>(State().mObjects.size());
}

int32_t GOContextStack::GetNestedContentCount() {
    return State().mNested;
}

int32_t GOContextStack::GetTilingCount() {
    return State().mTiling;
}

int32_t GOContextStack::GetSoftMaskCount() {
    return State().mSoftMask;
}

// Changes the argument in place and also returns it. With c = 0 and d = 2, a length of 3 becomes
// 6.
double GOContextStack::ScaleByContentMatrix(double& x) {
    x *= RowLength(TopContentMatrix());
    return x;
}

// Turns a length on the page into one in content units: under a page matrix that scales by 2, the
// inverse has row length 0.5 and 10 becomes 5.
double GOContextStack::ScaleToContentSpace(double& x) {
    GMatrix inverse = TopPageMatrix();
    inverse.Invert();
    x *= RowLength(inverse);
    return x;
}

double GOContextStack::ScaleFromContentSpace(double& x) {
    // Zero stays zero under any scale, so the inversion is spared.
    if (x == 0)
        return x;
    GMatrix inverse = TopPageMatrix();
    inverse.Invert();
    // Dividing by the inverse's row length undoes ScaleToContentSpace exactly, as in 5 / 0.5 = 10.
    // Multiplying by the page matrix's own row length would differ under skew: for a = 1, b = 0, c
    // = 1, d = 1 both row lengths are sqrt(2).
    x /= RowLength(inverse);
    return x;
}

// Takes the quad back through the matrix the content was entered with. For a form entered with a
// shift of (10, 0), point (16, 0) becomes (6, 0). The quad is changed in place.
bool GOContextStack::MapQuadToContent(GPointBase<double> (&quad)[4], const GOContent* content) {
    const Stacks& s = State();
    // Searched from the bottom, so a content that was pushed twice uses its outermost entry.
    for (size_t i = 0; i < s.mContents.size(); ++i) {
        if (s.mContents[i] != content)
            continue;
        GMatrix inverse = s.mContentEntryMatrices[i];
        inverse.Invert();
        for (GPointBase<double>& point : quad)
            point.Transform(inverse);
        return true;
    }
    // The content is not on the stack, and the quad is left as it was.
    return false;
}
