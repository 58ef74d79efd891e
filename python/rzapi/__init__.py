"""The adapter API library (librzapi) for Python 3, through ctypes.

Every export of the library is here under its own name, twice:

- ``rzapi.raw.NAME``: the C function with its argument and result types
  (ctypes), for calls exactly as a C program makes them;
- ``rzapi.NAME``: the same call with Python values and the header's
  signature (``help(rzapi.RZChannelSet)``). Inputs are the C function's
  input parameters in order (ints, ``str`` for UTF-16 texts, ``bytes`` for
  byte strings and addresses, buffer objects), then the buffers the call
  fills, which may be passed in; outputs come back as the result (one value,
  or a tuple of several). Each argument is checked against its C type before
  the call (TypeError, OverflowError, ValueError naming the function and the
  argument). A refused call raises the RzError subclass of its code
  (``NotConnected``, ``NotAvailable``, ``InvalidParameter``, ...) with the
  code, its name and the text of the check that refused it.

``with rzapi.connection(): ...`` holds one driver connection for the calls
inside. The library is RZAPI_LIBRARY when that is set, else the one of the
module's build tree or installed prefix, else the installed librzapi.so.1.
The table of functions, codes, buffer kinds, constants and layouts comes
from the library's export list and its header (``_exports.py``).
"""

from . import _wrappers
from ._buffers import CLASSES as _BUFFER_CLASSES
from ._buffers import Struct, TypedBuffer
from ._codes import CONSTANTS as _CONSTANTS
from ._codes import BufferKind, Code
from ._connection import connection
from ._errors import CLASSES as _ERROR_CLASSES
from ._errors import RzError
from ._library import library_path
from ._library import load as _load
from ._ltv import Ltv
from ._table import TABLE as _TABLE

__version__ = _TABLE["VERSION"]

_library = _load()

globals().update({c.name: c for c in Code})
globals().update({k.name: k for k in BufferKind})
globals().update(_CONSTANTS)
globals().update(_BUFFER_CLASSES)
globals().update(_ERROR_CLASSES)

Raw = _wrappers.Raw
raw = _wrappers.prototypes(_library, _TABLE["FUNCTIONS"])
EXPORTS = tuple(f["name"] for f in _TABLE["FUNCTIONS"])
globals().update({f["name"]: _wrappers.wrapper(raw, f) for f in _TABLE["FUNCTIONS"]})

__all__ = (["Code", "BufferKind", "RzError", "Struct", "TypedBuffer", "Ltv", "Raw", "raw",
            "library_path", "connection", "EXPORTS", "__version__"]
           + [c.name for c in Code] + [k.name for k in BufferKind] + list(_CONSTANTS)
           + list(_BUFFER_CLASSES) + list(_ERROR_CLASSES) + list(EXPORTS))
