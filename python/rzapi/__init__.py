"""The adapter API library (librzapi) for Python 3, through ctypes.

Every export of the library is here under its own name, twice:

- ``rzapi.raw.NAME``: the C function with its argument and result types
  (ctypes), for calls exactly as a C program makes them;
- ``rzapi.NAME``: the same call with Python values. Inputs are the C
  function's input parameters in order (ints, ``str`` for UTF-16 texts,
  ``bytes`` for byte strings and addresses, buffer objects); outputs come
  back as the result (one value, or a tuple of several): ints, ``str``,
  ``bytes``, a new typed buffer filled by the call. A failure raises
  ``RzError`` with the code, its name and the text of the check that
  refused the call.

The table of functions, codes, buffer kinds, constants and buffer layouts is
generated from the library's export list and its header (``_exports.py``).
The library is the one installed beside this module, or ``RZAPI_LIBRARY``
when that is set.
"""

import ctypes
import enum
import os
import re

from . import _exports
from . import _location

__all__ = ["Code", "BufferKind", "RzError", "TypedBuffer", "Ltv", "raw", "library_path"]

# ---- The library ----------------------------------------------------------


def library_path():
    """The file the module loads: RZAPI_LIBRARY, else the library of its prefix."""
    override = os.environ.get("RZAPI_LIBRARY")
    if override:
        return override
    here = os.path.dirname(os.path.abspath(__file__))
    candidate = os.path.normpath(os.path.join(here, _location.LIBRARY))
    return candidate if os.path.exists(candidate) else os.path.basename(_location.LIBRARY)


_library = ctypes.CDLL(library_path())

# ---- Codes, kinds, constants ----------------------------------------------

Code = enum.IntEnum("Code", _exports.CODES)
Code.__doc__ = "The library's result codes (RZ_SUCCESS, RZ_INVALID_PARAMETER, ...)."
BufferKind = enum.IntEnum("BufferKind", _exports.BUFFER_KINDS)
BufferKind.__doc__ = "Typed buffer kinds (TS.Type)."
globals().update({c.name: c for c in Code})
globals().update({k.name: k for k in BufferKind})
globals().update(_exports.CONSTANTS)
__all__ += [c.name for c in Code] + [k.name for k in BufferKind] + list(_exports.CONSTANTS)

# Codes after which the call's outputs are valid.
_ANSWERS = (Code.RZ_SUCCESS, Code.RZ_COMPATIBLE)

# ---- Buffers ---------------------------------------------------------------

_SCALARS = {
    "int32_t": ctypes.c_int32,
    "uint32_t": ctypes.c_uint32,
    "uint16_t": ctypes.c_uint16,
    "uint8_t": ctypes.c_uint8,
    "char": ctypes.c_char,
    "double": ctypes.c_double,
    "RZCHAR": ctypes.c_uint16,
    "RZRESULT": ctypes.c_int32,
}


def _plain(value):
    """A field's value as Python data: nested buffers as dicts, arrays as lists."""
    if isinstance(value, ctypes.Structure):
        return {name: _plain(getattr(value, name)) for name, _ in value._fields_}
    if isinstance(value, ctypes.Array):
        if value._type_ is ctypes.c_char:
            return value.value
        return [_plain(v) for v in value]
    return value


class Struct(ctypes.Structure):
    """A layout of the header; ``as_dict()`` gives its fields as Python data."""

    def as_dict(self):
        return _plain(self)

    def __repr__(self):
        return f"{type(self).__name__}({self.as_dict()!r})"


class TypedBuffer(Struct):
    """A buffer that begins with TS: a new one has TS.Type and TS.Size set."""

    KIND = None

    def __init__(self, **fields):
        super().__init__(**fields)
        self.TS.Type = self.KIND
        self.TS.Size = ctypes.sizeof(self)


