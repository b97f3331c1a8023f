#pragma once
// The module's popups as tests open them: every file whose root is a popup
// type of the toolkit, directly or through another type of the module (a
// dialog added later joins by itself), opened the way the client opens it
// (DialogHost over a page; an item dialog with a sample item of its kind
// from the fixture account, a shared dialog with its gallery sample).
//
//   ModulePopups popups;                 // the fixture account signed in, nothing leaves the test
//   for (const QString &type : ModulePopups::types())
//       QObject *dialog = popups.open(type, page);

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QObject;
class QQuickItem;
class User;

class ModulePopups
{
public:
    // Signs the fixture account in (no board reached: every command dropped,
    // the cloud a closed loopback port) and reads the gallery's samples.
    ModulePopups();
    ~ModulePopups();
    ModulePopups(const ModulePopups &) = delete;
    ModulePopups &operator=(const ModulePopups &) = delete;

    bool ready() const { return m_user != nullptr; }

    // Every popup type of the module but the snackbar (a message above the
    // dialogs, not one of them).
    static QStringList types();
    // Type name -> the type its file's root object is.
    static QMap<QString, QString> moduleRoots();
    // Whether `type` is built on one of `bases` through the module's types.
    static bool builtOn(const QMap<QString, QString> &roots, QString type, const QSet<QString> &bases);

    // A dialog by its row of the table of dialogs; a frame or menu (no
    // dialog of its own) made from its type.
    QObject *open(const QString &type, QQuickItem *page) const;

private:
    QVariantMap properties(const QString &type) const;

    std::shared_ptr<User> m_user;
    QJsonObject m_samples;
};
