"""Checks of Python values against the C types they become.

Each raises before anything reaches the library, naming the function (or
class) and the argument: TypeError for a value of the wrong kind,
OverflowError for a number its C type cannot hold, ValueError for a wrong
length or content.
"""

import operator

from ._table import TABLE

_INTEGERS = {**TABLE["INTEGERS"], "uint16_t": (0, 2**16 - 1), "uint8_t": (0, 2**8 - 1)}


def _kind(value):
    return "None" if value is None else type(value).__name__


def integer(where, name, value, c_type):
    """value as an int that c_type holds."""
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{where}: {name} must be an int ({c_type}), not {_kind(value)}") from None
    low, high = _INTEGERS[c_type]
    if not low <= number <= high:
        raise OverflowError(f"{where}: {name} = {number} does not fit {c_type} "
                            f"({low} to {high})")
    return number


def text(where, name, value, terminated):
    """The UTF-16 code units of a str; a terminated text (no size beside it) may
    not hold NUL, which would end it early."""
    if not isinstance(value, str):
        raise TypeError(f"{where}: {name} must be a str, not {_kind(value)}")
    if terminated and "\0" in value:
        raise ValueError(f"{where}: {name} holds a NUL character, which would end the text")
    try:
        data = value.encode("utf-16-le")
    except UnicodeEncodeError as bad:
        raise ValueError(f"{where}: {name} is not UTF-16 text ({bad.reason} at "
                         f"character {bad.start})") from None
    integer(where, f"the length of {name}", len(data) // 2, "uint32_t")
    return data


def byte_string(where, name, value, size=None):
    """The bytes of a bytes-like value; exactly size of them when size is given."""
    if isinstance(value, str):
        raise TypeError(f"{where}: {name} must be bytes, not str (encode it)")
    try:
        data = bytes(memoryview(value))
    except TypeError:
        raise TypeError(f"{where}: {name} must be bytes, not {_kind(value)}") from None
    if size is not None and len(data) != size:
        raise ValueError(f"{where}: {name} must be exactly {size} bytes, not {len(data)}")
    integer(where, f"the length of {name}", len(data), "uint32_t")
    return data


def instance(where, name, value, cls):
    if not isinstance(value, cls):
        raise TypeError(f"{where}: {name} must be {_article(cls.__name__)} {cls.__name__}, "
                        f"not {_kind(value)}")
    return value


def _article(word):
    return "an" if word[:1] in "AEIOU" else "a"
