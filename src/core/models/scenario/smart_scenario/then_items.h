/*
 * Holds the switched items by value, in list order; ThenItems converts the list as a whole and
 * leaves each entry to ThenItem.
 */
#pragma once
// Switches each listed on/off item: off (st 0), on (1) or toggle (2).

#include "models/scenario/smart_scenario/then.h"

#include <vector>

struct ThenItem
{
    enum { Off = 0, On = 1, Toggle = 2 };
    int id = 0;
    int st = Off;

    Json toJson() const;
    static ThenItem fromJson(const Json &j);
    // Two items are equal when both id and st match.
    bool operator==(const ThenItem &) const = default;
};

class ThenItems final : public Then
{
public:
    ThenItems() : Then(4) {}

    std::vector<ThenItem> items;

    Json toJson(const QString &programId) const override;
    static std::shared_ptr<ThenItems> read(const Json &j);
};
