// Drops the input on the list of predefined values as a drag payload from another program: the
// first byte chooses the drop row, the rest is the payload, which is also read on its own. A
// damaged or foreign payload must be refused, never crash, hang or allocate beyond its size.
#include "fuzz/UiFuzzSupport.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvPredefinedResults.h"
#include "ui/variableviews/GvvPredefinedResultsPane.h"

#include <QByteArray>
#include <QMimeData>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 1 << 16;

} // namespace

namespace {

GvvPredefinedResultsPane* Start() {
    StartOffscreenApplication("PredefinedResultsDrop");
    GvvModuleInit();
    auto* pane = new GvvPredefinedResultsPane();
    pane->SetResultType(0);
    return pane;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GvvPredefinedResultsPane* pane = Start();
    if (size == 0 || size > kMaxInput)
        return 0;
    const QByteArray payload(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    GvvPredefinedList read;
    ReadPredefinedPayload(payload, read);
    QMimeData mime;
    mime.setData(QString::fromLatin1(kGvvPredefinedMimeType), payload);
    GvvPredefinedResultsPane::Model* model = pane->GetModel();
    const int row = int(data[0] % 4) - 1;
    model->dropMimeData(&mime, Qt::CopyAction, row, 0, QModelIndex());
    // Showing what was dropped reads every cell once.
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < 2; ++c)
            model->data(model->index(r, c), Qt::DisplayRole);
    }
    pane->SetPredefined(GvvPredefinedList());
    return 0;
}
