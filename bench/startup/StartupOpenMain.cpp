// The smallest whole use of the library, for timing a process from start to end: start the PDF
// layer, open the file named on the command line, read its catalog, page count and Info, close
// it and end the layer. Prints the page count; exits 1 when the file does not open.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GANumber.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_open file.pdf\n");
        return 2;
    }
    // Documents open by absolute path only.
    char path[PATH_MAX];
    if (!realpath(argv[1], path)) {
        std::perror(argv[1]);
        return 1;
    }
    if (!GAInitializePDFLayer())
        return 1;
    int status = 0;
    try {
        const GADoc doc =
            GADocFactory::GetDefault()->OpenDocument(GPathName(path), GBuffer(), false);
        const GADict pages(doc.GetRoot().Get("Pages"));
        std::printf("%d pages%s\n", GANumber(pages.Get("Count")).GetInt(),
                    doc.HasInfo() ? ", Info" : "");
        doc.Close();
    } catch (const GException& e) {
        std::fprintf(stderr, "cannot open %s (error %d)\n", argv[1], int(e.GetErrorId()));
        status = 1;
    }
    GATerminatePDFLayer();
    return status;
}
