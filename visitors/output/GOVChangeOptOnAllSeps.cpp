/*
 * Adjusts overprinting objects so that they leave alone the separations they do not use.
 * ExpandInto builds a run that narrows the selection to objects with overprint on and hands it to
 * a clone; the Change methods then pick a remedy by colour space: a DeviceN copy without the
 * unused colorants, the Black separation for gray, or overprint mode for CMYK paint. Replacement
 * spaces are kept per document in mSpaces, which clones share; LeaveDocument empties it, and so
 * does FollowDocument when the document differs. Changes are reported through two records that
 * ConfigurationCreated makes.
 */
#include "visitors/output/GOVChangeOptOnAllSeps.h"

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOPaintColorConversion.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOColorantCollection.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectByOverprint.h"
#include "visitors/structure/GOVColorantRemoval.h"

#include <memory>
#include <vector>

// Replacement colour spaces shared by a visitor and its clones, so that objects with the same need
// get the same space instead of one each. The shared reference in an entry also keeps its source
// alive, which lets NoneCopy compare raw pointers without meeting a reused address.
struct GOVChangeOptOnAllSeps::RunSpaces {
    struct NoneCopy {
        // Null for the process DeviceN.
        GSharedObject<GOColorSpaceResource> source;
        GOColorantNameList names;
        GSharedObject<GOColorSpaceResource> copy;
    };

    void Clear() {
        black = GSharedObject<GOColorSpaceResource>();
        copies.clear();
        document = nullptr;
    }

    GSharedObject<GOColorSpaceResource> black;
    std::vector<NoneCopy> copies;
    // The document they were made in, to tell when a run moved on to another.
    const void* document = nullptr;
};

namespace {
namespace changeoptonallseps {

const int32_t kNameMessage = 410675;
const int32_t kNoColorMessage = 492797;
const int32_t kRemapMessage = 4309519;
const int32_t kOPMMessage = 4308533;
const int32_t kKeepingOverprintMessage = 4309525;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

const GBuffer kChangeFillColorKey("ChangeFillColor");
const GBuffer kChangeStrokeColorKey("ChangeStrokeColor");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

void AppendOperator(GTable<GOVisitorBase*>& runList, int32_t code) {
    GOVSelectOperator(code).ExpandInto(runList);
}

// An Indexed space stands for its base.
GOColorSpaceResource* BaseOf(GOColorSpaceResource* space) {
    // An Indexed space without a base is returned as it is, so callers must be ready to get an
    // Indexed space back; null gives null.
    if (space && space->GetType() == GOColorSpaceResource::kIndexed && space->GetBaseSpace())
        return space->GetBaseSpace();
    return space;
}

bool IsNeutral(const GOColorSpec& color) {
    if (!color.GetValue())
        return false;
    GTable<double> components;
    color.GetValue()->GetComponents(components);
    for (int32_t i = 1; i < components.GetCount(); ++i)
        if (components[i] != components[0])
            return false;
    return components.GetCount() > 0;
}

// Order counts: the same names listed differently are a mismatch, which costs NoneCopy a further
// copy but does not give a wrong one.
bool SameNames(const GOColorantNameList& a, const GOColorantNameList& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// The tint of the Black separation that paints a gray level: no ink at white.
class GGrayToBlackTint : public GFunction {
public:
    GGrayToBlackTint() : mDomain{0, 1} {}
    // Inverts the level, because more ink means less light: 0.3 gives 0.7. Input outside 0 to 1 is
    // clamped, so -0.2 gives 1 and 1.4 gives 0, and missing input counts as white.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        const double gray = input.GetCount() > 0 ? input[0] : 1;
        output.RemoveAll();
        output.Append(gray <= 0 ? 1 : gray >= 1 ? 0 : 1 - gray);
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return 2; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mDomain; }

private:
    GTable<double> mDomain;
};

} // namespace changeoptonallseps
} // namespace

namespace coas = changeoptonallseps;

