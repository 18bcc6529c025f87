// The colour settings of tagged records: colours kept as painted squares in the object
// repository, the tag holding the repository key.
#include "visitors/framework/GOTaggedRecord.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectRepository.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GAScratchDoc.h"

#include <memory>
#include <vector>

namespace {

// The carrier's square, in default user space.
const GRectBase<double> kColorCarrierSquare(0, 0, 100, 100);
// GOPath::SetPaintFill: nonzero winding.
constexpr int32_t kColorCarrierFillRule = 1;

// Exactly one of the two paints is switched on, and the other is switched off explicitly, because
// ReadColorCarrier accepts the colour only from a path that is painted in the requested way. A
// stroke colour is therefore not found when the carrier is read as a fill.
std::unique_ptr<GOPath> MakeColorCarrier(const GOColorSpec& color, bool stroke) {
    auto path = std::make_unique<GOPath>();
    auto square = std::make_unique<GOSubPath>();
    square->SetRect(kColorCarrierSquare);
    // release() gives up this function's ownership, so the sub-path must not be deleted here.
    path->AddSubPath(square.release());
    if (stroke) {
        path->SetPaintFill(0);
        path->SetPaintStroke(true);
        path->SetStrokeColor(color);
    } else {
        path->SetPaintStroke(false);
        path->SetPaintFill(kColorCarrierFillRule);
        path->SetFillColor(color);
    }
    return path;
}

// The colour carried into the shared scratch document: the repository's document is that of
// the file, which a save of the file replaces while the visitor that read the colour lives on.
GOColorSpec OwnCopyOf(const GOColorSpec& stored) {
    const GADoc scratch = GetSharedScratchDoc();
    // Without a scratch document the stored colour is handed back as it is, still tied to the
    // document it was read from.
    if (!scratch.IsValid())
        return stored;
    GOCloneStrategyDeepRes strategy(scratch, false);
    GOColorSpec copy;
    // The strategy names the scratch document as the target, so the clone has to go through it
    // rather than through a plain assignment of the colour.
    copy.CloneInto(stored, strategy);
    return copy;
}

} // namespace

// Finds the repository key for a tag, and creates one on first use. The method is const, yet it
// can write the tag.
GBuffer GOTaggedRecord::ColorSettingKey(GOObjectRepository& repository, int32_t tag,
                                        const GBuffer& baseKey) const {
    GBuffer key;
    // A key already held by the tag is reused, so saving again stores under the same name. A
    // missing, unreadable or empty key falls through to a new one.
    if (Has(tag) && ReadString(tag, key) && key.Length() > 0)
        return key;
    key = baseKey;
    // The name is changed in place, so it must be made unique before it is written to the tag;
    // otherwise the tag would hold a key that differs from the stored object's.
    repository.MakeUniqueName(key);
    WriteString(tag, key, true);
    return key;
}

void GOTaggedRecord::WriteColorCarrier(GOObjectRepository& repository, int32_t tag,
                                       const GBuffer& baseKey, const GOColorSpec& color,
                                       bool stroke) const {
    // A colour without a colour space is recorded as an absent tag, which ReadColorCarrier reports
    // as not found.
    if (!color.HasColorSpace()) {
        Remove(tag);
        return;
    }
    const GBuffer key = ColorSettingKey(repository, tag, baseKey);
    const std::unique_ptr<GOPath> carrier = MakeColorCarrier(color, stroke);
    repository.StoreObject(key, *carrier);
}

// found tells only whether the tag is present. The colour keeps the caller's value when the key
// cannot be read, the entry does not hold exactly one object, that object is no path, or the path
// lacks the requested paint. Callers should set a default first.
void GOTaggedRecord::ReadColorCarrier(GOObjectRepository& repository, int32_t tag,
                                      GOColorSpec& color, bool& found, bool stroke) const {
    found = Has(tag);
    GBuffer key;
    if (!found || !ReadString(tag, key))
        return;
    std::vector<std::unique_ptr<GOContentObject>> objects;
    repository.LoadObjects(key, objects);
    if (objects.size() != 1)
        return;
    const auto* path = dynamic_cast<const GOPath*>(objects.front().get());
    if (path == nullptr)
        return;
    if (stroke && path->IsStroked())
        color = OwnCopyOf(path->GetStrokeColor());
    else if (!stroke && path->IsFilled())
        color = OwnCopyOf(path->GetFillColor());
}

void GOTaggedRecord::WriteColorSetting(GOObjectRepository* repository, int32_t& tag,
                                       const GBuffer& baseKey, const GOColorSpec& color) const {
    if (repository == nullptr)
        return;
    WriteColorCarrier(*repository, tag, baseKey, color, false);
    // The tag moves on even when the colour was removed, so the settings that follow keep their
    // numbers.
    ++tag;
}

// The fill takes the given tag and the stroke the next one: starting at 40, they use 40 and 41 and
// leave 42 for the caller. A side whose flag is off keeps whatever its tag held before.
void GOTaggedRecord::WriteColorPairSetting(GOObjectRepository* repository, int32_t& tag,
                                           const GBuffer& baseKey, const GOColorSpec& fill,
                                           bool writeFill, const GOColorSpec& stroke,
                                           bool writeStroke) const {
    if (repository == nullptr)
        return;
    if (writeFill)
        WriteColorCarrier(*repository, tag, baseKey, fill, false);
    if (writeStroke)
        WriteColorCarrier(*repository, tag + 1, baseKey, stroke, true);
    tag += 2;
}

void GOTaggedRecord::ReadColorSetting(GOObjectRepository* repository, int32_t& tag,
                                      GOColorSpec& color, bool& found) const {
    // With no repository neither the tag, the colour nor found is touched, which matches the
    // writer, where the tag also stays put.
    if (repository == nullptr)
        return;
    ReadColorCarrier(*repository, tag, color, found, false);
    ++tag;
}

void GOTaggedRecord::ReadColorPairSetting(GOObjectRepository* repository, int32_t& tag,
                                          GOColorSpec& fill, bool& fillFound, GOColorSpec& stroke,
                                          bool& strokeFound) const {
    if (repository == nullptr)
        return;
    ReadColorCarrier(*repository, tag, fill, fillFound, false);
    ReadColorCarrier(*repository, tag + 1, stroke, strokeFound, true);
    // Two tags are consumed whatever was found, in step with WriteColorPairSetting.
    tag += 2;
}
