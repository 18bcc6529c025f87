/*
 * Adds, for each path, text, image or shading it changes, a new object painted in a named
 * separation colour, and leaves the original alone. Paths, texts and image masks are copied so
 * that the varnish follows their shape; other images and shadings get a rectangle built by Cover.
 * Both ways end in Add, which queues the object in mParts until the content is left. The colour
 * comes from Varnish, which makes it once per document and keeps it for later objects.
 */
#include "visitors/editing/GOVChangeCreateVarnish.h"

#include "core/geometry/GOPathSegments.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <utility>

namespace {
namespace changecreatevarnish {

const int32_t kNameMessage = 410360;
const int32_t kRecordMessage = 4308112;
const uint32_t kWorkflowFlags = 0xC01F080;
// The model's non-zero winding rule.
const int32_t kNonzeroRule = 1;
const GBuffer kNameKey("VarnishName");
const GBuffer kOverprintKey("Overprint");

// A shallow copy of the object in the current document; null without one.
template <class T>
std::unique_ptr<T> ShallowCopy(const T& source) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return nullptr;
    GOCloneStrategyShallow strategy(document->GetPDFDoc());
    std::unique_ptr<GOObject> copy = source.Clone(strategy);
    auto* typed = dynamic_cast<T*>(copy.get());
    if (typed == nullptr)
        return nullptr;
    copy.release();
    return std::unique_ptr<T>(typed);
}

} // namespace changecreatevarnish
} // namespace

namespace ccv = changecreatevarnish;

GOVChangeCreateVarnish::GOVChangeCreateVarnish(const GBuffer& varnishName, bool overprint)
    : mVarnishName(varnishName), mOverprint(overprint) {
    // PublishDefaults reads both members, which the initialisers have already set from the
    // arguments.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
    mStrategy.SetContentOrder(GOProcessingStrategy::kLastToFirst);
    SetID(kVisitorID);
    SetFlags(ccv::kWorkflowFlags);
    PublishDefaults();
}

// The colour is shared with the copy along with the document it was made for, so a clone running
// on the same document doesn't make a second separation space. The queued objects are not copied.
GOVChangeCreateVarnish::GOVChangeCreateVarnish(const GOVChangeCreateVarnish& other)
    : GOVDefaultChange(other), mVarnishName(other.mVarnishName), mOverprint(other.mOverprint),
      mVarnishDoc(other.mVarnishDoc), mVarnish(other.mVarnish) {}

GOVChangeCreateVarnish::~GOVChangeCreateVarnish() = default;

GOVisitorBase* GOVChangeCreateVarnish::Clone() const {
    return new GOVChangeCreateVarnish(*this);
}

void GOVChangeCreateVarnish::GetName(GString& out) const {
    LookupLocalizedString(ccv::kNameMessage, out);
}

void GOVChangeCreateVarnish::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeCreateVarnish::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kVarnishNameTag, mVarnishName, true);
    record.WriteBool(kOverprintTag, mOverprint);
}

bool GOVChangeCreateVarnish::ReadSettings(const GOTaggedRecord& record) {
    // Emptied first, so that a name held before can't outlive a record that has none.
    mVarnishName = GBuffer();
    record.ReadString(kVarnishNameTag, mVarnishName);
    record.ReadBool(kOverprintTag, mOverprint);
    // Brings the published settings in line with the members just read, since LoadSettings copies
    // them back the other way.
    PublishValues();
    return true;
}

void GOVChangeCreateVarnish::PublishDefaults() {
    DeclareSetting(ccv::kNameKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(mVarnishName)));
    DeclareSetting(ccv::kOverprintKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOverprint)));
}

void GOVChangeCreateVarnish::PublishValues() {
    SetSetting(ccv::kNameKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(mVarnishName)));
    SetSetting(ccv::kOverprintKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOverprint)));
}

void GOVChangeCreateVarnish::LoadSettings() {
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(ccv::kNameKey).Get()))
        mVarnishName = *name;
    if (const bool* overprint = GetValueAs<bool>(GetSetting(ccv::kOverprintKey).Get()))
        mOverprint = *overprint;
}

void GOVChangeCreateVarnish::ConfigurationCreated() {
    SetMessage(ccv::kRecordMessage);
    // Name and overprint are the same for every object added in a run, so they are set once as
    // constants of the record and not with each instance.
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration)
        return;
    const GName nameKey("VarnishName");
    if (IsKeyEnabled(configuration, nameKey))
        SetRecordConstant(configuration, nameKey, new GrValueBuffer(mVarnishName));
    const GName overprintKey("Overprint");
    if (IsKeyEnabled(configuration, overprintKey))
        SetRecordConstant(configuration, overprintKey, GrValueBool::Get(mOverprint));
}

void GOVChangeCreateVarnish::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

void GOVChangeCreateVarnish::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    // Objects still queued from an interrupted run are dropped, so they can't turn up in the next
    // one.
    mParts.Clear();
}

// Forgets the colour of the previous document, because a colour space belongs to the document it
// was created in. Varnish makes the new one on first use.
void GOVChangeCreateVarnish::VisitDocument(GODocument*) {
    mVarnish.reset();
    mVarnishDoc = GADoc();
}

