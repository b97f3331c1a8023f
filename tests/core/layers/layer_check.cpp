// Linked with one of the core's libraries (all of its objects) and the
// libraries below it only: the link itself is the check. Never run.
int main() { return 0; }
