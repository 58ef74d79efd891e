"""RzError and its subclass for each family of failure codes."""

import ctypes
import re

from ._codes import Code
from ._families import FAMILIES
from ._table import TABLE

# The exit line of a call, as RZReturnStringGet gives it.
_EXIT_LINE = re.compile(
    r"<<< function <(?P<function>\w+)> returned \[(?P<check>.*)\] "
    r"\((?P<name>\w+), 0x[0-9A-Fa-f]+, (?P<code>-?\d+)\)")
_TEXT_CAPACITY = 256  # both library strings hold 256 characters


class RzError(Exception):
    """A call that did not succeed; each failure code raises its own subclass.

    ``code`` (a Code, or the int when the library returned another),
    ``code_name``, ``function``, ``check`` (the text of the check that refused
    the call, from the library's exit line; None when the call failed without
    one) and ``detail`` (the library's last driver failure, for
    RZ_GENERAL_ERROR and RZ_INCOMPATIBLE).
    """

    CODES = ()  # the codes of the class's family

    def __init__(self, function, code, check=None, detail=None):
        self.function = function
        self.code = Code(code) if code in Code._value2member_map_ else code
        self.code_name = self.code.name if isinstance(self.code, Code) else "unrecognized error"
        self.check = check
        self.detail = detail
        text = f"{function}: {self.code_name}"
        if check:
            text += f": {check}"
        if detail:
            text += f" ({detail})"
        super().__init__(text)

    def __reduce__(self):
        return (type(self), (self.function, int(self.code), self.check, self.detail))


def _family(name, codes):
    notes = [TABLE["CODE_NOTES"].get(c, c) for c in codes]
    doc = "; ".join(f"{c}: {n}" for c, n in zip(codes, notes)) + "."
    return type(name, (RzError,), {"__doc__": doc, "__module__": __package__,
                                   "CODES": tuple(Code[c] for c in codes)})


CLASSES = {name: _family(name, codes) for name, codes in FAMILIES}
_BY_CODE = {code: cls for cls in CLASSES.values() for code in cls.CODES}


def error_class(code):
    """The RzError subclass of a code (RzError for a code of no family)."""
    return _BY_CODE.get(code, RzError)


def _library_string(getter):
    text = (ctypes.c_uint16 * (_TEXT_CAPACITY + 1))()
    size = ctypes.c_uint32(_TEXT_CAPACITY)
    if getter(text, ctypes.byref(size)) != Code.RZ_SUCCESS:
        return ""
    count = min(size.value, _TEXT_CAPACITY)
    return bytes(memoryview(text).cast("B")[:2 * count]).decode("utf-16-le", "replace")


def error(raw, function, code):
    """The exception for a refused call, with the check from the library's exit
    line and, for driver failures, the driver's text."""
    check = None
    line = _EXIT_LINE.search(_library_string(raw.RZReturnStringGet))
    if line and line["function"] == function and int(line["code"]) == code:
        if line["check"] != "NORMAL RETURN":
            check = line["check"]
    detail = None
    if code in (Code.RZ_GENERAL_ERROR, Code.RZ_INCOMPATIBLE):
        detail = _library_string(raw.RZGeneralErrorStringGet) or None
    return error_class(code)(function, code, check, detail)
