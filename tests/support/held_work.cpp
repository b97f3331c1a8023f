#include "support/held_work.h"

#include <algorithm>

namespace {
// The one whose runner is installed: a holder replaced by a newer one
// (`held = std::make_unique<HeldWork>()`) must not take the newer's runner.
HeldWork *installed = nullptr;
} // namespace

HeldWork::HeldWork()
{
    installed = this;
    SingleShot::setRunner([this](int delayMs, SingleShot::Task task) { m_armed.emplace_back(delayMs, std::move(task)); });
}

HeldWork::~HeldWork()
{
    if (installed != this)
        return;
    installed = nullptr;
    SingleShot::setRunner({});
}

QVariantList HeldWork::delays() const
{
    QVariantList list;
    for (const auto &a : m_armed)
        list << a.first;
    return list;
}

int HeldWork::count(int delayMs) const
{
    return int(std::count_if(m_armed.begin(), m_armed.end(), [delayMs](const auto &a) { return a.first == delayMs; }));
}

bool HeldWork::runNext()
{
    if (m_armed.empty())
        return false;
    SingleShot::Task task = std::move(m_armed.front().second);
    m_armed.erase(m_armed.begin());
    if (task)
        task();
    return true;
}

void HeldWork::runDue(int delayMs)
{
    std::vector<SingleShot::Task> due;
    for (auto it = m_armed.begin(); it != m_armed.end();) {
        if (it->first == delayMs) {
            due.push_back(std::move(it->second));
            it = m_armed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto &task : due)
        if (task)
            task();
}
