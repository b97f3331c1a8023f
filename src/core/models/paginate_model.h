#pragma once
// The page counter and end flag of a server list that is fetched page by page
// (the online music catalogue). `models` keeps every record fetched so far in
// arrival order; `views` holds whatever the showing page built for them.

#include <QList>
#include <QVariant>

#include <functional>
#include <typeindex>
#include <typeinfo>

template <typename T, typename View = QVariant>
class PaginateModel
{
public:
    using ModelType = T;

    PaginateModel() = default;

    // Back to the start: nothing fetched, next page 1, not finished.
    void reset()
    {
        models.clear();
        views.clear();
        page = 1;
        finished = false;
    }

    // Takes one fetched page. An empty page means the server has no more: the
    // list is finished and the page counter stays. Otherwise the records are
    // appended, the counter moves on, and `eachModel` sees each record in order.
    void addMoreModels(const QList<T> &records, const std::function<void(const T &)> &eachModel = {})
    {
        if (records.isEmpty()) {
            finished = true;
            return;
        }
        models.append(records);
        ++page;
        if (!eachModel)
            return;
        for (const T &record : records)
            eachModel(record);
    }

    // The record type, for pages that keep several lists side by side.
    std::type_index type() const { return std::type_index(typeid(T)); }

    QList<T> models;
    QList<View> views;
    int page = 1;          // the next page to ask for
    bool finished = false; // the server returned an empty page
};
