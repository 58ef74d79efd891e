"""How each step of a function's plan (header_table.py) turns the Python
call's values into C arguments, and reads the outputs after the call.

A step is made afresh for each call: prepare(values) checks its value (the
bound arguments, by parameter name) and returns the C arguments; collect()
returns the outputs (a list). Every check runs before the call.
"""

import ctypes

from . import _checks
from ._buffers import CLASSES, SCALARS
from ._ltv import Ltv


def _units(data):
    """UTF-16 bytes as code units with a terminator, as the library takes texts."""
    units = (ctypes.c_uint16 * (len(data) // 2 + 1))()
    ctypes.memmove(units, data, len(data))
    return units


def _from_units(units, count):
    count = min(count, len(units))
    return bytes(memoryview(units).cast("B")[:2 * count]).decode("utf-16-le", "replace")


class _Step:
    def __init__(self, function, step):
        self.function, self.step, self.name = function, step, step["name"]

    def value(self, values):
        return values[self.name]

    def collect(self):
        return []


class _InInt(_Step):  # int32_t / uint32_t
    def prepare(self, values):
        return [_checks.integer(self.function, self.name, self.value(values), self.step["type"])]


class _OutInt(_Step):  # int32_t* / uint32_t*
    def prepare(self, values):
        self.out = SCALARS[self.step["type"]]()
        return [ctypes.byref(self.out)]

    def collect(self):
        return [self.out.value]


class _InText(_Step):  # const RZCHAR* Val [, uint32_t Size]
    def prepare(self, values):
        sized = self.step["sized"]
        data = _checks.text(self.function, self.name, self.value(values), terminated=not sized)
        return [_units(data), len(data) // 2] if sized else [_units(data)]


class _OutText(_Step):  # RZCHAR* Val, uint32_t* Size
    def prepare(self, values):
        capacity = self.step["capacity"]
        self.units = (ctypes.c_uint16 * (capacity + 1))()
        self.size = ctypes.c_uint32(capacity)
        return [self.units, ctypes.byref(self.size)]

    def collect(self):
        return [_from_units(self.units, self.size.value)]


class _InBytes(_Step):  # const uint8_t* / const char* Val [, uint32_t Size]
    def prepare(self, values):
        data = _checks.byte_string(self.function, self.name, self.value(values), self.step["size"])
        element = SCALARS[self.step["element"]]
        buffer = (element * max(len(data), 1)).from_buffer_copy(data.ljust(1, b"\0"))
        return [buffer] if self.step["size"] is not None else [buffer, len(data)]


class _OutBytes(_Step):  # uint8_t* / char* Val [, uint32_t* Size]; an address without one
    def prepare(self, values):
        self.buffer = (SCALARS[self.step["element"]] * self.step["capacity"])()
        if not self.step["sized"]:
            return [self.buffer]
        self.size = ctypes.c_uint32(self.step["capacity"])
        return [self.buffer, ctypes.byref(self.size)]

    def collect(self):
        capacity = self.step["capacity"]
        count = min(self.size.value, capacity) if self.step["sized"] else capacity
        return [bytes(memoryview(self.buffer).cast("B")[:count])]


class _InBuffer(_Step):  # const XBuffer*: the caller's buffer
    def prepare(self, values):
        cls = CLASSES[self.step["buffer"]]
        self.buffer = _checks.instance(self.function, self.name, self.value(values), cls)
        return [ctypes.byref(self.buffer)]


class _InOutBuffer(_InBuffer):  # XBuffer* the call reads and fills: the caller's
    def collect(self):
        return [self.buffer]


class _OutBuffer(_InOutBuffer):  # XBuffer* the call fills: the caller's, else a new one
    def value(self, values):
        given = values.get(self.name)
        return CLASSES[self.step["buffer"]]() if given is None else given


class _Record(_InOutBuffer):  # RZLtv*: the caller's record, read or written in place
    def prepare(self, values):
        self.buffer = _checks.instance(self.function, self.name, self.value(values), Ltv)
        return [self.buffer]


class _Variadic(_Step):  # ...: str as UTF-16 text, int as an int32_t
    def prepare(self, values):
        out = []
        for i, value in enumerate(values.get("args", ())):
            where = f"args[{i}]"
            if isinstance(value, str):
                out.append(_units(_checks.text(self.function, where, value, terminated=True)))
            elif isinstance(value, int):
                out.append(ctypes.c_int32(_checks.integer(self.function, where, value, "int32_t")))
            else:
                raise TypeError(f"{self.function}: {where} must be an int or a str, "
                                f"not {type(value).__name__}")
        return out


KINDS = {
    "in_int": _InInt, "out_int": _OutInt, "in_text": _InText, "out_text": _OutText,
    "in_bytes": _InBytes, "out_bytes": _OutBytes, "in_buffer": _InBuffer,
    "inout_buffer": _InOutBuffer, "out_buffer": _OutBuffer, "record": _Record,
    "variadic": _Variadic,
}
