#include "ui/paneframework/GMOvSelectionSource.h"

#include "model/GOObject.h"

GOObjectTable::GOObjectTable() = default;

GOObjectTable::~GOObjectTable() = default;

void GOObjectTable::Append(GOObject* object) {
    mObjects.emplace_back(object);
}

GMOvSelectionSource::GMOvSelectionSource() = default;

GMOvSelectionSource::~GMOvSelectionSource() = default;

void GMOvSelectionSource::Attach(Observer* observer, int32_t priority) {
    GSubjectT<>::Attach(observer, priority);
}

void GMOvSelectionSource::Detach(Observer* observer) {
    GSubjectT<>::Detach(observer);
}
