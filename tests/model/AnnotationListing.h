#pragma once

// The annotations of a document as the model reads them, one line each in the form that
// tests/model/list_annotations_qpdf.py prints from qpdf's reading, and the comparison of two
// such lines (numbers within a small tolerance, everything else exactly).

#include "core/containers/GTable.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "tests/pdf/native/ShellCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace annotationlisting {

inline std::string NumberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline std::string LineOf(int32_t page, GOAnnotation& annotation) {
    std::string subtype = "?";
    try {
        GBuffer name;
        annotation.GetSubtypeName(name);
        subtype = GBuffer::ToStdString(name);
    } catch (const GException&) {
    }
    std::string flags = "?";
    try {
        flags = std::to_string(annotation.GetFlags());
    } catch (const GException&) {
    }
    std::string rect = "?";
    try {
        GRectBase<double> r;
        annotation.GetRect(r);
        rect = NumberText(r.mX0) + " " + NumberText(r.mY0) + " " + NumberText(r.mX1) + " " +
               NumberText(r.mY1);
    } catch (const GException&) {
    }
    std::string quads = "-";
    try {
        GTable<GQuad> read;
        if (annotation.GetQuadPoints(read)) {
            quads.clear();
            for (int32_t i = 0; i < read.GetCount(); ++i) {
                for (const GPointBase<double>& point : read[i].mPoints)
                    quads += (quads.empty() ? "" : " ") + NumberText(point.mX) + " " +
                             NumberText(point.mY);
            }
        }
    } catch (const GException&) {
        quads = "?";
    }
    return std::to_string(page) + "|" + subtype + "|F=" + flags + "|R=" + rect + "|Q=" + quads;
}

// Every annotation of every page; a page whose table could not be built whole ends with a line
// "<page>|FAILED".
inline std::vector<std::string> ModelLines(GODocument& doc) {
    std::vector<std::string> lines;
    const int32_t count = doc.GetPageCount();
    for (int32_t p = 0; p < count; ++p) {
        GSharedObject<GOPage> page;
        try {
            page = doc.GetPage(p);
        } catch (const GException&) {
            lines.push_back(std::to_string(p) + "|FAILED");
            continue;
        }
        bool failed = false;
        try {
            page->GetAnnotations();
        } catch (const GException&) {
            failed = true;
        }
        for (int32_t i = 0; i < page->GetAnnotationCount(); ++i)
            lines.push_back(LineOf(p, *page->GetAnnotation(i)));
        if (failed)
            lines.push_back(std::to_string(p) + "|FAILED");
    }
    return lines;
}

inline std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : text) {
        if (c == ' ' || c == '|' || c == '=') {
            tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    tokens.push_back(token);
    return tokens;
}

inline bool ParseNumber(const std::string& token, double& value) {
    if (token.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return end != nullptr && *end == '\0';
}

inline bool SameLine(const std::string& ours, const std::string& theirs) {
    const std::vector<std::string> a = Tokens(ours);
    const std::vector<std::string> b = Tokens(theirs);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        double x = 0;
        double y = 0;
        if (ParseNumber(a[i], x) && ParseNumber(b[i], y)) {
            if (std::fabs(x - y) > 1e-6 * std::fmax(1.0, std::fabs(y)))
                return false;
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// qpdf's reading of the files through the lister: file name to its lines ("ERROR" alone when
// qpdf could not read it). Files without annotations have no entry.
// The list of names is written to the scratch file given.
inline bool QpdfLines(const std::vector<std::string>& files, const std::string& list,
                      std::vector<std::pair<std::string, std::string>>& out) {
    std::string input;
    for (const std::string& file : files)
        input += file + "\n";
    {
        FILE* f = std::fopen(list.c_str(), "wb");
        if (f == nullptr)
            return false;
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::string output;
    const int status = shellcommand::RunCommand(
        "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/model/list_annotations_qpdf.py < '" + list + "'",
        &output);
    std::remove(list.c_str());
    if (status != 0)
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return true;
}

} // namespace annotationlisting
