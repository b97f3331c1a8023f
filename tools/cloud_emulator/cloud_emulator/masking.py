"""What the request log may show: secrets (codes, passwords, tokens, keys) are
replaced by "***" wherever they appear in a query, a form or a JSON body."""

MASK = "***"

_EXACT = frozenset({"code", "pin", "otp", "password", "pass", "token", "secret", "key",
                    "crmtoken", "authorization", "private_key", "privatekey", "verification"})
_PARTS = ("password", "token", "secret", "passwd")


def is_secret(name):
    n = str(name).lower()
    return n in _EXACT or any(p in n for p in _PARTS)


def mask_value(value):
    """A JSON value with the values of secret keys masked, at any depth."""
    if isinstance(value, dict):
        return {k: (MASK if is_secret(k) and v is not None else mask_value(v)) for k, v in value.items()}
    if isinstance(value, list):
        return [mask_value(v) for v in value]
    return value


def mask_fields(fields):
    """{name: [texts]} (query or form fields) with secret fields masked."""
    return {k: ([MASK] * len(v) if is_secret(k) else list(v)) for k, v in fields.items()}
