#pragma once
// The colour ring reports a colour at every drag start and move; the lights
// get only the last colour of a burst, 250 ms after it. At most one colour is
// pending: each new one replaces it. A pending colour is sent even when the
// dialog that picked it has closed, so it holds the lights and the colour
// itself. Time goes through the lights' session clock (tests run the armed
// work on their fake clock).
//
//   RgbRingSettle settle;
//   settle.pick({light1, light2}, 0xFF00FF00u);   // sent 250 ms later unless replaced

#include <QtGlobal>

#include <memory>
#include <vector>

class Rgb;

class RgbRingSettle
{
public:
    static constexpr int SettleMs = 250;

    RgbRingSettle();
    // Each light, in order, switches on in one colour with `color`.
    void pick(std::vector<std::weak_ptr<Rgb>> lights, quint32 color);
    bool pending() const { return m_latest->pending; }

private:
    struct Latest
    {
        quint64 number = 0;
        bool pending = false;
    };
    std::shared_ptr<Latest> m_latest;
};
