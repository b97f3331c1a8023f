"""A stand-in for a bridge board on the loopback network.

It speaks the board's side of the local UDP link: discovery, the session
(login, keep-alive), item telegrams and state reports, and file transfer.
Tests and the demo talk to it instead of real hardware.
"""
