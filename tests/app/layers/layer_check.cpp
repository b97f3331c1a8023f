// Linked with one of the app's module libraries (all of its objects) and the
// libraries below it only: the link itself is the check. Never run.

#include <cstdlib>

class Session;

// Every program that shows views says which session they show.
Session &viewSession()
{
    std::abort();
}

int main()
{
    return 0;
}