_types = dict(_SCALARS)
for _name, _fields in _exports.STRUCTS:
    _members = []
    for _field, _type, _count in _fields:
        _t = _types[_type]
        _members.append((_field, _t * _count if _count is not None else _t))
    _kind = _exports.BUFFER_KINDS.get(_name + "Type")
    _base = TypedBuffer if _kind is not None and _fields and _fields[0][0] == "TS" else Struct
    _attrs = {"_fields_": _members, "__module__": __name__}
    if _base is TypedBuffer:
        _attrs["KIND"] = _kind
    _types[_name] = type(_name, (_base,), _attrs)
    globals()[_name] = _types[_name]
    __all__.append(_name)

# The header's own size checks, so a layout that ctypes reads differently
# fails at import instead of corrupting memory.
for _name, _size in _exports.SIZES.items():
    if _name in _types and ctypes.sizeof(_types[_name]) != _size:
        raise ImportError(f"rzapi: {_name} is {ctypes.sizeof(_types[_name])} bytes here, "
                          f"{_size} in rzapi.h")


class Ltv:
    """A driver record: 16-bit words len, type, then len - 1 data words.

    ``Ltv(type, capacity)`` is a record to read with room for ``capacity``
    data words; ``Ltv(type, words=[...])`` a record to write. After a read,
    ``len`` is what the driver reported and ``data`` the words received.
    """

    def __init__(self, type, capacity=None, words=()):
        words = list(words)
        capacity = max(capacity or 0, len(words), 1)
        self._words = (ctypes.c_uint16 * (capacity + 2))()
        self._words[0] = len(words) + 1 if words else capacity + 1
        self._words[1] = type
        for i, w in enumerate(words):
            self._words[2 + i] = w
        self._as_parameter_ = ctypes.cast(self._words, ctypes.POINTER(_types["RZLtv"]))

    @property
    def len(self):
        return self._words[0]

    @property
    def type(self):
        return self._words[1]

    @property
    def data(self):
        count = max(0, min(self._words[0] - 1, len(self._words) - 2))
        return list(self._words[2:2 + count])

    def __repr__(self):
        return f"Ltv(len={self.len}, type=0x{self.type:04X}, data={self.data!r})"


# ---- Errors ----------------------------------------------------------------

# The exit line of a call, as RZReturnStringGet gives it.
_EXIT_LINE = re.compile(
    r"<<< function <(?P<function>\w+)> returned \[(?P<check>.*)\] "
    r"\((?P<name>\w+), 0x[0-9A-Fa-f]+, (?P<code>-?\d+)\)")
_TEXT_CAPACITY = 256  # both library strings hold 256 characters


class RzError(Exception):
    """A call that did not succeed.

    ``code`` (a Code, or the int when the library returned another),
    ``code_name``, ``function``, ``check`` (the text of the failed check,
    None when the call failed without one) and ``detail`` (the library's
    last driver failure, for RZ_GENERAL_ERROR and RZ_INCOMPATIBLE).
    """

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


def _library_string(getter):
    text = (ctypes.c_uint16 * (_TEXT_CAPACITY + 1))()
    size = ctypes.c_uint32(_TEXT_CAPACITY)
    if getter(text, ctypes.byref(size)) != Code.RZ_SUCCESS:
        return ""
    return _from_units(text, size.value)


def _error(function, code):
    check = None
    line = _EXIT_LINE.search(_library_string(raw.RZReturnStringGet))
    if line and line["function"] == function and int(line["code"]) == code:
        if line["check"] != "NORMAL RETURN":
            check = line["check"]
    detail = None
    if code in (Code.RZ_GENERAL_ERROR, Code.RZ_INCOMPATIBLE):
        detail = _library_string(raw.RZGeneralErrorStringGet) or None
    return RzError(function, code, check, detail)


# ---- Texts -----------------------------------------------------------------


