/*
 * Signs accounts in and out, restores them from the store and replaces them with fresh copies from
 * the cloud. A sign-in first installs a bare user holding little more than a token, then
 * synchronize() fetches the full account, and readSyncReply() swaps it in and saves it. Normal
 * users, guests and touch panels share that path and branch on the guest flag and isTP. The
 * current account sits in m_user and is changed through setUser(), apart from a short loan in
 * panelAccount(). Navigation, transports and message connections are requested through signals, so
 * listeners do that work.
 */
#include "services/auth.h"

#include "classes/app_localizations.h"
#include "classes/cipher.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/knx_device.h"
#include "models/user.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <exception>

namespace {
// Store keys. The record under kUser opens with the key text made from kMobile, and the one under
// kGuest with that made from the link id, which kUuid remembers.
const QString kUser = QStringLiteral("user");
const QString kMobile = QStringLiteral("mobile");
const QString kGuest = QStringLiteral("guest");
const QString kUuid = QStringLiteral("uuid");

QString tr3(const AccountServices *services, const QString &fa, const QString &en, const QString &ar)
{
    switch (services ? services->language() : Language::fa) {
    case Language::fa: return fa;
    case Language::en: return en;
    default: return ar;
    }
}

// The account's snackbar tells; an account service of no session has none.
void say(AccountServices *services, const QString &title, const QString &message)
{
    if (services)
        services->snackbar().show(title, message);
}

// A waiting message, shown until the returned handle's last copy goes.
std::shared_ptr<Snackbar::Waiting> sayWaiting(AccountServices *services, const QString &title, const QString &message)
{
    // Callers may reset the result without a test, since resetting a null shared_ptr does nothing.
    return services ? services->snackbar().showWaiting(title, message) : nullptr;
}

std::shared_ptr<Snackbar::Waiting> showPleaseWait(AccountServices *services)
{
    return sayWaiting(
        services, {},
        tr3(services, QStringLiteral("لطفا شکیبا باشید"), QStringLiteral("Please Wait"), QStringLiteral("انتظر من فضلك")));
}

void sayError(AccountServices *services, const QString &message)
{
    say(services, tr3(services, QStringLiteral("خطا"), QStringLiteral("Error"), QStringLiteral("خطأ")), message);
}

// A reply of the cloud that arrived but cannot be read (not JSON, nested too
// deep, not of the expected shape). An empty text is a call that failed: the
// REST client has already said why, so nothing more is shown for it.
void sayUnreadableReply(AccountServices *services, const char *what, const QString &text, const QString &why)
{
    if (text.isEmpty())
        return;
    qWarning().noquote() << what << "reply not readable:" << why;
    sayError(services, tr3(services, QStringLiteral("پاسخ سرور قابل خواندن نیست"), QStringLiteral("The server's reply cannot be read"),
                 QStringLiteral("لا يمكن قراءة رد الخادم")));
}

// A reply that is either null or an object; anything else is said and gives nullopt.
std::optional<Json> readObjectReply(AccountServices *services, const char *what, const QString &text)
{
    QString why;
    std::optional<Json> reply = json::parse(text, why);
    // A JSON null passes as a filled optional, so callers have two cases to tell apart: nullopt
    // for a failure already reported, and null as a real answer.
    if (reply && !(reply->is_null() || reply->is_object())) {
        why = QStringLiteral("the reply is not an object");
        reply.reset();
    }
    if (!reply)
        sayUnreadableReply(services, what, text, why);
    return reply;
}

void sayNotSaved(AccountServices *services, const char *what, const QString &why)
{
    qWarning().noquote() << what << "not saved:" << why;
    sayError(services, tr3(services, QStringLiteral("حساب در این دستگاه ذخیره نشد"),
                 QStringLiteral("The account could not be saved on this device"),
                 QStringLiteral("تعذر حفظ الحساب على هذا الجهاز")));
}

// The stored form of a record: its JSON text enciphered under the key text,
// as Base64. "" with the reason in `why` when the key text makes no usable
// key or enciphering fails; never throws.
QString seal(const QString &keyText, const Json &record, QString &why)
{
    why = Cipher::keyProblem(keyText);
    if (!why.isEmpty())
        return {};
    const QString sealed = Cipher(keyText).encryptString(QString::fromStdString(json::dump(record)));
    if (sealed.isEmpty())
        why = QStringLiteral("the record cannot be enciphered");
    return sealed;
}
} // namespace