// Returns null only when there is no current document. The result belongs to mVarnish, so callers
// must not keep it beyond a change of document.
const GOColorSpec* GOVChangeCreateVarnish::Varnish() {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return nullptr;
    // A run over another document, without VisitDocument in between, makes its own space.
    if (mVarnish && mVarnishDoc.GetImp() == document->GetPDFDoc().GetImp())
        return mVarnish.get();
    // Remembered together with the colour: the test above compares exactly this document, and a
    // mismatch between the two would hand out a space from elsewhere.
    mVarnishDoc = document->GetPDFDoc();
    GOColorSpaceResource* space =
        GOObjectFactory::CreateSeparationSpace(mVarnishDoc, mVarnishName, 0, 0, 0, 0);
    // In a separation space, a tint of 1.0 means the full amount of the colorant.
    mVarnish =
        std::make_shared<GOColorSpec>(space, std::make_unique<GOColorNValue>(GTable<double>{1.0}));
    return mVarnish.get();
}

void GOVChangeCreateVarnish::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    // One list per content keeps the new objects in the content of their source. Each push here
    // and below is matched by a pop in the Leave method.
    mParts.PushList();
}

void GOVChangeCreateVarnish::EnterContent(GOContent* content) {
    GOVDefaultChange::EnterContent(content);
    mParts.PushList();
}

void GOVChangeCreateVarnish::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    mParts.PushList();
}

