// Stand-ins for the building settings' Qt Quick tests: the demo home signed
// in through a fresh cloud emulator, so the dialogs' calls reach a real peer;
// telegrams to boards are caught instead of sent. Reached from QML as
// `settingsFixture`.

#include <qrencode.h>
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/shown_snackbars.h"
#include "support/test_session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class SettingsFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start()
    {
        tearDown();
        m_cloud = std::make_unique<CloudSession>(currentSession());
        if (!m_cloud->start()) {
            m_error = m_cloud->emulator.errorString();
            return false;
        }
        if (!m_cloud->signIn()) {
            m_error = QStringLiteral("the demo account did not sign in");
            return false;
        }
        currentSession().links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            m_sent << QString::fromStdString(json::dump(c.toJson()));
        });
        currentSession().snackbar().clearShown();
        return true;
    }
    Q_INVOKABLE void tearDown()
    {
        currentSession().links().setSink({});
        m_cloud.reset();
        m_sent.clear();
    }
    // libqrencode's own matrix of `text` at the level the client draws with,
    // one row of '1' (dark) and '0' per line: what a reader finds.
    Q_INVOKABLE QStringList qrReference(const QString &text) const
    {
        const QByteArray utf8 = text.toUtf8();
        QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
        QStringList rows;
        if (!code)
            return rows;
        for (int y = 0; y < code->width; ++y) {
            QString row;
            for (int x = 0; x < code->width; ++x)
                row += (code->data[y * code->width + x] & 1) ? QLatin1Char('1') : QLatin1Char('0');
            rows << row;
        }
        QRcode_free(code);
        return rows;
    }
    Q_INVOKABLE QString error() const { return m_error; }
    Q_INVOKABLE QStringList sent() const { return m_sent; }
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }
    Q_INVOKABLE int requests(const QString &path) const { return m_cloud ? m_cloud->requestCount(path) : 0; }
    // The last request to the path as the emulator logged it: its query
    // and JSON body merged, as JSON text ("" when none).
    Q_INVOKABLE QString lastParameters(const QString &path) const
    {
        if (!m_cloud)
            return {};
        const auto r = m_cloud->lastRequest(path);
        if (!r)
            return {};
        Json out = Json::object();
        if (auto q = r->find("query"); q != r->end() && q->is_object())
            for (auto it = q->begin(); it != q->end(); ++it)
                out[it.key()] = it.value().is_array() && it.value().size() == 1 ? it.value()[0] : it.value();
        if (auto j = r->find("json"); j != r->end() && j->is_object())
            for (auto it = j->begin(); it != j->end(); ++it)
                out[it.key()] = it.value();
        return QString::fromStdString(json::dump(out));
    }
    // Whether the last request to the path carried the key in its address.
    Q_INVOKABLE bool inAddress(const QString &path, const QString &key) const
    {
        const auto r = m_cloud ? m_cloud->lastRequest(path) : std::nullopt;
        if (!r)
            return false;
        auto q = r->find("query");
        return q != r->end() && q->is_object() && q->contains(key.toStdString());
    }
    // The newest code the emulator's SMS sent to the number.
    Q_INVOKABLE QString smsCode(const QString &mobile) const
    {
        if (!m_cloud)
            return {};
        const auto code = m_cloud->emulator.waitForSignInCode(mobile, 10000, 0);
        const QStringList all = m_cloud->emulator.signInCodes(mobile);
        return all.isEmpty() ? code.value_or(QString()) : all.last();
    }

    ~SettingsFixture() override { tearDown(); }

private:
    std::unique_ptr<CloudSession> m_cloud;
    QStringList m_sent;
    QString m_error;
};

const bool settingsHooksRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new SettingsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("settingsFixture"), fixture);
});

} // namespace

#include "building_settings_hooks.moc"
