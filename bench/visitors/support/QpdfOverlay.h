#pragma once

// The libqpdf yardstick of the benchmarks that place content over pages: what `qpdf --overlay`
// does, the pages of a source file made forms and placed over every page of a file in turn,
// each fitted to the page's trim box, and the file written.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <string>
#include <vector>

namespace qpdfoverlay {

// Answers the number of pages the forms went onto.
inline int32_t OverlayPages(const std::string& source, const std::string& file,
                            const std::string& output) {
    QPDF sourcePdf;
    sourcePdf.processFile(source.c_str());
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(file.c_str());
    std::vector<QPDFObjectHandle> forms;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(sourcePdf).getAllPages())
        forms.push_back(pdf.copyForeignObject(page.getFormXObjectForPage()));
    if (forms.empty())
        return 0;
    int32_t count = 0;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle resources = page.getObjectHandle().getKey("/Resources");
        if (!resources.isDictionary()) {
            resources = QPDFObjectHandle::newDictionary();
            page.getObjectHandle().replaceKey("/Resources", resources);
        }
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary()) {
            xobjects = QPDFObjectHandle::newDictionary();
            resources.replaceKey("/XObject", xobjects);
        }
        QPDFObjectHandle form = forms[size_t(count) % forms.size()];
        xobjects.replaceKey("/QzvOverlay", form);
        const std::string placed =
            page.placeFormXObject(form, "/QzvOverlay", page.getTrimBox().getArrayAsRectangle());
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n" + placed + "\nQ\n"), false);
        ++count;
    }
    // The writer keeps the name, not a copy, until it writes.
    QPDFWriter writer(pdf, output.c_str());
    writer.write();
    return count;
}

} // namespace qpdfoverlay
