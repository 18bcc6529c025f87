#pragma once

// Stands in for the system browser: QDesktopServices hands it every https address while it
// lives (from whatever thread opens it).

#include <QObject>
#include <QUrl>

#include <mutex>
#include <vector>

namespace wjtest {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;

    std::vector<QUrl> Opened() const;

public slots:
    void open(const QUrl& url);

private:
    mutable std::mutex m_mutex;
    std::vector<QUrl> m_opened;
};

} // namespace wjtest
