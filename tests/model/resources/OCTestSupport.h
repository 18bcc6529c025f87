#pragma once

// Layers in a new in-memory document: optional content made over it, small builders for the
// PDF values the tests write by hand, and a visibility map written as names.

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace octest {

class OCDocument {
public:
    OCDocument() : mDoc(true), mPdf(mDoc.GetPDFDoc()) {
        mProperties = std::make_unique<GOOCProperties>(&mDoc);
    }

    GODocument& Doc() { return mDoc; }
    const GADoc& Pdf() const { return mPdf; }
    GOOCProperties& Props() { return *mProperties; }

    // A listed layer, not in the order.
    GOOCGroup* Group(const char* name) { return mProperties->CreateGroup(GString(name), false); }

    GAObject Name(const char* name) const {
        return GAName(mPdf, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    GAObject Text(const char* text) const {
        return GAString(mPdf, GBuffer(text), GAObjectImp::kCreateDirect);
    }
    GAObject Number(double value) const {
        return GANumber(mPdf, value, GAObjectImp::kCreateDirect);
    }
    GAArray Array(std::initializer_list<GAObject> elements,
                  uint32_t kind = GAObjectImp::kCreateDirect) const {
        const GAArray array(mPdf, kind);
        for (const GAObject& element : elements)
            array.Append(element);
        return array;
    }
    GADict Dict(std::initializer_list<std::pair<const char*, GAObject>> entries,
                uint32_t kind = GAObjectImp::kCreateDirect) const {
        const GADict dict(mPdf, kind);
        for (const auto& entry : entries)
            dict.Put(entry.first, entry.second);
        return dict;
    }

private:
    GODocument mDoc;
    GADoc mPdf;
    std::unique_ptr<GOOCProperties> mProperties;
};

// The names of the layers in a table, joined by spaces.
inline std::string GroupNames(const GTable<GOOCGroup*>& groups) {
    std::string names;
    for (int32_t i = 0; i < groups.GetCount(); ++i) {
        if (!names.empty())
            names += ' ';
        names +=
            groups[i] ? GString::ToStdString(groups[i]->GetName(), GUtf8EncodingGet()) : "null";
    }
    return names;
}

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

} // namespace octest
