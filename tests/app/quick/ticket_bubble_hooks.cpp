// Stand-in for the desktop's URL handler in the ticket bubble's Qt Quick
// tests: `linkRecorder.record(true)` makes every link the client hands to the
// desktop land in `linkRecorder.opened` (answered as opened, or as failed with
// false) instead of reaching a browser.

#include "quick_test_hooks.h"

#include "classes/desktop.h"
#include "services/session.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include "support/test_session.h"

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
            currentSession().setDesktop(nullptr);
    }

    QStringList opened() const { return m_opened; }

    Q_INVOKABLE void record(bool desktopOpens);

    void add(const QUrl &url)
    {
        m_opened.append(url.toString(QUrl::FullyEncoded));
        emit openedChanged();
    }

signals:
    void openedChanged();

private:
    QStringList m_opened;
    bool m_installed = false;
};

// The run's session hands its links to the recorder while the recorder lives.
class RecordingDesktop : public Desktop
{
public:
    RecordingDesktop(LinkRecorder *recorder, bool opens) : m_recorder(recorder), m_opens(opens) {}
    bool openUrl(const QUrl &url) override
    {
        if (m_recorder)
            m_recorder->add(url);
        return m_opens;
    }
    bool openFolder(const QString &) override { return false; }

private:
    QPointer<LinkRecorder> m_recorder;
    bool m_opens;
};

void LinkRecorder::record(bool desktopOpens)
{
    m_opened.clear();
    emit openedChanged();
    m_installed = true;
    currentSession().setDesktop(std::make_unique<RecordingDesktop>(this, desktopOpens));
}

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("linkRecorder"), new LinkRecorder(engine));
});

} // namespace

#include "ticket_bubble_hooks.moc"
