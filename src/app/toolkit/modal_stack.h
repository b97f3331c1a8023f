#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Of the modal popups open in one window only the newest stays modal. Qt
// 6.4's overlay hands a wheel turn to no popup while a modal one lies under
// it, so a picker opened over a dialog would never turn by the wheel. The
// newest popup's scrim covers the whole window, so the popups under it still
// take no press; they are made modal again as the ones above them close.
class ModalStack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void opened(QObject *popup);
    Q_INVOKABLE void closed(QObject *popup);

private:
    void settle();
    QList<QPointer<QObject>> m_open;
};
