"""Finding and loading the library."""

import ctypes
import os

from ._table import TABLE

# The name programs load the library by (its SONAME).
SONAME = "librzapi.so." + TABLE["VERSION"].split(".")[0]


def _own_prefix():
    """The library of the module's own build tree or installed prefix, if any."""
    try:
        from ._location import LIBRARY
    except ModuleNotFoundError as missing:
        if missing.name != __package__ + "._location":
            raise
        return None
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.normpath(os.path.join(here, LIBRARY))
    return path if os.path.exists(path) else None


def library_path():
    """The library the module loads.

    RZAPI_LIBRARY when that is set; else the library of the module's own
    build tree or installed prefix (cmake --install); else the installed
    library by its SONAME, librzapi.so.1, found as programs find it.
    """
    return os.environ.get("RZAPI_LIBRARY") or _own_prefix() or SONAME


def load():
    path = library_path()
    try:
        return ctypes.CDLL(path)
    except OSError as failure:
        if os.environ.get("RZAPI_LIBRARY"):
            reason = (f"RZAPI_LIBRARY={path} does not load ({failure}); unset it to load "
                      f"the installed {SONAME}")
        else:
            reason = (f"RZAPI_LIBRARY is not set and {path} does not load ({failure}); "
                      f"install the library (the Debian package librzapi1) or set "
                      f"RZAPI_LIBRARY to the path of {SONAME}")
        raise ImportError(f"rzapi: no adapter API library: {reason}") from None
