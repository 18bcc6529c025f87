// The image compression fix re-encoding one 2048 x 1536 RGB image of a page as JPEG at quality
// 75 (a run of the fix over the page, the document opened anew each time and saved, which is
// when the new image data is encoded), against plain
// libjpeg(-turbo) encoding the same samples at the same quality in the same run. Bytes per
// second count the samples.
#include "core/containers/GTable.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GAFilter.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kImageBenchWidth = 2048;
constexpr int kImageBenchHeight = 1536;
constexpr int kImageBenchQuality = 75;

const std::string& ImageBenchSamples() {
    static const std::string data = [] {
        // The size_t cast makes the whole product size_t arithmetic; it comes to 9437184 bytes,
        // three per pixel.
        std::string d(size_t(kImageBenchWidth) * kImageBenchHeight * 3, '\0');
        uint32_t x = 12345;
        size_t i = 0;
        for (int row = 0; row < kImageBenchHeight; ++row)
            for (int col = 0; col < kImageBenchWidth; ++col) {
                // A linear congruential step with a fixed seed; unsigned arithmetic wraps by
                // definition, so each run encodes the same samples.
                x = x * 1103515245u + 12345u;
                // A slanted gradient plus noise from 0 to 15 that is shared by the pixel's three
                // channels. The gradient wraps at 224, so a sample is at most 223 + 15 = 238 and
                // fits a byte. For the first pixel the noise is 3 and the channel offsets are 0,
                // 40 / 7 = 5 and 80 / 7 = 11, which gives 3, 8 and 14.
                for (int c = 0; c < 3; ++c)
                    d[i++] = char(((row + c * 40) / 7 + col / 9) % 224 + ((x >> 24) & 15));
            }
        return d;
    }();
    return data;
}

// A one-page file placing the samples unfiltered, written once.
const GPathName& ImageBenchFile() {
    static const GPathName path = [] {
        // The report library's start brings the document model and the layers beneath.
        if (!GrLibraryInit())
            std::abort();
        const std::string& samples = ImageBenchSamples();
        // The image is placed 500 by 375 units, the same 4:3 shape as its pixels, and lies within
        // the 520 by 400 page box.
        const std::string content = "q 500 0 0 375 10 10 cm /Im0 Do Q\n";
        // The position in this list fixes the object number: entry 0 becomes object 1, so the
        // references such as 5 0 R hold only as long as the order does. Each Length counts the
        // data alone, not the line break put before endstream.
        std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 520 400] /Contents 4 0 R "
            "/Resources << /XObject << /Im0 5 0 R >> >> >>",
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                "\nendstream",
            "<< /Type /XObject /Subtype /Image /Width " + std::to_string(kImageBenchWidth) +
                " /Height " + std::to_string(kImageBenchHeight) +
                " /BitsPerComponent 8 /ColorSpace /DeviceRGB /Length " +
                std::to_string(samples.size()) + " >>\nstream\n" + samples + "\nendstream",
        };
        std::string file = "%PDF-1.6\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects.size(); ++i) {
            // The offset is taken before the object is appended, so it points at the object's
            // number. The header line is 9 bytes long, which makes 9 the offset of object 1.
            offsets.push_back(file.size());
            file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t xref = file.size();
        // Object 0 is the head of the free list and has no entry in offsets, hence the count of
        // objects plus one: five objects give a table and a Size of 6.
        file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            char line[32];
            // A cross-reference entry must be exactly 20 bytes long; the space before the line
            // feed makes up the two-byte line end. Object 1 gives 0000000009 00000 n.
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            file += line;
        }
        file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
                " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        GPathName out(-2);
        out.AppendText("image-compression-bench.pdf");
        GFileOutStream stream(out, 1);
        stream.Write(GBuffer(file.data(), int32_t(file.size())));
        // Closed before the path is handed out, since the caller opens the file straight away.
        stream.Close();
        return out;
    }();
    return path;
}

// A path apart from the input's, so that saving does not overwrite the file that the next
// iteration opens.
const GPathName& ImageBenchOutput() {
    static const GPathName path = [] {
        GPathName out(-2);
        out.AppendText("image-compression-bench-fixed.pdf");
        return out;
    }();
    return path;
}

void BM_ImageCompressionFixDCT(benchmark::State& state) {
    // Asked for ahead of the loop: the first call starts the library and writes the input file,
    // neither of which should be timed.
    const GPathName& path = ImageBenchFile();
    for (auto _ : state) {
        GODocument document{path};
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        const GAFilter dct = MakeDCTFilter(-1, 0, 0, 1, kImageBenchQuality);
        GOVChangeImageCompression fix(dct, dct, GAFilter(), GAFilter(), GAFilter(), true, true,
                                      true, false);
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        // The fix is run through the entries it adds to the list, behind the select-all operator.
        // The list holds plain pointers, which are deleted at the end of the iteration.
        fix.ExpandInto(list);
        const GSharedObject<GOPage> page = document.GetPage(0);
        // Every entry is prepared and given the document before any entry sees the page.
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            list[i]->PrepareRun();
            list[i]->PrepareRecordConfiguration();
            document.Process(*list[i]);
        }
        // The entries cross the page in list order, so the selection is made before the fix's own
        // entries look at the objects.
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            list[i]->BeginPage(page.Get());
            page->Process(*list[i]);
            list[i]->FinishPage(page.Get());
        }
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            list[i]->LeaveDocument(&document);
            list[i]->FinishRun();
            delete list[i];
        }
        // The changed page content is committed first, so that the save that follows writes it
        // out.
        page->CommitContent(true);
        document.SetSavePath(ImageBenchOutput());
        document.Save(nullptr);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(ImageBenchSamples().size()));
}
BENCHMARK(BM_ImageCompressionFixDCT)->Unit(benchmark::kMillisecond);

// The yardstick: libjpeg into memory, one scanline at a time.
void BM_PlainLibjpegEncodeQuality75(benchmark::State& state) {
    const std::string& samples = ImageBenchSamples();
    for (auto _ : state) {
        jpeg_compress_struct info;
        jpeg_error_mgr errors;
        // The error manager has to be in place before jpeg_create_compress, which may already
        // report through it. The standard one ends the process on a fatal error, so no return
        // codes are tested here.
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        // Starting from a null buffer makes libjpeg allocate and grow the output itself. It keeps
        // the addresses of both variables and sets them when the compression finishes; the buffer
        // then belongs to the caller.
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = kImageBenchWidth;
        info.image_height = kImageBenchHeight;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // The defaults are derived from the input colour space, so that field must be set before
        // this call, and the quality after it, because the defaults would reset it.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, kImageBenchQuality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            // One row is 2048 * 3 = 6144 bytes. The cast only satisfies the library's non-const
            // row type; the compressor reads the samples and does not change them.
            JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(
                samples.data() + size_t(info.next_scanline) * kImageBenchWidth * 3));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        benchmark::DoNotOptimize(size);
        jpeg_destroy_compress(&info);
        // jpeg_destroy_compress releases the library's own memory but not the output buffer.
        std::free(buffer);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(samples.size()));
}
BENCHMARK(BM_PlainLibjpegEncodeQuality75)->Unit(benchmark::kMillisecond);

} // namespace
