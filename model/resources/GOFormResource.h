#pragma once

#include "core/containers/GSubjectT.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "model/GOTransparencyGroup.h"
#include "model/resources/GOXObjectResource.h"

#include <cstdint>

class GADict;
class GDate;
class GMatrix;
class GName;

// The resource of a form XObject: its geometry, its transparency group and the entries that
// editing keeps up to date. The form elements showing it observe it, so that a form rewritten
// in place tells all of them.
class GOFormResource : public GOXObjectResource, public GOTransparencyGroup, public GSubjectT<> {
public:
    static constexpr int32_t kKind = 44;

    explicit GOFormResource(const GAStream& stream);
    // A new form in the model document: Subtype Form, FormType 1, empty Resources, the box as
    // BBox and empty data.
    GOFormResource(GODocument& document, const GRectBase<double>& bbox);
    ~GOFormResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    // The copy starts with an empty colour-space cache and no observers.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;

    // BBox through Matrix: the bounding box of the mapped corners.
    void GetTransformedBBox(GRectBase<double>& out) const;
    // Normalised; GOSimpleException 1115000 when BBox is missing or unreadable.
    void GetBBox(GRectBase<double>& out) const;
    // The identity without a Matrix array; 1115003 when the array is unreadable.
    void GetMatrix(GMatrix& out) const;
    // An existing Matrix array is kept and refilled; 1115007 on failure.
    void SetMatrix(const GMatrix& matrix);
    // A new direct array; 1115001 on failure.
    void SetBBox(const GRectBase<double>& bbox);
    // The BBox that the matrix (the identity when singular) maps onto the rectangle.
    void SetBBoxForTransformed(const GRectBase<double>& rect);

    // The null object without OPI.
    GAObject GetOPI() const;
    void SetOPI(const GAObject& opi);
    void RemoveOPI();

    bool HasPieceInfo() const;
    // The entry under the key of the PieceInfo dictionary; the null object when there is none
    // or it cannot be read.
    GAObject GetPieceInfo(const GName& key) const;
    // The next save writes the current date as LastModified.
    void MarkModified();
    // The current time in universal time unless LastModified holds a valid PDF date; 1115005
    // when the entry cannot be read.
    void GetLastModified(GDate& out) const;
    void RemoveStructParents();

    // Group is a dictionary with S, when not the name Transparency, made so; else a new
    // indirect dictionary with S Transparency becomes Group.
    GADict EnsureTransparencyGroup();

    // The transparency group.
    bool IsTransparencyGroup() const override;
    // Only a group whose S is Transparency goes.
    void RemoveTransparencyGroup() override;
    void MakeTransparencyGroup() override;
    // The group's CS, kept only when the space is uniform; borrowed.
    GOColorSpaceResource* GetGroupColorSpace() override;
    // None removes CS and keeps the group; 1115006 on failure.
    void SetGroupColorSpace(GOColorSpaceResource* space) override;
    bool IsKnockout() const override;
    void SetKnockout(bool knockout) override;
    bool IsIsolated() const override;
    void SetIsolated(bool isolated) override;
    GOPage* GetPage() override { return nullptr; }
    GOForm* GetForm() override { return nullptr; }

private:
    GOFormResource(const GOFormResource& source, GOCloneStrategy& strategy);
    // The Group dictionary, or an empty handle when Group is absent or of another kind.
    GADict GroupDict() const;
    // The group's boolean entry; false without one.
    bool GroupFlag(const char* key) const;

    GSharedObject<GOColorSpaceResource> mGroupColorSpace;
};