def _units(text):
    """UTF-16 units of a str, with a terminator, as the library takes texts."""
    data = text.encode("utf-16-le")
    units = (ctypes.c_uint16 * (len(data) // 2 + 1))()
    ctypes.memmove(units, data, len(data))
    return units, len(data) // 2


def _from_units(units, count):
    count = min(count, len(units))
    return bytes(memoryview(units).cast("B")[:2 * count]).decode("utf-16-le", "replace")


# ---- The exports -------------------------------------------------------------

_ADDRESS_BYTES = 6
_BYTES_CAPACITY = 1024
_CHARS_CAPACITY = 64


def _ctype(type_name, pointer):
    if type_name == "...":
        return None
    t = _types[type_name]
    return ctypes.POINTER(t) if pointer else t


class _Raw:
    """The library's functions with their C argument and result types."""


raw = _Raw()
for _name, _ordinal, _result, _params in _exports.FUNCTIONS:
    _f = getattr(_library, _name)
    _f.restype = _types[_result]
    if not any(p[0] == "..." for p in _params):
        _f.argtypes = [_ctype(t, ptr) for t, ptr, _const, _p in _params]
    setattr(raw, _name, _f)


def _is(param, type_name, pointer):
    """Whether param (or None, past the end) is of type_name, a pointer or not."""
    return param is not None and param[0] == type_name and param[1] == pointer


# Each step turns inputs into arguments before the call and reads outputs
# after it. prepare(inputs) takes Python inputs from an _Inputs and returns
# the C arguments; collect() returns the outputs (a list).


class _Inputs:
    def __init__(self, name, values):
        self.name, self.values, self.used = name, values, 0

    def peek(self):
        return self.values[self.used] if self.used < len(self.values) else None

    def __next__(self):
        if self.used >= len(self.values):
            raise TypeError(f"{self.name}: too few arguments")
        self.used += 1
        return self.values[self.used - 1]

    def __iter__(self):
        while self.used < len(self.values):
            yield next(self)

    def finish(self):
        if self.used != len(self.values):
            raise TypeError(f"{self.name}: too many arguments")


class _InValue:  # a number, converted by the function's argtypes
    def prepare(self, inputs):
        return [next(inputs)]

    def collect(self):
        return []


class _OutValue:  # int32_t* / uint32_t*
    def __init__(self, ctype):
        self.ctype = ctype

    def prepare(self, inputs):
        self.value = self.ctype()
        return [ctypes.byref(self.value)]

    def collect(self):
        return [self.value.value]


class _InText:  # const RZCHAR* Val [, uint32_t Size]
    def __init__(self, sized):
        self.sized = sized

    def prepare(self, inputs):
        units, count = _units(next(inputs))
        return [units, count] if self.sized else [units]

    def collect(self):
        return []


class _OutText:  # RZCHAR* Val, uint32_t* Size
    def prepare(self, inputs):
        self.units = (ctypes.c_uint16 * (_TEXT_CAPACITY + 1))()
        self.size = ctypes.c_uint32(_TEXT_CAPACITY)
        return [self.units, ctypes.byref(self.size)]

    def collect(self):
        return [_from_units(self.units, self.size.value)]


class _InBytes:  # const uint8_t* / const char* Val [, uint32_t Size]
    def __init__(self, element, sized):
        self.element, self.sized = element, sized

    def prepare(self, inputs):
        data = bytes(next(inputs))
        buffer = (self.element * max(len(data), 1)).from_buffer_copy(data.ljust(1, b"\0"))
        return [buffer, len(data)] if self.sized else [buffer]

    def collect(self):
        return []


class _OutBytes:  # uint8_t* / char* Val [, uint32_t* Size]; an address without a size
    def __init__(self, element, capacity, sized):
        self.element, self.capacity, self.sized = element, capacity, sized

    def prepare(self, inputs):
        self.buffer = (self.element * self.capacity)()
        if not self.sized:
            return [self.buffer]
        self.size = ctypes.c_uint32(self.capacity)
        return [self.buffer, ctypes.byref(self.size)]

    def collect(self):
        count = min(self.size.value, self.capacity) if self.sized else self.capacity
        return [bytes(memoryview(self.buffer).cast("B")[:count])]


class _InBuffer:  # const XBuffer*: the caller's buffer
    def prepare(self, inputs):
        return [ctypes.byref(next(inputs))]

    def collect(self):
        return []


class _OutBuffer:  # XBuffer*: the caller's buffer if one comes next, else a new one
    def __init__(self, buffer_type):
        self.buffer_type = buffer_type

    def prepare(self, inputs):
        given = isinstance(inputs.peek(), self.buffer_type)
        self.buffer = next(inputs) if given else self.buffer_type()
        return [ctypes.byref(self.buffer)]

    def collect(self):
        return [self.buffer]


class _Record:  # RZLtv*: the caller's record, read or written in place
    def prepare(self, inputs):
        self.record = next(inputs)
        return [self.record]

    def collect(self):
        return [self.record]


class _Variadic:  # ...: str as UTF-16 text, int as int32
    def prepare(self, inputs):
        out = []
        for value in inputs:
            out.append(_units(value)[0] if isinstance(value, str) else ctypes.c_int32(value))
        return out

    def collect(self):
        return []


def _steps(params):
    """The steps of a parameter list, pairing a pointer with the size after it."""
    steps = []
    i = 0
    while i < len(params):
        p = params[i]
        after = params[i + 1] if i + 1 < len(params) else None
        t, pointer, const, _ = p
        pair = 2
        if t == "RZCHAR" and pointer and const:
            sized = _is(after, "uint32_t", False)
            step, pair = _InText(sized), 2 if sized else 1
        elif t == "RZCHAR" and pointer and _is(after, "uint32_t", True):
            step = _OutText()
        elif t in ("uint8_t", "char") and pointer and const:
            sized = _is(after, "uint32_t", False)
            step, pair = _InBytes(_types[t], sized), 2 if sized else 1
        elif t in ("uint8_t", "char") and pointer:
            sized = _is(after, "uint32_t", True)
            capacity = (_BYTES_CAPACITY if t == "uint8_t" else _CHARS_CAPACITY) if sized else _ADDRESS_BYTES
            step, pair = _OutBytes(_types[t], capacity, sized), 2 if sized else 1
        elif t == "RZLtv":
            step, pair = _Record(), 1
        elif t == "...":
            step, pair = _Variadic(), 1
        elif issubclass(_types[t], ctypes.Structure):
            step, pair = (_InBuffer() if const else _OutBuffer(_types[t])), 1
        elif pointer:
            step, pair = _OutValue(_types[t]), 1
        else:
            step, pair = _InValue(), 1
        steps.append(step)
        i += pair
    return steps


def _wrapper(name, result, params):
    function = getattr(raw, name)
    checked = result == "RZRESULT"

    def call(*values):
        steps = _steps(params)
        inputs = _Inputs(name, values)
        args = []
        for step in steps:
            args += step.prepare(inputs)
        inputs.finish()
        code = function(*args)
        if checked and code not in _ANSWERS:
            raise _error(name, code)
        outputs = [v for step in steps for v in step.collect()]
        if not checked:
            outputs.insert(0, code)
        if not outputs:
            return None
        return outputs[0] if len(outputs) == 1 else tuple(outputs)

    call.__name__ = name
    call.__qualname__ = name
    call.__doc__ = f"{name}({', '.join(p[3] for p in params)}) -> outputs; raises RzError"
    return call


EXPORTS = tuple(f[0] for f in _exports.FUNCTIONS)
for _name, _ordinal, _result, _params in _exports.FUNCTIONS:
    _steps(_params)  # a parameter list the module cannot take fails at import
    globals()[_name] = _wrapper(_name, _result, _params)
__all__ += list(EXPORTS) + ["EXPORTS"]