Auth::Auth(StorageManager &store, const AppConfig &settings, AccountServices *services, QObject *parent)
    : QObject(parent), deviceId(QUuid::createUuid().toString(QUuid::WithoutBraces)), m_store(store),
      m_settings(settings), m_services(services)
{
}

void Auth::setUser(std::shared_ptr<User> user)
{
    // The services are attached before userChanged goes out, so listeners find them in place. The
    // old account loses this owner at once; a caller that still needs it must hold its own copy of
    // the pointer first.
    m_user = std::move(user);
    if (m_user)
        m_user->setServices(m_services);
    emit userChanged();
}

void Auth::prepareMqtt() { emit mqttPrepareWanted(); }

QString Auth::keyText(const QString &mobileOrLinkId)
{
    return User::keyText(mobileOrLinkId);
}

QString Auth::decipherStored(const QString &key, const QString &stored, QChar last)
{
    // Anything after the last closing character is cut off: with '}' the text {"id":1}xyz becomes
    // {"id":1}. Text without that character, an empty one included, throws, so callers run this
    // inside their try block.
    const QString text = Cipher(key).decryptBase64(stored).trimmed();
    const int end = text.lastIndexOf(last);
    if (end < 0)
        throw JsonReadError("the stored value holds no record");
    return text.left(end + 1);
}

// ----- Restore -----

void Auth::auth()
{
    // Restores the stored session. A panel is recognised first, by its identity or by the stored
    // flag, because it has its own page when no account is there; then the account is deciphered,
    // parsed and installed.
    StorageManager &store = m_store;
    const bool storedTP = store.readString(QStringLiteral("isTP")) == QLatin1String("true");
    try {
        const bool identity = m_panelIdentity && m_panelIdentity->identityExists();
        if (identity || storedTP) {
            // A registration that cannot be read sends the device to the phone page before isTP is
            // set, so it goes on as an ordinary client. With only the stored flag and no identity
            // object, tpUid keeps its value.
            if (m_panelIdentity && !m_panelIdentity->readRegistration(tpUid)) {
                replaceRoute(routes::checkPhone);
                return;
            }
            isTP = true;
            emit panelSearchWanted();
            if (!store.containsKey(kUser)) {
                replaceRoute(routes::tpRegistration);
                return;
            }
        }
        if (!store.containsKey(kUser)) {
            replaceRoute(routes::checkPhone);
            return;
        }
        const QString text = decipherStored(keyText(store.readString(kMobile)),
                                            store.readString(kUser), QLatin1Char('}'));
        QString why;
        std::optional<Json> parsed = json::parse(text, why);
        if (!parsed)
            throw JsonReadError("the stored account: " + why.toStdString());
        setUser(User::fromJson(*parsed));
        // An account without a token does not stay signed in on an ordinary client: logout()
        // clears the store and picks the route. A panel goes on with it, since logout() leaves its
        // account in place.
        if (m_user->token.isEmpty()) {
            logout();
            if (!isTP)
                return;
        }
        prepareMqtt();
        // True marks a restored session; login() sends false for a new one.
        emit signedIn(true);
        navigateToDashboard();
    } catch (const std::exception &e) {
        qWarning().noquote() << "stored session cannot be restored:" << e.what();
        if (isTP) {
            logout(); // a panel keeps its store
            return;
        }
        // Signed out, but only the unreadable session is taken away: the
        // language, the theme, the flags and the buildings' records stay.
        m_store.setAside({kUser, kMobile},
                       QStringLiteral("cannot be restored (%1)").arg(QString::fromUtf8(e.what())));
        syncing = false;
        setUser(nullptr);
        emit transportsStopWanted();
        replaceRoute(routes::checkPhone);
    }
}

bool Auth::hasStoredSession() const
{
    // Looks at the same signs as auth() but reads none of the records, so a true answer can still
    // end on the phone page.
    return (m_panelIdentity && m_panelIdentity->identityExists())
           || m_store.readString(QStringLiteral("isTP")) == QLatin1String("true") || m_store.containsKey(kUser);
}

// ----- Phone sign-in -----

