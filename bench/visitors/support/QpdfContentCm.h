#pragma once

// The libqpdf yardstick of the content-transforming benchmarks: every page's content parsed
// through a token filter that wraps it in "q <cm> cm ... Q", and the file written.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qpdfcontentcm {

class CmFilter : public QPDFObjectHandle::TokenFilter {
public:
    explicit CmFilter(std::string opening) : mOpening(std::move(opening)) {}
    void handleToken(const QPDFTokenizer::Token& token) override {
        if (!mStarted) {
            write(mOpening);
            mStarted = true;
        }
        writeToken(token);
    }
    void handleEOF() override {
        if (!mStarted)
            write(mOpening);
        write("\nQ\n");
    }

private:
    std::string mOpening;
    bool mStarted = false;
};

// The file's pages wrapped in the matrix (its six numbers as content text) and written to
// output; the page count.
inline int32_t WrapContents(const std::string& file, const std::string& matrix,
                            const std::string& output) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(file.c_str());
    std::vector<std::shared_ptr<CmFilter>> filters;
    int32_t count = 0;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        filters.push_back(std::make_shared<CmFilter>("q " + matrix + " cm\n"));
        page.addContentTokenFilter(filters.back());
        ++count;
    }
    QPDFWriter writer(pdf, output.c_str());
    writer.write();
    return count;
}

} // namespace qpdfcontentcm
