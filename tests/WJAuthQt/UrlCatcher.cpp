/*
 * Registers the object as the desktop handler for https and http until its destructor unsets both;
 * open, called by slot name, appends each address under the mutex that Opened holds while copying
 * the list.
 */
#include "tests/WJAuthQt/UrlCatcher.h"

#include <QDesktopServices>

namespace wjtest {

UrlCatcher::UrlCatcher() {
    for (const char* scheme : {"https", "http"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
}

UrlCatcher::~UrlCatcher() {
    for (const char* scheme : {"https", "http"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

std::vector<QUrl> UrlCatcher::Opened() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

void UrlCatcher::open(const QUrl& url) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_opened.push_back(url);
}

} // namespace wjtest