GOVChangeOptOnAllSeps::GOVChangeOptOnAllSeps(bool changeFillColor, bool changeStrokeColor)
    : mChangeFillColor(changeFillColor), mChangeStrokeColor(changeStrokeColor),
      mRemapRecord(nullptr), mOPMRecord(nullptr), mSpaces(std::make_shared<RunSpaces>()) {
    // Shading resources are named besides the contents because ChangeShadingResource handles them
    // as resources, not as page objects.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOShadingResource::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(coas::kWorkflowFlags);
}

// Copies share the spaces made for the run; record configurations are made per run.
GOVChangeOptOnAllSeps::GOVChangeOptOnAllSeps(const GOVChangeOptOnAllSeps& other)
    : GOVDefaultChange(other), mChangeFillColor(other.mChangeFillColor),
      mChangeStrokeColor(other.mChangeStrokeColor), mRemapRecord(nullptr), mOPMRecord(nullptr),
      mSpaces(other.mSpaces) {}

GOVChangeOptOnAllSeps::~GOVChangeOptOnAllSeps() = default;

GOVisitorBase* GOVChangeOptOnAllSeps::Clone() const {
    return new GOVChangeOptOnAllSeps(*this);
}

int32_t GOVChangeOptOnAllSeps::GetVersion() const {
    return 2;
}

bool GOVChangeOptOnAllSeps::Validate(GString& why) const {
    if (mChangeFillColor || mChangeStrokeColor)
        return true;
    LookupLocalizedString(coas::kNoColorMessage, why);
    return false;
}

void GOVChangeOptOnAllSeps::GetName(GString& out) const {
    LookupLocalizedString(coas::kNameMessage, out);
}

void GOVChangeOptOnAllSeps::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeOptOnAllSeps::PublishDefaults() {
    DeclareSetting(coas::kChangeFillColorKey, coas::BoolValue(mChangeFillColor));
    DeclareSetting(coas::kChangeStrokeColorKey, coas::BoolValue(mChangeStrokeColor));
}

void GOVChangeOptOnAllSeps::PublishValues() {
    SetSetting(coas::kChangeFillColorKey, coas::BoolValue(mChangeFillColor));
    SetSetting(coas::kChangeStrokeColorKey, coas::BoolValue(mChangeStrokeColor));
}

void GOVChangeOptOnAllSeps::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(coas::kChangeFillColorKey).Get()))
        mChangeFillColor = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(coas::kChangeStrokeColorKey).Get()))
        mChangeStrokeColor = *on;
}

void GOVChangeOptOnAllSeps::WriteSettings(const GOTaggedRecord& record) const {
    if (mChangeFillColor && mChangeStrokeColor) {
        // Readers of the first version know neither flag and treat both paints.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteBool(kChangeFillColorTag, mChangeFillColor);
    record.WriteBool(kChangeStrokeColorTag, mChangeStrokeColor);
}

bool GOVChangeOptOnAllSeps::ReadSettings(const GOTaggedRecord& record) {
    // Both start as on, since a version 1 record carries no flags and WriteSettings writes this
    // pair as version 1. Setting them first also keeps values of an earlier configuration from
    // surviving the read.
    mChangeFillColor = true;
    mChangeStrokeColor = true;
    if (ReadVersions(record) > 1) {
        record.ReadBool(kChangeFillColorTag, mChangeFillColor);
        record.ReadBool(kChangeStrokeColorTag, mChangeStrokeColor);
    }
    PublishValues();
    return true;
}

void GOVChangeOptOnAllSeps::ConfigurationCreated() {
    // Colour changes and overprint mode changes carry different messages, so each kind has its own
    // record. The copy constructor leaves both pointers null, so a clone has none until this runs
    // on it.
    mRemapRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mRemapRecord)
        SetRecordMessage(mRemapRecord, coas::kRemapMessage);
    mOPMRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mOPMRecord)
        SetRecordMessage(mOPMRecord, coas::kOPMMessage);
}

