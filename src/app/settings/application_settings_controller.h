#pragma once
// The application settings dialog for the views (the rules are the core's
// ApplicationSettingsRules):
//
//   ApplicationSettingsController { id: settings }
//   settings.showLogout            // the stored "showLogout" ("false": false; else true)
//   settings.toggleShowLogout()    // writes the opposite
//   settings.chooseLanguage("en")  // writes "locale", then every view switches

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Loc;

class ApplicationSettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool showLogout READ showLogout NOTIFY changed)

public:
    // On the texts of the session the views show.
    explicit ApplicationSettingsController(QObject *parent = nullptr);

    bool showLogout() const;
    Q_INVOKABLE bool toggleShowLogout();
    // False, and nothing stored or switched, for a code without texts.
    Q_INVOKABLE bool chooseLanguage(const QString &code);

    // The same choice for views without a dialog of their own.
    static bool switchLanguage(Loc &loc, const QString &code);

signals:
    void changed();

private:
    Loc &m_loc;
};