void Auth::checkPhone(const QString &number, CheckPhoneDone done, bool addNewUser, bool useLoginPage)
{
    // done gets false when the reply is missing or unreadable, true with no value when it is null,
    // and true with JSON otherwise. That JSON is the whole reply for useLoginPage, else just its
    // "content".
    auto wait = showPleaseWait(m_services);
    auto api = ApiManager::create(*m_services, this, Urls::checkPhone, false,
                                  Json{{"mobile", number.toStdString()},
                                       {"addNewUser", addNewUser ? "true" : "false"}});
    api->connect([this, number, done, useLoginPage, wait](const QString &text) mutable {
        wait.reset(); // the reply is here, whatever it says
        QString why;
        std::optional<Json> reply = json::parse(text, why);
        if (!reply) {
            sayUnreadableReply(m_services, "phone check", text, why);
            if (done)
                done(false, std::nullopt);
            return;
        }
        if (reply->is_null()) {
            if (done)
                done(true, std::nullopt);
            return;
        }
        // login() sends this number, so it is kept only once the server has answered with
        // something. The address is cleared first, or one from an earlier number would remain when
        // this reply has none.
        mobile = number;
        email.clear();
        if (reply->is_object()) {
            auto content = reply->find("content");
            if (content != reply->end() && content->is_object()) {
                auto e = content->find("email");
                if (e != content->end() && e->is_string())
                    email = QString::fromStdString(e->get<std::string>());
            }
        }
        if (!done)
            return;
        if (useLoginPage) {
            done(true, *reply);
        } else {
            auto content = reply->is_object() ? reply->find("content") : reply->end();
            // Missing content is passed as a JSON null inside a filled optional, distinct from the
            // nullopt of a null reply.
            done(true, content != reply->end() ? std::optional<Json>(*content) : std::optional<Json>(Json()));
        }
    });
}

void Auth::login(const QString &code, const QString &name, std::function<void(bool ok)> done)
{
    // Until the account has arrived (or the sign-in failed).
    auto wait = showPleaseWait(m_services);
    Json params{{"mobile", mobile.toStdString()},
                {"password", code.toStdString()},
                {"deviceId", deviceId.toStdString()},
                {"deviceName", deviceName.toStdString()}};
    if (!name.isEmpty())
        params["name"] = name.toStdString();
    auto api = ApiManager::create(*m_services, this, Urls::login, false, std::move(params));
    api->connect([this, done, wait](const QString &text) mutable {
        // Past this call only the synchronisation holds it.
        const auto held = std::move(wait);
        std::optional<Json> reply = readObjectReply(m_services, "sign-in", text);
        if (!reply) {
            if (done)
                done(false);
            return;
        }
        if (reply->is_null()) {
            say(m_services, tr3(m_services, QStringLiteral("اخطار"), QStringLiteral("Warning"), QStringLiteral("تحذير")),
                tr3(m_services, QStringLiteral("قطع ارتباط"), QStringLiteral("Disconnect"), QStringLiteral("قطع الاتصال")));
            if (done)
                done(false);
            return;
        }
        auto user = std::make_shared<User>();
        try {
            user->token = json::reqString(*reply, "token");
        } catch (const std::exception &e) {
            qWarning().noquote() << "sign-in reply without a token:" << e.what();
        }
        user->mobile = mobile;
        // Held for the way back: if synchronising fails while the temporary user is still current,
        // this account is put back. On success m_user is already another object, built from the
        // reply.
        const std::shared_ptr<User> previous = m_user;
        // Must come before synchronize(), which refuses to run without a user and later copies
        // this user's token into the account that arrives.
        setUser(user);
        synchronize(
            [this] {
                emit signedIn(false);
                navigateToDashboard();
            },
            [this, done, user, previous, wait = held](bool ok) mutable {
                wait.reset();
                // A sign-in whose account never arrived leaves no half session behind.
                if (!ok && m_user == user)
                    setUser(previous);
                if (done)
                    done(ok);
            });
    });
}

// ----- Synchronisation -----

void Auth::synchronize(std::function<void()> onDone, std::function<void(bool ok)> onResult)
{
    if (m_standIn && m_standIn->synchronize(onDone))
        return;
    // One account synchronisation at a time: a second caller gets false at once and does not wait
    // for the first.
    if (syncing || !m_user) {
        if (onResult)
            onResult(false);
        return;
    }
    if (m_user->guest) {
        guestSynchronize(std::move(onDone), std::move(onResult));
        return;
    }
    syncing = true;
    auto api = ApiManager::create(*m_services, this, Urls::synchronization, true);
    api->connect([this, onDone, onResult](const QString &text) {
        // Cleared before the reply is read, so that a callback run from readSyncReply() can start
        // the next synchronisation.
        syncing = false;
        readSyncReply(text, false, onDone, onResult);
    });
}

