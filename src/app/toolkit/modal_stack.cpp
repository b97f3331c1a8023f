/*
 * Keeps the open popups in opening order and, after every change, sets each one's modal property
 * anew from its place in that order.
 */
#include "toolkit/modal_stack.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
QQuickWindow *windowOf(QObject *popup)
{
    auto *parent = qvariant_cast<QQuickItem *>(popup->property("parent"));
    return parent ? parent->window() : nullptr;
}
}

void ModalStack::opened(QObject *popup)
{
    if (!popup)
        return;
    m_open.removeAll(popup);
    m_open.append(popup);
    settle();
}

void ModalStack::closed(QObject *popup)
{
    m_open.removeAll(popup);
    settle();
}

void ModalStack::settle()
{
    m_open.removeAll(nullptr);
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        QQuickWindow *window = windowOf(m_open[i]);
        bool newest = true;
        // With A and B in one window and C in another, A turns non-modal, B and C modal.
        for (qsizetype j = i + 1; j < m_open.size() && newest; ++j)
            newest = windowOf(m_open[j]) != window;
        m_open[i]->setProperty("modal", newest);
    }
}