void GOVChangeCreateVarnish::LeaveFormContent(GOFormContent* formContent) {
    mParts.PopList();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeCreateVarnish::LeaveContent(GOContent* content) {
    mParts.PopList();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeCreateVarnish::LeavePageContent(GOPageContent* pageContent) {
    // Popping comes before the base class leaves the content, the reverse of the order on
    // entering.
    mParts.PopList();
    GOVDefaultChange::LeavePageContent(pageContent);
}

// The common end of all changes: takes ownership of the object, queues it by its source and adds
// one record instance. Returns 3 for an object queued and 0 for null, in which case nothing is
// recorded.
int32_t GOVChangeCreateVarnish::Add(GOContentObject& source,
                                    std::unique_ptr<GOContentObject> object) {
    if (!object)
        return 0;
    // Selected on no level, so its stacked selection flag (user flag 1) is clear too; the
    // last-added mark is set as it goes in.
    object->Clear();
    object->ClearUserFlags(1);
    mParts.Queue(source, std::move(object));
    AddOwnInstance();
    return 3;
}

// Sets colour and overprint only for the kinds of painting the object does, so an object that is
// only stroked keeps its fill colour. Works for paths and texts, which share these setters.
template <class Element>
void GOVChangeCreateVarnish::PaintCopy(Element& copy, bool filled, bool stroked) {
    const GOColorSpec* varnish = Varnish();
    if (!varnish)
        return;
    if (filled) {
        copy.SetFillOverprint(mOverprint);
        copy.SetFillColor(*varnish);
    }
    if (stroked) {
        copy.SetStrokeOverprint(mOverprint);
        copy.SetStrokeColor(*varnish);
    }
}

int32_t GOVChangeCreateVarnish::ChangePath(GOPath* path) {
    // Asking for the colour first avoids a copy that could not be painted. It also creates the
    // colour if needed, so PaintCopy finds it ready.
    if (!path || !Varnish())
        return 0;
    std::unique_ptr<GOPath> copy = ccv::ShallowCopy(*path);
    if (!copy)
        return 0;
    PaintCopy(*copy, copy->IsFilled(), copy->IsStroked());
    // The fill rule is taken from the original, so a hole made by the even-odd rule stays a hole
    // in the varnish.
    if (copy->IsFilled())
        copy->SetPaintFill(path->GetFillRule());
    if (copy->IsStroked())
        copy->SetPaintStroke(true);
    return Add(*path, std::move(copy));
}

int32_t GOVChangeCreateVarnish::ChangeText(GOText* text) {
    if (!text || !Varnish())
        return 0;
    std::unique_ptr<GOText> copy = ccv::ShallowCopy(*text);
    if (!copy)
        return 0;
    PaintCopy(*copy, copy->IsTextFilled(), copy->IsTextStroked());
    // As with paths, the fill mode comes from the original text, and the stroke is set only where
    // the text has one.
    if (copy->IsTextFilled())
        copy->SetTextFill(text->GetTextFillMode());
    if (copy->IsTextStroked())
        copy->SetTextStroke(true);
    return Add(*text, std::move(copy));
}

// Builds a rectangle path in the varnish colour over the given box. It starts from the source's
// graphics state, so whatever is not set here carries over from the source.
int32_t GOVChangeCreateVarnish::Cover(GOContentObject& source, const GOGraphicsState& from,
                                      const GRectBase<double>& box, const GMatrix& matrix,
                                      bool stroked) {
    const GOColorSpec* varnish = Varnish();
    if (!varnish)
        return 0;
    GOGraphicsState state(from);
    // The state has to be complete before the path is constructed from it further down. Both
    // colours are set, even when only the fill is painted.
    state.SetFillColor(*varnish);
    state.SetStrokeColor(*varnish);
    state.SetFillOverprint(mOverprint);
    state.SetStrokeOverprint(mOverprint);
    state.SetMatrix(matrix);
    state.SetStroked(stroked);
    state.SetFillMode(GOPath::FillModeOfRule(ccv::kNonzeroRule));
    GOPathSegments segments;
    segments.SetRect(box);
    // The segments are in the path's own coordinates, which the state's matrix places.
    auto path = std::make_unique<GOPath>(state, segments, GMatrix());
    path->SetPaintFill(ccv::kNonzeroRule);
    path->SetPaintStroke(stroked);
    return Add(source, std::move(path));
}

int32_t GOVChangeCreateVarnish::ChangeImage(GOImage* image) {
    if (!image || !Varnish())
        return 0;
    // A mask paints its colour through its own shape, so recolouring a copy varnishes just the
    // marked pixels. An ordinary image has colours of its own and is covered whole.
    if (image->IsImageMask()) {
        std::unique_ptr<GOImage> copy = ccv::ShallowCopy(*image);
        if (!copy)
            return 0;
        copy->SetStencilColor(*Varnish());
        copy->SetFillOverprint(mOverprint);
        return Add(*image, std::move(copy));
    }
    GOGraphicsState state;
    image->FillGraphicsState(state);
    // PDF images fill the unit square, which their matrix places on the page. A matrix of 200 0 0
    // 100 50 50 turns it into a rectangle from (50, 50) to (250, 150).
    return Cover(*image, state, GRectBase<double>(0, 0, 1, 1), image->GetMatrix(), false);
}

int32_t GOVChangeCreateVarnish::ChangeInlineImage(GOInlineImage* inlineImage) {
    if (!inlineImage || !Varnish())
        return 0;
    // The same choice as for ChangeImage, with the stroke overprint set on the copy as well.
    if (inlineImage->IsImageMask()) {
        std::unique_ptr<GOInlineImage> copy = ccv::ShallowCopy(*inlineImage);
        if (!copy)
            return 0;
        copy->SetStencilColor(*Varnish());
        copy->SetFillOverprint(mOverprint);
        copy->SetStrokeOverprint(mOverprint);
        return Add(*inlineImage, std::move(copy));
    }
    GOGraphicsState state;
    inlineImage->FillGraphicsState(state);
    return Cover(*inlineImage, state, GRectBase<double>(0, 0, 1, 1), inlineImage->GetMatrix(),
                 false);
}

// Cuts the shading's box down to the clip and to the largest coordinate allowed. A box of (0, 0,
// 100, 100) with a clip of (50, 20, 300, 80) gives (50, 20, 100, 80); a clip that starts at x =
// 150 leaves nothing and gives a default rectangle.
GRectBase<double> GOVChangeCreateVarnish::ShadingCover(const GRectBase<double>& box,
                                                       const GRectBase<double>* clip) {
    GRectBase<double> cover = box;
    if (clip) {
        cover = GRectBase<double>(std::max(box.mX0, clip->mX0), std::max(box.mY0, clip->mY0),
                                  std::min(box.mX1, clip->mX1), std::min(box.mY1, clip->mY1));
        // Edges that only touch count as empty. The negated form also catches a NaN edge in the
        // result, as every comparison with NaN is false.
        if (!(cover.mX0 < cover.mX1) || !(cover.mY0 < cover.mY1))
            return GRectBase<double>();
    }
    // A shading can be without bounds of its own, so its edges are held within plus and minus
    // kLargestCoordinate.
    cover = GRectBase<double>(
        std::max(cover.mX0, -kLargestCoordinate), std::max(cover.mY0, -kLargestCoordinate),
        std::min(cover.mX1, kLargestCoordinate), std::min(cover.mY1, kLargestCoordinate));
    // Tested again because limiting can turn a box inside out: one that lies wholly beyond the
    // limit ends with its left edge right of its right edge.
    if (!(cover.mX0 < cover.mX1) || !(cover.mY0 < cover.mY1))
        return GRectBase<double>();
    return cover;
}

int32_t GOVChangeCreateVarnish::ChangeShading(GOShading* shading) {
    if (!shading || !Varnish())
        return 0;
    GRectBase<double> box;
    shading->GetBBox(box, 0);
    GRectBase<double> clipBox;
    // A shading without a clip is covered by its own box alone, and clipBox is then never used.
    GOClippingObject* clip = shading->GetClipState();
    if (clip)
        clip->GetBBox(clipBox, 0);
    GOGraphicsState state;
    shading->FillGraphicsState(state);
    // The box already states where the shading lies, unlike an image's unit square, so a default
    // matrix goes with it.
    return Cover(*shading, state, ShadingCover(box, clip ? &clipBox : nullptr), GMatrix(), true);
}

void CreateChangeCreateVarnish(GOVisitorRegistration&) {
    // The prototype has no name and no overprint; a configured instance gets both from
    // ReadSettings or LoadSettings.
    Register(new GOVChangeCreateVarnish(GBuffer(), false));
}