void Auth::guestSynchronize(std::function<void()> onDone, std::function<void(bool ok)> onResult)
{
    if (!m_user) {
        if (onResult)
            onResult(false);
        return;
    }
    auto api = ApiManager::create(*m_services, this, Urls::guestSynchronization, true);
    api->connect([this, onDone, onResult](const QString &text) {
        readSyncReply(text, true, onDone, onResult);
    });
}

// The new account is read completely before anything of the old session is
// touched: a reply that cannot be read leaves the session, its buildings and
// its boards' supervision exactly as they were.
void Auth::readSyncReply(const QString &text, bool guest, std::function<void()> onDone,
                         std::function<void(bool ok)> onResult)
{
    auto finish = [onResult](bool ok) {
        if (onResult)
            onResult(ok);
    };
    std::shared_ptr<User> next;
    const std::shared_ptr<User> previous = m_user;
    // The token comes from the sign-in, not from this reply, so it is carried over to the new
    // account and again to a panel account built from it.
    const QString keptToken = previous ? previous->token : QString();
    if (text.isEmpty())
        return finish(false); // the call failed; the REST client has said why
    try {
        QString why;
        std::optional<Json> reply = json::parse(text, why);
        if (!reply)
            throw JsonReadError(why.toStdString());
        if (reply->is_null())
            return finish(false);
        next = User::fromJson(json::reqObject(*reply, "user"));
        next->token = keptToken;
        if (guest)
            next->guest = true;
    } catch (const std::exception &e) {
        sayUnreadableReply(m_services, "synchronisation", text, QString::fromUtf8(e.what()));
        return finish(false);
    }
    // On a panel the synchronised account is only the source: the account built from this panel's
    // own database takes its place before the swap.
    if (!guest && isTP) {
        try {
            std::shared_ptr<User> panel = panelAccount(next);
            if (!panel)
                throw JsonReadError("the touch-panel account cannot be built");
            panel->token = keptToken;
            next = panel;
        } catch (const std::exception &e) {
            qWarning().noquote() << "synchronisation: no touch-panel account:" << e.what();
            return finish(false);
        }
    }
    // An account that cannot be stored would be lost at the next start, and
    // its token (enciphered under the same key) could not be read either:
    // the session goes on as it was.
    if (const QString why = Cipher::keyProblem(keyText(next->mobile)); !why.isEmpty()) {
        sayNotSaved(m_services, "synchronised account", why);
        return finish(false);
    }

    // Swap: the old session stops only now that the new one is in hand.
    emit transfersDropWanted();
    if (previous && !guest) {
        for (const auto &device : previous->devices()) {
            // An exception from one device is swallowed so that the rest are still stopped and the
            // swap is carried through.
            try {
                device->timerDisconnectStop();
            } catch (const std::exception &) {
            }
        }
    }
    // Empties the old account itself, so it lets go of its buildings even while another owner
    // keeps the account alive.
    if (previous)
        previous->buildings.clear();
    setUser(next);
    lastSyncTime = QDateTime::currentDateTime();
    // Asked for after the swap, so that the signal's listeners meet the new account and not the
    // old one.
    prepareMqtt();
    if (!guest && isTP) {
        replaceRoute(routes::building);
        say(m_services, {}, QStringLiteral("همگام سازی تاچ پنل با موفقیت انجام شد"));
    }
    // A failed save reports itself and does not undo the swap: the new account stays in use and
    // the result is still true.
    save();
    forceSyncDone();
    // Runs before the result is reported. For login() this means signedIn and the dashboard come
    // first, then the waiting message goes and its caller hears true.
    if (onDone)
        onDone();
    finish(true);
}

// The panel's own account: the database that the administrator's client
// would serve this panel, built from the synchronised account.
std::shared_ptr<User> Auth::panelAccount(const std::shared_ptr<User> &synced)
{
    if (tpUid.isEmpty())
        throw JsonReadError("this panel has no registration");
    // The panel database is built from the signed-in account: lend it the
    // synchronised one for the moment, whatever happens.
    struct Lend
    {
        std::shared_ptr<User> &slot;
        std::shared_ptr<User> saved;
        // Runs on a normal return and on a throw alike, so the signed-in account comes back even
        // when building the database fails.
        ~Lend() { slot = saved; }
    } lend{m_user, m_user};
    // Assigned directly instead of through setUser(), so no userChanged tells listeners about this
    // passing account.
    m_user = synced;
    for (const auto &b : synced->buildings) {
        if (!b)
            continue;
        const bool hasBoard = std::any_of(b->devices.begin(), b->devices.end(),
                                          [this](const auto &d) { return d && d->uid == tpUid; });
        if (!hasBoard)
            continue;
        for (const auto &item : b->items) {
            auto panel = std::dynamic_pointer_cast<TouchPanel>(item);
            if (!panel)
                continue;
            const auto device = panel->getDevice();
            if (!device || device->uid != tpUid)
                continue;
            // Going through text and back gives new objects, so the panel account shares none with
            // the synchronised one. The first panel that sits on this board decides; later ones
            // are not looked at.
            std::optional<Json> j = json::parse(panel->generateTPDatabase());
            if (!j)
                throw JsonReadError("the panel database is not JSON");
            return User::fromJson(*j);
        }
    }
    throw JsonReadError("the account has no touch panel on this board");
}

