#include "models/items/outlet/outlet.h"

#include "models/items/item_report.h"

void Outlet::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, OutletState &next) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "delay"))
            next.delay = *v;
        if (auto v = report::optInt(m, "volt"))
            next.volt = *v;
        if (auto v = report::optInt(m, "protected"))
            next.protectedFlag = *v;
    });
}