void GOVChangeOptOnAllSeps::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The list is a postfix expression over selections. The incoming selection is duplicated, the
    // path selection from subpaths is applied and joined with Or, so that paths reached through
    // their subpaths count as well. Two overprint selections are joined with Or, and And then
    // keeps the objects found in both results. The clone works on what is left, and kRemoveTop
    // drops it.
    coas::AppendOperator(runList, GOVSelectOperator::kDuplicateTop);
    GOVSelectPathFromSubPath(false).ExpandInto(runList);
    coas::AppendOperator(runList, GOVSelectOperator::kOr);
    // Each of these two selections tests one paint and leaves the other unchecked, so overprint on
    // for a single paint is enough. ChangePath and ChangeText therefore test the flag of each
    // paint again.
    GOVSelectByOverprint(GOVSelectByOverprint::kOverprintOn, GOVSelectByOverprint::kNotChecked)
        .ExpandInto(runList);
    GOVSelectByOverprint(GOVSelectByOverprint::kNotChecked, GOVSelectByOverprint::kOverprintOn)
        .ExpandInto(runList);
    coas::AppendOperator(runList, GOVSelectOperator::kOr);
    coas::AppendOperator(runList, GOVSelectOperator::kAnd);
    runList.Append(Clone());
    coas::AppendOperator(runList, GOVSelectOperator::kRemoveTop);
}

void GOVChangeOptOnAllSeps::LeaveDocument(GODocument* document) {
    GOVDefaultChange::LeaveDocument(document);
    // The store is shared, so this clears it for the clones too and no space of this document is
    // kept for the next.
    mSpaces->Clear();
}

void GOVChangeOptOnAllSeps::ReportSpace(const char* key, GOColorSpaceResource* space) {
    if (!IsRecordEnabled(mRemapRecord))
        return;
    // The instance is added before the key is tested, so it counts even when the value itself is
    // not wanted.
    AddInstance(mRemapRecord);
    const GName name(key);
    if (!IsKeyEnabled(mRemapRecord, name))
        return;
    auto* value = new GrValueColorSpace();
    value->SetColorSpace(space);
    AddValue(mRemapRecord, name, GrValueRef(value));
}

void GOVChangeOptOnAllSeps::ReportOverprintAction() {
    if (!IsRecordEnabled(mRemapRecord))
        return;
    AddInstance(mRemapRecord);
    const GName name("OverprintAction");
    if (IsKeyEnabled(mRemapRecord, name))
        AddValue(mRemapRecord, name,
                 GrValueRef(new GrValueStringID(coas::kKeepingOverprintMessage)));
}

// The two spaces and the action go in as separate instances, so one remap adds three to
// mRemapRecord while that record is enabled.
void GOVChangeOptOnAllSeps::ReportRemap(GOColorSpaceResource* former, GOColorSpaceResource* now) {
    ReportSpace("ActualColorType", former);
    ReportSpace("RequiredColorType", now);
    ReportOverprintAction();
}

void GOVChangeOptOnAllSeps::ReportOPMChange() {
    if (!IsRecordEnabled(mOPMRecord))
        return;
    AddInstance(mOPMRecord);
    const GName name("RequiredOPMState");
    if (IsKeyEnabled(mOPMRecord, name))
        AddValue(mOPMRecord, name, GrValueRef(new GrValueNumber(1)));
}

bool GOVChangeOptOnAllSeps::FollowDocument() {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return false;
    // Compares the underlying document object and starts afresh on a difference, because a space
    // built in one document must not be used in another.
    if (mSpaces->document != document->GetPDFDoc().GetDocImp()) {
        mSpaces->Clear();
        mSpaces->document = document->GetPDFDoc().GetDocImp();
    }
    return true;
}

