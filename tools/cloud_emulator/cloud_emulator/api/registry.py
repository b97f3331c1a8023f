"""The handlers of the endpoint table, by endpoint name (endpoints.py).

A handler is fn(emulator, request) -> Reply and may raise ApiError. It runs
with the state lock held. By default it needs an account's bearer token;
`who="guest"` makes it take a guest's token instead, `who="any"` either, and
endpoints without authorisation (endpoints.NO_AUTH) take no token at all.
"""

HANDLERS = {}


class Handler:
    __slots__ = ("fn", "who")

    def __init__(self, fn, who):
        self.fn = fn
        self.who = who


def route(name, who="account"):
    from cloud_emulator import endpoints

    if name not in endpoints.BY_NAME:
        raise KeyError("no endpoint named %r" % name)
    if who not in ("account", "guest", "any"):
        raise ValueError(who)

    def register(fn):
        if name in HANDLERS:
            raise KeyError("endpoint %r has two handlers" % name)
        HANDLERS[name] = Handler(fn, who)
        return fn

    return register
