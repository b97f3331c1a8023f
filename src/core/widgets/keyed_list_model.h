#pragma once
// A list of rows keyed by a text id for the views. setRows() takes the whole
// new row set and turns its difference to the rows shown into the finest
// signals a view can act on: rows removed, rows moved (as few as keep the
// others in place), rows inserted, and one dataChanged per kept row whose
// values differ, naming only the roles that differ. A row that did not change
// signals nothing, so its delegate is neither made again nor rebound; a list
// that is computed afresh on every change redraws only what changed.
//
//   enum CellRole { Kind, Name, On };                  // the columns, in order
//   KeyedListModel cells({"kind", "name", "on"});      // their role names, once
//   cells.setRows({{"item:101", {"item", "Lamp", 0}},
//                  {"group:301", {"group", "Hall", 1}}});
//   Repeater { model: cells; delegate: Label { text: model.name } }   // QML; `key` is a role too
//
// Keys are unique within a set: a set that repeats a key, or has a row of
// the wrong width, is refused whole (false, printed) and the rows shown stay
// as they were. A source that may repeat an id says how to tell the rows
// apart (makeKeysUnique) before it hands them over.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row
    {
        QString key;
        QVariantList values; // one per role, in the order of the role names
    };
    using Rows = QList<Row>;

    // The row's key; the values follow from FirstValueRole on.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int FirstValueRole = Qt::UserRole + 1;
    // The role of a value column (a row's values[column]).
    static constexpr int roleOf(int column) { return FirstValueRole + column; }

    // `roles`: the value columns' names as QML reads them; "key" is taken.
    explicit KeyedListModel(QList<QByteArray> roles, QObject *parent = nullptr);

    // Shows `rows` from now on (see above); false when refused.
    bool setRows(Rows rows);
    // For sources that may repeat an id (a record twice in a server's
    // pages): the second and later rows of a key become "key#2", "key#3"...,
    // in order, so each still shows. Returns how many were renamed.
    static int makeKeysUnique(Rows &rows);
    // Changes the values of the row with `key`; false when none has it (or
    // the width is wrong). Nothing is signalled when the values are the same.
    bool setValues(const QString &key, QVariantList values);
    void clear() { setRows({}); }

    int count() const { return int(m_rows.size()); }
    const Rows &rows() const { return m_rows; }
    // The row of a key, or -1.
    Q_INVOKABLE int indexOf(const QString &key) const;
    Q_INVOKABLE QString keyAt(int row) const;
    // One value of a row by its role name; undefined out of range.
    Q_INVOKABLE QVariant value(int row, const QString &roleName) const;
    int columnCount() const { return int(m_roleNames.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    bool acceptable(const Rows &rows) const;
    void removeMissing(const QHash<QString, int> &wanted);
    void moveKept(const Rows &rows, const QHash<QString, int> &wanted);
    void insertNew(const Rows &rows);
    void changeValues(Rows &rows);

    QList<QByteArray> m_roleNames;
    Rows m_rows;
};
