#include "widgets/keyed_list_model.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Positions (into `seq`) of one longest strictly increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<int> &seq)
{
    std::vector<int> tails;                       // index into seq of the smallest tail per length
    std::vector<int> previous(seq.size(), -1);
    for (int i = 0; i < int(seq.size()); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), seq[std::size_t(i)],
                                   [&seq](int t, int v) { return seq[std::size_t(t)] < v; });
        if (at != tails.begin())
            previous[std::size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> in(seq.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[std::size_t(i)])
        in[std::size_t(i)] = true;
    return in;
}

} // namespace

KeyedListModel::KeyedListModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent), m_roleNames(std::move(roles))
{
}

int KeyedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == KeyRole || role == Qt::DisplayRole)
        return row.key;
    const int column = role - FirstValueRole;
    if (column < 0 || column >= row.values.size())
        return {};
    return row.values.at(column);
}

QHash<int, QByteArray> KeyedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    names.insert(KeyRole, QByteArrayLiteral("key"));
    for (int i = 0; i < m_roleNames.size(); ++i)
        names.insert(roleOf(i), m_roleNames.at(i));
    return names;
}

int KeyedListModel::indexOf(const QString &key) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).key == key)
            return i;
    return -1;
}

QString KeyedListModel::keyAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).key : QString();
}

QVariant KeyedListModel::value(int row, const QString &roleName) const
{
    const int column = int(m_roleNames.indexOf(roleName.toUtf8()));
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(row).values.value(column);
}

bool KeyedListModel::acceptable(const Rows &rows) const
{
    QHash<QString, int> seen;
    seen.reserve(rows.size());
    for (const Row &row : rows) {
        if (row.values.size() != m_roleNames.size()) {
            qWarning().noquote() << "list rows refused: row" << row.key << "has" << row.values.size()
                                 << "values for" << m_roleNames.size() << "roles";
            return false;
        }
        if (seen.contains(row.key)) {
            qWarning().noquote() << "list rows refused: the key" << row.key << "appears twice";
            return false;
        }
        seen.insert(row.key, 0);
    }
    return true;
}

bool KeyedListModel::setRows(Rows rows)
{
    if (!acceptable(rows))
        return false;
    const int before = int(m_rows.size());
    if (m_rows.isEmpty() && !rows.isEmpty()) {
        // The common first fill: one insertion, nothing to compare.
        beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
        m_rows = std::move(rows);
        endInsertRows();
    } else {
        QHash<QString, int> wanted;
        wanted.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            wanted.insert(rows.at(i).key, i);
        removeMissing(wanted);
        moveKept(rows, wanted);
        insertNew(rows);
        changeValues(rows);
    }
    if (before != m_rows.size())
        emit countChanged();
    return true;
}

void KeyedListModel::removeMissing(const QHash<QString, int> &wanted)
{
    // From the end, one signal per run of neighbours.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (wanted.contains(m_rows.at(last).key)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1).key))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void KeyedListModel::moveKept(const Rows &rows, const QHash<QString, int> &wanted)
{
    // Every row shown is wanted now. The longest run already in the new order
    // stays; each other row moves once, in new order, to just after the row
    // that precedes it in the new order (or to the top). Rows placed that way
    // end up exactly in the new order.
    std::vector<int> seq;
    seq.reserve(std::size_t(m_rows.size()));
    for (const Row &row : std::as_const(m_rows))
        seq.push_back(wanted.value(row.key));
    const std::vector<bool> stays = longestIncreasing(seq);
    if (std::count(stays.begin(), stays.end(), true) == std::ptrdiff_t(seq.size()))
        return;
    // The kept rows' keys in new order, each with whether it stays.
    std::vector<std::pair<int, bool>> order; // (new index, stays)
    order.reserve(seq.size());
    for (std::size_t k = 0; k < seq.size(); ++k)
        order.emplace_back(seq[k], stays[k]);
    std::sort(order.begin(), order.end());
    for (std::size_t p = 0; p < order.size(); ++p) {
        if (order[p].second)
            continue;
        const int from = indexOf(rows.at(order[p].first).key);
        const int to = p == 0 ? 0 : indexOf(rows.at(order[p - 1].first).key) + 1;
        if (from == to)
            continue;
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
        m_rows.move(from, from < to ? to - 1 : to);
        endMoveRows();
    }
}

void KeyedListModel::insertNew(const Rows &rows)
{
    // The rows shown are now the kept ones in new order: walking the new set,
    // a row that is not the next kept one is new, and so are those after it
    // up to that kept one.
    for (int i = 0; i < rows.size();) {
        const bool more = i < m_rows.size();
        if (more && m_rows.at(i).key == rows.at(i).key) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < rows.size() && !(more && m_rows.at(i).key == rows.at(last + 1).key))
            ++last;
        beginInsertRows(QModelIndex(), i, last);
        for (int k = i; k <= last; ++k)
            m_rows.insert(k, rows.at(k));
        endInsertRows();
        i = last + 1;
    }
}

void KeyedListModel::changeValues(Rows &rows)
{
    // Rows and the new set now have the same keys in the same order; a row
    // just inserted compares equal to itself.
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &shown = m_rows[i];
        QList<int> changed;
        for (int c = 0; c < shown.values.size(); ++c)
            if (shown.values.at(c) != rows.at(i).values.at(c))
                changed.append(roleOf(c));
        if (changed.isEmpty())
            continue;
        shown.values = std::move(rows[i].values);
        const QModelIndex at = index(i);
        emit dataChanged(at, at, changed);
    }
}

int KeyedListModel::makeKeysUnique(Rows &rows)
{
    QHash<QString, int> seen;
    seen.reserve(rows.size());
    int renamed = 0;
    for (Row &row : rows) {
        int &times = seen[row.key];
        if (++times == 1)
            continue;
        // A suffix that is itself a key of the set moves on to the next number.
        QString key;
        do
            key = row.key + QLatin1Char('#') + QString::number(times);
        while (seen.contains(key) && ++times);
        seen.insert(key, 1);
        row.key = key;
        ++renamed;
    }
    return renamed;
}

bool KeyedListModel::setValues(const QString &key, QVariantList values)
{
    const int i = indexOf(key);
    if (i < 0 || values.size() != m_roleNames.size())
        return false;
    Row &shown = m_rows[i];
    QList<int> changed;
    for (int c = 0; c < values.size(); ++c)
        if (shown.values.at(c) != values.at(c))
            changed.append(roleOf(c));
    if (changed.isEmpty())
        return true;
    shown.values = std::move(values);
    const QModelIndex at = index(i);
    emit dataChanged(at, at, changed);
    return true;
}
