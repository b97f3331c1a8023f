#pragma once
// Descriptions of toolkit base classes that Qt 6.4 ships no QML type
// information for. Without them qmllint cannot resolve any of our list models
// (they derive from QAbstractListModel) and reports their every use as an
// unknown type. Registering them anonymously changes nothing at run time: the
// engine knows these classes already.

#include <QAbstractItemModel>
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

struct QuorvelForeignAbstractItemModel
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct QuorvelForeignAbstractListModel
{
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

// The core's list model: the views read its `count` and type the
// properties that hold one (a picker's model) with it.
struct QuorvelForeignKeyedListModel
{
    Q_GADGET
    QML_FOREIGN(KeyedListModel)
    QML_NAMED_ELEMENT(KeyedListModel)
    QML_UNCREATABLE("keyed lists come from their controllers")
};

// The rows of a picker; QML declares its fixed lists with it.
struct QuorvelForeignChoiceListModel
{
    Q_GADGET
    QML_FOREIGN(ChoiceListModel)
    QML_NAMED_ELEMENT(ChoiceListModel)
};
