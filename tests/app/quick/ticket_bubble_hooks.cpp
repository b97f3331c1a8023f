// Stand-in for the desktop's URL handler in the ticket bubble's Qt Quick
// tests: `linkRecorder.record(true)` makes every link the client hands to the
// desktop land in `linkRecorder.opened` (answered as opened, or as failed with
// false) instead of reaching a browser.

#include "quick_test_hooks.h"

#include "classes/url_opener.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

namespace {

class LinkRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
public:
    using QObject::QObject;
    ~LinkRecorder() override
    {
        if (m_installed)
            UrlOpener::setHandler(nullptr);
    }

    QStringList opened() const { return m_opened; }

    Q_INVOKABLE void record(bool desktopOpens)
    {
        m_opened.clear();
        emit openedChanged();
        m_installed = true;
        UrlOpener::setHandler([this, desktopOpens](const QUrl &url) {
            m_opened.append(url.toString(QUrl::FullyEncoded));
            emit openedChanged();
            return desktopOpens;
        });
    }

signals:
    void openedChanged();

private:
    QStringList m_opened;
    bool m_installed = false;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("linkRecorder"), new LinkRecorder(engine));
});

} // namespace

#include "ticket_bubble_hooks.moc"
