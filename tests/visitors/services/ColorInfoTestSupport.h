#pragma once

// Walks and descriptions shared by the colour-information tests.

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOVisitor.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportColorIterator.h"
#include "visitors/services/GOColorInfoReportIterator.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace colorinfotest {

// The space as a text both this engine and a reader of the PDF object agree on: its family,
// with the component count of an ICC-based space and the colorant names of Separation and
// DeviceN spaces.
inline std::string DescribeSpace(GOColorSpaceResource& space) {
    GBuffer family;
    space.GetFamilyName(family);
    std::string text = GBuffer::ToStdString(family);
    const GAObject& object = space.GetPDFObject();
    try {
        if (object.IsValid() && object.GetType() == GAObjectImp::kArray) {
            const GAArray array(object);
            if (text == "ICCBased" && array.GetCount() > 1) {
                const GAStream stream(array.Get(1));
                text += ":" + std::to_string(stream.GetDict().GetNumber(GName("N")).GetInt());
            } else if (text == "Separation" && array.GetCount() > 1) {
                text += ":" + GBuffer::ToStdString(GAName(array.Get(1)).GetValue());
            } else if (text == "DeviceN" && array.GetCount() > 1) {
                const GAArray names(array.Get(1));
                for (int32_t i = 0; i < names.GetCount(); ++i)
                    text += (i ? "," : ":") + GBuffer::ToStdString(GAName(names.Get(i)).GetValue());
            }
        }
    } catch (const GException&) {
        text += ":?";
    }
    return text;
}

inline std::string DescribeColor(const GOColorSpec& color) {
    std::ostringstream out;
    out << DescribeSpace(*color.GetColorSpace());
    if (const GOColorValue* value = color.GetValue()) {
        GTable<double> components;
        value->GetComponents(components);
        for (int32_t i = 0; i < components.GetCount(); ++i)
            out << ' ' << components[i];
    }
    return out.str();
}

// The spaces of the report, sorted.
inline std::vector<std::string> SpacesOf(GOColorInfoReport& report) {
    std::vector<std::string> out;
    GOColorInfoReportIterator spaces = report.BeginColorSpaces();
    GSharedObject<GOColorSpaceResource> space;
    while (spaces.Next(space))
        out.push_back(DescribeSpace(*space));
    report.EndIteration();
    std::sort(out.begin(), out.end());
    return out;
}

// The colours of the report in its own order.
inline std::vector<std::string> ColorsOf(GOColorInfoReport& report) {
    std::vector<std::string> out;
    GOColorInfoReportColorIterator colors = report.BeginColors();
    GOColorSpec color;
    while (colors.Next(color))
        out.push_back(DescribeColor(color));
    report.EndIteration();
    return out;
}

inline std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Pops a context-stack entry when the scope ends.
struct ContextScope {
    GOContextStack::Token mToken;
    ~ContextScope() { GOContextStack::Pop(mToken); }
};

// The page walk the framework runs: the page visited, its content walked, its annotations
// (each with its appearances), the page left.
inline void WalkPage(GODocument& doc, int32_t index, GOVisitor& visitor) {
    const ContextScope docScope{GOContextStack::SetCurrentDocument(&doc)};
    const GSharedObject<GOPage> page = doc.GetPage(index);
    page->Process(visitor);
}

inline void WalkDocument(GODocument& doc, GOVisitor& visitor) {
    for (int32_t i = 0; i < doc.GetPageCount(); ++i)
        WalkPage(doc, i, visitor);
}

} // namespace colorinfotest
