#pragma once

#include "core/memory/GRefCount.h"
#include "model/GOObject.h"

#include <cstdint>
#include <memory>

class GACloneStrategy;
class GAObject;
class GBuffer;
class GOColorValue;
class GString;
template <typename T>
class GTable;

// What a page, form, pattern, Type 3 font or appearance names from its resource dictionary: a
// counted view over exactly one PDF object, which it reads and writes in place. Users never
// build resources; the object factory keeps one per PDF object so that every holder of that
// object shares it.
class GOResource : public GOObject, public GRefCount {
public:
    static constexpr int32_t kKind = 31;

    ~GOResource() override;

    const GOObjectKindSet& GetKindSet() const override;

    // A counted resource cannot travel in the owning pointer that model objects hand back from
    // their copies: the factory's cache holds a reference to every copy as well, so deleting
    // it through that pointer would leave the cache dangling. Resources are copied through
    // CloneResource; this entry raises GOSimpleException 1111008.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const final;

    // A new resource of the same class over a copy of the PDF object, made with the strategy's
    // object-layer strategy into its target document and registered with the object factory.
    // The factory holds one reference; a caller that keeps the copy adds its own.
    virtual GOResource* CloneResource(GOCloneStrategy& strategy) const = 0;

    virtual const GAObject& GetPDFObject() const = 0;
    virtual GAObject& GetPDFObject() = 0;

    // Resources that parse content out of their object drop it here.
    virtual void ReleaseCachedContent();

    // The resource of this family for another PDF object, as the object factory gives it (so
    // an object the factory knows yields its existing resource). Borrowed from the factory.
    virtual GOResource* CreateFromObject(const GAObject& object) = 0;

    // Exchanges the wrapped object; the factory's cache is left as it is (ReplacePDFObject
    // keeps it in step).
    virtual void SetPDFObject(const GAObject& object) = 0;

    // A resource the caller may change without changing it for anybody else: this one when
    // neither the resource nor its object is shared, otherwise the resource of a copy of the
    // object made with the strategy in the object's own document. Borrowed from the factory;
    // the caller takes its own reference and drops its old one.
    GOResource* MakeUnique(GACloneStrategy& strategy);

    // Wraps another object and moves the factory's entry along, so that the new object finds
    // this resource and the old one no longer does.
    void ReplacePDFObject(const GAObject& object);

    // The colorants of Separation and DeviceN spaces; other resources have none. Names are
    // compared as exact bytes.
    // Appends every colorant name but "None".
    void GetPrintingColorants(GTable<GBuffer>& names) const;
    // The colorant names that name spot colorants (or, below, process colorants), in place of
    // the table's contents; true when there is one.
    bool GetSpotColorants(GTable<GBuffer>& names) const;
    bool GetProcessColorants(GTable<GBuffer>& names) const;
    // True only for a DeviceN space with the NChannel subtype.
    bool IsSpotSeparation() const;
    // Pairs of printing colorant and tint, appended: the value's components, or 0 for each
    // printing colorant without a value.
    void GetColorantTints(const GOColorValue* value, GTable<GBuffer>& names,
                          GTable<double>& tints) const;
    // The alternate colour of the colorant at full tint and the others at none: the alternate's
    // family, its components and whether a colorant is named "None". False without a tint
    // transform to use, and when refuseCMYK is set and the alternate is DeviceCMYK. Failures of
    // the alternate and the tint transform pass.
    bool EvaluateSingleColorant(const GBuffer& name, int32_t& alternateFamily,
                                GTable<double>& components, bool& hasNone, bool refuseCMYK);
    // The text that describes a DeviceN space by the sorts of its printing colorants.
    void GetDeviceNDescription(GString& text) const;

protected:
    GOResource() = default;
    // A copy starts unshared and unselected, whatever the source's words and count were.
    GOResource(const GOResource&) : GOObject(), GRefCount() {}
};
