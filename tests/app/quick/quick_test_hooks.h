#pragma once
// Lets an area of the views prepare every Qt Quick Test engine (stand-ins for
// services, context objects) from its own file in tests/app/quick/:
//
//   static const bool registered = QuickTestHooks::add([](QQmlEngine *engine) { ... });
//
// Every .cpp file of tests/app/quick/ is compiled into the runner itself, so
// such registrations are never dropped by the linker.

#include <functional>
#include <vector>

class QQmlEngine;

class QuickTestHooks
{
public:
    using Hook = std::function<void(QQmlEngine *engine)>;

    static bool add(Hook hook)
    {
        hooks().push_back(std::move(hook));
        return true;
    }

    static void runAll(QQmlEngine *engine)
    {
        for (const Hook &hook : hooks())
            hook(engine);
    }

private:
    static std::vector<Hook> &hooks()
    {
        static std::vector<Hook> list;
        return list;
    }
};