GSharedObject<GOColorSpaceResource> GOVChangeOptOnAllSeps::Black() {
    if (!FollowDocument())
        return GSharedObject<GOColorSpaceResource>();
    // Made on first need and then reused. If creation fails the entry stays null, so the next call
    // tries again.
    if (mSpaces->black.IsNull())
        mSpaces->black = GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateSeparationSpace(
            GOContextStack::CurrentDocument()->GetPDFDoc(), GBuffer("Black"), 0, 0, 0, 1));
    return mSpaces->black;
}

// Gives a copy of space without the unused colorants, or null on failure; a null space stands for
// the process DeviceN. Source and name list together form the key, because one space needs a
// different copy for each set of names: a copy made with only Cyan unused does not serve a colour
// that uses neither Cyan nor Magenta.
GSharedObject<GOColorSpaceResource>
GOVChangeOptOnAllSeps::NoneCopy(GOColorSpaceResource* space, const GOColorantNameList& unused) {
    if (!FollowDocument())
        return GSharedObject<GOColorSpaceResource>();
    for (const RunSpaces::NoneCopy& made : mSpaces->copies)
        if (made.source.Get() == space && coas::SameNames(made.names, unused))
            return made.copy;
    GODocument& document = *GOContextStack::CurrentDocument();
    GSharedObject<GOColorSpaceResource> renamed(space);
    if (!space)
        renamed = GSharedObject<GOColorSpaceResource>(
            GOObjectFactory::CreateProcessDeviceNSpace(document.GetPDFDoc()));
    if (renamed.IsNull())
        return renamed;
    RunSpaces::NoneCopy made;
    made.source = GSharedObject<GOColorSpaceResource>(space);
    made.names = unused;
    made.copy = CloneColorSpaceWithoutColorants(*renamed, unused, document);
    // A failed copy is not stored, so a later object with the same need tries again.
    if (!made.copy.IsNull())
        mSpaces->copies.push_back(made);
    return made.copy;
}

template <class Painted>
bool GOVChangeOptOnAllSeps::PaintToBlack(Painted& element, bool fill,
                                         GOColorSpaceResource* former) {
    const GSharedObject<GOColorSpaceResource> black = Black();
    const GSharedObject<GOColorSpaceResource> held(former);
    if (black.IsNull())
        return false;
    ReportSpace("ActualColorType", former);
    if (!ConvertPaintColor(element, *black, fill))
        return false;
    // Read back from the element, so that the record shows the space the conversion put there.
    ReportSpace("RequiredColorType", fill ? element.GetFillColor().GetColorSpace()
                                          : element.GetStrokeColor().GetColorSpace());
    ReportOverprintAction();
    return true;
}

template <class Painted>
bool GOVChangeOptOnAllSeps::TreatPaint(Painted& element, bool fill) {
    GOColorSpec color(fill ? element.GetFillColor() : element.GetStrokeColor());
    // An Indexed paint is resolved to its base colour first, so the checks below see colour
    // components and not a palette index.
    if (color.GetColorSpace() &&
        color.GetColorSpace()->GetType() == GOColorSpaceResource::kIndexed) {
        std::unique_ptr<GOColorSpec> base = color.ToAlternateSpace();
        if (!base)
            return false;
        color = *base;
    }
    // Holds the old space through the change, since color and the element are given another one
    // before ReportRemap uses it.
    const GSharedObject<GOColorSpaceResource> space(color.GetColorSpace());
    if (space.IsNull())
        return false;
    switch (space->GetType()) {
    // With overprint on, a PDF DeviceN space marks the colorants it names even at zero tint, and
    // so wipes out what lies below on those separations. Taking the unused ones out of the space
    // avoids this.
    case GOColorSpaceResource::kDeviceN: {
        GOColorantNameList unused;
        CollectUnusedColorantNames(color, unused);
        if (unused.GetCount() == 0)
            return false;
        const GSharedObject<GOColorSpaceResource> none = NoneCopy(space.Get(), unused);
        if (none.IsNull())
            return false;
        color.SetColorSpace(none.Get());
        if (fill)
            element.SetFillColor(color);
        else
            element.SetStrokeColor(color);
        ReportRemap(space.Get(), none.Get());
        return true;
    }
    // Only a neutral RGB colour can become a tint of Black; any other would lose its hue.
    case GOColorSpaceResource::kDeviceRGB:
        return coas::IsNeutral(color) && PaintToBlack(element, fill, space.Get());
    case GOColorSpaceResource::kDeviceCMYK:
        // In overprint mode 1 a zero DeviceCMYK component leaves the ink below in place, so the
        // colour itself need not change. The mode belongs to the element: if the fill has just set
        // it, a CMYK stroke finds it on and returns false, and the change is reported once.
        if (element.GetOverprintMode())
            return false;
        element.SetOverprintMode(true);
        ReportOPMChange();
        return true;
    // Overprinted as it stands, DeviceGray sets the other process colorants too, whereas the Black
    // separation touches Black only.
    case GOColorSpaceResource::kDeviceGray:
        return PaintToBlack(element, fill, space.Get());
    default:
        return false;
    }
}

