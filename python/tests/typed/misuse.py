"""Calls that mypy refuses: each line marked 'error' is one finding."""

import rzapi

rzapi.RZChannelSet("6")  # error: Argument 1
rzapi.RZChannelSet()  # error: Missing positional argument
rzapi.RZDesiredSSIDSet(b"Harbor")  # error: Argument 1
rzapi.RZOwnMACAddressSet("02-00-00-00-00-01")  # error: Argument 1
rzapi.RZSTAIdentityGet(rzapi.ScanResultBuffer())  # error: Argument 1
name: bytes = rzapi.RZCurrentSSIDGet()  # error: Incompatible types in assignment
level: str = rzapi.RZCommunicationsQualityGet().SignalLevel  # error: Incompatible types
rzapi.RZNoSuchGet()  # error: Module has no attribute
