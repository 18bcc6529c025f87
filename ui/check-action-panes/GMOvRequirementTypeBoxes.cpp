/*
 * Makes one check box for each requirement type and spreads them over two columns. The type's name
 * serves both as the setting's key and as the box's label, so the list of names comes entirely
 * from the document model. Each box is also filed under the given radio button through the
 * connector.
 */
#include "ui/check-action-panes/GMOvRequirementTypeBoxes.h"

#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

constexpr int32_t kRequirementTypeCount = 25;
constexpr int kRequirementTypeIndent = 18;

} // namespace

namespace requirementtypeboxes {

void Build(GMOvVisitorPane* pane, QBoxLayout* paneLayout, GalvRadioPaneConnector* connector,
           QAbstractButton* byType) {
    // (key, type code) in pane order.
    std::vector<std::pair<GBuffer, int32_t>> types;
    // The codes run without a gap from 0 to 24, and their order is the order of the boxes on the
    // pane.
    for (int32_t code = 0; code < kRequirementTypeCount; ++code) {
        GBuffer name;
        GODocument::GetRequirementName(code, name);
        types.emplace_back(name, code);
    }
    auto* row = new QHBoxLayout;
    paneLayout->addLayout(row);
    row->addSpacing(kRequirementTypeIndent);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    row->addLayout(right);
    row->addStretch(1);
    // With 25 types half is 12, and the test below is "greater than", so indexes 0 to 12 go left
    // and 13 to 24 go right.
    const size_t half = types.size() / 2;
    for (size_t j = 0; j < types.size(); ++j) {
        GBuffer name;
        GODocument::GetRequirementName(types[j].second, name);
        auto* box = new GvvCheckBoxWithVariable(QStringFromGBuffer(name), pane);
        (j > half ? right : left)->addWidget(box);
        pane->AddHandler(new GalvCheckBoxHandler(types[j].first, box));
        connector->AddPane(byType, box);
    }
    left->addStretch(1);
    right->addStretch(1);
}

} // namespace requirementtypeboxes