int32_t GOVChangeOptOnAllSeps::ChangePath(GOPath* path) {
    bool changed = false;
    if (mChangeFillColor && path->IsFilled() && path->GetFillOverprint())
        changed = TreatPaint(*path, true);
    // TreatPaint stands before the || so that the stroke is treated even if the fill has already
    // changed.
    if (mChangeStrokeColor && path->IsStroked() && path->GetStrokeOverprint())
        changed = TreatPaint(*path, false) || changed;
    return changed ? coas::kChanged : coas::kUnchanged;
}

int32_t GOVChangeOptOnAllSeps::ChangeText(GOText* text) {
    bool changed = false;
    if (mChangeFillColor && text->IsTextFilled() && text->GetFillOverprint())
        changed = TreatPaint(*text, true);
    if (mChangeStrokeColor && text->IsTextStroked() && text->GetStrokeOverprint())
        changed = TreatPaint(*text, false) || changed;
    return changed ? coas::kChanged : coas::kUnchanged;
}

bool GOVChangeOptOnAllSeps::TreatImage(GOImageInterface& image) {
    // An image mask has no colour space of its own and is painted with the stencil colour, so that
    // colour is judged and changed; for other images it is the space of the samples.
    const bool mask = image.IsImageMask();
    GOColorSpaceResource* own =
        mask ? image.GetStencilColor().GetColorSpace() : image.GetColorSpace();
    if (!own)
        return false;
    // The samples of an Indexed image are indices: only its base space could be renamed, and
    // the image would have to keep its palette over it, so such images stay as they are.
    const bool indexed = own->GetType() == GOColorSpaceResource::kIndexed;
    const GSharedObject<GOColorSpaceResource> former(coas::BaseOf(own));
    GODocument* document = GOContextStack::CurrentDocument();
    if (former.IsNull() || !document)
        return false;
    GSharedObject<GOColorSpaceResource> now;
    switch (former->GetType()) {
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kDeviceCMYK: {
        if (indexed && !mask)
            return false;
        GOColorantNameList unused;
        if (mask)
            CollectUnusedColorantNames(image.GetStencilColor(), unused);
        else
            CollectUnusedColorantNames(image, unused);
        if (unused.GetCount() == 0)
            return false;
        // A mask is painted with the current colour, which overprint mode 1 covers. The mode does
        // not apply to sampled images, so for those the CMYK space gives way to a process DeviceN
        // copy, asked for by the null source below.
        if (former->GetType() == GOColorSpaceResource::kDeviceCMYK && mask) {
            GOElement* element = image.GetElement();
            if (!element || element->GetOverprintMode())
                return false;
            element->SetOverprintMode(true);
            ReportOPMChange();
            return true;
        }
        now = NoneCopy(former->GetType() == GOColorSpaceResource::kDeviceCMYK ? nullptr
                                                                              : former.Get(),
                       unused);
        if (now.IsNull())
            return false;
        if (mask) {
            GOColorSpec color(image.GetStencilColor());
            color.SetColorSpace(now.Get());
            image.SetStencilColor(color);
        } else {
            image.SetColorSpace(now.Get());
        }
        break;
    }
    // Sampled RGB images stay as they are; neutrality is tested only for the single stencil colour
    // of a mask.
    case GOColorSpaceResource::kDeviceRGB:
        if (!mask || !coas::IsNeutral(image.GetStencilColor()))
            return false;
        [[fallthrough]];
    // Neutral RGB masks fall through to here. An Indexed image over DeviceGray comes here as well,
    // because only the branch above tests indexed.
    case GOColorSpaceResource::kDeviceGray: {
        now = Black();
        if (now.IsNull() || !ConvertColorSpaceResource(image, *now))
            return false;
        break;
    }
    default:
        return false;
    }
    ReportRemap(former.Get(), now.Get());
    return true;
}

