/*
 * Builds a column of check boxes from one table and binds them to settings in the order of a
 * second one. The two tables are joined by key through a map.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveMetaInfo.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

#include <map>
#include <string>

namespace {

struct MetaInfoBox {
    int32_t textId;
    const char* key;
};

// In layout order.
const MetaInfoBox kMetaInfoBoxes[] = {
    {471423, "Annotations"},       {471427, "Thumbnails"},      {471424, "ArticleThreads"},
    {471426, "PageLabels"},        {471422, "WebCapture"},      {471425, "Bookmarks"},
    {471429, "StructureInfo"},     {471432, "PieceInfo"},       {471428, "JobTicket"},
    {471430, "NamedDestinations"}, {471431, "MetadataStreams"},
};

// The order the handlers are added in: PieceInfo last.
const char* const kMetaInfoHandlerOrder[] = {
    "Annotations",       "Thumbnails",      "ArticleThreads", "PageLabels",
    "WebCapture",        "Bookmarks",       "StructureInfo",  "JobTicket",
    "NamedDestinations", "MetadataStreams", "PieceInfo",
};

} // namespace

GMOvChangeRemoveMetaInfo::GMOvChangeRemoveMetaInfo(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The keys are std::string so that the lookup compares text; with const char* the map would
    // compare addresses.
    std::map<std::string, GvvCheckBoxWithVariable*> boxes;
    for (const MetaInfoBox& entry : kMetaInfoBoxes) {
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(entry.textId), this);
        column->addWidget(box);
        boxes[entry.key] = box;
    }
    column->addStretch(1);
    // Both tables must hold the same keys, now eleven each. operator[] inserts a null box for an
    // unknown key, which would then go to a handler, while a key found only in the layout table
    // gives a box bound to nothing.
    for (const char* key : kMetaInfoHandlerOrder)
        AddHandler(new GalvCheckBoxHandler(GBuffer(key), boxes[key]));
}

GMOvChangeRemoveMetaInfo::~GMOvChangeRemoveMetaInfo() = default;
