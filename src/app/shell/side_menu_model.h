#pragma once
// The drawer of the building list for the views: its rows for the signed-in
// account, the account's details and the drawer's actions.
//
//   SideMenuModel { id: menu }
//   menu.rows            // ["name", "email", "mobile", "synchronize", ..., "logout"]
//   menu.emailState      // 0 register, 1 confirm, 2 the address
//   menu.synchronize()   // snackbar, then the account again, then the list
//   menu.logout()
//   menu.rename("Sara")  // on the server first; `changed` once it is applied
//   menu.registerEmail("a@example.com")   // `emailRegistered` when the code is sent
//   menu.verifyEmail("12345")
// refresh() re-reads everything (the drawer calls it as it opens).

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Session;
class User;

class SideMenuModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QStringList rows READ rows NOTIFY changed)
    // The rows split as the drawer shows them: the header (name, e-mail),
    // the scrolling list, and whether the logout row shows under them.
    Q_PROPERTY(QStringList headerRows READ headerRows NOTIFY changed)
    Q_PROPERTY(QStringList listRows READ listRows NOTIFY changed)
    Q_PROPERTY(bool showsLogout READ showsLogout NOTIFY changed)
    Q_PROPERTY(bool touchPanel READ touchPanel NOTIFY changed)
    Q_PROPERTY(bool guest READ guest NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(int emailState READ emailState NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString serverVersion READ serverVersion NOTIFY changed)

public:
    explicit SideMenuModel(QObject *parent = nullptr);

    QStringList rows() const { return m_rows; }
    QStringList headerRows() const;
    QStringList listRows() const;
    bool showsLogout() const { return m_rows.contains(QStringLiteral("logout")); }
    bool touchPanel() const;
    bool guest() const;
    QString name() const;
    QString email() const;
    int emailState() const;
    QString mobile() const;
    QString appVersion() const;
    QString serverVersion() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void synchronize();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void rename(const QString &name);
    Q_INVOKABLE void registerEmail(const QString &email);
    Q_INVOKABLE void verifyEmail(const QString &code);
    Q_INVOKABLE bool openDownloadPage();

signals:
    void changed();
    void emailRegistered();

private:
    const User *me() const;

    Session &m_session;
    QStringList m_rows;
};