// Images have no stroke, so the fill switch alone decides.
int32_t GOVChangeOptOnAllSeps::ChangeImageInterface(GOImageInterface* image) {
    if (!mChangeFillColor)
        return coas::kUnchanged;
    return TreatImage(*image) ? coas::kChanged : coas::kUnchanged;
}

int32_t GOVChangeOptOnAllSeps::ChangeShadingResource(GOShadingResource* shading) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!shading || !document)
        return coas::kUnchanged;
    const GSharedObject<GOColorSpaceResource> former(coas::BaseOf(shading->GetColorSpace()));
    // Indexed shadings keep their palette; see the images.
    if (former.IsNull() || former.Get() != shading->GetColorSpace())
        return coas::kUnchanged;
    GOObject* current = GOContextStack::CurrentObject();
    GSharedObject<GOResource> replacement;
    GSharedObject<GOColorSpaceResource> now;
    switch (former->GetType()) {
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kDeviceCMYK: {
        GOColorantNameList unused;
        CollectUnusedColorantNames(*shading, unused);
        if (unused.GetCount() == 0)
            return coas::kUnchanged;
        now = NoneCopy(former->GetType() == GOColorSpaceResource::kDeviceCMYK ? nullptr
                                                                              : former.Get(),
                       unused);
        if (now.IsNull())
            return coas::kUnchanged;
        // The new space goes into a clone, and the original shading is untouched until
        // TranslateObject below exchanges the two, so giving up here leaves the page as it was.
        GOCloneStrategyDeepRes strategy(document->GetPDFDoc(), true);
        replacement = GSharedObject<GOResource>(strategy.CloneResource(shading));
        auto* copy = dynamic_cast<GOShadingResource*>(replacement.Get());
        if (!copy || !copy->SetColorSpace(now.Get()))
            return coas::kUnchanged;
        break;
    }
    case GOColorSpaceResource::kDeviceGray: {
        now = Black();
        if (now.IsNull())
            return coas::kUnchanged;
        GAObject converted;
        // Going from gray to Black turns the scale round, so the colours pass through the 1 - gray
        // tint: a dark end at gray 0 becomes full ink at 1.
        ConvertShading(converted, *shading, *now, new coas::GGrayToBlackTint(), true);
        if (!converted.IsValid() || converted.IsNull())
            return coas::kUnchanged;
        replacement =
            GSharedObject<GOResource>(GOObjectFactory::Instance()->GetShadingResource(converted));
        if (replacement.IsNull())
            return coas::kUnchanged;
        break;
    }
    default:
        return coas::kUnchanged;
    }
    mStrategy.TranslateObject(shading, replacement.Get(), false);
    // The exchange has been made in either case; only the report depends on the current object
    // being selected.
    if (current && current->IsSelected())
        ReportRemap(former.Get(), now.Get());
    return coas::kChanged;
}

void CreateChangeOptOnAllSeps(GOVisitorRegistration&) {
    Register(new GOVChangeOptOnAllSeps(true, true));
}
