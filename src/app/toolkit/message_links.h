#pragma once
// The links of a conversation message for QML (the rules live in the core,
// where they are tested as tables):
//   text: MessageLinks.styledText(message)       // textFormat: Text.StyledText
//   onLinkActivated: (link) => MessageLinks.open(link)
// A view never opens a message's link in any other way (no Qt.openUrlExternally).

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class MessageLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MessageLinks *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE QString styledText(const QString &message) const;
    // False when refused or not opened (printed; nothing else changes).
    Q_INVOKABLE bool open(const QString &link) const;
    // [{start, length, shown, target}] of the message (tests, tools).
    Q_INVOKABLE QVariantList find(const QString &message) const;

private:
    MessageLinks() = default;
};
