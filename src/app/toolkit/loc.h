#pragma once
// The texts for the views: `Loc.s.call` is the text of the key "call" in the
// current language and updates when the language changes (every key of the
// text tables is a property of LocKeys). Also the language
// code, its direction, and the languages offered to the user.

#include "widgets/choice_list_model.h"

#include "loc_keys.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;
class ViewParts;

class Loc : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Typed `var` for the tooling: the keys exist only at run time, so qmllint
    // cannot know them (the QML names test checks every key used instead).
    Q_PROPERTY(QVariant s READ texts CONSTANT)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool isRtl READ isRtl NOTIFY languageChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY languageChanged)
    // Keyed by language code, labelled with its own name, in picker order
    // (English, Persian).
    Q_PROPERTY(ChoiceListModel *supportedLocales READ supportedLocales CONSTANT)

public:
    // The texts of the session the engine shows.
    static Loc *create(QQmlEngine *, QJSEngine *);

    LocKeys *s() { return &m_texts; }
    QVariant texts() { return QVariant::fromValue<QObject *>(&m_texts); }
    QString language() const;
    bool isRtl() const;
    Qt::LayoutDirection layoutDirection() const { return isRtl() ? Qt::RightToLeft : Qt::LeftToRight; }
    ChoiceListModel *supportedLocales() { return &m_locales; }

    // Switches every view to a language: "fa", "en" or "ar" (locale names such
    // as "en_US" are reduced to their language). False, and nothing changes,
    // for any other code. The choice is not stored here; the settings dialog
    // stores it.
    Q_INVOKABLE bool setLanguage(const QString &code);
    // The text of a key composed at run time; the key itself when unknown.
    Q_INVOKABLE QString text(const QString &key) const;

signals:
    void languageChanged();

private:
    friend class ViewParts;
    explicit Loc(Session &session);
    void fill();
    Session &m_session;
    LocKeys m_texts;
    ChoiceListModel m_locales;
};
