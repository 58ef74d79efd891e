"""The header's layouts as ctypes structures, and the typed buffers among them.

Integer fields take only what their C type holds (OverflowError otherwise),
so a test sets exactly the value it names. On import every layout is checked
against the header's own size assertion, so a layout that ctypes reads
differently fails here instead of corrupting memory.
"""

import ctypes

from . import _checks
from ._table import TABLE

SCALARS = {
    "int32_t": ctypes.c_int32,
    "uint32_t": ctypes.c_uint32,
    "uint16_t": ctypes.c_uint16,
    "uint8_t": ctypes.c_uint8,
    "char": ctypes.c_char,
    "double": ctypes.c_double,
    "RZCHAR": ctypes.c_uint16,
    "RZRESULT": ctypes.c_int32,
}
_INTEGER_FIELDS = {"int32_t", "uint32_t", "uint16_t", "uint8_t", "RZRESULT"}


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

    _integers: dict[str, str] = {}  # field name -> C type, for the range check

    def __setattr__(self, name, value):
        c_type = self._integers.get(name)
        if c_type is not None:
            c_type = "int32_t" if c_type == "RZRESULT" else c_type
            value = _checks.integer(type(self).__name__, name, value, c_type)
        super().__setattr__(name, value)

    def as_dict(self):
        return _plain(self)

    def __repr__(self):
        return f"{type(self).__name__}({self.as_dict()!r})"


class TypedBuffer(Struct):
    """A buffer that begins with TS: a new one has TS.Type and TS.Size set."""

    KIND: int

    def __init__(self, **fields):
        super().__init__(**fields)
        self.TS.Type = self.KIND
        self.TS.Size = ctypes.sizeof(self)


def _build():
    types = dict(SCALARS)
    classes = {}
    for name, fields in TABLE["STRUCTS"]:
        members = []
        for field, c_type, count in fields:
            t = types[c_type]
            members.append((field, t * count if count is not None else t))
        kind = TABLE["BUFFER_KINDS"].get(name + "Type")
        typed = kind is not None and fields and fields[0][0] == "TS"
        attrs = {"_fields_": members, "__module__": __package__,
                 "_integers": {f: t for f, t, n in fields if n is None and t in _INTEGER_FIELDS}}
        if typed:
            attrs["KIND"] = kind
        types[name] = classes[name] = type(name, (TypedBuffer if typed else Struct,), attrs)
    for name, size in TABLE["SIZES"].items():
        if name in types and ctypes.sizeof(types[name]) != size:
            raise ImportError(f"rzapi: {name} is {ctypes.sizeof(types[name])} bytes here, "
                              f"{size} in rzapi.h")
    return types, classes


TYPES, CLASSES = _build()
