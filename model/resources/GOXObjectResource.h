#pragma once

#include "model/resources/GOResource.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>

class GInStream;
class GODocument;

// The resource of an XObject stream. The factory builds the class the stream's subtype names
// (form, PostScript, image) and this one for any other subtype.
class GOXObjectResource : public GOResource {
public:
    static constexpr int32_t kKind = 43;

    explicit GOXObjectResource(const GAStream& stream);
    // A new XObject in the model document's PDF document: a direct dictionary with Type
    // XObject over empty data without filters, registered with the object factory.
    explicit GOXObjectResource(GODocument& document);
    ~GOXObjectResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    const GAObject& GetPDFObject() const override { return mStream; }
    GAObject& GetPDFObject() override { return mStream; }
    // Anything but a stream raises GAExWrongObjectType.
    GOResource* CreateFromObject(const GAObject& object) override;
    void SetPDFObject(const GAObject& object) override;

    // The stream dictionary's Length.
    virtual int32_t GetLength() const;
    // The data decoded through the stream's filters; the caller owns the stream.
    virtual GInStream* OpenData() const;
    virtual const GAStream& GetStream() const { return mStream; }

    // Removes StructParent.
    void RemoveStructParent();

protected:
    // Copies the stream with the strategy's object-layer strategy into its target document.
    // The caller registers the copy with the object factory.
    GOXObjectResource(const GOXObjectResource& source, GOCloneStrategy& strategy);
    // Enters a new copy with the factory, which then holds it.
    static GOResource* RegisterCopy(GOXObjectResource* copy);

    GAStream mStream;
};
