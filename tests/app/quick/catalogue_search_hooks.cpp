// For the catalogue views' Qt Quick Tests, reached from QML as
// `catalogueSearchFixture`: the session signed in against a fresh cloud emulator
// (its catalogue of 48 songs), which records the query string of every
// request it gets.

#include "quick_test_hooks.h"
#include "support/cloud_session.h"
#include "support/test_session.h"

#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class CatalogueSearchFixture : public QObject
{
    Q_OBJECT
public:
    ~CatalogueSearchFixture() override { stop(); }

    Q_INVOKABLE bool start()
    {
        stop();
        m_cloud = std::make_unique<CloudSession>(currentSession());
        return m_cloud->start() && m_cloud->signIn();
    }
    Q_INVOKABLE void stop() { m_cloud.reset(); }
    // The query string of the last request to `path` ("" when none), and how many came.
    Q_INVOKABLE QString lastQuery(const QString &path)
    {
        const std::optional<Json> line = m_cloud ? m_cloud->lastRequest(path) : std::nullopt;
        return line ? QString::fromStdString(line->value("rawQuery", std::string())) : QString();
    }
    Q_INVOKABLE int requests(const QString &path) const { return m_cloud ? m_cloud->requestCount(path) : 0; }
    // Every query string sent to `path`, oldest first.
    Q_INVOKABLE QStringList queries(const QString &path)
    {
        QStringList out;
        const std::string wanted = path.toStdString();
        for (const Json &line : m_cloud ? m_cloud->emulator.requestLog() : std::vector<Json>())
            if (line.value("path", std::string()) == wanted)
                out << QString::fromStdString(line.value("rawQuery", std::string()));
        return out;
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
};

const bool catalogueSearchRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new CatalogueSearchFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("catalogueSearchFixture"), fixture);
});

} // namespace

#include "catalogue_search_hooks.moc"
