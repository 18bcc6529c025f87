// Drops the input on the label list of the page-label selection as a drag's payload: the first
// byte chooses the action and the drop row, the rest is the payload of the list's own type. The
// reader must take the payload whole or refuse it without change, never crash, hang, overrun its
// bounds on the count or the length of the labels, or trip a sanitizer.
#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/UiFuzzSupport.h"
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"

#include <QByteArray>
#include <QMimeData>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 1 << 20;
const char* const kLabelListType = "application/com.ostrivo.pagelabel.list";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        StartOffscreenApplication("PageLabelListDrop");
        return true;
    }();
    (void)started;
    if (size == 0 || size > kMaxInput)
        return 0;
    using Model = GMOvSelectPagesWithPageLabel::LabelsListModel;
    static const Qt::DropAction kActions[] = {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction,
                                              Qt::IgnoreAction};
    const Qt::DropAction action = kActions[data[0] & 3];
    const int row = int((data[0] >> 2) % 6) - 1;
    const QByteArray payload(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));

    QStringList decoded;
    const bool readable = Model::DecodeLabels(payload, decoded);
    Check(readable || decoded.isEmpty());
    Check(decoded.size() <= Model::kMaxDroppedLabels);
    for (const QString& label : decoded)
        Check(label.size() <= Model::kMaxLabelLength);
    if (readable)
        Check(Model::EncodeLabels(decoded) == payload);

    const GTable<GString> labels = {GString("i"), GString("ii"), GString("iii")};
    Model model(labels, nullptr);
    QMimeData mime;
    mime.setData(QLatin1String(kLabelListType), payload);
    const bool dropped = model.dropMimeData(&mime, action, row, 0, QModelIndex());
    if (action == Qt::IgnoreAction || !readable) {
        Check(dropped == (action == Qt::IgnoreAction));
        Check(model.GetLabels().GetCount() == 3);
    } else {
        Check(dropped);
        Check(model.GetLabels().GetCount() == 3 + decoded.size());
    }
    Check(model.rowCount() == model.GetLabels().GetCount() + 1);
    return 0;
}
