"""A stand-in for the maker's two REST servers (HTTPS on loopback), for the
client's tests and the demo. See ../README.md."""

__version__ = "1"
