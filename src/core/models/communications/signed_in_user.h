#pragma once
// The id of the signed-in account, read when a command is built. The session
// sets it when it signs in or restores an account and clears it on sign-out.

class SignedInUser
{
public:
    static int id() { return s_id; }
    static void set(int id) { s_id = id; }
    static void clear() { s_id = 0; }

private:
    static inline int s_id = 0;
};