// ----- Guests -----

void Auth::authGuest(const QString &linkId, std::function<void(bool ok)> done)
{
    StorageManager &store = m_store;
    // A store with no link id counts as a match. With "a1" stored and a link "b2" the saved
    // session belongs to another link, so a new guest sign-in is made.
    const bool matches = !store.containsKey(kUuid) || store.readString(kUuid) == linkId;
    if (!(store.containsKey(kGuest) && matches)) {
        loginGuest(linkId, std::move(done));
        return;
    }
    try {
        const QString text = decipherStored(keyText(linkId), store.readString(kGuest), QLatin1Char('}'));
        QString why;
        std::optional<Json> parsed = json::parse(text, why);
        if (!parsed)
            throw JsonReadError("the stored guest session: " + why.toStdString());
        auto user = User::fromJson(*parsed);
        user->guest = true;
        setUser(user);
    } catch (const std::exception &e) {
        qWarning().noquote() << "stored guest session cannot be read:" << e.what();
        if (done)
            done(false);
        return;
    }
    prepareMqtt();
    if (m_user->waiting)
        replaceRoute(routes::guestWaiting);
    else
        navigateToDashboard();
    if (done)
        done(true);
}

void Auth::loginGuest(const QString &linkId, std::function<void(bool ok)> done)
{
    auto wait = sayWaiting(m_services, QStringLiteral("لطفا شکیبا باشید"), QStringLiteral("در حال دریافت اطلاعات ..."));
    auto api = ApiManager::create(*m_services, this, Urls::loginGuest, false, Json{{"uuid", linkId.toStdString()}});
    api->connect([this, linkId, done, wait](const QString &text) mutable {
        wait.reset(); // the reply is here, whatever it says
        std::optional<Json> reply = readObjectReply(m_services, "guest sign-in", text);
        if (!reply) {
            if (done)
                done(false);
            return;
        }
        // A null answer counts as handled: the expired page is shown, done gets true and the
        // current account is not touched.
        if (reply->is_null()) {
            replaceRoute(routes::guestExpired);
            if (done)
                done(true);
            return;
        }
        auto user = std::make_shared<User>();
        try {
            user->token = json::reqString(*reply, "token");
            user->guestBuildingId = json::optInt(*reply, "building_id");
            auto login = reply->find("login");
            if (login != reply->end() && !login->is_null()) {
                user->waiting = true;
                // Text is taken as it is, any other value as its JSON text, so a number 12 is kept
                // as "12".
                user->uuid = login->is_string() ? QString::fromStdString(login->get<std::string>())
                                                : QString::fromStdString(json::dump(*login));
            }
        } catch (const std::exception &e) {
            sayUnreadableReply(m_services, "guest sign-in", text, QString::fromUtf8(e.what()));
            if (done)
                done(false);
            return;
        }
        user->mobile = m_settings.guestMobile;
        user->guest = true;
        setUser(user);
        prepareMqtt();
        // A waiting guest stops at its page: nothing is synchronised or saved for it here.
        if (user->waiting) {
            replaceRoute(routes::guestWaiting);
            if (done)
                done(true);
            return;
        }
        // The guest flag is already set on the user, which makes synchronize() take the guest
        // request.
        synchronize(
            [this, linkId] {
                // Sealed under the link id, so that opening the same link again lets authGuest()
                // restore it without a request.
                saveGuest(linkId);
                if (m_user)
                    m_user->guest = true;
                navigateToDashboard();
            },
            [done](bool ok) {
                if (done)
                    done(ok);
            });
    });
}

