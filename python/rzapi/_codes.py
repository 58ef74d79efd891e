"""The header's result codes and buffer kinds as enums, and its constants."""

import enum

from ._table import TABLE

Code = enum.IntEnum("Code", TABLE["CODES"], module=__package__)  # type: ignore[misc]
Code.__doc__ = "The library's result codes (RZ_SUCCESS, RZ_INVALID_PARAMETER, ...)."
BufferKind = enum.IntEnum("BufferKind", TABLE["BUFFER_KINDS"], module=__package__)  # type: ignore[misc]
BufferKind.__doc__ = "Typed buffer kinds (TS.Type)."
CONSTANTS = dict(TABLE["CONSTANTS"])