bool Auth::authTouchPanel(const QString &jsonText)
{
    std::shared_ptr<User> panel;
    try {
        QString why;
        std::optional<Json> parsed = json::parse(jsonText, why);
        if (!parsed)
            throw JsonReadError(why.toStdString());
        panel = User::fromJson(*parsed);
    } catch (const std::exception &e) {
        qWarning().noquote() << "panel account not readable:" << e.what();
        return false;
    }
    // Checked before anything changes, because the account must pass through the store and a
    // mobile that makes no key could not be saved.
    if (const QString why = Cipher::keyProblem(keyText(panel->mobile)); !why.isEmpty()) {
        sayNotSaved(m_services, "panel account", why);
        return false;
    }
    setUser(panel);
    save();
    // Reads the saved account back, so a delivered panel account starts up by the same steps as a
    // restored one.
    auth();
    return true;
}

// ----- Storage -----

bool Auth::save()
{
    if (!m_user)
        return false;
    emit accountSaved();
    QString why;
    // Sealed before either key is written, so a failure here cannot leave a new mobile beside an
    // old record.
    const QString cipherText = seal(keyText(m_user->mobile), m_user->toJson(), why);
    if (cipherText.isEmpty()) {
        sayNotSaved(m_services, "account", why); // the stored session stays as it was
        return false;
    }
    StorageManager &store = m_store;
    // auth() makes the key from this value, so it has to belong to the record written next.
    store.writeString(kMobile, m_user->mobile);
    return store.writeString(kUser, cipherText);
}

bool Auth::saveGuest(const QString &linkId)
{
    if (!m_user)
        return false;
    emit accountSaved();
    QString why;
    const QString cipherText = seal(keyText(linkId), m_user->toJson(), why);
    if (cipherText.isEmpty()) {
        sayNotSaved(m_services, "guest session", why); // the stored session stays as it was
        return false;
    }
    StorageManager &store = m_store;
    store.writeString(kUuid, linkId);
    return store.writeString(kGuest, cipherText);
}

// ----- Sign-out and navigation -----

void Auth::logout()
{
    if (m_standIn && m_standIn->logout())
        return;
    if (isTP) {
        // A panel keeps its account and store. With tpSynced true the first call leads to the
        // building page and clears the flag; a second call does nothing until the flag is set
        // again.
        if (tpSynced) {
            tpSynced = false;
            if (m_user && !m_user->buildings.empty() && m_user->buildings.front())
                selectedBuildingId = m_user->buildings.front()->id;
            replaceRoute(routes::building);
        }
        return;
    }
    syncing = false;
    StorageManager &store = m_store;
    if (!store.containsKey(kUser))
        return;
    // Takes the whole store, unlike the failed restore in auth(), which sets two keys aside. The
    // flags go with it, so forceSync() is true again.
    store.clear();
    setUser(nullptr);
    emit transportsStopWanted();
    emit signedOut();
    replaceRoute(routes::splash);
}

void Auth::navigateToDashboard() { emit dashboardWanted(); }

void Auth::replaceRoute(const QString &route) { emit routeWanted(route); }

// ----- Flags -----

bool Auth::forceSync() const { return !m_store.containsKey(QStringLiteral("forceSync")); }
// Only the presence of the key counts; forceSync() does not look at the text written.
void Auth::forceSyncDone() { m_store.writeString(QStringLiteral("forceSync"), QStringLiteral("true")); }
bool Auth::forceDbUpdate() const { return !m_store.containsKey(QStringLiteral("forceDbUpdate")); }
void Auth::forceDbUpdateDone()
{
    m_store.writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
}

QString Auth::minifiedEmail() const
{
    // The sign-in page asks before any address is known: no pattern to
    // compile for that (nor the expression library to page in at start).
    if (email.isEmpty())
        return email;
    static const QRegularExpression address(
        QStringLiteral("^([A-Za-z0-9._%+-]+)@([A-Za-z0-9.-]+\\.[A-Za-z]{2,})$"));
    const QRegularExpressionMatch m = address.match(email);
    if (!m.hasMatch())
        return email;
    const QString local = m.captured(1);
    // The local part "jonathan" is shown as "jo***an", with the domain left whole. Text that does
    // not match the pattern is returned unchanged.
    return local.left(2) + QStringLiteral("***") + local.right(2) + QLatin1Char('@') + m.captured(2);
}

// Returns the object to its signed-out state in memory. The store is not touched and, apart from
// userChanged, no signal is sent, so stopping transports and changing the page are left to the
// caller.
void Auth::reset()
{
    setUser(nullptr);
    mobile.clear();
    email.clear();
    syncing = false;
    lastSyncTime.reset();
    isTP = false;
    tpSynced = true;
    selectedBuildingId = 0;
    tpUid.clear();
    m_standIn.reset();
    m_panelIdentity = nullptr;
}
